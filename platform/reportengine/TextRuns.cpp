#include "platform/reportengine/TextRuns.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Line breaks as a painter's drawText makes them: "\n" starts a line, or is a space on a single
// line. Other control characters have rules of their own there, so such a text is left to it.
bool PrepareText(QString &text, bool singleLine)
{
    for (QChar &letter : text) {
        if (letter == u'\n')
            letter = singleLine ? QChar(u' ') : QChar(QChar::LineSeparator);
        else if (letter.unicode() < 0x20 || letter.unicode() == 0x9C)
            return false;
    }
    return true;
}

} // namespace

double LayOutLines(QTextLayout &layout, double lineWidth, double leading, double *width)
{
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        if (width)
            *width = std::max(*width, line.naturalTextWidth());
    }
    layout.endLayout();
    return height;
}

const CTextRuns::SLaidOut *CTextRuns::Find(
    QPainter &painter, const QFont &font, double width, bool wrap, const QString &text)
{
    if (m_fontKey.isEmpty() || font != m_keyedFont) {
        m_keyedFont = font;
        m_fontKey = font.key();
    }
    QHash<QString, SLaidOut> &texts = m_texts[SKey(m_fontKey, wrap ? width : 0, wrap)];
    auto found = texts.find(text);
    if (found == texts.end()) {
        texts.insert(text, SLaidOut());
        return nullptr;
    }
    if (found->shaped)
        return &*found;

    QString shown = text;
    if (shown.isEmpty() || !PrepareText(shown, !wrap))
        return nullptr;
    const QFont deviceFont(font, painter.device());
    QTextLayout layout(shown, deviceFont, painter.device());
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    SLaidOut laidOut;
    laidOut.shaped = true;
    laidOut.height = LayOutLines(
        layout, wrap ? std::max(0.0, width) : double(0x01000000), QFontMetricsF(deviceFont).leading(), &laidOut.width);
    if (layout.lineCount() > 0)
        laidOut.ascent = layout.lineAt(0).ascent();
    // A run per line, as drawText writes each line apart: a PDF reader orders text by its runs.
    for (int i = 0; i < layout.lineCount(); ++i)
        laidOut.runs += layout.lineAt(i).glyphRuns();
    *found = std::move(laidOut);
    return &*found;
}

bool CTextRuns::DrawInRect(QPainter &painter, const QFont &font, const QRectF &rect, bool wrap, const QString &text)
{
    const SLaidOut *laidOut = Find(painter, font, rect.width(), wrap, text);
    // drawText leaves out the lines below a cell too short for them: the caller draws those.
    if (!laidOut || laidOut->width <= 0 || laidOut->height > rect.height())
        return false;
    // A word wider than its cell is cut at the cell's edge, as drawText cuts it.
    const bool clip = laidOut->width > rect.width();
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (const QGlyphRun &run : laidOut->runs)
        painter.drawGlyphRun(rect.topLeft(), run);
    if (clip)
        painter.restore();
    return true;
}

bool CTextRuns::DrawLine(QPainter &painter, const QFont &font, const QPointF &origin, const QString &text)
{
    // drawText at a point has its own ways with a line break.
    const SLaidOut *laidOut = text.contains(u'\n') ? nullptr : Find(painter, font, 0, false, text);
    if (!laidOut)
        return false;
    for (const QGlyphRun &run : laidOut->runs)
        painter.drawGlyphRun(origin - QPointF(0, laidOut->ascent), run);
    return true;
}
