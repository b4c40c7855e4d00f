#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include "library/LibraryImport.h"
#include "ui/HelpDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
struct CEarlierProduct;

// The list of earlier installations: says so in its empty area when it holds none.
class CInstallListCtrl final : public QTreeWidget
{
    Q_OBJECT

public:
    using QTreeWidget::QTreeWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "Library Management - Import" (331): the libraries of earlier related products found on this computer,
// and Browse for the files to import from one of them or from anywhere.
class CLibraryImportDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 331;
    static constexpr int IDC_LIST = 1023;
    static constexpr int IDC_BROWSE = 1207;
    // The code the dialog ends with once files were chosen.
    static constexpr int BROWSED = 1207;

    // kind: 1 checklists, 0 risk scoring systems.
    CLibraryImportDlg(int kind, QWidget *parent = nullptr);

    const QStringList &GetChosenFiles() const { return m_files; }
    void FillList();

protected:
    void OnInitDialog() override;

private:
    void OnBrowse();
    const CEarlierProduct *SelectedProduct() const;

    int m_kind;
    CInstallListCtrl *m_list;
    QPushButton *m_browse;
    QStringList m_files;
};

// "Convert Dynamic Checklist" (293): which old content of a checklist goes into which new checklist.
class CConvertChecklistDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 293;
    static constexpr int IDC_INDUSTRIAL_NAME = 1030;
    static constexpr int IDC_CONSUMER_NAME = 1032;
    static constexpr int IDC_IMPORT_INDUSTRIAL = 1436;
    static constexpr int IDC_IMPORT_CONSUMER = 1437;
    static constexpr int IDC_SOURCE_NAME = 1043;
    static constexpr int IDC_SOURCE_DESCRIPTION = 1044;

    CConvertChecklistDlg(const SConvertChoice &proposal, QString libraryFolder, QWidget *parent = nullptr);

    SConvertChoice GetChoice() const;
    void accept() override;

private:
    void UpdateControlStates();

    SConvertChoice m_proposal;
    QString m_libraryFolder;
    QCheckBox *m_importIndustrial;
    QCheckBox *m_importConsumer;
    QLineEdit *m_industrialName;
    QLineEdit *m_consumerName;
    QPushButton *m_ok;
};

// The library dialogs' Import command.
class CConvertTarget
{
public:
    // kind: 1 checklists, 0 risk scoring systems. The number of files imported; 0 when cancelled.
    int ImportLibraryFiles(int kind, QWidget *parent);
    // After an import of the chosen files into the library folder: names the imported systems and
    // checklists whose names an analysis file cannot store whole.
    static void TellNamesASaveChanges(const QStringList &chosen, const QString &library);
};
