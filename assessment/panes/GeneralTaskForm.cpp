/*
 * Shows the task texts of the current row in fields that are not edited here. The texts come from
 * the grid's cells and not from the hazard, so the form is filled in two steps: SetTexts puts the
 * texts into the fields, and LoadFromItem only records which hazard the row has. The host makes
 * both calls, in that order, when a cell move selects this pane.
 */
#include "assessment/panes/GeneralTaskForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/PaneWidgets.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CGeneralTaskForm::CGeneralTaskForm(IDetailsPaneOwner &owner, QWidget *parent)
    : CDetailsPaneDlg(IDD, owner, parent)
{
    auto *box = new QGroupBox(u"General Task Information"_s, this);
    m_subProcessLabel = MakePaneLabel(box, u"Subprocess:"_s, PaneControls::SUB_PROCESS_LABEL);
    m_subProcess = MakePaneLineEdit(box, PaneControls::SUB_PROCESS, true);
    m_user = MakePaneLineEdit(box, PaneControls::USER, true);
    m_task = MakePaneTextEdit(box, PaneControls::TASK, true, 2);
    m_altMethod = new QCheckBox(u"Task is an Alternative Method"_s, box);
    SetControlId(m_altMethod, PaneControls::ALTERNATIVE_METHOD);
    // A check box has no read-only state as the edits have. Disabled, it still shows its mark but
    // takes no clicks.
    m_altMethod->setEnabled(false);

    auto *grid = new QGridLayout(box);
    grid->addWidget(m_subProcessLabel, 0, 0);
    grid->addWidget(m_subProcess, 0, 1);
    grid->addWidget(MakePaneLabel(box, u"User:"_s), 1, 0);
    grid->addWidget(m_user, 1, 1);
    grid->addWidget(MakePaneLabel(box, u"Task:"_s), 2, 0, Qt::AlignTop);
    grid->addWidget(m_task, 2, 1);
    grid->addWidget(m_altMethod, 3, 1);
    grid->setColumnStretch(1, 1);
    // Row 4 is empty and takes the spare height, which keeps the fields together at the top of a
    // taller area.
    grid->setRowStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

CPaneControlTable CGeneralTaskForm::GetControlTable() const
{
    return GeneralTaskFormControls();
}

int CGeneralTaskForm::GetPaneGroup() const
{
    return PaneGroup::GENERAL_TASK;
}

void CGeneralTaskForm::LoadFromItem(CHazardInfo *hazard)
{
    // No field is touched, because the host has already filled them through SetTexts.
    m_item = hazard;
}

void CGeneralTaskForm::SetTexts(
    const QString &subProcess, const QString &user, const QString &task, const QString &altMethodMark)
{
    const CLoadingGuard loading(*this);
    // A row without a sub-process (an analysis without that level) disables the field; the next
    // analysis may have one again.
    m_subProcessLabel->setEnabled(!subProcess.isEmpty());
    m_subProcess->setEnabled(!subProcess.isEmpty());
    ShowTextAtEnd(m_subProcess, subProcess);
    ShowTextAtEnd(m_user, user);
    ShowTextAtEnd(m_task, task);
    // The comparison is exact: "Yes" checks the box, while "yes", "No" and an empty text clear it.
    m_altMethod->setChecked(altMethodMark == u"Yes"_s);
}
