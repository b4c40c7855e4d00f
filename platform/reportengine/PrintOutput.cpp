#include "platform/reportengine/PrintOutput.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

CPrintOutput::CPrintOutput(QPrinter &printer)
    : m_printer(printer)
{
}

CPrintOutput::~CPrintOutput()
{
    // The writer goes first: it may still write to the file, which is dropped unless committed.
    m_writer.reset();
    m_file.reset();
}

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
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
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
    m_writer.reset();
    const bool committed = m_file->commit();
    if (!committed && reason)
        *reason = u"%1: %2"_s.arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString());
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
