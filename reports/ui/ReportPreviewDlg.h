#pragma once

#include <functional>

#include "ui/HelpDialog.h"

class CReportJob;
class QLabel;
class CReportPageView;

// The pages of a prepared report job, drawn by the same painter as printing and PDF export: paged
// from the keyboard (Page Up, Page Down, Home, End), zoomed, and printed with its own Print, after
// which the follow-up report is offered. Its size is remembered once the user resized it.
class CReportPreviewDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 175;
    static constexpr int IDC_PREVIEW = 4;
    static constexpr int IDC_CLOSE = 1259;
    static constexpr int IDC_PRINT = 1102;
    static constexpr int IDC_ZOOM_IN = 1260;
    static constexpr int IDC_ZOOM_OUT = 1261;
    static constexpr int IDC_FIT = 1262;
    static constexpr int IDC_PAGE = 1263;

    // print runs the print flow of the job and returns the copies printed (0: nothing printed).
    CReportPreviewDlg(CReportJob &job, std::function<int()> print, QWidget *parent);
    ~CReportPreviewDlg() override;

    int GetPageCount() const;
    int GetCurrentPage() const; // 1-based
    CReportPageView *GetPreview() const { return m_preview; }

Q_SIGNALS:
    // A print from the preview has finished with copies made.
    void PrintFinished(int copies);

protected:
    void OnInitDialog() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void UpdatePageLabel();
    void ShowPage(int page);
    // Page Up, Page Down, Home and End turn the pages; false for another key.
    bool PageByKey(int key);
    void OnPrint();
    void SaveSize();

    CReportJob &m_job;
    std::function<int()> m_print;
    CReportPageView *m_preview = nullptr;
    QLabel *m_page = nullptr;
    // The size the window opened at: a different one at closing is the user's and is kept.
    QSize m_openedSize;
};
