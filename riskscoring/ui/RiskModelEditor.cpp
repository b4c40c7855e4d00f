/*
 * Runs the editor dialog modally, either on a library file or on a model the caller holds in
 * memory, and reduces the dialog's result to RESULT_SAVED or RESULT_CLOSED. The library route
 * first loads the file into a throwaway model and stops with a message if that fails; the
 * in-memory route goes straight to the dialog.
 */
#include "riskscoring/ui/RiskModelEditor.h"

#include "core/services/Prompt.h"
#include "library/LibraryPaths.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/ui/RiskModelEditDlg.h"

namespace RiskModelEditor {

namespace {

    constexpr unsigned IDS_NOT_LOADED = 62773;
    constexpr unsigned IDS_TOO_NEW = 62774;

} // namespace

int EditLibrarySystem(QWidget *parent, const QString &libraryFolder, const QString &name, Mode mode, QString *savedName)
{
    // A file that does not load is never opened, so nothing can be saved over it.
    const QString path = GetRiskSystemPath(name, libraryFolder);
    CRiskModel probe;
    if (path.isEmpty() || !probe.LoadRmd(path)) {
        // An empty path skips the load, so the load state is then that of a model that was never
        // loaded.
        const unsigned message = probe.GetLoadState() == CRiskModel::LOAD_NEWER ? IDS_TOO_NEW : IDS_NOT_LOADED;
        PromptMessage(message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {name});
        return RESULT_CLOSED;
    }
    CRiskModelEditDlg dialog(mode, parent);
    dialog.SetLibraryFile(libraryFolder, name);
    const int result = dialog.exec();
    // On any other result the caller's savedName stays untouched.
    if (result == RESULT_SAVED && savedName)
        *savedName = dialog.GetOpenedName();
    return result == RESULT_SAVED ? RESULT_SAVED : RESULT_CLOSED;
}

int EditAnalysisSystem(QWidget *parent, CRiskModel &model, Mode mode)
{
    CRiskModelEditDlg dialog(mode, parent);
    dialog.SetAnalysisModel(&model);
    return dialog.exec() == RESULT_SAVED ? RESULT_SAVED : RESULT_CLOSED;
}

} // namespace RiskModelEditor
