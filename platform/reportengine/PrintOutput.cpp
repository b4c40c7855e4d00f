/*
 * Decides where a print is painted and puts a finished PDF in place of the old file. Open picks
 * the device, Device hands it out, and Commit or Abandon ends the print, so Open has to come
 * first: before it, Device gives the printer itself. The calls share m_file and m_writer, which
 * are null while the printer is painted on directly.
 */
#include "platform/reportengine/PrintOutput.h"

#include <QDir>
#include <QPrinter>
#include <QSaveFile>

#include "platform/reportengine/PdfWriter.h"

using namespace Qt::Literals::StringLiterals;

CPrintOutput::CPrintOutput(QPrinter &printer)
    : m_printer(printer)
{
}

// A save file dropped uncommitted leaves the file that was there.
CPrintOutput::~CPrintOutput() = default;

bool CPrintOutput::Open(QString *reason)
{
    const QString path = m_printer.outputFileName();
    if (m_printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty())
        return true;
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = u"%1: %2"_s.arg(QDir::toNativeSeparators(path), m_file->errorString());
        m_file.reset();
        return false;
    }
    m_writer = std::make_unique<CPdfWriter>();
    m_writer->setResolution(m_printer.resolution());
    m_writer->setPageLayout(m_printer.pageLayout());
    m_writer->setTitle(m_printer.docName());
    m_writer->setCreator(m_printer.creator());
    m_writer->setPdfVersion(m_printer.pdfVersion());
    return true;
}

QPagedPaintDevice &CPrintOutput::Device()
{
    if (m_writer)
        return *m_writer;
    return m_printer;
}

bool CPrintOutput::Commit(QString *reason)
{
    if (!m_file)
        return true;
    // The PDF is held in the writer until here, so the bytes are taken before the writer goes.
    const QByteArray bytes = m_writer->Bytes();
    m_writer.reset();
    bool committed = true;
    for (qint64 written = 0; committed && written < bytes.size();) {
        const qint64 count = m_file->write(bytes.constData() + written, bytes.size() - written);
        // A short write goes on from written; a count of 0 or less ends the loop and skips the
        // commit below.
        committed = count > 0;
        written += count;
    }
    committed = committed && m_file->commit();
    if (!committed && reason)
        *reason = u"%1: %2"_s.arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString());
    // Only now, as the message above still reads the file's name and error.
    m_file.reset();
    return committed;
}

void CPrintOutput::Abandon()
{
    if (m_file)
        m_file->cancelWriting();
    else
        m_printer.abort();
}
