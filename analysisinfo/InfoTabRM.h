#pragma once

#include "analysisinfo/InfoTabPage.h"
#include "analysisinfo/RiskSystemWorkingCopy.h"

class CKeepSelListCtrl;
class CListCtrlEx;
class QPushButton;

// The Risk Scoring System tab (617): the analysis's system (a working copy, made when the tab is first
// shown) beside the library's systems. Set Active, lock, read-only, Edit and Revert change the working
// copy only; the sheet applies it on OK. Save and Delete write or remove library files at once.
class CInfoTabRM : public CInfoTabPage
{
public:
    static constexpr unsigned IDD = 617;
    static constexpr int IDC_ACTIVE_LIST = 1364;
    static constexpr int IDC_LIBRARY_LIST = 1363;
    static constexpr int IDC_REVERT = 1372;
    static constexpr int IDC_LOCK = 1868;
    static constexpr int IDC_READ_ONLY = 1867;
    static constexpr int IDC_EDIT = 1371;
    static constexpr int IDC_SAVE = 1312;
    static constexpr int IDC_SET_ACTIVE = 1370;
    static constexpr int IDC_DELETE = 1361;

    // documentSystem is the analysis's own system; it is read, never changed, by the tab.
    CInfoTabRM(const CRiskModel &documentSystem, const QString &libraryFolder, QWidget *parent = nullptr);

    // What OK applies: empty (not started) when the tab was never shown.
    const CRiskSystemWorkingCopy &GetWorkingCopy() const { return m_working; }

    void OnSetActiveSystem();
    void OnRevert();
    void OnLock();
    void OnReadOnly();
    void OnEdit();
    void OnSave();
    void OnDelete();

protected:
    void OnInitDialog() override;
    void changeEvent(QEvent *event) override;

private:
    void FillActiveList();
    // Fills the library list, selecting the default system (selectDefault) or the row named name
    // (ignoring case; the selected row's name when empty).
    void FillLibraryList(bool selectDefault, QString name = {});
    void FitLibraryDescriptions();
    void UpdateLockButtons();
    void UpdateDeleteButton();
    int ActiveImage() const;
    QString SelectedLibraryName() const;
    // The protected message when the working copy may not change; true when it may.
    bool CheckNotProtected() const;

    const CRiskModel &m_documentSystem;
    QString m_libraryFolder;
    QString m_defaultFile;
    CRiskSystemWorkingCopy m_working;
    CListCtrlEx *m_active;
    CKeepSelListCtrl *m_library;
    QPushButton *m_revert;
    QPushButton *m_lock;
    QPushButton *m_readOnly;
    QPushButton *m_edit;
    QPushButton *m_save;
    QPushButton *m_setActive;
    QPushButton *m_delete;
};
