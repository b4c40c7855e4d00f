#pragma once

#include <QString>

#include <vector>

#include "workspace/ChecklistPane.h"

class CCheckListCtrl;
class CDynamicChecklist;
class CListCtrlEx;
class CListLabelEdit;

// The pane of a task: the hazard categories of the checklist on the left, the hazards of the chosen
// category (or of all categories) on the right, each with a check box. A ticked hazard is a hazard
// record of the task, shown with its cause or failure mode and the name of its photo set; the pane
// also adds, edits, deletes, duplicates and moves the checklist's categories and hazards, opens the
// cause editor, and its Next leads on to the assessment page after the last task.
class CHazardsPane final : public CChecklistPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 134;
    static constexpr int IDC_CATEGORIES = 1155;
    static constexpr int IDC_HAZARDS = 1156;
    static constexpr int IDC_ADD_CATEGORY = 1025;
    static constexpr int IDC_EDIT_CATEGORY = 1026;
    static constexpr int IDC_DELETE_CATEGORY = 1009;
    static constexpr int IDC_CATEGORY_UP = 1029;
    static constexpr int IDC_CATEGORY_DOWN = 1030;
    static constexpr int IDC_ADD_HAZARD = 1027;
    static constexpr int IDC_EDIT_HAZARD = 1028;
    static constexpr int IDC_DELETE_HAZARD = 1006;
    static constexpr int IDC_DUPLICATE = 1157;
    static constexpr int IDC_HAZARD_UP = 1031;
    static constexpr int IDC_HAZARD_DOWN = 1032;
    static constexpr int IDC_EDIT_CAUSES = 1015;
    // Context-menu command of the hazard list.
    static constexpr int ID_EDIT_CAUSES = 32871;

    // The category row of all categories, which is no checklist category.
    static constexpr int ALL_CATEGORIES_ROW = 0;

    CHazardsPane(CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &task, CDynamicChecklist &checklist);

    CQVInfo *GetCopyItem() override;
    void MoveEntry(const QString &group, const QString &name, bool up) override;
    CQVInfo *GetLocateItem() override;
    void SelectEntry(const QString &name, const QString &group) override;
    void Refresh(int select) override;

protected:
    void OnInitDialog() override;

private:
    void FillHazards(int select);
    void FillCategory(const QString &category);
    // Makes the task's hazard records follow the check boxes.
    void SyncChecks();
    void UpdateMarkers();
    void FitHazardColumns();
    void UpdateButtons();
    int SelectedCategoryRow() const;
    int SelectedHazardRow() const;
    // A checklist category is selected (not all categories).
    bool HasCategory() const { return SelectedCategoryRow() > ALL_CATEGORIES_ROW; }
    QString SelectedCategory() const;
    QString RowCategory(int row) const;
    CQVInfo *RowRecord(int row) const;
    void ShowRecord(int row, CQVInfo *record);
    int HazardImage(const QString &category, const QString &name) const;
    void SelectCategoryNamed(const QString &category);
    void SelectHazardNamed(const QString &name);

    void OnAddCategory();
    void OnEditCategory();
    void OnDeleteCategory();
    void OnMoveCategory(bool up);
    void OnAddHazard();
    void OnEditHazard();
    void OnDeleteHazard();
    void OnDuplicate();
    void OnMoveHazard(bool up);
    void OnCategoryLabelEdited(int row, const QString &text);
    void OnEditCauses();
    void OnNextStep();

    CListCtrlEx *m_categories;
    CCheckListCtrl *m_hazards;
    CListLabelEdit *m_categoryEdit;
    // The category of each hazard row.
    std::vector<QString> m_rowCategories;
    // Hazards were ticked since the cause editor last opened: Next offers to give them their causes.
    bool m_newHazardsWithoutCauses = false;
};
