#include "app/AnalysisDocuments.h"

#include "core/AnalysisInfo.h"
#include "core/DocumentPrompts.h"
#include "core/QLXDocManager.h"
#include "core/QLXDocTemplate.h"
#include "core/QuillestraDoc.h"

using namespace Qt::Literals::StringLiterals;

CAnalysisDocuments::CAnalysisDocuments()
    : m_prompts(std::make_unique<CDocumentPrompts>())
    , m_previousPrompts(InstallDocViewUi(m_prompts.get()))
    , m_manager(std::make_unique<CQLXDocManager>())
{
    auto analysisTemplate = std::make_unique<CQLXDocTemplate>([] { return std::make_unique<CQuillestraDoc>(); });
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
    return m_template->OpenDocumentFile({}) != nullptr;
}

bool CAnalysisDocuments::OpenDocumentFile(const QString &path)
{
    return m_manager->OpenDocumentFile(path) != nullptr;
}

CQuillestraDoc *CAnalysisDocuments::GetDocument() const
{
    return static_cast<CQuillestraDoc *>(m_template->GetDocument());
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
