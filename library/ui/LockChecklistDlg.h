#pragma once

#include "ui/HelpDialog.h"

class QCheckBox;
class QLineEdit;

// "Lock Dynamic Checklist": asks for a new lock password and its confirmation. After OK the caller
// reads the password, in upper case, and stores it with WriteLibraryFileSecurity.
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
};
