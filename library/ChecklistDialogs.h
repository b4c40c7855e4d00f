#pragma once

#include <QString>

#include <memory>

// The library's dialogs that code without widgets must ask. The GUI installs its implementation; until
// then, and in a run without a window, every dialog answers as cancelled. Tests install scripted answers.

// What the user chose in the read-only or locked checklist dialog.
struct SReadOnlyChecklistAnswer
{
    enum class Choice
    {
        Cancel,
        // Unlock (the dialog verified the password) or clear the read-only setting.
        ClearSecurity,
        // Save a custom version under newName and work on that.
        SaveCopy,
    };
    Choice choice = Choice::Cancel;
    QString newName;
    bool makeActive = false; // the copy becomes the active checklist beyond this run
};

// What the user chose for the checklist of an opened analysis: 0 keep the active checklist, 1 make the
// chosen one active, 2 use it with this analysis only.
struct SChecklistChoiceAnswer
{
    int choice = 0;
    QString chosenFile; // with ".qvd"
    bool alwaysCheck = true;
};

namespace ChecklistDialogIds {
constexpr int LOCKED_CHECKLIST = 355; // "Locked Dynamic Checklist"
constexpr int READ_ONLY_CHECKLIST = 643; // "Read-only Dynamic Checklist"
} // namespace ChecklistDialogIds

// The box that shows a checklist being read: a bar from 0 to a maximum and the part being read. It
// closes when destroyed.
class IChecklistLoadingBox
{
public:
    virtual ~IChecklistLoadingBox() = default;
    virtual void SetRange(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetMessage(const QString &message) = 0;
};

class IChecklistDialogs
{
public:
    virtual ~IChecklistDialogs() = default;

    // The read-only checklist dialog on template templateId for the named checklist; password is the
    // decoded lock password the dialog checks the typed one against (empty when not locked). It must
    // never be shown.
    virtual SReadOnlyChecklistAnswer AskReadOnlyChecklist(
        int templateId, const QString &checklistName, const QString &password) = 0;

    // "Confirm File Update" before a document read from an older format is saved over it; false on
    // Cancel, which ends the save.
    virtual bool ConfirmFileUpdate() { return false; }

    // The checklist choice when an opened analysis names another checklist than the active one: dialog
    // 626 (analysisChecklist is in the library), 637 and 638 (the file names none) or 639 (not in the
    // library). Unasked, the active checklist stays.
    virtual SChecklistChoiceAnswer AskChecklistChoice(int, const QString &, const QString &) { return {}; }

    // The first-run set-up wizard; false when it was cancelled or cannot be shown.
    virtual bool RunSetupWizard(bool) { return false; }

    // The box "Loading Active Dynamic Checklist", shown over the window in the foreground until the
    // box is destroyed; none where nothing can be shown.
    virtual std::unique_ptr<IChecklistLoadingBox> OpenLoadingBox() { return nullptr; }
};

IChecklistDialogs &GetChecklistDialogs();
// Installs dialogs (not owned; nullptr restores the default) and returns the ones replaced.
IChecklistDialogs *InstallChecklistDialogs(IChecklistDialogs *dialogs);
