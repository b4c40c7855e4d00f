#pragma once

#include "ui/HelpDialog.h"

class CSharedLibRequest;
class CSharedLibrary;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

// The small dialogs of the shared library: the wait box, the first-use offer of the wizard, the
// update offers, and the marking alert and dialog. Texts that come from the shared library's file
// (user, comments) are shown as plain text.

// 697: shown while a request runs longer than its caller waits; closes itself with OK when the
// request ends, and Cancel gives the request up. It reaches the request only through the request's
// listeners, which it drops before it goes.
class CSharedLibWaitDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 697;
    static constexpr int IDC_TEXT = 1650;

    explicit CSharedLibWaitDlg(CSharedLibRequest &request, QWidget *parent = nullptr);
    ~CSharedLibWaitDlg() override;

    void reject() override;

private:
    void OnWaitText(const QString &text, const QString &title);

    CSharedLibRequest &m_request;
    QLabel *m_text;
};

// 726 "Start Shared Library Wizard?": Yes or No.
class CSharedLibStartDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 726;
    explicit CSharedLibStartDlg(QWidget *parent = nullptr);
};

// The last update's time (1707), user (1708) and comments (1709), shared by the update dialogs.
void AddSharedLibUpdateFields(QWidget *dialog, class QVBoxLayout *layout, const CSharedLibrary &library);

// 376 "Shared Library Update Available" at start-up: ends with 0 (copy now), IDOK (remind me) or
// IDCANCEL (don't remind me; also Escape and the close box).
class CSharedLibUpdateDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 376;
    static constexpr int IDC_COPY_NOW = 1465;
    static constexpr int IDC_REMIND = 1705;
    static constexpr int IDC_NEVER = 1706;

    explicit CSharedLibUpdateDlg(const CSharedLibrary &library, QWidget *parent = nullptr);

    void accept() override;
    // Escape and the close box decline the update and its reminder.
    void reject() override;

private:
    QButtonGroup *m_choice;
};

// 699 update available, 700 no update available, 377 older library: Yes or No.
class CSharedLibInfoDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD_OLDER = 377;
    static constexpr unsigned IDD_AVAILABLE = 699;
    static constexpr unsigned IDD_NONE = 700;

    CSharedLibInfoDlg(unsigned templateId, const CSharedLibrary &library, QWidget *parent = nullptr);
};

// 725 "Mark Shared Library For Update?": Yes or No; clearing the box turns setting 79 off.
class CSharedLibMarkUpdateDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 725;
    static constexpr int IDC_ALWAYS = 1766;

    explicit CSharedLibMarkUpdateDlg(QWidget *parent = nullptr);

private:
    void Finish(int result);

    QCheckBox *m_always;
};

// 378 "Mark Shared Library": the date and time (ticking), this user, and the comments.
class CSharedLibMarkDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 378;
    static constexpr int IDC_TIME = 1656;
    static constexpr int IDC_USER = 1657;
    static constexpr int IDC_COMMENTS = 1709;
    static constexpr int MAX_COMMENTS = 200;

    explicit CSharedLibMarkDlg(QWidget *parent = nullptr);

    QString GetComments() const;

private:
    void ShowTime();

    QLineEdit *m_time;
    QPlainTextEdit *m_comments;
};
