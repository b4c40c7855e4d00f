#include "platform/grid/GridTextMeasure.h"

#include <QFontMetrics>

#include <limits>

namespace {

// Room left and right of a cell's text, and above and below it.
constexpr int kHorizontalMargin = 6;
constexpr int kVerticalMargin = 4;
// Lines up to this wide are laid without a wrap test on each character; the width a line break
// stands in for in the table of character widths is one more, so that no such line takes it in.
// Two such widths and a line still add up within an int.
constexpr int kPlainLineLimit = std::numeric_limits<int>::max() / 4;
constexpr int kLineBreakWidth = kPlainLineLimit + 1;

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
        // A line break is never laid on a line, so its width is free to mark it: wider than any line
        // the wrapping loop lets pass without a look.
        latin[u'\n'] = kLineBreakWidth;
    }
    int Width(char16_t c)
    {
        if (c < 256) [[likely]]
            return latin[c];
        return OtherWidth(c);
    }
    // The width of the word that ends before at: the characters since the last space or line break.
    // Past limit the width makes no difference to a caller, so the count stops there.
    int WordWidthBefore(const char16_t *begin, const char16_t *at, int limit)
    {
        int width = 0;
        while (at != begin && width < limit) {
            const char16_t c = *--at;
            if (c == u' ' || c == u'\n')
                break;
            width += Width(c);
        }
        return width;
    }
    Q_NEVER_INLINE int OtherWidth(char16_t c)
    {
        auto found = others.constFind(c);
        if (found != others.constEnd())
            return *found;
        const int width = metrics.horizontalAdvance(QChar(c));
        others.insert(c, width);
        return width;
    }

    QFontMetrics metrics;
    int lineHeight;
    int maxWidth;
    std::array<int, 256> latin{};
    QHash<char16_t, int> others;
};

QFont GridMeasureFont(const SGridStyle &style)
{
    QFont font;
    if (style.fontFace && !style.fontFace->isEmpty())
        font.setFamily(*style.fontFace);
    if (style.fontSize && *style.fontSize > 0)
        font.setPointSize(*style.fontSize);
    font.setBold(style.bold.value_or(false));
    return font;
}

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
    auto widths = std::make_shared<SFontWidths>(GridMeasureFont(style));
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
    // line is broken where it overflows; a space never starts a line. A character that keeps its line
    // within the room cannot wrap, so most characters, two at a time, only add their widths (no width
    // is negative, so a pair within the room keeps its first character there too); the wrap rule runs
    // for the few that end a line or overflow it, and only a wrap looks back at its word.
    const int plainRoom = std::min(room, kPlainLineLimit);
    const char16_t *const begin = QStringView(text).utf16();
    const char16_t *const end = begin + text.size();
    int lines = 1;
    int lineWidth = 0;
    for (const char16_t *at = begin; at != end;) {
        if (end - at > 1 && (at[0] | at[1]) < 256) [[likely]] {
            const int pairWidth = font.latin[at[0]] + font.latin[at[1]];
            if (lineWidth + pairWidth <= plainRoom) [[likely]] {
                lineWidth += pairWidth;
                at += 2;
                continue;
            }
        }
        const char16_t c = *at;
        if (c == u'\n') {
            ++lines;
            lineWidth = 0;
            ++at;
            continue;
        }
        const int w = font.Width(c);
        // A space is held to a limit no line reaches.
        const int limit = c == u' ' ? std::numeric_limits<int>::max() - w : room;
        if (lineWidth + w > limit && lineWidth > 0) {
            ++lines;
            // The word so far moves to the new line unless it fills the line by itself.
            const int wordWidth = font.WordWidthBefore(begin, at, room);
            lineWidth = wordWidth < room && wordWidth != lineWidth ? wordWidth : 0;
        }
        lineWidth += w;
        ++at;
    }
    return lines * font.lineHeight + kVerticalMargin;
}
