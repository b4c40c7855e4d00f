#include "platform/docview/DocManager.h"

#include <QFileInfo>

#include "platform/docview/DocViewUi.h"
#include "platform/docview/Document.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_OPEN = 61440;
constexpr unsigned IDS_ALL_FILES = 61442;

} // namespace

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    docTemplate->SetDocManager(this);
    m_templates.push_back(std::move(docTemplate));
}

SFileDialogRequest CDocManager::MakeFileRequest(unsigned titleId, bool open, CDocTemplate *docTemplate) const
{
    SFileDialogRequest request;
    request.open = open;
    request.titleId = titleId;
    auto addTemplate = [&request](const CDocTemplate &t, bool isDefault) {
        const SDocStrings &strings = t.GetDocStrings();
        if (strings.filterName.isEmpty() || strings.filterExt.isEmpty())
            return;
        if (isDefault) {
            request.defaultSuffix = strings.filterExt.mid(strings.filterExt.startsWith(u'.') ? 1 : 0);
            request.selectedFilter = int(request.filters.size());
        }
        request.filters.push_back({strings.filterName, u"*"_s + strings.filterExt});
    };
    if (docTemplate) {
        addTemplate(*docTemplate, true);
    } else {
        for (const auto &t : m_templates)
            addTemplate(*t, &t == &m_templates.front());
    }
    return request;
}

bool CDocManager::PromptFileName(SFileDialogRequest &request, QString &fileName)
{
    if (request.open)
        request.filters.push_back({GetDocViewUi().LoadText(IDS_ALL_FILES), u"*.*"_s});
    request.fileName = fileName;
    if (!GetDocViewUi().PromptFileName(request))
        return false;
    fileName = request.fileName;
    return true;
}

bool CDocManager::DoPromptFileName(QString &fileName, unsigned titleId, bool open, CDocTemplate *docTemplate)
{
    SFileDialogRequest request = MakeFileRequest(titleId, open, docTemplate);
    return PromptFileName(request, fileName);
}

CDocument *CDocManager::OnFileNew()
{
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile({});
}

CDocument *CDocManager::OnFileOpen()
{
    QString fileName;
    if (!DoPromptFileName(fileName, IDS_OPEN, true, nullptr))
        return nullptr;
    return OpenDocumentFile(fileName);
}

CDocument *CDocManager::OpenDocumentFile(const QString &path, bool addToRecentFiles)
{
    if (m_templates.empty())
        return nullptr;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const auto &t : m_templates) {
        CDocument *document = t->GetDocument();
        if (document && !document->GetPathName().isEmpty() && document->GetPathName() == absolute)
            return document;
    }
    return m_templates.front()->OpenDocumentFile(absolute, addToRecentFiles);
}

bool CDocManager::SaveAllModified()
{
    for (const auto &t : m_templates) {
        if (CDocument *document = t->GetDocument(); document && !document->SaveModified())
            return false;
    }
    return true;
}
