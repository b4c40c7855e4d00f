#pragma once

#include <QString>

#include <functional>
#include <memory>

class CDocManager;
class CDocument;

// The fields of a template's document string.
struct SDocStrings
{
    QString windowTitle; // "quillestra"
    QString docName; // base of the default title; "Untitled" when empty
    QString fileNewName;
    QString filterName; // "Safety Analyses (*.qlx)"
    QString filterExt; // ".qlx"
    QString regFileTypeId;
    QString regFileTypeName;
};

// A single-document template: creates its one document on first use and reuses it for every new
// and opened document afterwards.
class CDocTemplate
{
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;

    CDocTemplate(SDocStrings strings, DocumentFactory factory);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate &) = delete;
    CDocTemplate &operator=(const CDocTemplate &) = delete;

    const SDocStrings &GetDocStrings() const { return m_strings; }
    CDocManager *GetDocManager() const { return m_manager; }
    void SetDocManager(CDocManager *manager) { m_manager = manager; }
    CDocument *GetDocument() const { return m_document.get(); }

    // An empty path makes a new document. The current document's changes are offered for saving
    // first. When an open fails, an untouched document stays as it was and one the failed load
    // changed becomes a new document; null is returned either way.
    virtual CDocument *OpenDocumentFile(const QString &path, bool addToRecentFiles = true);

    void SetDefaultTitle(CDocument *document) const;

private:
    SDocStrings m_strings;
    DocumentFactory m_factory;
    std::unique_ptr<CDocument> m_document;
    CDocManager *m_manager = nullptr;
};

// The program has one template kind; the name the derived template is written against.
using CSingleDocTemplate = CDocTemplate;
