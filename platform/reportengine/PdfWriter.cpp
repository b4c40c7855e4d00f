#include "platform/reportengine/PdfWriter.h"

#include <QPainter>

CPdfWriter::CPdfWriter()
    : QPdfWriter(&buffer)
{
    buffer.open(QIODevice::WriteOnly);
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

void NoteDrawnText(const QPainter &painter, const QFont &font, QStringView text)
{
    if (CDrawnText *drawn = DrawnTextOf(painter))
        drawn->Note(font, text);
}
