#pragma once

#include <QString>

#include "library/ui/LibraryFilesDlg.h"

class QPushButton;

// "Risk Scoring Systems": the systems of the local library folder with their default, read-only and
// locked marks. The default for new analyses is chosen here (kept in memory until Close or Escape
// writes it), and systems are created, edited, deleted, locked, unlocked, made read-only and
// transferred; every change but the default is made on disk at once. It never touches the system
// stored in an open analysis.
class CRiskModelsDlg : public CLibraryFilesDlg
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 614;
    static constexpr int IDC_LIST = 1363;
    static constexpr int IDC_SET_DEFAULT = 1358;
    static constexpr int IDC_LOCK = 1866;
    static constexpr int IDC_READ_ONLY = 1865;
    static constexpr int IDC_CREATE = 1359;
    static constexpr int IDC_SPELLING = 1364;
    static constexpr int IDC_EDIT = 1360;
    static constexpr int IDC_DELETE = 1361;
    static constexpr int IDC_CLOSE = 1362;

    // Item data bits of a list row.
    static constexpr quintptr ITEM_DEFAULT = 1;
    static constexpr quintptr ITEM_READ_ONLY = 2;
    static constexpr quintptr ITEM_LOCKED = 4;

    explicit CRiskModelsDlg(QWidget *parent = nullptr);

    // The default system's file name, with ".rmd", as chosen so far.
    const QString &GetDefaultFileName() const { return m_defaultFile; }
    // Whether a system was added, removed or changed, or the default changed, while it was open.
    bool IsLibraryChanged() const { return m_libraryChanged; }

    // Enter and a double click edit the selected system; Escape closes as Close does.
    void accept() override;
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    // Refills from the library folder, selecting the default system or else the named one (the
    // selected one when name is empty); false when a row could not be inserted.
    bool FillList(bool selectDefault, QString name = QString());
    // Captions and enabled states of the buttons for row (-1: the focused row).
    void UpdateButtons(int row = -1) override;
    // F5 also tells the caller that the library may have changed.
    void OnRefresh() override;
    void OnLibraryCommand(int command) override;
    void MarkLibraryChanged();
    int SelectedRow() const;
    QString SelectedName() const;
    QString SelectedPath() const;
    void SetItemFlags(int row, quintptr flags);

    void OnSetDefault();
    void OnLock();
    void OnSetReadOnly();
    void OnCreate();
    void EditSelected(bool spelling);
    void OnDelete();
    void OnClose();

    QString m_libraryFolder;
    QString m_defaultFile;
    // The shared library's administrative password, asked at most once while the dialog is open; the
    // placeholder is longer than any password can be.
    QString m_passwordCache;
    bool m_libraryChanged = false;
    QPushButton *m_setDefault;
    QPushButton *m_lock;
    QPushButton *m_readOnly;
    QPushButton *m_create;
    QPushButton *m_spelling;
    QPushButton *m_edit;
    QPushButton *m_delete;
};
