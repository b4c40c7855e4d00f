#pragma once

#include "core/services/Prompt.h"

// The prompt service of a run without windows (the text rendering): each message goes to standard
// error as a line of its own, and every question takes its default answer, as nobody is there to ask.
class CStderrPrompt final : public IPromptService
{
public:
    int MessageBox(const QString &text, unsigned type) override;
    bool HasVisibleMainWindow() const override { return false; }
};
