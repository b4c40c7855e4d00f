#pragma once

#include "library/ChecklistDialogs.h"

// The library's dialogs as windows, for the program to install (InstallChecklistDialogs). They open
// over the active window.
class CQtChecklistDialogs final : public IChecklistDialogs
{
public:
    SReadOnlyChecklistAnswer AskReadOnlyChecklist(
        int templateId, const QString &checklistName, const QString &password) override;
    bool ConfirmFileUpdate() override;
    SChecklistChoiceAnswer AskChecklistChoice(
        int templateId, const QString &analysisChecklist, const QString &activeChecklist) override;
    bool RunSetupWizard(bool newInstallation) override;
    std::unique_ptr<IChecklistLoadingBox> OpenLoadingBox() override;
};
