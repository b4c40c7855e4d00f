#pragma once

#include <QString>

#include "library/ui/LibraryFilesDlg.h"

class QPushButton;

// "Dynamic Checklists" (245): the checklists of the library folder with their active, read-only and
// locked marks. The active checklist is chosen here, and checklists are created, viewed and
// spell-checked, renamed and described, deleted, locked and unlocked, made read-only, imported and
// exported; every change is made on disk at once and sets the library-changed flag the caller reads.
class CDynamicChecklistsDlg : public CLibraryFilesDlg
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 245;
    static constexpr int IDC_LIST = 1023;
    static constexpr int IDC_INTRO = 1377;
    static constexpr int IDC_SET_ACTIVE = 1349;
    static constexpr int IDC_LOCK = 1314;
    static constexpr int IDC_READ_ONLY = 1313;
    static constexpr int IDC_SPELLING = 1177;
    static constexpr int IDC_VIEW = 1311;
    static constexpr int IDC_PROPERTIES = 1006;
    static constexpr int IDC_DELETE = 1346;
    static constexpr int IDC_EXPLORER = 1312;
    static constexpr int IDC_CREATE = 1310;
    static constexpr int IDC_CLOSE = 1350;

    // The flag word of a row.
    static constexpr quintptr ROW_ACTIVE = 1;
    static constexpr quintptr ROW_READ_ONLY = 2;
    static constexpr quintptr ROW_LOCKED = 4;

    explicit CDynamicChecklistsDlg(QWidget *parent = nullptr);

    bool IsLibraryChanged() const { return m_libraryChanged; }
    const QString &GetActiveFileName() const { return m_activeFile; }

    // Enter and a double click open the properties of the focused checklist.
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    bool FillList(bool selectActive, QString name = QString());
    void UpdateButtons(int row = -1) override;
    void OnRefresh() override;
    void OnLibraryCommand(int command) override;
    void MarkLibraryChanged();
    int FocusedRow() const;
    QString RowName(int row) const;
    QString RowPath(int row) const;
    void SetRowFlags(int row, quintptr flags);
    void WriteActiveFile(const QString &file);

    void OnSetActive();
    void OnDelete();
    void OnCreate();
    void OnProperties();
    void OnLock();
    void OnSetReadOnly();
    void OnView(bool spelling);
    void OnExplorer();

    QString m_libraryFolder;
    QString m_activeFile;
    bool m_libraryChanged = false;
    bool m_setReadOnlyMode = true;
    bool m_lockMode = true;
    // The shared library's administrative password, asked at most once while the dialog is open.
    QString m_passwordCache;
    QPushButton *m_setActive;
    QPushButton *m_lock;
    QPushButton *m_readOnly;
    QPushButton *m_create;
    QPushButton *m_spelling;
    QPushButton *m_view;
    QPushButton *m_properties;
    QPushButton *m_delete;
    QPushButton *m_explorer;
};
