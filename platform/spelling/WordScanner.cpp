#include "platform/spelling/WordScanner.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool IsApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

bool IsAddress(QStringView chunk)
{
    // Punctuation around an address is not part of it: "(www.example.com)," or "example.com."
    while (!chunk.isEmpty() && !IsWordChar(chunk.front()))
        chunk = chunk.mid(1);
    while (!chunk.isEmpty() && !IsWordChar(chunk.back()) && chunk.back() != u'/')
        chunk.chop(1);
    if (chunk.contains(u"://"_s) || chunk.contains(u'@') || chunk.startsWith(u"www."_s, Qt::CaseInsensitive))
        return true;
    // A domain name: labels between dots, the last of two letters or more.
    static const QRegularExpression domain(u"^[\\w-]+(\\.[\\w-]+)*\\.[A-Za-z]{2,}(/\\S*)?$"_s);
    return domain.match(chunk).hasMatch();
}

} // namespace

CWordScanner::CWordScanner(const QString &text, bool skipAddresses)
    : m_text(text)
    , m_skipAddresses(skipAddresses)
{
}

bool CWordScanner::InAddress(int pos)
{
    if (pos >= m_runStart && pos < m_runEnd)
        return m_runIsAddress;
    // The run holding pos, looked for no further than an address can reach on either side: each
    // look ends at least MAX_ADDRESS_LENGTH past pos or at the run's end, so no character is looked at
    // more than a few times however long the run.
    const int size = int(m_text.size());
    int start = pos;
    while (start > 0 && !m_text[start - 1].isSpace() && pos - start < MAX_ADDRESS_LENGTH)
        --start;
    const bool beginsEarlier = start > 0 && !m_text[start - 1].isSpace();
    int end = pos;
    while (end < size && !m_text[end].isSpace() && end - pos <= MAX_ADDRESS_LENGTH)
        ++end;
    m_runStart = start;
    m_runEnd = end;
    m_runIsAddress =
        !beginsEarlier && end - start <= MAX_ADDRESS_LENGTH && IsAddress(QStringView(m_text).mid(start, end - start));
    return m_runIsAddress;
}

std::optional<SWordSpan> CWordScanner::FindNext(int pos)
{
    const int size = int(m_text.size());
    while (pos < size) {
        while (pos < size && !IsWordChar(m_text[pos]))
            ++pos;
        if (pos >= size)
            return std::nullopt;
        if (m_skipAddresses && InAddress(pos)) {
            pos = m_runEnd;
            continue;
        }
        int end = pos;
        while (end < size) {
            if (IsWordChar(m_text[end]))
                ++end;
            else if (IsApostrophe(m_text[end]) && end + 1 < size && m_text[end + 1].isLetter())
                end += 2;
            else
                break;
        }
        return SWordSpan{pos, end - pos};
    }
    return std::nullopt;
}

std::optional<SWordSpan> FindNextWord(const QString &text, int pos, bool skipAddresses)
{
    return CWordScanner(text, skipAddresses).FindNext(pos);
}

bool IsIgnoredWord(const QString &word, unsigned options)
{
    bool hasDigit = false, hasLetter = false, hasLower = false, upperAfterFirst = false;
    for (int k = 0; k < word.size(); ++k) {
        const QChar c = word[k];
        if (c.isDigit())
            hasDigit = true;
        if (c.isLetter())
            hasLetter = true;
        if (c.isLower())
            hasLower = true;
        if (k > 0 && c.isUpper())
            upperAfterFirst = true;
    }
    if (!hasLetter)
        return true;
    if (hasDigit && (options & 0x4))
        return true;
    const bool firstUpper = word[0].isUpper();
    const bool allCaps = !hasLower;
    if (allCaps && word.size() > 1 && (options & 0x8))
        return true;
    if (firstUpper && !allCaps && !upperAfterFirst && (options & 0x1))
        return true;
    if (upperAfterFirst && hasLower && (options & 0x2))
        return true;
    return false;
}

bool OnlyBlanksBetween(const QString &text, int from, int to)
{
    for (int k = from; k < to; ++k) {
        if (!text[k].isSpace())
            return false;
    }
    return true;
}
