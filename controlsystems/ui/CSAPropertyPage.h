#pragma once

#include "controlsystems/CSAEditor.h"
#include "workspace/SheetPage.h"

class CCSAForm;

// The Control System Assessment page, page 2 of the analysis sheet. Each activation reads the open
// analysis again (edits made in the grid meanwhile show), and so does the shown page when another
// window (the Tools dialog) changes control systems; every edit goes into the records at once; there is no OK or
// Cancel. Its links show the hazards of a control system or group on the assessment page.
class CCSAPropertyPage final : public CSheetPage
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25846;
    static constexpr int ID_EDIT_COPY = 57634;
    static constexpr int ID_EDIT_CUT = 57635;
    static constexpr int ID_EDIT_PASTE = 57637;
    static constexpr int ID_SPELLING = 33211;

    explicit CCSAPropertyPage(CQuillestraPropertySheet &sheet);
    ~CCSAPropertyPage() override;

    CCSAEditor &Editor() { return m_editor; }
    CCSAForm &Form() const { return *m_form; }
    // The group, or else the control system, the next activation selects (the assessment grid's
    // request), each by id: names of both may repeat. 0 asks for none.
    void Preselect(qint32 groupId, qint32 controlSystemId)
    {
        m_preselectGroup = groupId;
        m_preselectControlSystem = controlSystemId;
    }

    void OnDocumentChanged(CQuillestraDoc *document) override;
    bool OnSetActive() override;
    // The hazards' copies take what was edited here, so the grid's pane shows the control systems as
    // they are now.
    bool OnKillActive() override;
    bool OnCommand(int id) override;
    bool UpdateCommand(int id, QAction &action) override;
    bool HasSpellingCheck() const override { return m_editor.GetAnalysis() != nullptr; }
    void CheckSpelling() override;

private:
    static void OnChangeNotify(unsigned mask, void *context);
    void OnShowHazards(qint32 id);

    CCSAEditor m_editor{CCSAEditor::Mode::Page};
    CCSAForm *m_form;
    // The General tab shows at the next activation (after a document was loaded).
    bool m_showGeneral = true;
    qint32 m_preselectGroup = 0;
    qint32 m_preselectControlSystem = 0;
};

// Page 2 of the analysis sheet, for the sheet's page maker.
CSheetPage *MakeCSASheetPage(CQuillestraPropertySheet &sheet);
