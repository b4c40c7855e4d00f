#include "platform/docview/DocTemplate.h"

#include "platform/docview/Document.h"

using namespace Qt::Literals::StringLiterals;

CDocTemplate::CDocTemplate(SDocStrings strings, DocumentFactory factory)
    : m_strings(std::move(strings))
    , m_factory(std::move(factory))
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::SetDefaultTitle(CDocument *document) const
{
    document->SetTitle(m_strings.docName.isEmpty() ? u"Untitled"_s : m_strings.docName);
}

CDocument *CDocTemplate::OpenDocumentFile(const QString &path, bool addToRecentFiles)
{
    bool created = false;
    if (m_document) {
        if (!m_document->SaveModified())
            return nullptr;
    } else {
        m_document = m_factory();
        if (!m_document)
            return nullptr;
        m_document->SetDocTemplate(this);
        created = true;
    }
    CDocument *document = m_document.get();

    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            if (created)
                m_document.reset();
            return nullptr;
        }
        return document;
    }

    const bool wasModified = document->IsModified();
    document->SetModifiedFlag(false);
    if (!document->OnOpenDocument(path)) {
        if (created) {
            m_document.reset();
        } else if (!document->IsModified()) {
            document->SetModifiedFlag(wasModified);
        } else {
            SetDefaultTitle(document);
            document->OnNewDocument();
        }
        return nullptr;
    }
    document->SetPathName(path, addToRecentFiles);
    return document;
}
