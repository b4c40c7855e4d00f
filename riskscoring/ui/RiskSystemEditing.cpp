#include "riskscoring/ui/RiskSystemEditing.h"

#include "core/services/Prompt.h"
#include "riskscoring/ui/RiskScoringUiStrings.h"

namespace {

class CUnavailableEditor final : public IRiskSystemEditor
{
public:
    int EditLibrarySystem(QWidget *, const QString &, const QString &, bool, QString &) override
    {
        PromptMessage(IDS_RSS_EDITOR_NOT_AVAILABLE, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return RESULT_CLOSED;
    }
};

IRiskSystemEditor *g_editor = nullptr;

} // namespace

IRiskSystemEditor &GetRiskSystemEditor()
{
    static CUnavailableEditor standIn;
    return g_editor ? *g_editor : standIn;
}

IRiskSystemEditor *InstallRiskSystemEditor(IRiskSystemEditor *editor)
{
    IRiskSystemEditor *previous = g_editor;
    g_editor = editor;
    return previous;
}
