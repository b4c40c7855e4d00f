#pragma once

#include <QList>

#include "autorun/BitmapDialog.h"
#include "autorun/InstallState.h"

class CDIBmpBtn;
class QTimer;
class CLauncherActions;
struct SLauncherButton;

// The launcher's window: the background picture with its column of picture buttons. Install, or Run
// and Uninstall, follow the installation: checked every three seconds and whenever the window goes idle.
class CAutoRunDlg final : public CBitmapDialog
{
    Q_OBJECT

public:
    explicit CAutoRunDlg(CLauncherActions &actions, QWidget *parent = nullptr);

    // The button of that control number; null for another number.
    CDIBmpBtn *GetButton(int id) const;

    // Enables the buttons to match the installation (first: the check made as the window opens).
    void RefreshInstallState(bool firstTime);

    // Enter: the action of the button that has the focus.
    void OnOK();
    // Escape, Exit and closing the window: asks before the launcher ends.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateButtons();
    void Act(const SLauncherButton &button);
    void OnInstallViewer();
    void ApplyInstallButtons();

    CLauncherActions &m_actions;
    QList<CDIBmpBtn *> m_buttons;
    SInstallButtons m_installButtons;
    QTimer *m_refreshTimer;
};
