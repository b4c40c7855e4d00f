/*
 * Builds the form that asks for a user name and a password and hands back what was typed. The
 * caller constructs it with the kind of server, its host and its realm, may fill in a known name,
 * runs it and reads both fields once it has ended Accepted. The two line edits are its only state:
 * nothing typed is checked here, so empty fields come back as empty strings.
 */
#include "update/ui/HttpCredentialsDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CHttpCredentialsDlg::CHttpCredentialsDlg(HttpAuthKind kind, const QString &host, const QString &realm, QWidget *parent)
    : QDialog(parent)
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
{
    setObjectName(u"HttpCredentialsDlg"_s);
    // The product updates are among the program's specifics.
    SetWindowHelpTopic(this, HelpTopic::PROGRAM_SPECIFICS);
    setWindowTitle(kind == HttpAuthKind::Proxy ? u"Proxy Server Password"_s : u"Web Server Password"_s);
    SetControlId(m_user, IDC_USER);
    SetControlId(m_password, IDC_PASSWORD);
    m_password->setEchoMode(QLineEdit::Password);
    m_user->setMinimumWidth(CharsWidth(this, 30));

    // Host and realm are each filled into a template of their own and joined afterwards, so a host
    // that contains "%1" cannot swallow the realm.
    const QString what = kind == HttpAuthKind::Proxy ? u"The proxy server %1"_s : u"The server %1"_s;
    QString text = what.arg(host) + u" needs a user name and password to continue the download."_s;
    if (!realm.isEmpty())
        text += u"\n\nIt says: %1"_s.arg(realm);
    auto *intro = new QLabel(text, this);
    // The realm is the server's wording; as plain text, any markup in it shows as characters
    // instead of being rendered.
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    SetLineLength(intro, 45);

    auto *form = new QFormLayout;
    auto *userLabel = new QLabel(u"&User name:"_s, this);
    userLabel->setBuddy(m_user);
    auto *passwordLabel = new QLabel(u"&Password:"_s, this);
    passwordLabel->setBuddy(m_password);
    form->addRow(userLabel, m_user);
    form->addRow(passwordLabel, m_password);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), 1);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CHttpCredentialsDlg::SetUserName(const QString &user)
{
    m_user->setText(user);
    // With a name filled in, only the password is left to type; an empty name leaves the focus
    // where it was.
    if (!user.isEmpty())
        m_password->setFocus();
}

QString CHttpCredentialsDlg::GetUserName() const
{
    return m_user->text();
}

QString CHttpCredentialsDlg::GetPassword() const
{
    return m_password->text();
}
