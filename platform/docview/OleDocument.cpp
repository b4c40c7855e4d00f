#include "platform/docview/OleDocument.h"

#include <QBuffer>
#include <QScopeGuard>

#include "core/Exceptions.h"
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
    return CDocument::OnNewDocument();
}

void COleDocument::OnCloseDocument()
{
    CDocument::OnCloseDocument();
    m_file.Close();
}

bool COleDocument::OnOpenDocument(const QString &path)
{
    CStorageFile opened;
    QString error;
    if (!opened.Open(path, &error)) {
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
    SetModifiedFlag(false);
    return true;
}

bool COleDocument::OnSaveDocument(const QString &path)
{
    CStorage newRoot = m_file.GetRoot();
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
    SetModifiedFlag(false);
    return true;
}
