#pragma once

#include <QMainWindow>

#include <map>
#include <memory>

#include "compare/CompareRendering.h"
#include "compare/CompareRun.h"
#include "compare/CompareView.h"

class QAction;
class QTableView;
class CCompareLegendBar;
class CCompareTableModel;


// The window of one comparison of two text files: the current file (the left side, "(1)") and the
// other file (the right side, "(2)"). The comparison runs on a thread of its own while the window
// shows; its result is handed to the window through a queued call. The window then shows the merged
// lines of both files under the legend, with the commands to filter them, go from change to change,
// jump between the two places of a moved block, recompare with or without blanks, and print.
class CCompareViewer final : public QMainWindow
{
    Q_OBJECT

public:
    // The menu commands, numbered as the viewer's menu numbers them.
    enum Command
    {
        PRINT = 113,
        CLOSE = 115,
        NEXT_CHANGE = 182,
        CURRENT_FILE_ONLY = CCompareView::CURRENT_FILE_ONLY,
        OTHER_FILE_ONLY = CCompareView::OTHER_FILE_ONLY,
        BOTH_FILES = CCompareView::BOTH_FILES,
        PREVIOUS_CHANGE = 195,
        IGNORE_BLANKS = 196,
    };
    static constexpr int TABLE_ID = 501;

    // A window without owner; files, when given, are the text files it compares, deleted with the
    // window. The caption is the title of the idle window, of its messages and of printed pages.
    CCompareViewer(const QString &leftPath,
        const QString &rightPath,
        const QString &caption,
        std::unique_ptr<CCompareTempFiles> files = nullptr);
    ~CCompareViewer() override;

    // Starts the comparison of the two files.
    void Start();
    bool IsBusy() const { return m_busy; }
    const QString &GetLeftPath() const { return m_leftPath; }
    const QString &GetRightPath() const { return m_rightPath; }
    const CCompareView &GetView() const { return m_view; }
    QTableView *GetTable() const { return m_table; }
    QAction *GetCommand(int id) const;
    // Shows the pair rows of the outline, where a pair whose file cannot be read stays.
    void ShowOutline();
    // The selected row, -1 for none.
    int GetSelectedRow() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *AddCommand(QMenu *menu, int id, const QString &text, const QKeySequence &shortcut = {});
    void CreateMenus();
    void SetBusy(bool busy);
    void OnCompareDone(CCompareRun::SResult result);
    bool ShowExpandedView();
    void OnActivated(int row);
    void OnFilter(int filter);
    void OnIgnoreBlanks();
    void GoToChange(bool forward);
    void OnPrint();
    void OnClose();
    void SelectRow(qsizetype row);
    void ScrollToTop(qsizetype row);
    // Selects the row of a change and shows its change from the first line.
    void ShowChange(qsizetype row);
    int FirstVisibleRow() const;
    void FitColumns();
    // Widens the text column to the lines in view as the table draws them.
    void FitVisibleText();
    int GetTextWidthLimit() const;
    void ShowInformation(const QString &text);
    void ShowError(const QString &text);

    QString m_leftPath;
    QString m_rightPath;
    QString m_caption;
    std::unique_ptr<CCompareTempFiles> m_files;
    CCompareView m_view;
    CCompareTableModel *m_model = nullptr;
    CCompareLegendBar *m_legend = nullptr;
    QTableView *m_table = nullptr;
    std::map<int, QAction *> m_commands;
    bool m_busy = false;
    bool m_closing = false;
    CCompareRun m_run; // last: its thread ends before anything it reports to goes
};

// Opens the one viewer of the program for two text files, in place of the one still open, whose
// comparison stops and whose files are deleted first. The program's exit closes the last one
// (CleanupCompareViewer).
CCompareViewer *OpenCompareViewer(const QString &leftPath,
    const QString &rightPath,
    const QString &caption,
    std::unique_ptr<CCompareTempFiles> files = nullptr);
// The viewer open now, or none.
CCompareViewer *GetCompareViewer();
