#pragma once

#include <memory>

#include "app/StartupServices.h"
#include "core/document/RecentFileStore.h"

class CQLXDocManager;
class CQLXDocTemplate;
class CQuillestraDoc;
class IDocViewUi;

// The analysis document through the program's document manager and its one template, which makes
// and reuses a CQuillestraDoc. The document framework reports failed opens and saves through the
// prompt service while this object exists.
class CAnalysisDocuments final : public IAnalysisDocuments
{
public:
    CAnalysisDocuments();
    ~CAnalysisDocuments() override;
    CAnalysisDocuments(const CAnalysisDocuments &) = delete;
    CAnalysisDocuments &operator=(const CAnalysisDocuments &) = delete;

    void SetFramesVisible(bool visible) override;
    bool OpenEmptyDocument() override;
    bool OpenDocumentFile(const QString &path) override;
    bool OpenDocumentToRead(const QString &path) override;
    QString PromptFileToOpen() override;
    void LoadRecentFileList() override;
    const CQVInfo *GetAnalysisRoot() const override;
    void WriteAnalysisSummary(QIODevice &file) const override;

    CQLXDocManager &GetDocManager() { return *m_manager; }
    // Opens a template read-only (no lock, nothing asked when others use it), out of the recent files,
    // and makes it an untitled analysis; false when it did not open.
    bool OpenTemplateFile(const QString &path);
    // The open document; null before the first new document or open.
    CQuillestraDoc *GetDocument() const;
    // The new-analysis flow marks the document when it has made the analysis's first user and task, so
    // that the analysis shows with that task selected; showing the document takes the mark, and a new
    // empty document (the start of every open) drops it.
    void SetNewAnalysisMark() { m_newAnalysisMark = true; }
    bool TakeNewAnalysisMark();
    // Releases the open document's lock and attachment copies, keeping its records (see
    // CQuillestraDoc::ReleaseFiles).
    void ReleaseFiles();

private:
    bool Open(const QString &path, bool toRead);

    std::unique_ptr<IDocViewUi> m_prompts;
    IDocViewUi *m_previousPrompts;
    CRecentFileStore m_recentFiles;
    std::unique_ptr<CQLXDocManager> m_manager;
    CQLXDocTemplate *m_template;
    bool m_newAnalysisMark = false;
    // While an open only reads: the document the template makes for it opens its file read-only.
    bool m_openingToRead = false;
};
