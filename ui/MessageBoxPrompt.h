#pragma once

#include "core/services/Prompt.h"

// The prompt service of the desktop program: a modal message box over the active window.
class CMessageBoxPrompt final : public IPromptService
{
public:
    int MessageBox(const QString &text, unsigned type) override;
    bool HasVisibleMainWindow() const override;
};
