#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "platform/docview/DocTemplate.h"
#include "platform/docview/DocViewUi.h"
#include "platform/docview/RecentFileList.h"

class CDocument;

// Owns the document templates and the recent-file list, and runs File New, File Open and the file
// prompts of Save As.
class CDocManager
{
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager &) = delete;
    CDocManager &operator=(const CDocManager &) = delete;

    void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>> &GetTemplates() const { return m_templates; }

    // Asks for a file name with the templates' filters (all templates when docTemplate is null).
    // titleId names the dialog's title in the string table.
    virtual bool DoPromptFileName(QString &fileName, unsigned titleId, bool open, CDocTemplate *docTemplate);

    // New document from the first template.
    CDocument *OnFileNew();
    // Asks for a file and opens it.
    CDocument *OnFileOpen();
    // Opens path with the first template; a document already open at path is returned as it is.
    CDocument *OpenDocumentFile(const QString &path, bool addToRecentFiles = true);
    // Offers to save every modified document; false when the user cancelled.
    bool SaveAllModified();

    // Reads the recent-file list from store (kept for saving; not owned).
    void LoadRecentFileList(IRecentFileStore *store) { m_recentFiles.Load(store); }
    void AddToRecentFileList(const QString &path) { m_recentFiles.Add(path); }
    CRecentFileList &GetRecentFileList() { return m_recentFiles; }

protected:
    // A file dialog request with the templates' filters, docTemplate's (or the first template's) the
    // selected one.
    SFileDialogRequest MakeFileRequest(unsigned titleId, bool open, CDocTemplate *docTemplate) const;
    // Adds "All Files (*.*)" to an open dialog and shows it; fileName is the proposed name in, the
    // chosen path out.
    bool PromptFileName(SFileDialogRequest &request, QString &fileName);

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    CRecentFileList m_recentFiles;
};
