#pragma once

#include <QStringList>

#include "ui/HelpDialog.h"

class QLineEdit;
class QPushButton;

// "Rename Backup Folder" (653): a new name for a backup folder. OK is enabled only while the name is
// not empty and refuses the name of another backup folder; the caller renames the folder.
class CRenameBackupDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 653;
    static constexpr int IDC_NAME = 1585;

    CRenameBackupDlg(const QString &name, const QStringList &folders, QWidget *parent = nullptr);

    const QString &GetName() const { return m_name; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    QString m_current;
    QStringList m_folders;
    QString m_name;
    QLineEdit *m_edit;
    QPushButton *m_ok;
};
