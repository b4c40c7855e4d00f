#include "base/AnsiCodePage.h"

#include <gtest/gtest.h>

#include "base/Codec.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const int kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 932, 936, 949, 950};

struct SSentence
{
    const char *label;
    int codePage;
    QString text;
};

// A sentence of each language, in the letters its system's code page holds.
const SSentence kSentences[] = {
    {"Polish", 1250, u"Zakład chemiczny, Łukasz Wróbel"_s},
    {"Czech", 1250, u"Příliš žluťoučký kůň"_s},
    {"Russian", 1251, u"Оценка риска"_s},
    {"Greek", 1253, u"Ασφάλεια μηχανής"_s},
    {"Turkish", 1254, u"İş güvenliği şoförü"_s},
    {"Hebrew", 1255, u"הערכת סיכונים"_s},
    {"Arabic", 1256, u"تقييم المخاطر"_s},
    {"Lithuanian", 1257, u"Rizikos įvertinimas, Šiauliai"_s},
    {"Vietnamese", 1258, u"Đánh giá rủi ro, Việt Nam"_s},
    {"Thai", 874, u"การประเมินความเสี่ยง"_s},
    {"Japanese", 932, u"安全評価 ｱﾝｾﾞﾝ ソフト表"_s},
    {"Chinese (simplified)", 936, u"风险评估"_s},
    {"Korean", 949, u"위험성 평가"_s},
    {"Chinese (traditional)", 950, u"風險評估 許功蓋"_s},
};

} // namespace

TEST(AnsiCodePage, ChoosesTheCodePageOfTheLocaleLanguage)
{
    const struct
    {
        const char *locale;
        int codePage;
    } cases[] = {
        {"", 1252},
        {"C", 1252},
        {"POSIX", 1252},
        {"C.UTF-8", 1252},
        {"de_DE.UTF-8", 1252},
        {"en_US", 1252},
        {"pl_PL.UTF-8", 1250},
        {"cs_CZ.ISO-8859-2", 1250},
        {"sr_RS@latin", 1250},
        {"sr_RS.UTF-8", 1251},
        {"ru_RU.UTF-8", 1251},
        {"uk_UA", 1251},
        {"el_GR.UTF-8", 1253},
        {"tr_TR.UTF-8", 1254},
        {"az_AZ", 1254},
        {"he_IL.UTF-8", 1255},
        {"ar_EG.UTF-8", 1256},
        {"fa_IR", 1256},
        {"lt_LT.UTF-8", 1257},
        {"et_EE", 1257},
        {"vi_VN", 1258},
        {"th_TH.UTF-8", 874},
        {"ja_JP.UTF-8", 932},
        {"ja", 932},
        {"zh_CN.UTF-8", 936},
        {"zh_SG.GBK", 936},
        {"zh_TW.UTF-8", 950},
        {"zh_HK.Big5-HKSCS", 950},
        {"ko_KR.EUC-KR", 949},
        {"xx_YY.UTF-8", 1252},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(AnsiCodePageForLocale(QByteArrayView(c.locale)), c.codePage);
    }
}

// The variables count in the C library's order, and an empty one counts as unset.
TEST(AnsiCodePage, ReadsTheLocaleVariablesInTheCLibrarysOrder)
{
    const struct
    {
        const char *lcAll, *lcCtype, *lang;
        int codePage;
    } cases[] = {
        {nullptr, nullptr, nullptr, 1252},
        {nullptr, nullptr, "ru_RU.UTF-8", 1251},
        {nullptr, "ja_JP.UTF-8", "ru_RU.UTF-8", 932},
        {"el_GR.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8", 1253},
        {"", "", "tr_TR.UTF-8", 1254},
        {"C", "ja_JP.UTF-8", "ru_RU.UTF-8", 1252},
    };
    const char *names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    QByteArray saved[3];
    bool wasSet[3];
    for (int k = 0; k < 3; ++k) {
        wasSet[k] = qEnvironmentVariableIsSet(names[k]);
        saved[k] = qgetenv(names[k]);
    }
    for (const auto &c : cases) {
        const char *values[] = {c.lcAll, c.lcCtype, c.lang};
        for (int k = 0; k < 3; ++k) {
            if (values[k])
                qputenv(names[k], values[k]);
            else
                qunsetenv(names[k]);
        }
        EXPECT_EQ(AnsiCodePageOfEnvironment(), c.codePage) << (c.lang ? c.lang : "") << " " << c.codePage;
    }
    for (int k = 0; k < 3; ++k) {
        if (wasSet[k])
            qputenv(names[k], saved[k]);
        else
            qunsetenv(names[k]);
    }
}

TEST(AnsiCodePage, EveryCodePageIsBuiltAndHoldsItsLanguage)
{
    for (const int number : kCodePages) {
        SCOPED_TRACE(number);
        const CAnsiCodePage *page = CAnsiCodePage::Find(number);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Number(), number);
        EXPECT_EQ(CAnsiCodePage::NumberOfName(page->XmlName()), number) << page->XmlName().constData();
    }
    EXPECT_EQ(CAnsiCodePage::Find(65001), nullptr);
    EXPECT_EQ(CAnsiCodePage::Find(437), nullptr);

    for (const SSentence &s : kSentences) {
        SCOPED_TRACE(s.label);
        CScopedAnsiCodePage chosen(s.codePage);
        const QByteArray bytes = EncodeAnsi(s.text);
        EXPECT_FALSE(bytes.contains('?'));
        EXPECT_EQ(DecodeAnsi(bytes), s.text);
        EXPECT_EQ(AnsiByteLength(s.text), bytes.size());
        EXPECT_TRUE(CharactersOutsideCodePage(s.text).isEmpty());
        EXPECT_EQ(ThroughCodePage(s.text), s.text);
    }
}

// Under Windows-1252 each letter it lacks is one "?", as always.
TEST(AnsiCodePage, WesternWritesOneQuestionMarkPerLetterItLacks)
{
    CScopedAnsiCodePage western(1252);
    EXPECT_EQ(EncodeAnsi(u"Zakład chemiczny, Łukasz Wróbel"_s),
        QByteArray("Zak?ad chemiczny, ?ukasz Wr\xF3"
                   "bel"));
    EXPECT_EQ(EncodeAnsi(u"安全評価"_s), QByteArray("????"));
    EXPECT_EQ(ThroughCodePage(u"Оценка"_s), u"??????"_s);
    EXPECT_EQ(AnsiByteLength(u"安全評価"_s), 4);
}

// A file's bytes read as text and written again are the same bytes, whatever they are: a single-byte
// code page gives every byte a character of its own, a double-byte one every pair it names.
TEST(AnsiCodePage, EveryCodeRoundTrips)
{
    for (const int number : kCodePages) {
        SCOPED_TRACE(number);
        const CAnsiCodePage &page = *CAnsiCodePage::Find(number);
        QByteArray codes;
        for (int b = 0; b < 256; ++b) {
            if (!page.IsLeadByte(quint8(b)) && !(page.IsDoubleByte() && b >= 0x80))
                codes.append(char(b));
        }
        if (number != 1258) {
            EXPECT_EQ(page.Encode(page.Decode(codes.constData(), codes.size())), codes);
        }
        if (!page.IsDoubleByte())
            continue;
        int named = 0;
        for (int lead = 0x81; lead < 0xFF; ++lead) {
            if (!page.IsLeadByte(quint8(lead)))
                continue;
            for (int trail = 0x40; trail < 0xFF; ++trail) {
                if (trail == 0x7F)
                    continue; // never a trail byte: read on its own
                const char pair[2] = {char(lead), char(trail)};
                const QString text = page.Decode(pair, 2);
                if (text == u"?"_s)
                    continue;
                ++named;
                ASSERT_EQ(text.size(), 1);
                // Two codes of one character (the extensions some code pages hold twice) write the same one.
                const QByteArray again = page.Encode(text);
                ASSERT_EQ(again.size(), 2);
                EXPECT_EQ(page.Decode(again.constData(), 2), text);
            }
        }
        EXPECT_GT(named, 7000);
    }
}

// A broken file never reads past its bytes: each broken piece is one "?", and what follows it is read.
TEST(AnsiCodePage, DecodesBrokenDoubleByteSequences)
{
    const struct
    {
        const char *label;
        int codePage;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"lead byte at the end", 932, "ab\x88", u"ab?"_s},
        {"lead byte alone", 936, "\x81", u"?"_s},
        {"lead byte before a control",
            932,
            "\x88\x0A"
            "x",
            u"?\nx"_s},
        {"lead byte before a digit",
            949,
            "\xB0"
            "1",
            u"?1"_s},
        {"lead byte before 0x7F", 950, "\xA4\x7F", u"?\x7F"_s},
        {"lead byte before 0xFF", 936, "\x81\xFF", u"??"_s},
        {"pair naming nothing",
            932,
            "\x85\x40"
            "a",
            u"?a"_s},
        {"lone trail bytes", 932, "\xFD\xFE\xA0", u"???"_s},
        {"two lead bytes then a character", 950, "\xA4\xA4\xA4", u"\u4E2D?"_s},
        {"trail byte that is a backslash", 932, "\x95\x5C", u"\u8868"_s},
        {"half-width katakana", 932, "\xB1", u"\uFF71"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const CAnsiCodePage &page = *CAnsiCodePage::Find(c.codePage);
        // From a buffer of exactly its size, so that a read past its end is one a sanitizer sees.
        const std::unique_ptr<char[]> exact(new char[size_t(c.bytes.size())]);
        std::copy(c.bytes.cbegin(), c.bytes.cend(), exact.get());
        EXPECT_EQ(page.Decode(exact.get(), c.bytes.size()), c.text);
    }
}

// Length limits count bytes, and a limit never cuts a character in two.
TEST(AnsiCodePage, CountsBytesAndNeverCutsACharacter)
{
    CScopedAnsiCodePage japanese(932);
    const QString text = u"ab安全x\U0001F600評"_s;
    EXPECT_EQ(AnsiByteLength(text), 2 + 4 + 1 + 1 + 2);
    EXPECT_EQ(MaxAnsiBytes(3), 6);
    const struct
    {
        qsizetype maxBytes;
        qsizetype units;
    } cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 5}, {8, 7}, {9, 7}, {10, 8}, {99, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.maxBytes);
        EXPECT_EQ(AnsiUnitsWithin(text, c.maxBytes), c.units);
    }
    EXPECT_TRUE(IsAnsiLeadByte('\x88'));
    EXPECT_FALSE(IsAnsiLeadByte('\xB1'));
    EXPECT_EQ(CharactersOutsideCodePage(u"安全 Łódź"_s), u"Łóź"_s);
}

// Vietnamese letters the code page has no code for are a letter and a tone mark, and read back whole.
TEST(AnsiCodePage, VietnameseTonesAreCombiningMarks)
{
    CScopedAnsiCodePage vietnamese(1258);
    EXPECT_EQ(EncodeAnsi(u"ệ"_s), QByteArray("\xEA\xF2"));
    EXPECT_EQ(EncodeAnsi(u"ắ"_s), QByteArray("\xE3\xEC"));
    EXPECT_EQ(AnsiByteLength(u"Việt"_s), 5);
    EXPECT_EQ(DecodeAnsi(QByteArray("Vi\xEA\xF2t")), u"Việt"_s);
    // Composed, "ÿ" and a dot below would become "ỵ" and a diaeresis the code page has no byte for.
    const QByteArray noComposition("\xFF\xF2");
    EXPECT_EQ(DecodeAnsi(noComposition), u"ÿ\u0323"_s);
    EXPECT_EQ(EncodeAnsi(DecodeAnsi(noComposition)), noComposition);
    EXPECT_EQ(EncodeAnsi(u"安"_s), QByteArray("?"));
}
