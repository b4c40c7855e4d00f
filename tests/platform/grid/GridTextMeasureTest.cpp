#include <gtest/gtest.h>

#include <QFontMetrics>

#include <random>

#include "platform/grid/GridTextMeasure.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The wrapping rule written plainly, a character at a time, with widths asked of the font each time:
// the measure must give the same height for every text, font and width.
class CPlainMeasure
{
public:
    explicit CPlainMeasure(const SGridStyle &style)
        : m_metrics(GridMeasureFont(style))
    {
    }

    int Width(QChar c) const { return m_metrics.horizontalAdvance(c); }
    int WidthOf(const QString &text) const
    {
        int width = 0;
        for (const QChar c : text)
            width += Width(c);
        return width;
    }
    int LineHeight() const { return m_metrics.lineSpacing(); }

    int WrappedHeight(const QString &text, int width) const
    {
        const int room = std::max(1, width - 6);
        if (text.size() * m_metrics.maxWidth() <= room && !text.contains(u'\n'))
            return LineHeight() + 4;
        int lines = 1;
        int lineWidth = 0;
        int wordWidth = 0;
        for (const QChar c : text) {
            if (c == u'\n') {
                ++lines;
                lineWidth = wordWidth = 0;
                continue;
            }
            const int w = Width(c);
            const bool space = c == u' ';
            if (!space && lineWidth > 0 && lineWidth + w > room) {
                ++lines;
                lineWidth = wordWidth < room && wordWidth != lineWidth ? wordWidth : 0;
            }
            lineWidth += w;
            wordWidth = space ? 0 : wordWidth + w;
        }
        return lines * LineHeight() + 4;
    }

private:
    QFontMetrics m_metrics;
};

QList<SGridStyle> Styles()
{
    SGridStyle bold;
    bold.bold = true;
    SGridStyle large;
    large.fontSize = 16;
    return {SGridStyle(), bold, large};
}

TEST(GridTextMeasure, HeightsOfPlainCases)
{
    CGridTextMeasure measure;
    const CPlainMeasure plain{SGridStyle()};
    const int line = plain.LineHeight();
    const auto height = [&](const QString &text, int width) {
        return measure.WrappedHeight(text, SGridStyle(), width);
    };
    EXPECT_EQ(height(QString(), 100), line + 4);
    EXPECT_EQ(height(u"\r\n"_s, 100), 2 * line + 4);
    EXPECT_EQ(height(u"a\n\nb"_s, 1000), 3 * line + 4);
    // Two words each just fitting a line take two lines; a word three lines wide is broken twice.
    const QString word = u"abcdef"_s;
    const int wordRoom = plain.WidthOf(word);
    EXPECT_EQ(height(word + u' ' + word, wordRoom + 6), 2 * line + 4);
    EXPECT_EQ(height(word + word + word, wordRoom + 6), 3 * line + 4);
    // Spaces never start a line, however many there are.
    EXPECT_EQ(height(word + u"          "_s, wordRoom + 6), line + 4);
}

TEST(GridTextMeasure, TrickyTextsFollowThePlainRule)
{
    const QStringList texts = {
        QString(),
        u" "_s,
        u"   "_s,
        u"a"_s,
        u"a b"_s,
        u"   leading spaces"_s,
        u"trailing spaces   "_s,
        u"several   spaces    between  words"_s,
        u"1-2-3-4"_s,
        u"REF-01234"_s,
        u"Reaching the press ram during cleaning while it moves (1234)."_s,
        u"Fixed guard with interlocked access door.\r\nGloves and safety glasses."_s,
        u"one\ntwo\n\nfour\n"_s,
        u"\n"_s,
        u"\r\n\r\n"_s,
        u" \n word\n "_s,
        u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"_s,
        u"a WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW b"_s,
        u"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"_s,
        u"Gr\u00FC\u00DFe \u00E0 \u00E9t\u00E9 na\u00EFve"_s,
        u"\u4E2D\u6587\u5B57\u7B26\u6D4B\u8BD5\u4E2D\u6587\u5B57\u7B26\u6D4B\u8BD5"_s,
        u"zero\u200Bwidth\u200B\u200B spaces\u200B"_s,
        u"\u200B\u200B\u200B word"_s,
        u"e\u0301\u0301\u0301 accents e\u0301"_s,
        u"\U0001F600 emoji \U0001F600\U0001F600"_s,
        u"tab\there\tand\tthere"_s,
    };
    CGridTextMeasure measure;
    for (const SGridStyle &style : Styles()) {
        const CPlainMeasure plain(style);
        for (const QString &text : texts) {
            // Widths around the margins, around the first word and around the whole text.
            QList<int> widths = {-10, 0, 1, 5, 6, 7, 8, 12, 13, 20, 50, 90, 160, 1000};
            for (const int room :
                {plain.WidthOf(text.section(u' ', 0, 0, QString::SectionSkipEmpty)), plain.WidthOf(text)})
                widths << room + 5 << room + 6 << room + 7;
            for (const int width : widths) {
                SCOPED_TRACE(testing::Message() << text.toStdString() << " at " << width);
                EXPECT_EQ(measure.WrappedHeight(text, style, width), plain.WrappedHeight(text, width));
            }
        }
    }
}

TEST(GridTextMeasure, RandomTextsFollowThePlainRule)
{
    // Narrow and wide letters, spaces, both line breaks, letters beyond Latin-1 and of no width.
    const QString alphabet = u"aWi.-  \n\r\u00E9\u4E2D\u200B\u0301"_s;
    std::mt19937 random(20261215);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    CGridTextMeasure measure;
    for (const SGridStyle &style : Styles()) {
        const CPlainMeasure plain(style);
        for (int k = 0; k < 1000; ++k) {
            QString text;
            for (int length = below(70); length > 0; --length)
                text += alphabet[below(int(alphabet.size()))];
            for (const int width : {1, 7, 8, 13, 20, 33, 50, 90, 160}) {
                SCOPED_TRACE(testing::Message() << text.toStdString() << " at " << width);
                ASSERT_EQ(measure.WrappedHeight(text, style, width), plain.WrappedHeight(text, width));
            }
        }
    }
}

} // namespace
