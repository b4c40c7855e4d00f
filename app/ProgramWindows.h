#pragma once

#include <memory>
#include <optional>

#include "library/ui/QtChecklistDialogs.h"
#include "library/ui/SharedLibraryDlgs.h"
#include "riskscoring/ui/RiskModelSyncDlg.h"
#include "spelling/SpellingDialogsUi.h"
#include "ui/MessageBoxPrompt.h"

class CProgramHelp;
class IChecklistDialogs;

// The windows the program's services ask and tell the user through, installed for as long as the
// object lives: message boxes for prompts, the help, and the dialogs of the checklists, the spelling
// check, the shared library and the risk scoring systems. Made after the QApplication and before the
// program's services; gone after them, when it lets the checklist questions end and uninstalls.
class CProgramWindows
{
public:
    CProgramWindows();
    ~CProgramWindows();
    CProgramWindows(const CProgramWindows &) = delete;
    CProgramWindows &operator=(const CProgramWindows &) = delete;

private:
    // Made in this order once the prompt is installed, which the help and the dialogs may need.
    CMessageBoxPrompt m_prompt;
    std::unique_ptr<CProgramHelp> m_help;
    CQtChecklistDialogs m_checklistDialogs;
    IChecklistDialogs *m_previousChecklistDialogs = nullptr;
    std::optional<CScopedSpellingDialogs> m_spellingDialogs;
    std::optional<CScopedSharedLibraryDialogs> m_sharedLibraryDialogs;
    std::optional<CRiskModelSyncPrompt> m_riskSystemNotices;
};
