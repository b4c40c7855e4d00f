/*
 * Collects a name, an application and an approach, and makes a new analysis from them. Run shows
 * the dialog; Finish leads to accept, which keeps it open until the choice is complete; then
 * GetChoice reads the controls again and MakeAnalysis builds the result. The answers are held in
 * the controls themselves.
 */
#include "app/dialogs/NewAnalysisDlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialogs/DialogStringIds.h"
#include "core/services/Prompt.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Two radio buttons in a titled group of their own, the first one checked.
QGroupBox *MakeChoice(QWidget *parent, const QString &title, QRadioButton *first, QRadioButton *second)
{
    auto *box = new QGroupBox(title, parent);
    // The buttons arrive as children of the dialog and move into the box when its layout takes
    // them. The group makes the pair exclusive by itself, without relying on which parent they
    // share.
    auto *group = new QButtonGroup(box);
    group->addButton(first);
    group->addButton(second);
    first->setChecked(true);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

CNewAnalysisDlg::CNewAnalysisDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_name(new QLineEdit(this))
    , m_product(new QRadioButton(u"Pro&duct"_s, this))
    , m_process(new QRadioButton(u"&Process"_s, this))
    , m_taskBased(new QRadioButton(u"&Task-based"_s, this))
    , m_hazardBased(new QRadioButton(u"&Hazard-based"_s, this))
{
    setWindowTitle(u"New Analysis"_s);
    SetControlId(m_name, IDC_NAME);
    SetControlId(m_product, IDC_PRODUCT);
    SetControlId(m_process, IDC_PROCESS);
    SetControlId(m_taskBased, IDC_TASK_BASED);
    SetControlId(m_hazardBased, IDC_HAZARD_BASED);
    m_name->setMaxLength(MAX_NAME_LENGTH);
    m_name->setMinimumWidth(320);

    auto *form = new QFormLayout;
    // The form layout makes the field the label's buddy, so Alt+M from the label moves the focus
    // to the name.
    form->addRow(u"Assessment Na&me: (required)"_s, m_name);
    auto *choices = new QHBoxLayout;
    choices->addWidget(MakeChoice(this, u"Application"_s, m_product, m_process));
    choices->addWidget(MakeChoice(this, u"Assessment Approach"_s, m_taskBased, m_hazardBased));

    auto *finish = new QPushButton(u"&Finish"_s, this);
    SetControlId(finish, 1);
    finish->setDefault(true);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    SetControlId(cancel, 2);
    connect(finish, &QPushButton::clicked, this, &CNewAnalysisDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNewAnalysisDlg::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(finish);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

SNewAnalysisChoice CNewAnalysisDlg::GetChoice() const
{
    // The order must match the fields of SNewAnalysisChoice. One button of each pair is enough:
    // process unchecked means product, hazard-based unchecked means task-based.
    return {m_name->text(), m_process->isChecked(), m_hazardBased->isChecked()};
}

void CNewAnalysisDlg::accept()
{
    if (!GetChoice().IsComplete()) {
        PromptMessage(IDS_NEED_ASSESSMENT_NAME, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_name->setFocus(Qt::OtherFocusReason);
        // Returning without the base call leaves the dialog open with what was entered.
        return;
    }
    CHelpDialog::accept();
}

SNewAnalysis CNewAnalysisDlg::Run()
{
    if (exec() != QDialog::Accepted)
        return {};
    return GetChoice().MakeAnalysis();
}
