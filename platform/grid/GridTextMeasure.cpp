#include "platform/grid/GridTextMeasure.h"

#include <QFontMetrics>

#include <limits>

namespace {

// Room left and right of a cell's text, and above and below it.
constexpr int kHorizontalMargin = 6;
constexpr int kVerticalMargin = 4;

} // namespace

struct CGridTextMeasure::SFontWidths
{
    explicit SFontWidths(const QFont &font)
        : metrics(font)
        , lineHeight(metrics.lineSpacing())
        , maxWidth(metrics.maxWidth())
    {
        for (int c = 0; c < 256; ++c)
            latin[size_t(c)] = metrics.horizontalAdvance(QChar(c));
    }
    int Width(QChar c)
    {
        if (c.unicode() < 256) [[likely]]
            return latin[c.unicode()];
        auto found = others.constFind(c.unicode());
        if (found != others.constEnd())
            return *found;
        const int width = metrics.horizontalAdvance(c);
        others.insert(c.unicode(), width);
        return width;
    }

    QFontMetrics metrics;
    int lineHeight;
    int maxWidth;
    std::array<int, 256> latin{};
    QHash<char16_t, int> others;
};

CGridTextMeasure::CGridTextMeasure() = default;
CGridTextMeasure::~CGridTextMeasure() = default;

CGridTextMeasure::SFontWidths &CGridTextMeasure::WidthsOf(const SGridStyle &style)
{
    if (m_last && style.fontFace == m_lastFont.fontFace && style.fontSize == m_lastFont.fontSize
        && style.bold == m_lastFont.bold)
        return *m_last;
    m_lastFont.fontFace = style.fontFace;
    m_lastFont.fontSize = style.fontSize;
    m_lastFont.bold = style.bold;
    const QString key = style.fontFace.value_or(QString()) + u'|' + QString::number(style.fontSize.value_or(0))
        + (style.bold.value_or(false) ? u'b' : u'n');
    auto found = m_fonts.constFind(key);
    if (found != m_fonts.constEnd()) {
        m_last = found->get();
        return *m_last;
    }
    QFont font;
    if (style.fontFace && !style.fontFace->isEmpty())
        font.setFamily(*style.fontFace);
    if (style.fontSize && *style.fontSize > 0)
        font.setPointSize(*style.fontSize);
    font.setBold(style.bold.value_or(false));
    auto widths = std::make_shared<SFontWidths>(font);
    m_fonts.insert(key, widths);
    m_last = widths.get();
    return *widths;
}

int CGridTextMeasure::CharWidth()
{
    return WidthsOf(SGridStyle()).metrics.averageCharWidth();
}

int CGridTextMeasure::WrappedHeight(const QString &text, const SGridStyle &style, int width)
{
    SFontWidths &font = WidthsOf(style);
    const int room = std::max(1, width - kHorizontalMargin);
    // A text that fits even in the widest characters needs one line, whatever its letters. A longer
    // text is not searched for line breaks first: the wrapping below meets them anyway.
    if (text.size() * font.maxWidth <= room && !text.contains(u'\n'))
        return font.lineHeight + kVerticalMargin;
    // Greedy word wrap: a word that does not fit on a line starts the next one; a word wider than a
    // line is broken where it overflows. Spaces come every few characters, in no pattern a branch
    // could foresee, so they are told apart without one.
    int lines = 1;
    int lineWidth = 0;
    int wordWidth = 0;
    for (const QChar c : text) {
        if (c == u'\n') {
            ++lines;
            lineWidth = wordWidth = 0;
            continue;
        }
        const int w = font.Width(c);
        const bool space = c == u' ';
        // A space never starts a line: it is held to a limit no line reaches.
        const int limit = space ? std::numeric_limits<int>::max() - w : room;
        if (int(lineWidth + w > limit) & int(lineWidth > 0)) {
            ++lines;
            // The word so far moves to the new line unless it fills the line by itself.
            lineWidth = wordWidth < room && wordWidth != lineWidth ? wordWidth : 0;
        }
        lineWidth += w;
        wordWidth = (wordWidth + w) & -int(!space);
    }
    return lines * font.lineHeight + kVerticalMargin;
}
