#include "platform/docview/OleDocument.h"

#include <QBuffer>
#include <QScopeGuard>

#include <memory>

#include "base/Exceptions.h"
#include "platform/archive/Archive.h"
#include "platform/docview/DocViewUi.h"

namespace {

QString Reason(const CException &e)
{
    if (const auto *file = dynamic_cast<const CFileException *>(&e); file && !file->m_reason.isEmpty())
        return file->m_reason;
    return QString::fromLatin1(e.what());
}

} // namespace

bool COleDocument::OnNewDocument()
{
    m_file.Close();
    m_contentsBuffer = QByteArray();
    return CDocument::OnNewDocument();
}

void COleDocument::OnCloseDocument()
{
    CDocument::OnCloseDocument();
    CloseFile();
}

void COleDocument::CloseFile()
{
    m_file.Close();
    m_contentsBuffer = QByteArray();
}

bool COleDocument::OnOpenDocument(const QString &path)
{
    // "Contents" is read from the file as the archive goes: a large analysis never has a whole copy
    // of its archive in memory beside its records.
    CStorageFile opened;
    QString error;
    if (!opened.Open(path, &error, CONTENTS_STREAM, m_openReadOnly)) {
        GetDocViewUi().ReportOpenFailed(path, error);
        return false;
    }
    DeleteContents();
    m_contentsBuffer = QByteArray();
    m_activeRoot = &opened.GetRoot();
    const auto done = qScopeGuard([this] { m_activeRoot = nullptr; });
    try {
        std::unique_ptr<QIODevice> contents = opened.TakeDeferredStream();
        if (!contents) {
            // A flat file: its bytes are in the root already.
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(opened.GetRoot().ReadStream(QLatin1StringView(CONTENTS_STREAM)).value_or(QByteArray()));
            buffer->open(QIODevice::ReadOnly);
            contents = std::move(buffer);
        }
        contents->setObjectName(path);
        CArchive ar(contents.get(), CArchive::load, READ_BUFFER_SIZE);
        Serialize(ar);
        ar.Close();
    } catch (const CException &e) {
        GetDocViewUi().ReportOpenFailed(path, Reason(e));
        return false;
    }
    m_file = std::move(opened);
    EmptyContentsStream();
    SetModifiedFlag(false);
    return true;
}

// Every save writes the archive anew, so the root held in memory keeps "Contents" only as an empty
// placeholder, which keeps its place among the elements.
void COleDocument::EmptyContentsStream()
{
    CStorage &root = m_file.GetRoot();
    const QLatin1StringView name(CONTENTS_STREAM);
    if (const QByteArray *contents = root.GetStream(name); contents && !contents->isEmpty())
        root.WriteStream(name, QByteArray());
}

void COleDocument::ReleaseStoredContents()
{
    m_contentsBuffer = QByteArray();
}

bool COleDocument::OnSaveDocument(const QString &path)
{
    CStorage newRoot = m_file.GetRoot();
    m_contentsBuffer = QByteArray();
    QByteArray contents;
    {
        m_activeRoot = &newRoot;
        const auto done = qScopeGuard([this] { m_activeRoot = nullptr; });
        try {
            QBuffer buffer(&contents);
            buffer.setObjectName(path);
            buffer.open(QIODevice::WriteOnly);
            CArchive ar(&buffer, CArchive::store);
            Serialize(ar);
            ar.Close();
        } catch (const CException &e) {
            GetDocViewUi().ReportSaveFailed(path, Reason(e));
            return false;
        }
    }
    QString error;
    if (!newRoot.WriteStream(QLatin1StringView(CONTENTS_STREAM), contents) || !m_file.SaveAs(newRoot, path, &error)) {
        GetDocViewUi().ReportSaveFailed(path, error);
        return false;
    }
    m_contentsBuffer = contents;
    EmptyContentsStream();
    SetModifiedFlag(false);
    return true;
}
