/*
 * Builds a PDF in memory, starts a fresh record of drawn text with each new page, and mends the
 * finished bytes from that record.
 */
#include "platform/reportengine/PdfWriter.h"

#include <QPainter>

CPdfWriter::CPdfWriter()
    : QPdfWriter(&buffer)
{
    buffer.open(QIODevice::WriteOnly);
}

bool CPdfWriter::newPage()
{
    if (!QPdfWriter::newPage())
        return false;
    m_drawn.NewPage();
    return true;
}

QByteArray CPdfWriter::Bytes() const
{
    return m_drawn.Mend(buffer.data());
}

CDrawnText *DrawnTextOf(const QPainter &painter)
{
    auto *writer = dynamic_cast<CPdfWriter *>(painter.device());
    return writer ? &writer->DrawnText() : nullptr;
}
