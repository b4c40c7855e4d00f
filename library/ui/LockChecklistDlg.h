#pragma once

#include "ui/HelpDialog.h"

class QCheckBox;
class QLineEdit;

// What a lock dialog says: its caption, a text above the fields (none when empty) and the message
// that refuses a confirmation that differs.
struct SLockDialogTexts
{
    QString caption;
    QString intro;
    unsigned mismatchMessage = 0;
};

// "Lock Dynamic Checklist": asks for a new lock password and its confirmation. After OK the caller
// reads the password, in upper case, and stores it with WriteLibraryFileSecurity. Other library files
// lock with the same dialog under their own texts.
class CLockChecklistDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 354;
    static constexpr int IDC_PASSWORD = 1555;
    static constexpr int IDC_CONFIRM = 1031;
    static constexpr int IDC_PLAIN_PASSWORD = 1556;
    static constexpr int IDC_PLAIN_CONFIRM = 1032;
    static constexpr int IDC_MASK = 1553;

    explicit CLockChecklistDlg(QWidget *parent = nullptr);
    CLockChecklistDlg(unsigned templateId, const SLockDialogTexts &texts, QWidget *parent = nullptr);

    const QString &GetPassword() const { return m_password; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void OnMaskToggled(bool masked);

    QLineEdit *m_password1;
    QLineEdit *m_confirm1;
    QLineEdit *m_plain1;
    QLineEdit *m_plainConfirm;
    QCheckBox *m_mask;
    QString m_password;
    unsigned m_mismatchMessage;
};
