#pragma once

#include <memory>

#include "updaters/UpdaterUi.h"

class CUpdaterProgressDlg;

// The updater programs' windows on the desktop.
class CQtUpdaterUi final : public IUpdaterUi
{
public:
    CQtUpdaterUi();
    ~CQtUpdaterUi() override;

    void ShowProgress(const QString &text, const QString &status) override;
    void SetStatus(const QString &status) override;
    void SetText(const QString &text) override;
    void SetProgressRange(int low, int high) override;
    void SetProgressPos(int position) override;
    void BindCancel(bool *flag) override;
    void CloseProgress() override;
    void Pause(int milliseconds) override;
    int MessageBox(const QString &text, unsigned type) override;
    int AskFileProblem(unsigned dialogId, const QString &fileName, const QString &folder) override;
    bool ShowUpdateComplete(bool restart, const QString &result) override;

private:
    std::unique_ptr<CUpdaterProgressDlg> m_progress;
};
