/*
 * Turns the library's questions into modal windows and translates what each dialog holds into the
 * plain answer structures the library reads. Each dialog lives on the stack of its method, so its
 * values are copied into the answer before it goes away. The loading box is the exception: it is
 * handed to the caller.
 */
#include "library/ui/QtChecklistDialogs.h"

#include <QApplication>

#include "library/ui/ChecklistLoadingBox.h"
#include "library/ui/ChecklistReadOnlyDlg.h"
#include "library/ui/ChecklistSyncDlg.h"
#include "library/ui/DocChecklistDlg.h"
#include "library/ui/ConfirmFileUpdateDlg.h"
#include "library/ui/SetupWizard.h"

SReadOnlyChecklistAnswer CQtChecklistDialogs::AskReadOnlyChecklist(
    int templateId, const QString &checklistName, const QString &password)
{
    CChecklistReadOnlyDlg dialog(unsigned(templateId), password, checklistName, QApplication::activeWindow());
    // A cancelled dialog returns this answer untouched, with the default choice of the structure;
    // so does a choice the switch does not name.
    SReadOnlyChecklistAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    switch (dialog.GetChoice()) {
    case CChecklistReadOnlyDlg::CLEAR_SECURITY:
        answer.choice = SReadOnlyChecklistAnswer::Choice::ClearSecurity;
        break;
    case CChecklistReadOnlyDlg::SAVE_COPY:
        answer.choice = SReadOnlyChecklistAnswer::Choice::SaveCopy;
        // The name and the active flag are filled for a copy alone; for the other choices they
        // keep their defaults.
        answer.newName = dialog.GetNewName();
        answer.makeActive = dialog.GetMakeActive();
        break;
    default:
        break;
    }
    return answer;
}

bool CQtChecklistDialogs::ConfirmFileUpdate()
{
    CConfirmFileUpdateDlg dialog(QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

SChecklistChoiceAnswer CQtChecklistDialogs::AskChecklistChoice(
    int templateId, const QString &analysisChecklist, const QString &activeChecklist)
{
    SChecklistChoiceAnswer answer;
    // One template id has a dialog class of its own; other ids go to CDocChecklistDlg, which
    // receives the id.
    if (templateId == int(CChecklistSyncDlg::IDD)) {
        CChecklistSyncDlg dialog(analysisChecklist, activeChecklist, QApplication::activeWindow());
        // The result of exec is not needed, since GetAnswer is read however the dialog was closed.
        dialog.exec();
        answer.choice = dialog.GetAnswer();
        // This answer names the analysis's own checklist as the chosen file, whatever the user
        // picked.
        answer.chosenFile = analysisChecklist;
        answer.alwaysCheck = dialog.GetAlwaysCheck();
        return answer;
    }
    CDocChecklistDlg dialog(unsigned(templateId), analysisChecklist, QApplication::activeWindow());
    dialog.exec();
    answer.choice = dialog.GetAnswer();
    answer.chosenFile = dialog.GetChosenFile();
    answer.alwaysCheck = dialog.GetAlwaysCheck();
    return answer;
}

bool CQtChecklistDialogs::RunSetupWizard(bool newInstallation)
{
    CSetupWizard wizard(QApplication::activeWindow());
    return wizard.Run(newInstallation);
}

// The caller owns the box, which is destroyed with the returned pointer.
std::unique_ptr<IChecklistLoadingBox> CQtChecklistDialogs::OpenLoadingBox()
{
    return std::make_unique<CChecklistLoadingBox>();
}
