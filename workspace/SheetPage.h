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

private:
    CQuillestraPropertySheet &m_sheet;
};
