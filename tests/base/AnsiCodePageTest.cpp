#include "base/AnsiCodePage.h"

#include <gtest/gtest.h>

#include <random>

#include <iconv.h>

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

// A file's bytes read as text and written again are the same bytes, whatever they are: every single
// byte, every pair after a lead byte, and random runs of bytes. What they read as is either a
// character that reads back as itself or a byte escape.
TEST(AnsiCodePage, EveryByteSequenceRoundTrips)
{
    std::mt19937 random(93);
    for (const int number : kCodePages) {
        SCOPED_TRACE(number);
        const CAnsiCodePage &page = *CAnsiCodePage::Find(number);
        const auto expectRoundTrip = [&page](const QByteArray &bytes) {
            const QString text = page.Decode(bytes.constData(), bytes.size());
            EXPECT_EQ(page.Encode(text), bytes) << bytes.toHex(' ').constData();
            // Under 1258 a letter and a tone mark may read as one letter the code page has no code for.
            for (const QChar c : page.Number() == 1258 ? QString() : text) {
                EXPECT_TRUE(page.KeepsUnit(c.unicode())) << bytes.toHex(' ').constData() << " gives U+"
                                                         << QString::number(c.unicode(), 16).toStdString();
            }
        };
        QByteArray singles;
        for (int b = 0; b < 256; ++b)
            singles.append(char(b));
        expectRoundTrip(singles);
        int named = 0;
        for (int lead = 0x80; lead < 0x100; ++lead) {
            for (int trail = 0; trail < 0x100; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                if (::testing::Test::HasFailure())
                    return;
                expectRoundTrip(QByteArray(pair, 2));
                if (page.IsLeadByte(quint8(lead)) && page.Decode(pair, 2).size() == 1)
                    ++named;
            }
        }
        if (page.IsDoubleByte()) {
            EXPECT_GT(named, 7000);
        }
        for (int run = 0; run < 2000; ++run) {
            QByteArray bytes(qsizetype(random() % 24), Qt::Uninitialized);
            for (char &b : bytes)
                b = char(random() % 256);
            expectRoundTrip(bytes);
        }
    }
}

// The second code of a character a double-byte code page holds twice reads as escapes, so that a save
// writes it again; the code the system writes for the character reads as the character.
TEST(AnsiCodePage, SecondCodesOfACharacterKeepTheirBytes)
{
    const struct
    {
        int codePage;
        QByteArray second;
        QByteArray first;
    } cases[] = {
        {932, "\xED\x40", "\xFA\x5C"}, // 纊: NEC-selected and IBM extension
        {932, "\x87\x9A", "\x81\xE6"}, // ∵: NEC row 13 and JIS X 0208
        {950, "\xA2\xCC", "\xA4\x51"}, // 十
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.second.toHex().constData());
        const CAnsiCodePage &page = *CAnsiCodePage::Find(c.codePage);
        const QString first = page.Decode(c.first.constData(), 2);
        ASSERT_EQ(first.size(), 1);
        EXPECT_EQ(page.Encode(first), c.first);
        const QString second = page.Decode(c.second.constData(), 2);
        EXPECT_EQ(second,
            QString(QChar(CAnsiCodePage::ByteEscape(quint8(c.second[0]))))
                + QChar(CAnsiCodePage::ByteEscape(quint8(c.second[1]))));
        EXPECT_EQ(page.Encode(second), c.second);
    }
}

// A broken file never reads past its bytes: each byte of a broken piece is one byte escape, and what
// follows it is read.
TEST(AnsiCodePage, DecodesBrokenDoubleByteSequences)
{
    const auto e = [](unsigned char byte) { return QString(QChar(CAnsiCodePage::ByteEscape(byte))); };
    const struct
    {
        const char *label;
        int codePage;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"lead byte at the end", 932, "ab\x88", u"ab"_s + e(0x88)},
        {"lead byte alone", 936, "\x81", e(0x81)},
        {"lead byte before a control",
            932,
            "\x88\x0A"
            "x",
            e(0x88) + u"\nx"_s},
        {"lead byte before a digit",
            949,
            "\xB0"
            "1",
            e(0xB0) + u"1"_s},
        {"lead byte before 0x7F", 950, "\xA4\x7F", e(0xA4) + u"\x7F"_s},
        {"lead byte before 0xFF", 936, "\x81\xFF", e(0x81) + e(0xFF)},
        {"pair naming nothing",
            932,
            "\x85\x40"
            "a",
            e(0x85) + e(0x40) + u"a"_s},
        {"lone trail bytes", 932, "\xFD\xFE\xA0", e(0xFD) + e(0xFE) + e(0xA0)},
        {"two lead bytes then a character", 950, "\xA4\xA4\xA4", u"\u4E2D"_s + e(0xA4)},
        {"trail byte that is a backslash", 932, "\x95\x5C", u"\u8868"_s},
        {"half-width katakana", 932, "\xB1", u"\uFF71"_s},
        {"byte a single-byte code page leaves undefined", 1253, "\xAA", e(0xAA)},
        {"undefined control-range byte", 1252, "\x81", u"\u0081"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const CAnsiCodePage &page = *CAnsiCodePage::Find(c.codePage);
        // From a buffer of exactly its size, so that a read past its end is one a sanitizer sees.
        const std::unique_ptr<char[]> exact(new char[size_t(c.bytes.size())]);
        std::copy(c.bytes.cbegin(), c.bytes.cend(), exact.get());
        const QString text = page.Decode(exact.get(), c.bytes.size());
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(page.Encode(text), c.bytes);
    }
}

// A byte kept from another code page that a double-byte code page reads as a lead byte stays where it
// reads back alone; before text typed after it, which it would join, it is written as the "?" it shows
// as, and the typed text reads back as typed.
TEST(AnsiCodePage, TextTypedAfterAKeptLeadByteReadsBackAsTyped)
{
    const auto e = [](unsigned char byte) { return QString(QChar(CAnsiCodePage::ByteEscape(byte))); };
    // "Gotowe ć" of a Polish analysis: "ć" is 0xE6, a lead byte of each of them.
    const QByteArray polish("Gotowe \xE6");
    const struct
    {
        int codePage;
        QString typed;
        QByteArray stored;
    } cases[] = {
        {932, u"OK"_s, "Gotowe ?OK"},
        {932, u"確認"_s, "Gotowe ?\x8A\x6D\x94\x46"},
        {936, u"OK"_s, "Gotowe ?OK"},
        {936, u"确认"_s, "Gotowe ?\xC8\xB7\xC8\xCF"},
        {949, u"OK"_s, "Gotowe ?OK"},
        {949, u"확인"_s, "Gotowe ?\xC8\xAE\xC0\xCE"},
        {950, u"OK"_s, "Gotowe ?OK"},
        {950, u"確認"_s, "Gotowe ?\xBD\x54\xBB\x7B"},
        // Where the kept byte reads back alone it keeps its byte: before what cannot follow a lead byte.
        {932, u" OK"_s, "Gotowe \xE6 OK"},
        {949, u"1"_s, "Gotowe \xE6" "1"},
        {936, u"\n确认"_s, "Gotowe \xE6\n\xC8\xB7\xC8\xCF"},
        // Before a character the code page lacks, written as "?".
        {950, u"Ł"_s, "Gotowe \xE6?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePage);
        SCOPED_TRACE(c.typed.toStdString());
        CScopedAnsiCodePage chosen(c.codePage);
        ASSERT_TRUE(IsAnsiLeadByte('\xE6'));
        const QString kept = DecodeAnsi(polish);
        ASSERT_EQ(kept, u"Gotowe "_s + e(0xE6));
        EXPECT_EQ(EncodeAnsi(kept), polish);
        const QString edited = kept + c.typed;
        const QByteArray stored = EncodeAnsi(edited);
        EXPECT_EQ(stored, c.stored) << stored.toHex(' ').constData();
        EXPECT_EQ(AnsiByteLength(edited), stored.size());
        const QString readBack = DecodeAnsi(stored);
        EXPECT_TRUE(readBack.endsWith(ThroughCodePage(c.typed))) << readBack.toStdString();
        EXPECT_EQ(ThroughCodePage(edited), readBack);
    }

    // Kept bytes read together stay together: two that name no character, the second a lead byte
    // itself, before typed text; and a pair naming nothing before it.
    const struct
    {
        int codePage;
        QByteArray kept;
        QString typed;
        QByteArray stored;
    } together[] = {
        {932, "\x85\x85", u"OK"_s, "\x85\x85OK"},
        {932, "\x85\x40", u"確認"_s, "\x85\x40\x8A\x6D\x94\x46"},
    };
    for (const auto &c : together) {
        SCOPED_TRACE(c.kept.toHex().constData());
        CScopedAnsiCodePage chosen(c.codePage);
        const QString kept = DecodeAnsi(c.kept);
        ASSERT_EQ(kept, e(quint8(c.kept[0])) + e(quint8(c.kept[1])));
        EXPECT_EQ(EncodeAnsi(kept + c.typed), c.stored);
        EXPECT_EQ(DecodeAnsi(c.stored), kept + c.typed);
    }
    // Two kept bytes an edit brought together, which would make a character neither was: the first
    // gives way.
    CScopedAnsiCodePage japanese(932);
    const QString joined = DecodeAnsi(QByteArray("\x88")) + DecodeAnsi(QByteArray("\xA0"));
    ASSERT_EQ(joined, e(0x88) + e(0xA0));
    EXPECT_EQ(EncodeAnsi(joined), QByteArray("?\xA0"));
}

// Whatever bytes were kept, text typed after them reads back as typed, and of the kept ones only the
// last may change, to a "?".
TEST(AnsiCodePage, TypedTextAfterAnyKeptBytesReadsBackAsTyped)
{
    std::mt19937 random(97);
    for (const int number : {932, 936, 949, 950}) {
        SCOPED_TRACE(number);
        CScopedAnsiCodePage chosen(number);
        const auto sentence = std::find_if(
            std::begin(kSentences), std::end(kSentences), [number](const SSentence &s) { return s.codePage == number; });
        const QString letters = sentence->text + u"OK@az~1 "_s;
        for (int run = 0; run < 3000; ++run) {
            QByteArray bytes(qsizetype(random() % 8), Qt::Uninitialized);
            for (char &b : bytes)
                b = char(random() % 256);
            const QString kept = DecodeAnsi(bytes);
            QString typed;
            for (int k = int(random() % 3) + 1; k > 0; --k)
                typed += letters[qsizetype(random() % quint32(letters.size()))];
            const QString readBack = DecodeAnsi(EncodeAnsi(kept + typed));
            ASSERT_EQ(readBack.size(), kept.size() + typed.size()) << bytes.toHex(' ').constData();
            EXPECT_TRUE(readBack.endsWith(typed)) << bytes.toHex(' ').constData() << " " << typed.toStdString();
            EXPECT_EQ(readBack.first(std::max<qsizetype>(kept.size() - 1, 0)), kept.chopped(kept.isEmpty() ? 0 : 1))
                << bytes.toHex(' ').constData();
            if (!kept.isEmpty() && readBack[kept.size() - 1] != kept.back()) {
                EXPECT_EQ(readBack[kept.size() - 1], u'?');
            }
        }
    }
}

// The forms of a few characters an input method gives are written with the code the national standard
// gives them, as Windows systems of the language write them, and read back as the system's form.
TEST(AnsiCodePage, NationalFormsAreWrittenWithTheirStandardsCode)
{
    const struct
    {
        int codePage;
        QString typed;
        QByteArray stored;
        QString readBack;
    } cases[] = {
        {932, u"10〜20 mm"_s, "10\x81\x60" "20 mm", u"10～20 mm"_s},
        {932, u"−‖¢£¬—"_s, "\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA\x81\x5C", u"－∥￠￡￢―"_s},
        {932, u"①〜③"_s, "\x87\x40\x81\x60\x87\x42", u"①～③"_s},
        // The full-width signs, which read back as signs: 0x5C and 0x7E read as a backslash and a tilde.
        {932, u"¥500 ‾"_s, "\x81\x8F" "500 \x81\x50", u"￥500 ￣"_s},
        {936, u"・"_s, "\xA1\xA4", u"·"_s},
        {949, u"₩500"_s, "\xA3\xDC" "500", u"￦500"_s},
        {950, u"•‾∼¥¢£"_s, "\xA1\x45\xA1\xC2\xA1\xE3\xA2\x44\xA2\x46\xA2\x47", u"‧¯～￥￠￡"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        CScopedAnsiCodePage chosen(c.codePage);
        EXPECT_TRUE(CharactersOutsideCodePage(c.typed).isEmpty());
        EXPECT_EQ(KeepCodePageCharacters(c.typed), c.typed);
        EXPECT_EQ(EncodeAnsi(c.typed), c.stored);
        EXPECT_EQ(AnsiByteLength(c.typed), c.stored.size());
        EXPECT_EQ(DecodeAnsi(c.stored), c.readBack);
        EXPECT_EQ(ThroughCodePage(c.typed), c.readBack);
        EXPECT_EQ(EncodeAnsi(c.readBack), c.stored);
    }
    // Where the system's table has a code for a character, that code stays: "／" is 0xA1FE under 950.
    CScopedAnsiCodePage traditional(950);
    EXPECT_EQ(EncodeAnsi(u"／"_s), QByteArray("\xA1\xFE"));
    // Under a code page of another language the forms are still characters it cannot hold.
    CScopedAnsiCodePage western(1252);
    EXPECT_EQ(CharactersOutsideCodePage(u"〜−‖—"_s), u"〜−‖"_s);
}

// The name an XML declaration gives each code page makes a strict reader (the system's converter, as
// XML readers use it) read every character the code page has as the program reads it.
TEST(AnsiCodePage, XmlNameReadsEveryCharacterAsTheProgramDoes)
{
    for (const int number : kCodePages) {
        const CAnsiCodePage &page = *CAnsiCodePage::Find(number);
        SCOPED_TRACE(page.XmlName().constData());
        const iconv_t reader = iconv_open("UTF-16LE", page.XmlName().constData());
        ASSERT_NE(reader, reinterpret_cast<iconv_t>(-1));
        int differing = 0;
        const auto compare = [&](const QByteArray &code) {
            const QString text = page.Decode(code.constData(), code.size());
            // A byte 0x80-0x9F a single-byte code page leaves undefined reads as a control character, as
            // on Windows, and is no character of the code page.
            const bool undefined =
                text.size() == 1 && !page.IsDoubleByte() && text[0].unicode() >= 0x80 && text[0].unicode() < 0xA0;
            if (text.size() != 1 || CAnsiCodePage::IsByteEscape(text[0].unicode()) || undefined)
                return;
            iconv(reader, nullptr, nullptr, nullptr, nullptr);
            char16_t read[4] = {};
            char *in = const_cast<char *>(code.constData());
            size_t inLeft = size_t(code.size());
            char *out = reinterpret_cast<char *>(read);
            size_t outLeft = sizeof read;
            // A composing reader (1255, 1258) holds a letter back until told the text ends.
            const bool converted = iconv(reader, &in, &inLeft, &out, &outLeft) != size_t(-1)
                && iconv(reader, nullptr, nullptr, &out, &outLeft) != size_t(-1);
            if (!converted || outLeft != sizeof read - 2 || read[0] != text[0].unicode()) {
                if (++differing <= 5)
                    ADD_FAILURE() << code.toHex().constData() << " reads otherwise";
            }
        };
        for (int b = 1; b < 256; ++b)
            compare(QByteArray(1, char(b)));
        for (int lead = 0x81; page.IsDoubleByte() && lead < 0xFF; ++lead) {
            for (int trail = 0x40; trail < 0xFF && page.IsLeadByte(quint8(lead)); ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                compare(QByteArray(pair, 2));
            }
        }
        iconv_close(reader);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(CAnsiCodePage::NumberOfName(page.XmlName()), number);
    }
    // The names earlier versions declared still read as the code page their bytes are in.
    for (const auto &[name, number] : {std::pair{"Shift_JIS", 932}, std::pair{"GBK", 936},
             std::pair{"windows-949", 949}, std::pair{"Big5", 950}}) {
        EXPECT_EQ(CAnsiCodePage::NumberOfName(name), number) << name;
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
    // Composed, "ÿ" and a dot below would become "ỵ" and a diaeresis the code page has no byte for;
    // "e" and an acute accent would become "é", which the code page writes as 0xE9.
    for (const QByteArray noComposition : {QByteArray("\xFF\xF2"), QByteArray("e\xEC")}) {
        EXPECT_EQ(DecodeAnsi(noComposition).size(), 2);
        EXPECT_EQ(EncodeAnsi(DecodeAnsi(noComposition)), noComposition);
    }
    EXPECT_EQ(DecodeAnsi(QByteArray("\xFF\xF2")), u"ÿ\u0323"_s);
    EXPECT_EQ(EncodeAnsi(u"安"_s), QByteArray("?"));
}
