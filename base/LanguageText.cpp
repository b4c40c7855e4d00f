#include "base/LanguageText.h"

#include <QCollatorSortKey>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// Below U+0300 nothing composes, decomposes or is combined with what follows: a text of such letters
// alone is already canonical.
constexpr char16_t kFirstCombining = 0x0300;

constexpr char16_t kCapitalI = u'I';
constexpr char16_t kCapitalDottedI = 0x0130;
constexpr char16_t kSmallDotlessI = 0x0131;
constexpr char16_t kSmallI = u'i';

bool IsTurkic(const QLocale &locale)
{
    return locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
}

bool BelowCombining(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < kFirstCombining; });
}

// Whether QString's own comparison under the case rule treats text as its key does: nothing in it
// composes or decomposes, and it holds no capital I or İ where a Turkic language folds them its way.
bool IsPlain(const QString &text, bool turkicCase)
{
    return std::all_of(text.cbegin(), text.cend(), [turkicCase](QChar c) {
        return c.unicode() < kFirstCombining
            && !(turkicCase && (c.unicode() == kCapitalI || c.unicode() == kCapitalDottedI));
    });
}

QString Folded(const QString &canonical, bool turkic)
{
    QString text = canonical;
    if (turkic) {
        // Case folding pairs I with i; these languages pair I with ı and İ with i (a canonical text
        // holds İ, never I and a combining dot).
        for (QChar &c : text) {
            if (c.unicode() == kCapitalI)
                c = QChar(kSmallDotlessI);
            else if (c.unicode() == kCapitalDottedI)
                c = QChar(kSmallI);
        }
    }
    QString folded = std::move(text).toCaseFolded();
    return BelowCombining(folded) ? folded : folded.normalized(QString::NormalizationForm_C);
}

} // namespace

QString CanonicalText(const QString &text)
{
    return BelowCombining(text) ? text : text.normalized(QString::NormalizationForm_C);
}

QString TextKey(const QString &text, Qt::CaseSensitivity cs, const QLocale &locale)
{
    const QString canonical = CanonicalText(text);
    return cs == Qt::CaseSensitive ? canonical : Folded(canonical, IsTurkic(locale));
}

bool HasTurkicCase(const QLocale &locale)
{
    return IsTurkic(locale);
}

bool SameText(const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    // Texts of letters that neither compose nor fold by the language's own rules compare as QString
    // compares them: most names are such, and they are compared without making keys.
    const bool turkicCase = cs == Qt::CaseInsensitive && IsTurkic(QLocale());
    if (IsPlain(a, turkicCase) && IsPlain(b, turkicCase))
        return a.compare(b, cs) == 0;
    const QLocale locale;
    return TextKey(a, cs, locale) == TextKey(b, cs, locale);
}

CTextMatcher::CTextMatcher(const QString &find, Qt::CaseSensitivity cs, bool wholeText, const QLocale &locale)
    : m_locale(locale)
    , m_cs(cs)
    , m_whole(wholeText)
    , m_turkic(IsTurkic(locale))
    , m_key(TextKey(find, cs, locale))
{
}

bool CTextMatcher::Matches(const QString &text) const
{
    if (m_key.isEmpty())
        return false;
    // Most cells hold letters that need no key: QString's own comparison folds as the key would.
    if (IsPlain(text, m_turkic && m_cs == Qt::CaseInsensitive))
        return m_whole ? text.compare(m_key, m_cs) == 0 : text.contains(m_key, m_cs);
    const QString key = TextKey(text, m_cs, m_locale);
    if (m_whole)
        return key == m_key;
    return key.contains(m_key) && !FindLetterMatches(text).empty();
}

std::vector<std::pair<qsizetype, qsizetype>> CTextMatcher::FindLetterMatches(const QString &text) const
{
    // The key of each letter (a base and its marks) with where the letter starts in text, so that a
    // match is found in the keys and taken only where it begins and ends with whole letters.
    QString keys;
    std::vector<qsizetype> textAt; // per key unit: the start in text of the letter it belongs to
    std::vector<bool> letterStarts; // per key unit: whether a letter's key starts there
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = letters.toNextBoundary(); end > 0; end = letters.toNextBoundary()) {
        const QString key = TextKey(text.mid(start, end - start), m_cs, m_locale);
        for (qsizetype k = 0; k < key.size(); ++k) {
            textAt.push_back(start);
            letterStarts.push_back(k == 0);
        }
        keys += key;
        start = end;
    }
    textAt.push_back(text.size());
    letterStarts.push_back(true);
    std::vector<std::pair<qsizetype, qsizetype>> matches;
    qsizetype from = 0;
    for (qsizetype at = keys.indexOf(m_key, from); at >= 0; at = keys.indexOf(m_key, from)) {
        const qsizetype after = at + m_key.size();
        if (!letterStarts[size_t(at)] || !letterStarts[size_t(after)]) {
            from = at + 1;
            continue;
        }
        matches.emplace_back(textAt[size_t(at)], textAt[size_t(after)]);
        from = after;
    }
    return matches;
}

QString CTextMatcher::Replaced(const QString &text, const QString &replacement) const
{
    if (m_whole)
        return Matches(text) ? replacement : text;
    if (m_key.isEmpty())
        return text;
    QString replaced;
    qsizetype copiedTo = 0;
    for (const auto &[begin, end] : FindLetterMatches(text)) {
        replaced += QStringView(text).mid(copiedTo, begin - copiedTo);
        replaced += replacement;
        copiedTo = end;
    }
    replaced += QStringView(text).mid(copiedTo);
    return replaced;
}

CTextCollator::CTextCollator(const QLocale &locale)
    : m_collator(locale)
    // The C locale's collator orders by code point but its sort keys keep case: C orders as
    // QString does, ignoring case.
    , m_codePoints(locale.language() == QLocale::C)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int CTextCollator::Compare(const QString &a, const QString &b) const
{
    if (m_codePoints)
        return CanonicalText(a).compare(CanonicalText(b), Qt::CaseInsensitive);
    // The collator composes canonically equivalent texts itself.
    return m_collator.compare(a, b);
}

std::vector<quint32> CTextCollator::Ranks(const std::vector<QString> &texts) const
{
    std::vector<quint32> order(texts.size());
    std::iota(order.begin(), order.end(), quint32(0));
    std::vector<quint32> ranks(texts.size());
    auto rankInOrder = [&](auto differ) {
        quint32 rank = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            if (k > 0 && differ(order[k - 1], order[k]))
                ++rank;
            ranks[order[k]] = rank;
        }
    };
    if (m_codePoints) {
        std::vector<QString> canonical;
        canonical.reserve(texts.size());
        for (const QString &text : texts)
            canonical.push_back(CanonicalText(text));
        auto compare = [&canonical](
                           quint32 a, quint32 b) { return canonical[a].compare(canonical[b], Qt::CaseInsensitive); };
        std::sort(order.begin(), order.end(), [&compare](quint32 a, quint32 b) { return compare(a, b) < 0; });
        rankInOrder([&compare](quint32 a, quint32 b) { return compare(a, b) != 0; });
        return ranks;
    }
    // A sort key compares as bytes do: each text is collated once rather than at every comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString &text : texts)
        keys.push_back(m_collator.sortKey(text));
    std::sort(order.begin(), order.end(), [&keys](quint32 a, quint32 b) { return keys[a].compare(keys[b]) < 0; });
    rankInOrder([&keys](quint32 a, quint32 b) { return keys[a].compare(keys[b]) != 0; });
    return ranks;
}

int CompareText(const QString &a, const QString &b)
{
    // A collator is costly to build: one is kept per thread for the default locale of the moment.
    thread_local std::optional<std::pair<QLocale, CTextCollator>> kept;
    const QLocale locale;
    if (!kept || kept->first != locale)
        kept.emplace(locale, CTextCollator(locale));
    return kept->second.Compare(a, b);
}
