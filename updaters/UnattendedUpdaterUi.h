#pragma once

#include "updaters/UpdaterUi.h"

// The updater programs' side where no display is, as a run through pkexec without the right to keep
// the display has none: nothing is shown and nothing waits. Every message goes to standard error and
// to the system log, and every question is answered as the run ends without acting: Abort, Cancel,
// No or OK.
class CUnattendedUpdaterUi final : public IUpdaterUi
{
public:
    bool Unattended() const override { return true; }

    void ShowProgress(const QString &, const QString &) override { }
    void SetStatus(const QString &) override { }
    void SetText(const QString &) override { }
    void SetProgressRange(int, int) override { }
    void SetProgressPos(int) override { }
    void BindCancel(bool *) override { }
    void CloseProgress() override { }
    void Pause(int) override { }

    int MessageBox(const QString &text, unsigned type) override;
    int AskFileProblem(unsigned dialogId, const QString &fileName, const QString &folder) override;
    bool ShowUpdateComplete(bool restart, const QString &result) override;
};

// Writes text as one line, after the program's title, to standard error and to the system log: how the
// updater programs tell what nobody may see in a window.
void ReportLine(const QString &text);

// The answer that ends a run without acting, for a message box of type (PromptButtons).
int UnattendedAnswer(unsigned type);
