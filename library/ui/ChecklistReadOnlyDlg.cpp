#include "library/ui/ChecklistReadOnlyDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/MessageIcon.h"
#include "library/ui/NewChecklistNameDlg.h"
#include "ui/HelpSupport.h"
#include "ui/UiHelpers.h"
#include "ui/WrappingButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QRadioButton *AddRadio(const QString &text, int id, QWidget *parent, QVBoxLayout *layout)
{
    auto *radio = new CWrappingRadioButton(text, parent);
    SetControlId(radio, id);
    layout->addWidget(radio);
    return radio;
}

} // namespace

CChecklistReadOnlyDlg::CChecklistReadOnlyDlg(
    unsigned templateId, const QString &password, const QString &proposedName, QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_password(password)
    , m_proposedName(proposedName)
    , m_locked(templateId == IDD_LOCKED)
{
    setWindowTitle(m_locked ? u"Locked Dynamic Checklist"_s : u"Read-only Dynamic Checklist"_s);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(CreateMessageIcon(this, QStyle::SP_MessageBoxWarning), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    layout->addLayout(column, 1);
    m_clearSecurity = AddRadio(m_locked ? u"&Unlock the active dynamic checklist and clear the read-only setting so "
                                          "that changes to the dynamic checklist can be made"_s
                                        : u"&Clear the read-only setting for the active dynamic checklist so that "
                                          "changes can be made"_s,
        IDC_CLEAR_SECURITY,
        this,
        column);
    m_saveCopy =
        AddRadio(u"&Save a custom version of the dynamic checklist to a different name so that changes can be made"_s,
            IDC_SAVE_COPY,
            this,
            column);
    m_cancelChanges = AddRadio(u"Ca&ncel changes (default)"_s, IDC_CANCEL_CHANGES, this, column);
    m_cancelChanges->setChecked(true);
    column->addStretch(1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), 1);
    auto *help = buttons->addButton(u"&Help"_s, QDialogButtonBox::HelpRole);
    SetControlId(help, IDC_HELP_BUTTON);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChecklistReadOnlyDlg::accept);
    column->addWidget(buttons);
}

void CChecklistReadOnlyDlg::accept()
{
    if (m_clearSecurity->isChecked()) {
        if (m_locked) {
            CChecklistUnlockDlg unlock(CChecklistUnlockDlg::IDD, m_password, true, false, this);
            if (unlock.exec() != QDialog::Accepted)
                return;
        }
        m_choice = CLEAR_SECURITY;
    } else if (m_saveCopy->isChecked()) {
        CNewChecklistNameDlg name(m_proposedName, this);
        if (name.exec() != QDialog::Accepted)
            return;
        m_newName = name.GetName();
        m_makeActive = name.GetMakeActive();
        m_choice = SAVE_COPY;
    } else {
        m_choice = CANCEL_CHANGES;
    }
    CHelpDialog::accept();
}
