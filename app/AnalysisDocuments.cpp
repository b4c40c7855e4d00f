#include "app/AnalysisDocuments.h"

#include <utility>

#include "app/StringIds.h"
#include "core/document/DocumentPrompts.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QLXDocTemplate.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/ObjectVersions.h"
#include "core/services/Prompt.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_OPEN_TITLE = 61440;

// "This document cannot be opened by the software. ... It may have been created with a newer version
// of the software."
constexpr unsigned IDS_NEWER_DOCUMENT = 490;

// Counts the messages shown while it is installed, passing each on to the service it replaced.
class CCountingPrompt final : public IPromptService
{
public:
    CCountingPrompt()
        : m_inner(GetPromptService())
        , m_previous(InstallPromptService(this))
    {
    }
    ~CCountingPrompt() override { InstallPromptService(m_previous); }
    CCountingPrompt(const CCountingPrompt &) = delete;
    CCountingPrompt &operator=(const CCountingPrompt &) = delete;

    int MessageBox(const QString &text, unsigned type) override
    {
        ++m_count;
        return m_inner.MessageBox(text, type);
    }
    int TitledMessageBox(const QString &text, const QString &caption, unsigned type) override
    {
        ++m_count;
        return m_inner.TitledMessageBox(text, caption, type);
    }
    bool HasVisibleMainWindow() const override { return m_inner.HasVisibleMainWindow(); }
    int GetCount() const { return m_count; }

private:
    IPromptService &m_inner;
    IPromptService *m_previous;
    int m_count = 0;
};

} // namespace

CAnalysisDocuments::CAnalysisDocuments()
    : m_prompts(std::make_unique<CDocumentPrompts>())
    , m_previousPrompts(InstallDocViewUi(m_prompts.get()))
    , m_manager(std::make_unique<CQLXDocManager>())
{
    auto analysisTemplate = std::make_unique<CQLXDocTemplate>([this] {
        auto document = std::make_unique<CQuillestraDoc>();
        document->SetOpenReadOnly(m_openingToRead);
        return document;
    });
    m_template = analysisTemplate.get();
    m_manager->AddDocTemplate(std::move(analysisTemplate));
    // The sibling product's files open as analyses; they are offered in Open dialogs only, since a
    // save always writes this program's format.
    m_manager->AddExtraFileType(u"Kestrix Suites"_s, u"zvq"_s, CQLXDocManager::MASK_OPEN);
}

CAnalysisDocuments::~CAnalysisDocuments()
{
    // The document goes before the prompts its framework reports through.
    m_manager.reset();
    InstallDocViewUi(m_previousPrompts);
}

void CAnalysisDocuments::SetFramesVisible(bool visible)
{
    m_template->SetMakeVisible(visible);
}

bool CAnalysisDocuments::OpenEmptyDocument()
{
    m_newAnalysisMark = false;
    return m_template->OpenDocumentFile({}) != nullptr;
}

bool CAnalysisDocuments::OpenTemplateFile(const QString &path)
{
    CQuillestraDoc *document = GetDocument();
    if (document)
        document->SetOpenReadOnly(true);
    const bool opened = m_manager->OpenDocumentFile(path, false) != nullptr;
    if (document)
        document->SetOpenReadOnly(false);
    document = GetDocument();
    if (!opened || !document)
        return false;
    document->ResetToUntitled();
    return true;
}

bool CAnalysisDocuments::OpenDocumentFile(const QString &path)
{
    return Open(path, false);
}

bool CAnalysisDocuments::OpenDocumentToRead(const QString &path)
{
    return Open(path, true);
}

bool CAnalysisDocuments::Open(const QString &path, bool toRead)
{
    CCountingPrompt counting;
    const CObjectVersions &versions = GetObjectVersions();
    const int refusedBefore = versions.GetRefusedNewerTotal();
    m_openingToRead = toRead;
    if (CQuillestraDoc *document = GetDocument())
        document->SetOpenReadOnly(toRead);
    const bool opened = m_manager->OpenDocumentFile(path) != nullptr;
    m_openingToRead = false;
    if (CQuillestraDoc *document = GetDocument())
        document->SetOpenReadOnly(false);
    if (opened)
        return true;
    // Every other failure of an open tells the user; the load context refuses newer content without
    // a word when there is no window to show it in, so a hidden open says it here.
    if (counting.GetCount() != 0 || GetPromptService().HasVisibleMainWindow())
        return false;
    // The general wording cannot tell a newer file from a damaged schema field: the line after it
    // names the file and what was found.
    if (versions.GetRefusedNewerTotal() == refusedBefore) {
        PromptMessage(IDS_APP_OPEN_FAILED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {path});
        return false;
    }
    const CObjectVersions::ClassRecord &newer = versions.GetLastRefusedNewer();
    PromptMessage(IDS_NEWER_DOCUMENT, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
    PromptMessage(IDS_APP_NEWER_RECORD,
        PromptButtons::MB_OK | PromptButtons::MB_ICONERROR,
        {path, newer.className, QString::number(newer.stored), QString::number(newer.current)});
    return false;
}

QString CAnalysisDocuments::PromptFileToOpen()
{
    QString path;
    if (!m_manager->DoPromptFileName(path, IDS_OPEN_TITLE, true, nullptr))
        return {};
    return path;
}

void CAnalysisDocuments::LoadRecentFileList()
{
    m_manager->LoadRecentFileList(&m_recentFiles);
}

CQuillestraDoc *CAnalysisDocuments::GetDocument() const
{
    return static_cast<CQuillestraDoc *>(m_template->GetDocument());
}

bool CAnalysisDocuments::TakeNewAnalysisMark()
{
    return std::exchange(m_newAnalysisMark, false);
}

void CAnalysisDocuments::ReleaseFiles()
{
    if (CQuillestraDoc *document = GetDocument())
        document->ReleaseFiles();
}

const CQVInfo *CAnalysisDocuments::GetAnalysisRoot() const
{
    const CQuillestraDoc *document = GetDocument();
    return document ? document->GetAnalysisInfo() : nullptr;
}

void CAnalysisDocuments::WriteAnalysisSummary(QIODevice &file) const
{
    if (const CQuillestraDoc *document = GetDocument(); document && document->GetAnalysisInfo())
        document->GetAnalysisInfo()->WriteSummary(file);
}
