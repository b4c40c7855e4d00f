#pragma once

#include <QDialog>

#include "platform/http/HttpDownload.h"

class QLineEdit;

// Asks for the user name and password that a web server (401) or a proxy server (407) wants. The
// password is typed hidden and kept only for the download that asked.
class CHttpCredentialsDlg final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDC_USER = 1001;
    static constexpr int IDC_PASSWORD = 1002;

    CHttpCredentialsDlg(HttpAuthKind kind, const QString &host, const QString &realm, QWidget *parent = nullptr);

    void SetUserName(const QString &user);
    QString GetUserName() const;
    QString GetPassword() const;

private:
    QLineEdit *m_user;
    QLineEdit *m_password;
};
