#pragma once

#include "ui/HelpDialog.h"

class CDynamicChecklist;
class CListCtrlOD;
class QPushButton;

// "Edit Risk Reduction Methods": adds, renames, deletes and reorders the categories of the active
// checklist's risk reduction methods and the methods of the selected category. Every change goes into
// the checklist at once and first passes the checklist's lock (EnsureChecklistEditable, asked by the
// item dialogs or here).
class CEditRiskReductionMethodsDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 195;
    static constexpr int IDC_METHODS = 1220;
    static constexpr int IDC_ADD_METHOD = 1221;
    static constexpr int IDC_EDIT_METHOD = 1222;
    static constexpr int IDC_DELETE_METHOD = 1223;
    static constexpr int IDC_METHOD_UP = 1224;
    static constexpr int IDC_METHOD_DOWN = 1225;
    static constexpr int IDC_METHODS_LABEL = 1226;
    static constexpr int IDC_ADD_CATEGORY = 1277;
    static constexpr int IDC_EDIT_CATEGORY = 1278;
    static constexpr int IDC_DELETE_CATEGORY = 1279;
    static constexpr int IDC_CATEGORY_UP = 1280;
    static constexpr int IDC_CATEGORY_DOWN = 1281;
    static constexpr int IDC_CATEGORIES = 1282;

    explicit CEditRiskReductionMethodsDlg(CDynamicChecklist &checklist, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;

private:
    CListCtrlOD *MakeList(int id);
    QPushButton *MakeButton(const QString &text, int id, void (CEditRiskReductionMethodsDlg::*handler)());
    int SelectedRow(const CListCtrlOD *list) const;
    void SelectRow(CListCtrlOD *list, int row);
    QString SelectedCategory() const;
    void FillCategories();
    void FillMethods();
    void UpdateButtons();
    void ShowExists(unsigned stringId, const QString &name);

    void OnAddCategory();
    void OnEditCategory();
    void OnDeleteCategory();
    void OnMoveCategoryUp() { MoveCategory(true); }
    void OnMoveCategoryDown() { MoveCategory(false); }
    void MoveCategory(bool up);
    void OnAddMethod();
    void OnEditMethod();
    void OnDeleteMethod();
    void OnMoveMethodUp() { MoveMethod(true); }
    void OnMoveMethodDown() { MoveMethod(false); }
    void MoveMethod(bool up);

    CDynamicChecklist &m_checklist;
    CListCtrlOD *m_categories;
    CListCtrlOD *m_methods;
    // The category whose methods the methods list shows.
    QString m_shownCategory;
};
