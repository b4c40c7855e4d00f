#pragma once

#include "altmethod/ui/AMBoundPane.h"

class CEmptyTextListCtrl;
class CHyperLink;
class CTaskInfo;
class QPushButton;

// The List of Tasks topic: the tasks that may be done under the alternative method. By default the
// tasks tagged on the Identify Hazards page, which can be untagged or located from here; with "Manual
// Task Selection" the hand-made list of the record, edited with the Edit Task dialog.
class CAMTasksPane final : public CAMBoundPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25865;
    static constexpr int IDC_GUIDANCE_BLOCK = 1930;
    static constexpr int IDC_LIST_GUIDANCE = 1931;
    static constexpr int IDC_LIST = 1994;
    static constexpr int IDC_IDENTIFY_LINK = 1993;
    static constexpr int IDC_HELP_LINK = 1980;
    static constexpr int IDC_MANUAL = 1947;
    static constexpr int IDC_ADD = 2041;
    static constexpr int IDC_EDIT = 2042;
    static constexpr int IDC_DELETE = 2043;
    static constexpr int IDC_MOVE_DOWN = 2044;
    static constexpr int IDC_MOVE_UP = 2045;
    // The commands of the list's pop-up menu.
    static constexpr int ID_ALTERNATIVE_METHOD = 33291;
    static constexpr int ID_LOCATE_IN_ANALYSIS = 32930;
    static constexpr int ID_LOCATE_IN_ASSESSMENT = 33292;
    static constexpr unsigned HELP_TOPIC_TASKS = 40019;

    explicit CAMTasksPane(CAltMethodPropertyPage &page);

    // Refills the list and selects row (the first row without Manual Task Selection).
    void Refresh(int row) override;
    void UpdateControlStates() override;
    // The pop-up menu's commands and the five buttons, by number; false for any other.
    bool RunCommand(int id);

protected:
    void OnInitDialog() override;

private:
    void BuildColumns();
    void FillList(int row);
    int SelectedRow() const;
    // The analysis's task of the selected row without Manual Task Selection; null for none.
    CTaskInfo *SelectedTaggedTask() const;
    void OnContextMenu(const QPoint &position);
    void OnJumpToIdentify();
    void ClearTag();
    void Locate(bool inAssessment);
    void EditEntry(bool add);
    void DeleteEntry();
    void MoveEntry(bool up);
    bool IsProcess() const;

    CEmptyTextListCtrl *m_list;
    QList<QPushButton *> m_buttons;
    int m_subProcessColumn = -1;
    int m_userColumn = 1;
};
