/*
 * Shows the control system form as a modal dialog in which dialog and form share one editor. Run
 * stores the preselection and starts the dialog, OnInitDialog activates the editor before it fills
 * the form, and done finishes the editor's work however the dialog is closed. Run broadcasts the
 * change only after that, so listeners find the finished records.
 */
#include "controlsystems/ui/CSADlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "controlsystems/ui/CSAForm.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSASetList.h"
#include "core/services/ChangeNotification.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CCSADlg::CCSADlg(CAnalysisInfo &analysis, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_form(new CCSAForm(m_editor, this))
{
    setObjectName(u"CSADlg"_s);
    setWindowTitle(u"Control System Assessment"_s);
    m_editor.Bind(&analysis);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(u"C&lose"_s, QDialogButtonBox::RejectRole);
    SetControlId(close, IDC_CLOSE);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &CCSADlg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    layout->addWidget(buttons);
    // The id is stored before closing, so the caller can read it with GetShowHazardsId once Run
    // returns.
    connect(m_form, &CCSAForm::ShowHazardsRequested, this, [this](qint32 id) {
        m_showHazards = id;
        reject();
    });
}

void CCSADlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_editor.Activate();
    if (m_preselectGroup) {
        const CCSASetList &groups = m_editor.GetAnalysis()->GetControlSystemGroups();
        for (const auto &group : groups.Groups()) {
            // Letter case is ignored. Without a match the current group stays as the editor had
            // it.
            if (group->GetName().compare(m_preselectName, Qt::CaseInsensitive) == 0) {
                m_editor.SetCurrentGroup(group.get());
                break;
            }
        }
    }
    m_form->Refresh(m_preselectGroup ? QString() : m_preselectName);
    m_form->ShowTab(CCSAForm::GENERAL_TAB);
    if (m_preselectGroup)
        m_form->GetGroupList()->setFocus();
}

int CCSADlg::Run(const QString &name, bool group)
{
    m_preselectName = name;
    m_preselectGroup = group && !name.isEmpty();
    const int result = exec();
    BroadcastChange(ChangeKinds::CONTROL_SYSTEMS);
    return result;
}

void CCSADlg::done(int result)
{
    // Close, Cancel and Escape all keep what was done, and the hazards' copies follow it.
    if (!m_finished) {
        // Set before Finish is called, so that a repeated call of done cannot run it twice.
        m_finished = true;
        m_editor.Finish();
    }
    CHelpDialog::done(result);
}
