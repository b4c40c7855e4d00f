#pragma once

#include <optional>

#include "ui/HelpDialog.h"

class CHyperLink;
class QCheckBox;
class QLineEdit;

// What an unlock dialog says: its caption, a text above the fields (none when empty), whether it
// offers "Clear &Read-only" and the message that refuses a wrong password.
struct SUnlockDialogTexts
{
    QString caption;
    QString intro;
    bool offersClearReadOnly = true;
    unsigned wrongPasswordMessage = 0;
};

// "Unlock Dynamic Checklist": asks for the password of a locked library file. Template 642 serves the
// library, 737 a locked checklist of the shared library that must be unlocked before it can be
// deleted or replaced (without the Clear Read-only box). With an expected password the dialog checks
// the entry itself; without one the caller reads what was entered. Holding Shift while it opens shows
// the "Lost or Forgotten Password?" link to technical support's reset, which unlocks as the password
// would. Other library files unlock with the same dialog under their own texts.
class CChecklistUnlockDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 642;
    static constexpr unsigned IDD_SHARED = 737;
    static constexpr int IDC_PASSWORD = 1555;
    static constexpr int IDC_PLAIN_PASSWORD = 1556;
    static constexpr int IDC_MASK = 1553;
    static constexpr int IDC_CLEAR_READ_ONLY = 1554;
    static constexpr int IDC_LOST_PASSWORD = 1617;

    CChecklistUnlockDlg(unsigned templateId,
        std::optional<QString> expectedPassword,
        bool clearReadOnly,
        bool clearReadOnlyEnabled,
        QWidget *parent = nullptr);
    CChecklistUnlockDlg(unsigned templateId,
        const SUnlockDialogTexts &texts,
        std::optional<QString> expectedPassword,
        bool clearReadOnly,
        bool clearReadOnlyEnabled,
        QWidget *parent = nullptr);

    bool GetClearReadOnly() const { return m_clearReadOnly; }
    const QString &GetPassword() const { return m_password; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void OnMaskToggled(bool masked);
    // The "Lost or Forgotten Password?" link: technical support's reset unlocks without the password.
    void OnLostPassword();
    void SelectEntry();
    // Ends with OK, keeping the entry and the Clear Read-only choice for the caller.
    void Unlock();
    QLineEdit *VisibleEdit() const;

    QLineEdit *m_masked;
    QLineEdit *m_plain;
    QCheckBox *m_mask;
    QCheckBox *m_clearReadOnlyBox;
    CHyperLink *m_lostPassword;
    std::optional<QString> m_expected;
    bool m_clearReadOnly;
    bool m_clearReadOnlyEnabled;
    QString m_password;
    unsigned m_wrongPasswordMessage;
};
