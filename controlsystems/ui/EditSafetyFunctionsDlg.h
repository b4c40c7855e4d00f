#pragma once

#include "controlsystems/SafetyFunctionEdits.h"
#include "ui/HelpDialog.h"

class CDynamicChecklist;
class CListCtrlOD;
class QPushButton;

// "Edit Safety Functions": the types of the active checklist's safety functions and the functions of
// the selected type, added, renamed, deleted and moved straight in the checklist. "Close" only ends it.
class CEditSafetyFunctionsDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25838;
    static constexpr int IDC_ADD_TYPE = 1889;
    static constexpr int IDC_EDIT_TYPE = 1890;
    static constexpr int IDC_DELETE_TYPE = 1891;
    static constexpr int IDC_TYPE_UP = 1892;
    static constexpr int IDC_TYPE_DOWN = 1893;
    static constexpr int IDC_TYPES = 1894;
    static constexpr int IDC_ADD_FUNCTION = 1895;
    static constexpr int IDC_EDIT_FUNCTION = 1896;
    static constexpr int IDC_DELETE_FUNCTION = 1897;
    static constexpr int IDC_FUNCTION_UP = 1898;
    static constexpr int IDC_FUNCTION_DOWN = 1899;
    static constexpr int IDC_FUNCTIONS = 1900;

    explicit CEditSafetyFunctionsDlg(CDynamicChecklist &checklist, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;

private:
    CListCtrlOD *MakeList(int id, const QString &label, int image);
    QPushButton *MakeButton(const QString &text, int id, void (CEditSafetyFunctionsDlg::*handler)());
    QString SelectedText(const CListCtrlOD *list) const;
    int SelectedRow(const CListCtrlOD *list) const;
    void FillTypes(const QString &select);
    void FillFunctions(const QString &select);
    void UpdateButtons();

    void OnAddType();
    void OnEditType();
    void OnDeleteType();
    void OnTypeUp() { MoveType(true); }
    void OnTypeDown() { MoveType(false); }
    void MoveType(bool up);
    void OnAddFunction();
    void OnEditFunction();
    void OnDeleteFunction();
    void OnFunctionUp() { MoveFunction(true); }
    void OnFunctionDown() { MoveFunction(false); }
    void MoveFunction(bool up);

    CSafetyFunctionEdits m_edits;
    CListCtrlOD *m_types;
    CListCtrlOD *m_functions;
    // The type whose functions the second list shows.
    QString m_shownType;
};
