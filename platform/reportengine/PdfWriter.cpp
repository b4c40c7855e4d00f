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

void NoteDrawnText(const QPainter &painter, const QFont &font, QStringView text)
{
    if (auto *writer = dynamic_cast<CPdfWriter *>(painter.device()))
        writer->DrawnText().Note(font, text);
}
