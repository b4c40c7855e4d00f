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

// A PDF writer whose text layer gives back the text drawn: the lines painted on it as glyph runs
// (CTextRuns, DrawAlignedText) are noted, and Bytes mends the file's text layer from them.
class CPdfWriter final : private SPdfBuffer, public QPdfWriter
{
public:
    CPdfWriter();
    bool newPage() override;
    // Call after the painter has ended: the file.
    QByteArray Bytes() const;
    CDrawnText &DrawnText() { return m_drawn; }

private:
    CDrawnText m_drawn;
};

// What is drawn on the CPdfWriter painter paints on; null when it paints on something else.
CDrawnText *DrawnTextOf(const QPainter &painter);
