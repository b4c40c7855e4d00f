#pragma once

#include <QString>

#include <functional>

#include "ui/HelpDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Product Updates": how the program checks for updates (remind, check automatically, neither, each
// with its interval in days), and the way to check now, to apply a package by hand (only when opened
// from the menu) and to see the history of updates. Check Now and Close save the choices first and
// stay open while an interval is not a number from 1 to 90.
class CUpdateOptionsDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 296;
    static constexpr int IDC_TOP_LINE = 1450;
    static constexpr int IDC_REMIND_INTERVAL = 1030;
    static constexpr int IDC_AUTO_INTERVAL = 1469;
    static constexpr int IDC_REMIND = 1466;
    static constexpr int IDC_AUTOMATIC = 1467;
    static constexpr int IDC_NONE = 1468;
    static constexpr int IDC_MANUAL = 1451;
    static constexpr int IDC_HISTORY = 1480;
    // Done codes: IDOK for Check Now, IDYES for a package chosen by hand, IDCANCEL for Close.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int IDYES = 6;

    CUpdateOptionsDlg(bool openedFromMenu, QWidget *parent = nullptr);

    // Asks for a package file once the user agreed in "Apply Product Update"; empty when none was
    // chosen. The program's own shows the open-file dialog in the updates folder.
    void SetPackageChooser(std::function<QString()> chooser) { m_choosePackage = std::move(chooser); }
    // Shows the history of updates.
    void SetHistoryViewer(std::function<void()> viewer) { m_showHistory = std::move(viewer); }

    const QString &GetPackagePath() const { return m_packagePath; }
    int GetMode() const;

    void reject() override;

protected:
    void OnInitDialog() override;

private:
    void UpdateEnabling();
    // Checks both intervals and writes settings 46 to 49; false (after message 586) when one is wrong.
    bool SaveChoices();
    void OnCheckNow();
    void OnManual();

    bool m_openedFromMenu;
    int m_lastCheck = 0;
    QString m_packagePath;
    std::function<QString()> m_choosePackage;
    std::function<void()> m_showHistory;
    QLabel *m_topLine;
    QRadioButton *m_remind;
    QRadioButton *m_automatic;
    QRadioButton *m_none;
    QSpinBox *m_remindInterval;
    QSpinBox *m_autoInterval;
    QPushButton *m_manual;
};
