/*
 * Collects the texts of one hand-made task. The caller passes the starting texts, or empty ones
 * for a new task, runs the dialog and reads the getters once it is accepted; nothing is written to
 * the record from here. The task text is required, the other two may stay empty.
 */
#include "altmethod/ui/EditTaskDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "altmethod/AltTaskList.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QLineEdit *MakeEdit(QWidget *parent, const QString &text, int id)
{
    // A longer stored text is cut before it is shown, so accepting the dialog hands back the
    // shortened text.
    auto *edit = new QLineEdit(text.left(AltTaskList::MAX_TEXT_LENGTH), parent);
    SetControlId(edit, id);
    LimitTyping(edit, int(AltTaskList::MAX_TEXT_LENGTH));
    edit->setMinimumWidth(CharsWidth(edit, 40));
    return edit;
}

} // namespace

CAMEditTaskDlg::CAMEditTaskDlg(
    const QString &task, const QString &user, const QString &subProcess, bool processAnalysis, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"AMEditTaskDlg"_s);
    setProperty("id", IDD);
    setWindowTitle(u"Edit Task"_s);
    SetWindowHelpTopic(this, HelpTopic::ALTERNATIVE_METHOD);
    m_task = MakeEdit(this, task, IDC_TASK);
    m_user = MakeEdit(this, user, IDC_USER);
    m_subProcess = MakeEdit(this, subProcess, IDC_SUB_PROCESS);
    auto *subProcessLabel = new QLabel(u"&Sub-process (optional):"_s, this);
    SetControlId(subProcessLabel, IDC_SUB_PROCESS_LABEL);
    // Set by hand because the form layout makes a buddy only for labels it creates from a string.
    subProcessLabel->setBuddy(m_subProcess);
    // Only a process analysis has sub-processes.
    subProcessLabel->setEnabled(processAnalysis);
    // A disabled edit still keeps its text, so a stored sub-process comes back unchanged from
    // GetSubProcess.
    m_subProcess->setEnabled(processAnalysis);

    auto *form = new QFormLayout;
    form->addRow(u"&Task:"_s, m_task);
    form->addRow(u"&User (optional):"_s, m_user);
    form->addRow(subProcessLabel, m_subProcess);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    SetControlId(m_ok, 1);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAMEditTaskDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAMEditTaskDlg::reject);
    connect(m_task, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!m_task->text().isEmpty()); });
    // The starting text was set before the connection above, so the first state needs its own
    // call.
    m_ok->setEnabled(!m_task->text().isEmpty());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_task->setFocus();
}

QString CAMEditTaskDlg::GetTask() const
{
    return m_task->text();
}

QString CAMEditTaskDlg::GetUser() const
{
    return m_user->text();
}

QString CAMEditTaskDlg::GetSubProcess() const
{
    return m_subProcess->text();
}
