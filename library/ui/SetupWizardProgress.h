#pragma once

#include "library/ui/SetupWizardPane.h"

class QLabel;
class QProgressBar;

// Step 7: copies the chosen files from the program's default library into the library, writes the
// two defaults and copies the program's Resources folder, then moves on by itself.
class CSetupPaneProgress final : public CSetupPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 661;
    static constexpr int IDC_TITLE = 1603;
    static constexpr int IDC_MESSAGE = 1604;
    static constexpr int IDC_PROGRESS = 1605;
    static constexpr int IDC_WAIT = 1614;
    static constexpr int IDC_CONTINUE = 1616;

    explicit CSetupPaneProgress(QWidget *parent = nullptr);

    bool OnSetActive() override;
    // Shows the pane as the configuration begins, without starting it: for its picture.
    void HoldAtStart() { m_held = true; }
    // Nothing can be cancelled while the library is being configured.
    bool OnQueryCancel() override { return false; }

private:
    void ShowStatus();
    void OnStart();

    QLabel *m_title;
    QLabel *m_message;
    QProgressBar *m_progress;
    bool m_held = false;
};
