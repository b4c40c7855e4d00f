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

std::optional<SWordSpan> FindNextWord(const QString &text, int pos, bool skipAddresses)
{
    const int size = int(text.size());
    while (pos < size) {
        while (pos < size && !IsWordChar(text[pos]))
            ++pos;
        if (pos >= size)
            return std::nullopt;
        if (skipAddresses) {
            int chunkStart = pos, chunkEnd = pos;
            while (chunkStart > 0 && !text[chunkStart - 1].isSpace())
                --chunkStart;
            while (chunkEnd < size && !text[chunkEnd].isSpace())
                ++chunkEnd;
            if (IsAddress(QStringView(text).mid(chunkStart, chunkEnd - chunkStart))) {
                pos = chunkEnd;
                continue;
            }
        }
        int end = pos;
        while (end < size) {
            if (IsWordChar(text[end]))
                ++end;
            else if (IsApostrophe(text[end]) && end + 1 < size && text[end + 1].isLetter())
                end += 2;
            else
                break;
        }
        return SWordSpan{pos, end - pos};
    }
    return std::nullopt;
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
