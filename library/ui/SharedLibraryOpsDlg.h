#pragma once

#include "ui/HelpDialog.h"

class CHyperLink;
class CSharedLibrary;
class QLabel;

// 710 "Shared Library Management Operations": add, change or remove the administrative password, and
// mark the library for client update. Works on the caller's object with a copy of the password the
// caller was given.
class CSharedLibOpsDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 710;
    static constexpr int IDC_CHANGE_PASSWORD = 1735;
    static constexpr int IDC_REMOVE_PASSWORD = 1736;
    static constexpr int IDC_MARK = 1737;
    static constexpr int IDC_CHANGE_TEXT = 1738;
    static constexpr int IDC_REMOVE_TEXT = 1739;
    static constexpr int IDC_CLOSE = 1350;

    CSharedLibOpsDlg(CSharedLibrary &library, const QString &callerPassword, QWidget *parent = nullptr);

    // Whether the library was marked for update here.
    bool Marked() const { return m_marked; }

private:
    void UpdateLinks();
    void OnChangePassword();
    void OnRemovePassword();
    void OnMark();
    // Writes password (none: removes it); on failure the object keeps its previous password.
    bool WritePassword(const QString *password, unsigned failureMessage);

    CSharedLibrary &m_library;
    QString m_password;
    bool m_marked = false;
    CHyperLink *m_change;
    CHyperLink *m_remove;
    CHyperLink *m_mark;
    QLabel *m_changeText;
    QLabel *m_removeText;
};
