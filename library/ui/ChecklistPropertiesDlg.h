#pragma once

#include <QString>

#include "ui/HelpDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Edit Dynamic Checklist Properties" (247): one checklist's name, description, read-only state and
// lock. A checklist that was locked when the dialog opened must be unlocked here before OK saves.
class CChecklistPropertiesDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 247;
    static constexpr int IDC_NAME = 1030;
    static constexpr int IDC_DESCRIPTION = 1351;
    static constexpr int IDC_READ_ONLY = 1554;
    static constexpr int IDC_LOCK = 1310;

    explicit CChecklistPropertiesDlg(QWidget *parent = nullptr);

    // Filled by the caller before the dialog runs, read back after OK.
    QString m_folder;
    QString m_originalName;
    QString m_name;
    QString m_description;
    bool m_readOnly = false;
    bool m_locked = false;
    QString m_password; // decoded; never shown

    void accept() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    void UpdateControls();
    void OnLock();

    bool m_lockedWhenOpened = false;
    QLineEdit *m_nameEdit;
    QLineEdit *m_descriptionEdit;
    QCheckBox *m_readOnlyBox;
    QPushButton *m_lockButton;
    QPushButton *m_ok;
};
