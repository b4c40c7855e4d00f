#pragma once

#include "assessment/panes/DetailsPaneDlg.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The pane of the descriptive task columns: the row's sub-process, user and task, and whether the
// task is an alternative method, all read-only. The page gives it the row's texts (SetTexts).
class CGeneralTaskForm final : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr int IDD = 220;

    explicit CGeneralTaskForm(IDetailsPaneOwner &owner, QWidget *parent = nullptr);

    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override;
    // The texts come from SetTexts.
    void LoadFromItem(CHazardInfo *hazard) override;
    // altMethodMark: the Alt Method column's text ("Yes" checks the box). An empty sub-process (an
    // analysis without sub-processes) disables its field until a row has one.
    void SetTexts(const QString &subProcess, const QString &user, const QString &task, const QString &altMethodMark);

private:
    QLabel *m_subProcessLabel;
    QLineEdit *m_subProcess;
    QLineEdit *m_user;
    QPlainTextEdit *m_task;
    QCheckBox *m_altMethod;
};
