#pragma once

#include "app/dialogs/core/KeyGuard.h"
#include "ui/HelpDialog.h"

class QLabel;
class QPushButton;
class QTimer;

// "AutoSave": asks whether to save the open analysis now. It appears on its own, so keys typed for
// something else in the first moments cannot answer it.
class CAutoSaveDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 253;
    static constexpr int IDC_MESSAGE = 1383;
    static constexpr int IDC_SAVE = 1310;
    static constexpr int IDC_SKIP = 1311;
    static constexpr int IDC_WAIT = 1312;

    enum class Choice
    {
        Save,
        Skip,
        Wait,
        Cancel,
    };

    explicit CAutoSaveDlg(QWidget *parent = nullptr);

    void SetMessage(const QString &text);
    void SetWaitSeconds(int seconds) { m_waitSeconds = seconds; }
    bool AcceptsKeys() const { return m_keyGuard.AcceptsKeys(); }

    Choice Run();

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnKeyGuardElapsed();

    QLabel *m_message;
    QPushButton *m_wait;
    QTimer *m_keyTimer;
    CKeyGuard m_keyGuard;
    int m_waitSeconds = 15;
};
