#pragma once

#include "platform/docview/DocTemplate.h"

// The program's one document template: analysis documents (".qlx") with the document strings the
// file dialogs and the shell's file types are made from. The make-visible flag tells the application
// whether to show the frame of a document it opens; rendering a document as text clears it.
class CQLXDocTemplate : public CSingleDocTemplate
{
public:
    // The document strings of the analysis document.
    static SDocStrings AnalysisDocStrings();

    explicit CQLXDocTemplate(DocumentFactory factory);

    bool GetMakeVisible() const { return m_makeVisible; }
    void SetMakeVisible(bool visible) { m_makeVisible = visible; }

private:
    bool m_makeVisible = true;
};
