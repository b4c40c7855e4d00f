/*
 * Installs the prompt before the dialogs, and on destruction restores the previous checklist
 * dialogs and leaves no prompt service.
 */
#include "app/ProgramWindows.h"

#include "app/help/ProgramHelp.h"
#include "app/ui/ExitPrompts.h"
#include "core/services/Prompt.h"
#include "library/ChecklistDialogs.h"

CProgramWindows::CProgramWindows()
{
    InstallPromptService(&m_prompt);
    m_help = InstallProgramHelp();
    m_previousChecklistDialogs = InstallChecklistDialogs(&m_checklistDialogs);
    m_spellingDialogs.emplace();
    m_sharedLibraryDialogs.emplace();
    m_riskSystemNotices.emplace();
}

CProgramWindows::~CProgramWindows()
{
    // Runs first, while the checklist dialogs and the prompt are still installed.
    ShutdownActiveChecklistAsking(nullptr);
    InstallChecklistDialogs(m_previousChecklistDialogs);
    InstallPromptService(nullptr);
}
