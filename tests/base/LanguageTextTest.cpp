#include "base/LanguageText.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include <algorithm>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Vietnamese names as a keyboard gives them precomposed, and with the tone marks typed as combining
// marks after the letter (how code page 1258 stores several of these letters).
const QString kNamePrecomposed = u"Nguy\u1EC5n V\u0103n \u0110\u1EE9c"_s;
const QString kNameCombining = u"Nguy\u00EA\u0303n V\u0103n \u0110\u01B0\u0301c"_s;
const QString kLePrecomposed = u"L\u00EA Ho\u00E0ng Nam"_s;
const QString kLeCombining = u"L\u00EA Hoa\u0300ng Nam"_s;

const QLocale kTurkish(QLocale::Turkish, QLocale::Turkey);
const QLocale kVietnamese(QLocale::Vietnamese, QLocale::Vietnam);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

struct MatchCase
{
    const char *label;
    QLocale locale;
    QString find;
    QString text;
    Qt::CaseSensitivity cs;
    bool whole;
    bool matches;
};

TEST(LanguageText, MatchesTextsAsTheLanguageReadsThem)
{
    const MatchCase cases[] = {
        {"vi_typed_with_marks_finds_precomposed",
            kVietnamese,
            u"nguy\u00EA\u0303n"_s,
            kNamePrecomposed,
            Qt::CaseInsensitive,
            false,
            true},
        {"vi_precomposed_finds_typed_with_marks",
            kVietnamese,
            u"Nguy\u1EC5n"_s,
            kNameCombining,
            Qt::CaseSensitive,
            false,
            true},
        {"vi_whole_name_both_ways", kVietnamese, kNameCombining, kNamePrecomposed, Qt::CaseSensitive, true, true},
        {"vi_whole_name_without_case",
            kVietnamese,
            kNamePrecomposed.toUpper(),
            kNameCombining,
            Qt::CaseInsensitive,
            true,
            true},
        {"vi_tone_is_a_letter", kVietnamese, u"Nguyen"_s, kNamePrecomposed, Qt::CaseInsensitive, false, false},
        {"vi_a_mark_is_not_split", kVietnamese, u"Hoa"_s, kLeCombining, Qt::CaseInsensitive, false, false},
        {"vi_case_still_counts_when_asked",
            kVietnamese,
            u"nguy\u1EC5n"_s,
            kNameCombining,
            Qt::CaseSensitive,
            false,
            false},
        {"tr_ismail", kTurkish, u"ismail"_s, u"\u0130smail \u015Eahin"_s, Qt::CaseInsensitive, false, true},
        {"tr_isik", kTurkish, u"\u0131\u015F\u0131k"_s, u"I\u015F\u0131k perdesi"_s, Qt::CaseInsensitive, false, true},
        {"tr_isin", kTurkish, u"I\u015EIN"_s, u"\u0131\u015F\u0131n kesici"_s, Qt::CaseInsensitive, false, true},
        {"tr_dotless_is_not_dotted", kTurkish, u"ismail"_s, u"ISMAIL"_s, Qt::CaseInsensitive, false, false},
        {"tr_capital_i_with_a_combining_dot",
            kTurkish,
            u"ismail"_s,
            u"I\u0307smail"_s,
            Qt::CaseInsensitive,
            true,
            true},
        {"en_pairs_I_with_i", kEnglish, u"ismail"_s, u"ISMAIL"_s, Qt::CaseInsensitive, true, true},
        {"en_plain_text", kEnglish, u"pinch"_s, u"Pinch point"_s, Qt::CaseInsensitive, false, true},
        {"en_plain_whole", kEnglish, u"pinch"_s, u"Pinch point"_s, Qt::CaseInsensitive, true, false},
        {"c_greek_final_sigma",
            QLocale::c(),
            u"\u039F\u0394\u039F\u03A3"_s,
            u"\u03BF\u03B4\u03BF\u03C2"_s,
            Qt::CaseInsensitive,
            true,
            true},
        {"empty_finds_nothing", kEnglish, QString(), u"Pinch point"_s, Qt::CaseInsensitive, false, false},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CTextMatcher(c.find, c.cs, c.whole, c.locale).Matches(c.text), c.matches);
    }
}

TEST(LanguageText, ReplacesWholeLettersAndKeepsTheFormAroundThem)
{
    // The letters outside the match keep the form they were typed in.
    EXPECT_EQ(CTextMatcher(u"nam"_s, Qt::CaseInsensitive, false, kVietnamese).Replaced(kLeCombining, u"B\u1EAFc"_s),
        u"L\u00EA Hoa\u0300ng B\u1EAFc"_s);
    EXPECT_EQ(CTextMatcher(u"ho\u00E0ng"_s, Qt::CaseInsensitive, false, kVietnamese).Replaced(kLeCombining, u"X"_s),
        u"L\u00EA X Nam"_s);
    // A match inside a letter (a base without its mark) is no match.
    EXPECT_EQ(
        CTextMatcher(u"Hoa"_s, Qt::CaseSensitive, false, kVietnamese).Replaced(kLeCombining, u"X"_s), kLeCombining);
    EXPECT_EQ(CTextMatcher(u"i"_s, Qt::CaseInsensitive, false, kTurkish).Replaced(u"Isi\u0130"_s, u"-"_s), u"Is--"_s);
    EXPECT_EQ(
        CTextMatcher(kLePrecomposed, Qt::CaseSensitive, true, kVietnamese).Replaced(kLeCombining, u"X"_s), u"X"_s);
}

TEST(LanguageText, KeysAndSameTextJoinFormsOfOneText)
{
    EXPECT_EQ(TextKey(kLeCombining, Qt::CaseSensitive, kVietnamese), TextKey(kLePrecomposed, Qt::CaseSensitive));
    EXPECT_EQ(CanonicalText(kNameCombining), kNamePrecomposed);
    EXPECT_EQ(CanonicalText(u"Plain"_s), u"Plain"_s);
    EXPECT_NE(TextKey(u"Nam"_s, Qt::CaseSensitive), TextKey(u"nam"_s, Qt::CaseSensitive));
    EXPECT_EQ(TextKey(u"I\u015EIN"_s, Qt::CaseInsensitive, kTurkish),
        TextKey(u"\u0131\u015F\u0131n"_s, Qt::CaseInsensitive, kTurkish));

    const QLocale previous;
    QLocale::setDefault(kTurkish);
    EXPECT_TRUE(SameText(u"\u0130smail"_s, u"ismail"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(SameText(u"Ismail"_s, u"ismail"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(SameText(kLeCombining, kLePrecomposed, Qt::CaseSensitive));
    QLocale::setDefault(kEnglish);
    EXPECT_TRUE(SameText(u"Ismail"_s, u"ismail"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(SameText(u"Ismail"_s, u"ismail"_s, Qt::CaseSensitive));
    QLocale::setDefault(previous);
}

QStringList Sorted(QStringList texts, const QLocale &locale)
{
    const CTextCollator collator(locale);
    std::stable_sort(texts.begin(), texts.end(), [&collator](const QString &a, const QString &b) {
        return collator.Compare(a, b) < 0;
    });
    return texts;
}

TEST(LanguageText, OrdersByTheLanguage)
{
    const QStringList turkish{u"Zımba"_s,
        u"Ezilme"_s,
        u"\u00C7arpma"_s,
        u"Cam"_s,
        u"\u015Eok"_s,
        u"Sıcak"_s,
        u"\u0131\u015F\u0131k"_s,
        u"\u0130tme"_s,
        u"Hava"_s};
    EXPECT_EQ(Sorted(turkish, kTurkish),
        (QStringList{u"Cam"_s,
            u"\u00C7arpma"_s,
            u"Ezilme"_s,
            u"Hava"_s,
            u"\u0131\u015F\u0131k"_s,
            u"\u0130tme"_s,
            u"Sıcak"_s,
            u"\u015Eok"_s,
            u"Zımba"_s}));
    const QStringList vietnamese{u"X\u00E9t"_s, u"\u0110\u1EE9c"_s, u"Dung"_s, u"\u01AFu"_s, u"Uy"_s, u"Anh"_s};
    EXPECT_EQ(Sorted(vietnamese, kVietnamese),
        (QStringList{u"Anh"_s, u"Dung"_s, u"\u0110\u1EE9c"_s, u"Uy"_s, u"\u01AFu"_s, u"X\u00E9t"_s}));
}

TEST(LanguageText, KeepsTheEnglishOrderOfEnglishTexts)
{
    // What an English list holds: names of either case, numbers, item ids, a bracketed entry.
    const QStringList texts{u"pinch point"_s,
        u"Crushing"_s,
        u"00012"_s,
        u"00003"_s,
        u"Entanglement"_s,
        u"[Unassigned]"_s,
        u"crushing hazard"_s,
        u"Operator"_s,
        u"operator"_s,
        u"Zone 2"_s,
        u"Zone 10"_s,
        u"Electrical - shock"_s,
        u"Electrical shock"_s,
        u"Maintenance Technician"_s,
        u"Ma"_s};
    QStringList today = texts;
    std::stable_sort(today.begin(), today.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // The C locale orders as before; English puts brackets before digits, as English systems sort them.
    EXPECT_EQ(Sorted(texts, QLocale::c()), today);
    today.move(today.indexOf(u"[Unassigned]"_s), 0);
    EXPECT_EQ(Sorted(texts, kEnglish), today);
}

TEST(LanguageText, RanksShareEqualTexts)
{
    const std::vector<QString> texts{u"b"_s, kLeCombining, u"B"_s, kLePrecomposed, u"a"_s, u"L\u00CA HO\u00C0NG NAM"_s};
    for (const QLocale &locale : {kVietnamese, kEnglish, QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const std::vector<quint32> ranks = CTextCollator(locale).Ranks(texts);
        EXPECT_EQ(ranks, (std::vector<quint32>{1, 2, 1, 2, 0, 2}));
    }
}

} // namespace
