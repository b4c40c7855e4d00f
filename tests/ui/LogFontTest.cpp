#include "ui/LogFont.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(LogFont, DefaultIsTwelvePixelTimesNewRoman)
{
    const CLogFont holder;
    EXPECT_EQ(holder.ToString(), u"-12,0,0,0,400,0,0,0,0,0,0,2,18,Times New Roman,0"_s);
    const QFont &font = holder.GetFont();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.family(), u"Times New Roman"_s);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(font.styleHint(), QFont::Serif);
    EXPECT_FALSE(font.italic());
}

TEST(LogFont, FromStringRecreatesTheFontAndKeepsTheColour)
{
    CLogFont holder;
    holder.FromString(u"-20,0,0,0,700,1,1,0,0,0,0,2,34,DejaVu Sans,16711680"_s);
    const QFont &font = holder.GetFont();
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    EXPECT_EQ(holder.GetQColor(), QColor(0, 0, 255)); // 0x00BBGGRR

    // A positive height is the cell's: the characters come out smaller.
    holder.FromString(u"20,0,0,0,400,0,0,0,0,0,0,2,34,DejaVu Sans,0"_s);
    EXPECT_GT(holder.GetFont().pixelSize(), 0);
    EXPECT_LE(holder.GetFont().pixelSize(), 20);
    EXPECT_EQ(holder.GetTextColor(), 0u);

    LOGFONT longFace = DefaultLogFont();
    longFace.lfFaceName = QString(40, u'x');
    holder.SetLogFont(longFace);
    EXPECT_EQ(holder.GetLogFont().lfFaceName, QString(31, u'x'));
}
