#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>

#include <utility>
#include <vector>

// Texts as the system's language reads them, for every comparison made for a user:
// - A text typed two ways (a precomposed letter, or the letter and combining marks, as Vietnamese
//   keyboards give either and code page 1258 stores some letters only as the pair) is one text.
// - Without case, the language's case rules hold: Turkish and Azerbaijani pair I with ı and İ with i.
// - Lists are ordered by the language's collation, ignoring case.
// These give forms to compare and never forms to store: a stored text keeps its own form, and only
// the part of it the user replaces changes.

// The canonical composed form of text: canonically equivalent texts give the same form.
QString CanonicalText(const QString &text);

// The form that compares as text does under cs in that locale's language: canonical, and case-folded
// by the language's rules when cs is Qt::CaseInsensitive. Equal keys are the same text.
QString TextKey(const QString &text, Qt::CaseSensitivity cs, const QLocale &locale = QLocale());

// Whether the language folds the capital I to the dotless ı (and İ to i) rather than to i.
bool HasTurkicCase(const QLocale &locale = QLocale());

// Whether a and b are the same text under cs in the default locale's language.
bool SameText(const QString &a, const QString &b, Qt::CaseSensitivity cs);

// Finds one text in others, as a search over many cells does: the text to find is prepared once.
class CTextMatcher
{
public:
    CTextMatcher(const QString &find, Qt::CaseSensitivity cs, bool wholeText, const QLocale &locale = QLocale());

    // Whether text holds the text to find (is it, when whole texts are asked for).
    bool Matches(const QString &text) const;
    // text with each whole-letter match replaced; the letters around the matches keep their form.
    QString Replaced(const QString &text, const QString &replacement) const;

private:
    // The matches in text as [begin, end) of text, each beginning and ending with a whole letter.
    std::vector<std::pair<qsizetype, qsizetype>> FindLetterMatches(const QString &text) const;

    QLocale m_locale;
    Qt::CaseSensitivity m_cs;
    bool m_whole;
    bool m_turkic;
    QString m_key;
};

// Orders texts as the language sorts them, ignoring case; canonically equivalent texts are equal.
class CTextCollator
{
public:
    explicit CTextCollator(const QLocale &locale = QLocale());

    // Below, at or above 0 as a sorts before, with or after b.
    int Compare(const QString &a, const QString &b) const;
    // The rank of each text in sorted order: texts that compare equal share a rank, ranks count from 0
    // without gaps.
    std::vector<quint32> Ranks(const std::vector<QString> &texts) const;

private:
    QCollator m_collator;
    bool m_codePoints;
};

// CTextCollator::Compare in the default locale's language.
int CompareText(const QString &a, const QString &b);
