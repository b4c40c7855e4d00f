/*
 * Gives callers the editor for library files through an interface, so that another implementation
 * can stand in for the dialog. Without an installed one, calls go on to RiskModelEditor.
 */
#include "riskscoring/ui/RiskSystemEditing.h"

#include "riskscoring/ui/RiskModelEditor.h"

namespace {

// The editor itself; tests install a recording one in its place.
class CLibraryFileEditor final : public IRiskSystemEditor
{
public:
    int EditLibrarySystem(
        QWidget *parent, const QString &folder, const QString &name, bool spelling, QString &savedName) override
    {
        const int result = RiskModelEditor::EditLibrarySystem(parent, folder, name,
            spelling ? RiskModelEditor::Mode::Spelling : RiskModelEditor::Mode::Edit, &savedName);
        // The interface has result constants of its own, so the values are translated, not passed
        // through.
        return result == RiskModelEditor::RESULT_SAVED ? RESULT_SAVED : RESULT_CLOSED;
    }
};

IRiskSystemEditor *g_editor = nullptr;

} // namespace

IRiskSystemEditor &GetRiskSystemEditor()
{
    static CLibraryFileEditor editor;
    return g_editor ? *g_editor : editor;
}

// The pointer is not owned: the installed editor must outlive its use, and the caller should put
// the returned one back. Null brings back the built-in editor.
IRiskSystemEditor *InstallRiskSystemEditor(IRiskSystemEditor *editor)
{
    IRiskSystemEditor *previous = g_editor;
    g_editor = editor;
    return previous;
}
