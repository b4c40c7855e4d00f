#include "platform/docview/OleDocument.h"

#include <QBuffer>
#include <QScopeGuard>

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
    m_file.Close();
    m_contentsBuffer = QByteArray();
}

bool COleDocument::OnOpenDocument(const QString &path)
{
    CStorageFile opened;
    QString error;
    if (!opened.Open(path, &error, m_openReadOnly)) {
        GetDocViewUi().ReportOpenFailed(path, error);
        return false;
    }
    DeleteContents();
    m_activeRoot = &opened.GetRoot();
    const auto done = qScopeGuard([this] { m_activeRoot = nullptr; });
    try {
        QByteArray contents = opened.GetRoot().ReadStream(QLatin1StringView(CONTENTS_STREAM)).value_or(QByteArray());
        QBuffer buffer(&contents);
        buffer.setObjectName(path);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (const CException &e) {
        GetDocViewUi().ReportOpenFailed(path, Reason(e));
        return false;
    }
    m_file = std::move(opened);
    KeepContentsBuffer();
    SetModifiedFlag(false);
    return true;
}

// Every save writes the archive anew, so the root held in memory keeps "Contents" only as an empty
// placeholder (which keeps its place among the elements) and the bytes become the buffer the next
// save writes into: a large analysis then needs no second copy while open, and a save reuses memory
// that is already mapped instead of growing a new buffer of the file's size.
void COleDocument::KeepContentsBuffer()
{
    CStorage &root = m_file.GetRoot();
    const QLatin1StringView name(CONTENTS_STREAM);
    if (const QByteArray *contents = root.GetStream(name)) {
        m_contentsBuffer = *contents;
        root.WriteStream(name, QByteArray());
    }
}

bool COleDocument::OnSaveDocument(const QString &path)
{
    CStorage newRoot = m_file.GetRoot();
    QByteArray contents = std::move(m_contentsBuffer);
    // Emptied but keeping its memory: the new content is about as long as the one before.
    contents.resize(0);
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
    KeepContentsBuffer();
    SetModifiedFlag(false);
    return true;
}
