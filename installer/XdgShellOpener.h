#pragma once

#include "platform/shell/ShellOpen.h"

// A shell opener for processes without a window system of their own (an installer's custom actions):
// what the rules let through is handed to the desktop's "xdg-open" as one argument.
class CXdgShellOpener final : public IShellOpener
{
public:
    bool Open(const QString &target, const ShellConfirm &confirm) override;
};
