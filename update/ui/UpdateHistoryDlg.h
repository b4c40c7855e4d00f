#pragma once

#include "ui/HelpDialog.h"

class CEmptyTextListCtrl;
class CHyperLink;
class CImageList;
class QComboBox;

// "Product Update History": the update runs that Updater recorded in History.log, newest first,
// with a view that shows all runs, the successful ones (as the dialog opens) or those that ended in
// error, and a link to the release notes of all updates.
class CUpdateHistoryDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 631;
    static constexpr int IDC_EXPLANATION = 1377;
    static constexpr int IDC_LIST = 1482;
    static constexpr int IDC_RELEASE_NOTES = 1483;
    static constexpr int IDC_VIEWS = 1485;
    static constexpr int IDC_CLOSE = 1350;

    // The log is History.log in updatesFolder; the link opens releaseNotesUrl.
    CUpdateHistoryDlg(const QString &updatesFolder, const QString &releaseNotesUrl, QWidget *parent = nullptr);
    ~CUpdateHistoryDlg() override;

    CEmptyTextListCtrl &GetList() const { return *m_list; }

protected:
    void OnInitDialog() override;

private:
    void SizeColumns();
    void FillList();

    QComboBox *m_views = nullptr;
    CEmptyTextListCtrl *m_list = nullptr;
    std::unique_ptr<CImageList> m_images;
    CHyperLink *m_link = nullptr;
    QString m_historyPath;
    QString m_releaseNotesUrl;
};
