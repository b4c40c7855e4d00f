#pragma once

#include <QBuffer>
#include <QPdfWriter>

#include "platform/reportengine/DrawnText.h"

class QPainter;

// The writer's file is built in memory, before the writer that uses it.
struct SPdfBuffer
{
    QBuffer buffer;
};

// A PDF writer whose text layer gives back the text drawn: what is painted on it through
// NoteDrawnText is noted, and Bytes mends the file's glyph-to-text maps from it.
class CPdfWriter final : private SPdfBuffer, public QPdfWriter
{
public:
    CPdfWriter();
    // Call after the painter has ended: the file.
    QByteArray Bytes() const;
    CDrawnText &DrawnText() { return m_drawn; }

private:
    CDrawnText m_drawn;
};

// What is drawn on the CPdfWriter painter paints on; null when it paints on something else.
CDrawnText *DrawnTextOf(const QPainter &painter);
// Notes text, about to be drawn in font by painter, when the painter paints on a CPdfWriter.
void NoteDrawnText(const QPainter &painter, const QFont &font, QStringView text);
