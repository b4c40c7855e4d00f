#pragma once

#include <QDialog>

class QCheckBox;

// Asked before a locked library file is overwritten, while setting 82 asks for it: "Confirm Locked
// Dynamic Checklist Overwrite" (736) and "Confirm Locked Risk Scoring System Overwrite" (25842). Ends
// with 6 (Yes) or 7 (No), 2 on Escape. Clearing the always-confirm box stops the question for both
// kinds of file.
class CConfirmLockedOverwriteDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDC_ALWAYS_CONFIRM = 1766;

    void reject() override;

protected:
    CConfirmLockedOverwriteDlg(unsigned templateId,
        const QString &caption,
        const QString &explanation,
        const QString &alwaysConfirm,
        QWidget *parent);

private:
    void Close(int answer);

    QCheckBox *m_alwaysConfirm;
};

class CConfirmLockedChecklistOverwriteDlg final : public CConfirmLockedOverwriteDlg
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 736;

    explicit CConfirmLockedChecklistOverwriteDlg(QWidget *parent = nullptr);
};

class CConfirmLockedRiskSystemOverwriteDlg final : public CConfirmLockedOverwriteDlg
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25842;

    explicit CConfirmLockedRiskSystemOverwriteDlg(QWidget *parent = nullptr);
};
