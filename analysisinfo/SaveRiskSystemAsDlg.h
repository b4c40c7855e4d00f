#pragma once

#include "ui/HelpDialog.h"

class QLineEdit;
class QPushButton;

// "Save Risk Scoring System As": the library name to save the working copy under. Characters a file
// name cannot hold are refused as they are typed; OK is enabled while the name is not empty and
// refuses a name the library has already (message 420), ignoring case.
class CSaveRiskSystemAsDlg : public CHelpDialog
{
public:
    static constexpr unsigned IDD = 618;
    static constexpr int IDC_NAME = 1365;

    CSaveRiskSystemAsDlg(const QString &libraryFolder, const QString &name, QWidget *parent = nullptr);

    const QString &GetName() const { return m_name; }
    // The file to write, known once OK was accepted.
    const QString &GetPath() const { return m_path; }

    void accept() override;

private:
    QString m_libraryFolder;
    QLineEdit *m_edit;
    QPushButton *m_ok;
    QString m_name;
    QString m_path;
};
