#pragma once

#include <QString>

// The windows of the updater programs. The run talks to them only through this interface: the real
// one shows the progress dialog and the questions, a scripted one answers in tests.
class IUpdaterUi
{
public:
    virtual ~IUpdaterUi() = default;

    // Nobody sees the windows (no display): the run goes on as a Silent one, every message it shows
    // is written down instead and answered so that the run ends, and no question waits for a click.
    virtual bool Unattended() const { return false; }

    // The progress dialog (614): created with its text and status lines, shown without activation.
    virtual void ShowProgress(const QString &text, const QString &status) = 0;
    virtual void SetStatus(const QString &status) = 0;
    virtual void SetText(const QString &text) = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgressPos(int position) = 0;
    // Enables Cancel bound to flag, which it sets when pressed; null disables it.
    virtual void BindCancel(bool *flag) = 0;
    virtual void CloseProgress() = 0;
    // Dispatches pending window messages, then waits milliseconds (0: only dispatches).
    virtual void Pause(int milliseconds) = 0;

    // A message box titled with the program's title; returns the button chosen (PromptButtons).
    virtual int MessageBox(const QString &text, unsigned type) = 0;

    // Dialog 129 "Read-only File" or 615 "Error Updating File" for a file and its folder: IDYES for
    // Yes or Retry, IDNO for a confirmed Skip, IDCANCEL for a confirmed Abort.
    virtual int AskFileProblem(unsigned dialogId, const QString &fileName, const QString &folder) = 0;

    // "Update Complete" (131 when the program is to be started again, else 616) with its result text;
    // false when Cancel was pressed (131 only).
    virtual bool ShowUpdateComplete(bool restart, const QString &result) = 0;
};
