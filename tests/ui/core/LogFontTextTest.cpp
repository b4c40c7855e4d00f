#include "ui/core/LogFontText.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(LogFontText, DefaultFontBothWays)
{
    const QString text = u"-12,0,0,0,400,0,0,0,0,0,0,2,18,Times New Roman,0"_s;
    EXPECT_EQ(LogFontToString(DefaultLogFont(), 0), text);

    LOGFONT font;
    COLORREF color = 77;
    LogFontFromString(text, font, color);
    EXPECT_EQ(font, DefaultLogFont());
    EXPECT_EQ(color, 0u);
}

TEST(LogFontText, EveryFieldRoundTrips)
{
    LOGFONT font;
    font.lfHeight = 16;
    font.lfWidth = 7;
    font.lfEscapement = 900;
    font.lfOrientation = -900;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfStrikeOut = 1;
    font.lfCharSet = 238;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 5;
    font.lfPitchAndFamily = 0x31;
    font.lfFaceName = u"Courier New"_s;
    const QString text = LogFontToString(font, 0x0000FF);
    EXPECT_EQ(text, u"16,7,900,-900,700,1,1,1,238,3,2,5,49,Courier New,255"_s);
    LOGFONT back;
    COLORREF color = 0;
    LogFontFromString(text, back, color);
    EXPECT_EQ(back, font);
    EXPECT_EQ(color, 0x0000FFu);
}

TEST(LogFontText, ReadsShortAndOddTexts)
{
    const struct
    {
        const char *label;
        QString text;
        qint32 height, width, weight;
        quint8 italic;
        QString face;
        COLORREF color;
    } cases[] = {
        // Once the commas run out, the remaining fields are empty and the rest is the colour.
        {"fewer_fields", u"-20,3,255"_s, -20, 3, 0, 0, u""_s, 255},
        {"empty", u""_s, 0, 0, 0, 0, u""_s, 0},
        {"non_numeric", u"abc,x7,700,1,,,,,,,,,,Arial,blue"_s, 0, 0, 0, 0, u"Arial"_s, 0},
        {"spaces_and_signs", u" -9,+4,0,0,700,1,0,0,0,0,0,0,0,Arial, 12"_s, -9, 4, 700, 1, u"Arial"_s, 12},
        {"byte_keeps_low_bits", u"1,2,3,4,5,257,0,0,0,0,0,0,0,F,0"_s, 1, 2, 5, 1, u"F"_s, 0},
        {"face_cut_to_31",
            u"-12,0,0,0,400,0,0,0,0,0,0,2,18,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd,5"_s,
            -12,
            0,
            400,
            0,
            u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"_s,
            5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        LOGFONT font = DefaultLogFont();
        COLORREF color = 99;
        LogFontFromString(c.text, font, color);
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWidth, c.width);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfFaceName, c.face);
        EXPECT_EQ(color, c.color);
    }
}
