#include "assessment/ShellHyperlinkOpener.h"

#include "core/services/Prompt.h"
#include "platform/shell/ShellOpen.h"

namespace {

// The question before a target that is neither a web page, a mail address nor a document.
constexpr unsigned IDS_CONFIRM_SHELL_OPEN = 62005;

} // namespace

bool CShellHyperlinkOpener::OpenHyperlink(const QString &target)
{
    return GetShellOpener().Open(target, [](const QString &shown) {
        return PromptMessage(IDS_CONFIRM_SHELL_OPEN,
                   PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING | PromptButtons::MB_DEFBUTTON2,
                   {shown})
            == PromptButtons::IDYES;
    });
}
