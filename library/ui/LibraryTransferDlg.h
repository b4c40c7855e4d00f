#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "library/LibraryCatalog.h"
#include "ui/HelpDialog.h"

class CEmptyTextListCtrl;
class CImageComboBox;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "Library Management - Backup" and its siblings (650, 651, 652, 701, 702, 727): the library's
// checklists and risk scoring systems in two check-box lists, backed up into a backup folder, restored
// from one, exported into any folder, uploaded to or downloaded from the shared library, or (727)
// deleted when they exist only locally. The dialog stays open for further runs; the caller reads the
// number of completed operations and of changes made to the shared library afterwards.
class CLibraryTransferDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr int IDC_RUN = 1310;
    static constexpr int IDC_CLOSE = 2;
    static constexpr int IDC_TABS = 1573;
    static constexpr int IDC_NEW_BACKUP = 1463;
    static constexpr int IDC_EXISTING_BACKUP = 1464;
    static constexpr int IDC_BACKUP_NAME = 1030;
    static constexpr int IDC_BACKUP_FOLDERS = 1570;
    static constexpr int IDC_RENAME_BACKUP = 1353;
    static constexpr int IDC_DELETE_BACKUP = 1559;
    static constexpr int IDC_EXPORT_FOLDER = 1577;
    static constexpr int IDC_BROWSE_EXPORT = 1311;
    // The checklist tab.
    static constexpr int IDC_CHECKLIST_ALL = 1153;
    static constexpr int IDC_CHECKLIST_NONE = 1154;
    static constexpr int IDC_CHECKLIST_SOME = 1155;
    static constexpr int IDC_CHECKLISTS = 1572;
    static constexpr int IDC_VIEW = 1355;
    static constexpr int IDC_DELETE_CHECKLISTS = 1581;
    static constexpr int IDC_CHECK_ALL_CHECKLISTS = 1582;
    static constexpr int IDC_CHECK_NO_CHECKLISTS = 1583;
    static constexpr int IDC_LOCK = 1765;
    static constexpr int IDC_READ_ONLY = 1315;
    // The risk scoring system tab.
    static constexpr int IDC_RISK_ALL = 1156;
    static constexpr int IDC_RISK_NONE = 1157;
    static constexpr int IDC_RISK_SOME = 1578;
    static constexpr int IDC_RISK_SYSTEMS = 1575;
    static constexpr int IDC_DELETE_RISK_SYSTEMS = 1352;
    static constexpr int IDC_CHECK_ALL_RISK = 1313;
    static constexpr int IDC_CHECK_NO_RISK = 1411;

    // Item data bits of the lists.
    static constexpr quintptr ITEM_ACTIVE = 1;
    static constexpr quintptr ITEM_READ_ONLY = 2;
    static constexpr quintptr ITEM_LOCKED = 4;

    // The administrative password check of the shared library, by reason (3 delete, 4 lock, 5
    // read-only); Download asks it before it changes the shared library.
    using AdminCheck = std::function<bool(int reason)>;

    // templateId: 650, 651, 652, 701, 702 or 727. checklistTab: the first tab shown.
    CLibraryTransferDlg(unsigned templateId, bool checklistTab, QWidget *parent = nullptr);
    ~CLibraryTransferDlg() override;

    // Before the dialog runs: the shared library folder (upload and download) and its password check.
    void SetSharedLibrary(const QString &folder, AdminCheck check);
    // Before the dialog runs (727): the local-only files to offer, listed without a new scan.
    void SetCatalog(const CLibraryCatalog &catalog);

    int GetOperation() const { return m_operation; }
    int GetCompletedCount() const { return m_completed; }
    int GetSharedChangeCount() const { return m_sharedChanges; }

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct STab;

    QWidget *BuildTab(STab &tab, bool checklists);
    QWidget *BuildBackupArea();
    QWidget *BuildExportArea();
    void LoadLists();
    void FillList(STab &tab);
    void SetMode(STab &tab, int mode);
    void UpdateControls();
    void UpdateLockButtons();
    QStringList CheckedNames(const STab &tab) const;
    QString FolderOfLists() const;
    bool IsProgramLibraryChosen() const;

    // Backup folders.
    void FillBackupFolders(const QString &select = QString());
    QString ChosenBackupFolder() const;
    void OnBackupFolderChanged();
    void OnRenameBackup();
    void OnDeleteBackup();
    void OnBrowseExport();

    // Runs (LibraryTransferDlgRun.cpp).
    void OnRun();
    void RunDeleteLocalOnly(QStringList checklists, QStringList riskSystems);
    void OnDeleteItems(STab &tab);
    void OnLock();
    void OnSetReadOnly();
    void OnView();
    bool WriteSecurity(int row, bool readOnly, const QString *password, unsigned failure);

    int m_operation;
    bool m_checklistTabFirst;
    std::unique_ptr<STab> m_checklists;
    std::unique_ptr<STab> m_risks;
    const CLibraryCatalog *m_handedCatalog = nullptr;
    CLibraryCatalog m_catalog;
    QString m_activeChecklist;
    QString m_defaultRiskSystem;
    QString m_sharedFolder;
    AdminCheck m_adminCheck;
    QString m_exportFolder;
    QString m_programLibraryTitle;
    bool m_lockMode = true;
    bool m_setReadOnlyMode = true;
    int m_completed = 0;
    int m_sharedChanges = 0;

    QTabWidget *m_tabs = nullptr;
    QPushButton *m_run = nullptr;
    QRadioButton *m_newBackup = nullptr;
    QRadioButton *m_existingBackup = nullptr;
    QLineEdit *m_backupName = nullptr;
    CImageComboBox *m_backupFolders = nullptr;
    QPushButton *m_renameBackup = nullptr;
    QPushButton *m_deleteBackup = nullptr;
    QLineEdit *m_exportEdit = nullptr;
};
