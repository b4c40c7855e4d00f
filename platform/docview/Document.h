#pragma once

// The document/template/manager framework the program's document classes derive from: a document
// with its path, title and modified state, the new / open / save / save-as / save-modified flows, a
// single-document template that creates and reuses the document, and the manager that owns the
// templates, the file prompts and the recent-file list. Windows and views are the application's
// business; questions to the user go through IDocViewUi.

#include <QString>

#include "platform/archive/Object.h"

class CDocTemplate;

class CDocument : public CObject
{
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument &) = delete;
    CDocument &operator=(const CDocument &) = delete;

    const QString &GetPathName() const { return m_pathName; }
    // Sets the path and the title (the file name); adds the path to the recent-file list when asked.
    virtual void SetPathName(const QString &path, bool addToRecentFiles = true);
    void ClearPathName() { m_pathName.clear(); }
    const QString &GetTitle() const { return m_title; }
    virtual void SetTitle(const QString &title) { m_title = title; }

    CDocTemplate *GetDocTemplate() const { return m_template; }
    void SetDocTemplate(CDocTemplate *docTemplate) { m_template = docTemplate; }

    virtual bool IsModified() { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Empties the document for a new one: contents deleted, path cleared, not modified.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString &path) = 0;
    virtual bool OnSaveDocument(const QString &path) = 0;
    virtual void OnCloseDocument();
    virtual void DeleteContents() { }

    // Asks whether to save the changes of a modified document; false when the user cancelled or the
    // save failed, so the caller must keep the document.
    virtual bool SaveModified();
    // Saves to path, or asks for a name first when path is empty (Save As). With replace the path
    // becomes the document's path. A failed save leaves any file at the chosen path as it was.
    virtual bool DoSave(const QString &path, bool replace = true);
    // File Save: Save As when the document has no path or its file is read-only or gone.
    virtual bool DoFileSave();

    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave({}); }

protected:
    // The name the Save As dialog proposes for a document without a path: the title up to the first
    // character that cannot start a plain file name, with the template's extension.
    QString ProposedFileName() const;

private:
    QString m_pathName;
    QString m_title;
    CDocTemplate *m_template = nullptr;
    bool m_modified = false;
};
