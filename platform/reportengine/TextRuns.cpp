/*
 * Breaks text into lines, measures them and paints them as glyph runs. TextLines and CTextRuns
 * both take their lines from LayOutText, so a row measured or cut with the one matches what the
 * other draws, given the same font, width and wrapping. ElidedText and DrawAlignedText stand
 * apart: the first shortens a text to one line, the second aligns a text in a rectangle. Both
 * drawing methods also note each line's text with its glyphs when the painter has a CDrawnText.
 */
#include "platform/reportengine/TextRuns.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "platform/reportengine/PdfWriter.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Swaps characters one for one, so the length and all positions stay those of the source. A
// newline becomes the separator at which QTextLayout breaks a line, or a space where the text must
// stay on one line.
QString ShownText(const QString &text, bool wrap)
{
    QString shown = text;
    for (QChar &letter : shown) {
        if (letter == u'\n')
            letter = wrap ? QChar(QChar::LineSeparator) : QChar(u' ');
        else if (letter.unicode() < 0x20 || letter.unicode() == 0x7F)
            letter = u' ';
    }
    return shown;
}

} // namespace

double LayOutText(QTextLayout &layout, double lineWidth, bool wrap, double leading, double *width)
{
    layout.setText(ShownText(layout.text(), wrap));
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Unwrapped text gets a width so large that alignment and breaking play no part; a wrapped
        // line gets at least 1, even in a cell narrower than its padding.
        line.setLineWidth(wrap ? std::max(1.0, lineWidth) : double(0x01000000));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        if (width)
            *width = std::max(*width, line.naturalTextWidth());
    }
    layout.endLayout();
    return std::max(0.0, height);
}

QList<STextLine> TextLines(const QFont &font, double lineWidth, bool wrap, const QString &text)
{
    QTextLayout layout(text, font);
    LayOutText(layout, lineWidth, wrap, QFontMetricsF(font).leading());
    QList<STextLine> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Tops count from the start of the whole text, so one can serve as the from or to of
        // CTextRuns::Draw.
        lines.append({line.y(), line.y() + line.ascent() + line.descent(), line.naturalTextWidth()});
    }
    return lines;
}

QString ElidedText(const QFont &font, const QString &text, double width)
{
    const QFontMetricsF metrics(font);
    const QString shown = ShownText(text, false);
    if (metrics.horizontalAdvance(shown) <= width)
        return shown;
    // The longest start that fits with "..." behind it.
    qsizetype low = 0;
    qsizetype high = shown.size();
    while (low < high) {
        // Rounded up so that the search ends: with low 3 and high 4 it tries 4, whereas 3 would
        // set low to 3 again and again.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(shown.left(middle) + u"..."_s) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // The search never tries a length of 0, so whether the dots alone fit is tested here.
    if (low == 0 && metrics.horizontalAdvance(u"..."_s) > width)
        return QString();
    // A cut never splits a surrogate pair.
    if (low > 0 && shown.at(low - 1).isHighSurrogate())
        --low;
    return shown.left(low) + u"..."_s;
}

void DrawAlignedText(QPainter &painter, const QFont &font, const QRectF &rect, int flags, const QString &text)
{
    if (text.isEmpty())
        return;
    QString shown = text;
    for (QChar &letter : shown) {
        if (letter == u'\r' || letter == u'\t')
            letter = u' ';
        else if (letter == u'\n')
            letter = QChar(QChar::LineSeparator);
    }
    const bool dontClip = flags & Qt::TextDontClip;
    const Qt::LayoutDirection direction = painter.layoutDirection();
    // Left and right are the other way round in a right-to-left layout, unless they are absolute.
    if (direction == Qt::RightToLeft && !(flags & Qt::AlignAbsolute) && (flags & (Qt::AlignLeft | Qt::AlignRight)))
        flags ^= Qt::AlignLeft | Qt::AlignRight;
    // Sized for the device painted on, as the painter sizes its own font.
    QTextLayout layout(shown, font, painter.device());
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font, painter.device()).leading();
    double height = -leading;
    double width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(double(0x01000000));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        // Its height unrounded, as the painter takes it (QTextLine::height rounds it up).
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        // The lines below one that reaches the rectangle's foot are clipped away: they are not laid out.
        if (!dontClip && height >= rect.height())
            break;
    }
    layout.endLayout();
    double top = 0;
    // Text higher than the rectangle gives a negative top: 30 in a height of 20, centred, starts
    // at -5 and loses both ends to the clip.
    if (flags & Qt::AlignBottom)
        top = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        top = (rect.height() - height) / 2;
    double left = 0;
    if (flags & Qt::AlignRight)
        left = rect.width() - width;
    else if (flags & Qt::AlignHCenter)
        left = (rect.width() - width) / 2;
    const bool clipped = !dontClip && !rect.contains(QRectF(rect.x() + left, rect.y() + top, width, height));
    if (clipped) {
        painter.save();
        // Intersecting keeps a clip the caller has set.
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    CDrawnText *noted = DrawnTextOf(painter);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The left used above was that of the widest line, for the clip test; each line is aligned
        // by its own width.
        left = 0;
        if (flags & Qt::AlignRight)
            left = rect.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            left = (rect.width() - line.horizontalAdvance()) / 2;
        const QList<QGlyphRun> runs = line.glyphRuns();
        for (const QGlyphRun &run : runs)
            painter.drawGlyphRun(rect.topLeft() + QPointF(left, top), run);
        if (noted)
            noted->NoteLine(font, QStringView(shown).sliced(line.textStart(), line.textLength()), runs);
    }
    if (clipped)
        painter.restore();
}

CTextRuns::SLaidOut CTextRuns::LayOut(const QFont &font, double width, bool wrap, const QString &text)
{
    QTextLayout layout(text, font);
    SLaidOut laidOut;
    LayOutText(layout, width, wrap, QFontMetricsF(font).leading());
    // A run per line, as each line is written apart: a PDF reader orders text by its runs.
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QList<QGlyphRun> runs = line.glyphRuns();
        laidOut.runs += runs;
        // Kept parallel to runs and in rising order, which Draw needs to gather a line's runs:
        // lines of 2, 0 and 1 runs give 0, 0, 2.
        laidOut.runLines.append(QList<int>(runs.size(), i));
        laidOut.lines.append({line.y(), line.y() + line.ascent() + line.descent(), line.naturalTextWidth()});
        laidOut.lineTexts.append(layout.text().mid(line.textStart(), line.textLength()));
    }
    return laidOut;
}

QRectF CTextRuns::Draw(
    QPainter &painter, const QFont &font, const QRectF &rect, bool wrap, const QString &text, double from, double to)
{
    if (text.isEmpty())
        return QRectF(rect.topLeft(), QSizeF(0, 0));
    if (m_fontKey.isEmpty() || font != m_keyedFont) {
        m_keyedFont = font;
        m_fontKey = font.key();
    }
    // Unwrapped text lays out the same at any width, so its key holds 0 and columns of different
    // widths share it.
    QHash<QString, SLaidOut> &texts = m_texts[SKey(m_fontKey, wrap ? rect.width() : 0, wrap)];
    auto found = texts.find(text);
    SLaidOut once;
    const SLaidOut *laidOut = nullptr;
    CDrawnText *noted = DrawnTextOf(painter);
    if (found == texts.end()) {
        // The first sight of a text leaves just an empty entry and draws from a local layout; the
        // second stores the layout, and later ones reuse it. Texts drawn once thus keep no glyphs
        // in memory.
        texts.insert(text, SLaidOut());
        once = LayOut(font, rect.width(), wrap, text);
        laidOut = &once;
    } else {
        if (!found->shaped) {
            *found = LayOut(font, rect.width(), wrap, text);
            found->shaped = true;
        }
        laidOut = &*found;
    }
    // to is left out and from is let in, so parts that meet draw each line once: with tops 0, 12
    // and 24, a cut at 24 puts the third line in the second part only.
    auto shown = [from, to](const STextLine &line) { return line.top >= from && line.top < to; };
    // Moved up by from, so the first line of a continued part lands at the top of the rectangle.
    const QPointF origin = rect.topLeft() - QPointF(0, from);
    for (qsizetype i = 0; i < laidOut->runs.size();) {
        const int line = laidOut->runLines[i];
        const qsizetype first = i;
        for (; i < laidOut->runs.size() && laidOut->runLines[i] == line; ++i) {
            if (shown(laidOut->lines[line]))
                painter.drawGlyphRun(origin, laidOut->runs[i]);
        }
        if (noted && shown(laidOut->lines[line]))
            noted->NoteLine(font, laidOut->lineTexts[line], laidOut->runs.mid(first, i - first));
    }
    double width = 0;
    double height = 0;
    for (const STextLine &line : laidOut->lines) {
        if (shown(line)) {
            width = std::max(width, line.width);
            // Measured from the start of the part: a line from 24 to 34.4 in a part from 24 gives
            // 10.4. With no line shown the size stays 0.
            height = std::max(height, line.bottom - from);
        }
    }
    return QRectF(rect.topLeft(), QSizeF(width, height));
}
