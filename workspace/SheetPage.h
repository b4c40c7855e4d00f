#pragma once

#include "ui/HelpPropertyPage.h"

class CQuillestraDoc;
class CQuillestraPropertySheet;
class QAction;

// A page of the analysis sheet: it is handed every newly loaded document and offered the commands of
// the main window while it is the active page.
class CSheetPage : public CHelpPropertyPage
{
    Q_OBJECT

public:
    CSheetPage(unsigned templateId, const QString &title, CQuillestraPropertySheet &sheet);

    CQuillestraPropertySheet &Sheet() const { return m_sheet; }

    // A new, opened or imported analysis (null when none is open).
    virtual void OnDocumentChanged(CQuillestraDoc *document) = 0;
    // True when the page handled command id.
    virtual bool OnCommand(int id);
    // True when the page set the action's state for command id.
    virtual bool UpdateCommand(int id, QAction &action);
    // Records the page as the active one; refused activations return false.
    bool OnSetActive() override;

    // The requests the sheet posts to a page, run once the page's activation has been processed.
    static constexpr int REQUEST_CHECK_SPELLING = -101;
    static constexpr int REQUEST_SPELLING_COMPLETE = -102;
    virtual void OnPageRequest(int code);
    // Whether the page has texts of its own for the spelling check over all pages.
    virtual bool HasSpellingCheck() const { return false; }
    // Checks the page's texts as its part of the spelling check over all pages, then tells the sheet
    // how it ended (OnPageSpellChecked), which goes on with the next page.
    virtual void CheckSpelling();

private:
    CQuillestraPropertySheet &m_sheet;
};
