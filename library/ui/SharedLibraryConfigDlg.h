#pragma once

#include "ui/HelpDialog.h"

class CSharedLibrary;
class QLineEdit;
class QPushButton;
class QRadioButton;

// 375 "Shared Library Configuration": whether and with which shared library this installation keeps
// its library in step, how it looks for updates, and the library's status, checked in the
// background whenever the folder is set. OK stores the association; a new folder clears the installed
// stamps, so that its next check offers its update.
class CSharedLibConfigDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 375;
    static constexpr int IDC_NONE = 1715;
    static constexpr int IDC_SYNCHRONIZE = 1716;
    static constexpr int IDC_FOLDER = 1717;
    static constexpr int IDC_BROWSE = 1718;
    static constexpr int IDC_MANAGE = 1719;
    static constexpr int IDC_AVAILABLE = 1720;
    static constexpr int IDC_AUTOMATIC = 1722;
    static constexpr int IDC_MANUAL = 1723;
    static constexpr int IDC_WIZARD = 1724;
    static constexpr int IDC_STATUS = 1725;
    static constexpr int IDC_RESET = 1726;
    static constexpr int IDC_INSTALLED = 1031;

    explicit CSharedLibConfigDlg(QWidget *parent = nullptr);
    ~CSharedLibConfigDlg() override;

    bool IsBusy() const { return m_busy; }
    const QString &GetEditedFolder() const { return m_folder; }
    // A new folder (a browsed configuration file, the wizard's choice): checked at once.
    void SetFolder(const QString &folder);

    void accept() override;
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    void StartStatusCheck();
    void OnStatusReady(int check);
    void UpdateControls();
    void OnBrowse();
    void OnManage();
    void OnWizard();
    void OnReset();
    bool FolderChanged() const;

    CSharedLibrary *m_library;
    QString m_folder;
    QString m_storedFolder;
    QString m_callerPassword;
    bool m_busy = false;
    int m_checks = 0; // status checks started
    unsigned m_request = 0; // the object's request of the last check
    bool m_statusOk = false;
    QRadioButton *m_none;
    QRadioButton *m_synchronize;
    QLineEdit *m_folderEdit;
    QPushButton *m_browse;
    QPushButton *m_manage;
    QLineEdit *m_status;
    QLineEdit *m_available;
    QLineEdit *m_installed;
    QRadioButton *m_automatic;
    QRadioButton *m_manual;
    QPushButton *m_wizard;
    QPushButton *m_reset;
    QList<QWidget *> m_association;
};
