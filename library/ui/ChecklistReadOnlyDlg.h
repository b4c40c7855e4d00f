#pragma once

#include "ui/HelpDialog.h"

class QRadioButton;

// Asks how to go on when the active checklist may not be changed: template 355 "Locked Dynamic
// Checklist" or 643 "Read-only Dynamic Checklist". The user unlocks it (the password is checked here)
// or clears its read-only setting, saves a custom version under a new name, or cancels the change.
// EnsureChecklistEditable carries out the choice.
class CChecklistReadOnlyDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD_LOCKED = 355;
    static constexpr unsigned IDD_READ_ONLY = 643;
    static constexpr int IDC_CLEAR_SECURITY = 1556;
    static constexpr int IDC_SAVE_COPY = 1154;
    static constexpr int IDC_CANCEL_CHANGES = 1463;

    enum Choice
    {
        CLEAR_SECURITY = 0,
        SAVE_COPY = 1,
        CANCEL_CHANGES = 2,
    };

    // proposedName is the active checklist's name without ".qvd", offered for the custom version.
    CChecklistReadOnlyDlg(
        unsigned templateId, const QString &password, const QString &proposedName, QWidget *parent = nullptr);

    int GetChoice() const { return m_choice; }
    const QString &GetNewName() const { return m_newName; }
    bool GetMakeActive() const { return m_makeActive; }

    void accept() override;

private:
    QRadioButton *m_clearSecurity;
    QRadioButton *m_saveCopy;
    QRadioButton *m_cancelChanges;
    QString m_password;
    QString m_proposedName;
    bool m_locked;
    int m_choice = CANCEL_CHANGES;
    QString m_newName;
    bool m_makeActive = false;
};
