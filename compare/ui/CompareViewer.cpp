/*
 * Shows a comparison in a window of its own and carries out its menu commands. Start runs the
 * comparison on a worker thread, OnCompareDone receives the result on the window's thread and puts
 * it into the view through the model, and ShowExpandedView then shows the lines. Commands that
 * change the rows follow one pattern: note the top row, change the view through the model's
 * Update, fit the columns, and scroll to the row the view answers with. The comparison must be
 * stopped before its temporary files are deleted, both on closing and on destruction. One viewer
 * at a time is tracked for the program.
 */
#include "compare/ui/CompareViewer.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "compare/CompareList.h"
#include "compare/CompareRendering.h"
#include "compare/CompareViewerCleanup.h"
#include "compare/ui/CompareLegendBar.h"
#include "compare/ui/ComparePrinting.h"
#include "compare/ui/CompareTableModel.h"
#include "compare/ui/CompareUiStrings.h"
#include "core/services/StringTable.h"
#include "platform/reportengine/PrintOutput.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/PageProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Becomes null by itself when the window is destroyed, so deleting through it after the user
// closed the window does nothing.
QPointer<CCompareViewer> g_viewer;

// The size a comparison opens with: 100 columns of the table's text by 40 rows, within the screen.
QSize InitialSize(const QWidget &window, const QFont &font)
{
    const QFontMetrics metrics(font);
    QSize size(metrics.horizontalAdvance(u'0') * 100, metrics.lineSpacing() * 40);
    // Leaves a tenth of the screen free in each direction.
    if (const QScreen *screen = window.screen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    return size;
}

// The window the user works in: the active one, else the first visible main window.
const QWidget *WorkingWindow(const QWidget &viewer)
{
    if (const QWidget *active = QApplication::activeWindow(); active && active != &viewer)
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (window != &viewer && window->isVisible() && qobject_cast<const QMainWindow *>(window))
            return window;
    }
    return nullptr;
}

// The viewer opens over the window the comparison was asked from, on its screen, at least as large as
// its layout asks and never larger than that screen.
void PlaceOverWorkingWindow(QWidget &viewer)
{
    const QWidget *over = WorkingWindow(viewer);
    const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The order matters: the limit of nine tenths of the screen is applied last and so wins over
    // the minimum size.
    const QSize size = viewer.size().expandedTo(viewer.minimumSizeHint()).boundedTo(available.size() * 9 / 10);
    viewer.resize(size);
    // The frame that the window manager adds counts against the area too; before the viewer is framed,
    // the working window's frame stands for it.
    QSize frame = viewer.frameGeometry().size() - viewer.geometry().size();
    // A frame size of zero means that the viewer has not been framed yet.
    if (frame.isNull() && over)
        frame = over->frameGeometry().size() - over->geometry().size();
    QRect placed(QPoint(), size + frame);
    placed.moveCenter(over ? over->frameGeometry().center() : available.center());
    // QRect's right() is left + width - 1, hence the + 1. On a screen from 0 to 1919, a window
    // 1000 wide may start at 920 at most.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - placed.height()));
    // move places the frame's corner, while resize above set the size without the frame.
    viewer.move(placed.topLeft());
}

} // namespace

// Builds the window idle, with the table hidden and no comparison running; Start must be called
// afterwards. The model works directly on m_view, and the menus read their check marks from it.
CCompareViewer::CCompareViewer(
    const QString &leftPath, const QString &rightPath, const QString &caption, std::unique_ptr<CCompareTempFiles> files)
    : m_leftPath(leftPath)
    , m_rightPath(rightPath)
    , m_caption(caption)
    , m_files(std::move(files))
{
    setObjectName(u"CompareViewer"_s);
    setWindowTitle(LoadResString(IDS_COMPARE_WINDOW_TITLE));
    setWindowIcon(QIcon(u":/images/128.png"_s));
    SetWindowHelpTopic(this, HelpTopic::OTHER_FEATURES);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_legend = new CCompareLegendBar(central);
    m_model = new CCompareTableModel(&m_view, this);
    m_table = new QTableView(central);
    m_table->setObjectName(u"CompareTable"_s);
    m_table->setProperty("id", TABLE_ID);
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    // Rows of one height make a table of millions of lines cost only what is visible.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(QFontMetrics(fixed).lineSpacing() + 2);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->hide(); // shown once there is something to show
    layout->addWidget(m_legend);
    layout->addWidget(m_table, 1);
    setCentralWidget(central);
    setFocusProxy(m_table);

    connect(m_table, &QTableView::activated, this, [this](const QModelIndex &index) { OnActivated(index.row()); });
    // Lines coming into view may be wider than the column: its width follows them.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { FitVisibleText(); });
    // The viewport's resize events reach eventFilter, since a taller viewport shows further lines
    // that may be wider than the column.
    m_table->viewport()->installEventFilter(this);
    CreateMenus();
    resize(InitialSize(*this, fixed));
}

// Deleting the window directly, as OpenCompareViewer does, sends no close event, so the comparison
// is stopped and the files deleted here too. The run is stopped first because it works on those
// files.
CCompareViewer::~CCompareViewer()
{
    m_run.Stop();
    if (m_files)
        m_files->Delete();
}

// Registers the action under its id for GetCommand. The id is also kept as a property and in the
// object name, such as Command113 for Print.
QAction *CCompareViewer::AddCommand(QMenu *menu, int id, const QString &text, const QKeySequence &shortcut)
{
    auto *action = menu->addAction(text);
    action->setProperty("id", id);
    action->setObjectName(u"Command%1"_s.arg(id));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    m_commands[id] = action;
    return action;
}

void CCompareViewer::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(u"&File"_s);
    connect(
        AddCommand(file, PRINT, u"&Print"_s, QKeySequence::Print), &QAction::triggered, this, [this] { OnPrint(); });
    file->addSeparator();
    connect(AddCommand(file, CLOSE, u"&Close"_s), &QAction::triggered, this, [this] { OnClose(); });

    QMenu *view = menuBar()->addMenu(u"&View"_s);
    auto *filters = new QActionGroup(this);
    const struct
    {
        int id;
        const char16_t *text;
        const char16_t *keys;
    } filterCommands[] = {
        {CURRENT_FILE_ONLY, u"&Current File Only", u"Alt+L"},
        {OTHER_FILE_ONLY, u"&Other File Only", u"Alt+R"},
        {BOTH_FILES, u"&Both Files", u"Alt+B"},
    };
    for (const auto &[id, text, keys] : filterCommands) {
        QAction *action = AddCommand(view, id, QString::fromUtf16(text), QKeySequence(QString::fromUtf16(keys)));
        action->setCheckable(true);
        // The check mark starts from the view's own filter. setChecked does not emit triggered, so
        // OnFilter is not run while the menu is built.
        action->setChecked(id == m_view.GetFilter());
        filters->addAction(action);
        connect(action, &QAction::triggered, this, [this, id] { OnFilter(id); });
    }
    view->addSeparator();
    connect(AddCommand(view, PREVIOUS_CHANGE, u"&Previous Change"_s, QKeySequence(Qt::Key_F7)),
        &QAction::triggered,
        this,
        [this] { GoToChange(false); });
    connect(
        AddCommand(view, NEXT_CHANGE, u"&Next Change"_s, QKeySequence(Qt::Key_F8)), &QAction::triggered, this, [this] {
            GoToChange(true);
        });

    QMenu *options = menuBar()->addMenu(u"&Options"_s);
    QAction *blanks = AddCommand(options, IGNORE_BLANKS, u"Ignore/View &Blanks"_s);
    blanks->setCheckable(true);
    blanks->setChecked(m_view.GetIgnoreBlanks());
    connect(blanks, &QAction::triggered, this, [this] { OnIgnoreBlanks(); });
}

// Null for an id that was not added. SetBusy uses the Print command without testing it, so
// CreateMenus must have run before.
QAction *CCompareViewer::GetCommand(int id) const
{
    const auto found = m_commands.find(id);
    return found != m_commands.end() ? found->second : nullptr;
}

// Marks the window busy before the thread starts, so that a quick result cannot be overtaken by
// the busy state. The callback runs on the worker's side and merely queues the result.
void CCompareViewer::Start()
{
    SetBusy(true);
    QPointer<CCompareViewer> self(this);
    m_run.Start(m_leftPath, m_rightPath, m_view.GetIgnoreBlanks(), [self](CCompareRun::SResult result) {
        // The result goes to the window's own thread; a window closed meanwhile has stopped and waited
        // for this thread, so the call is never made on a window that is gone.
        auto shared = std::make_shared<CCompareRun::SResult>(std::move(result));
        // The lambda holds the result through a shared pointer, so it can be copied into the queue
        // without copying the result itself.
        QMetaObject::invokeMethod(
            self.data(), [self, shared] { self->OnCompareDone(std::move(*shared)); }, Qt::QueuedConnection);
    });
}

// While busy, the title tells of the scan, Print is disabled, and closeEvent refuses the close
// box.
void CCompareViewer::SetBusy(bool busy)
{
    m_busy = busy;
    setWindowTitle(busy ? LoadResString(IDS_COMPARE_SCANNING) : m_caption);
    GetCommand(PRINT)->setEnabled(!busy);
}

// Takes the result on the window's thread. Without a list, a message appears if a file is missing;
// otherwise the window just becomes idle.
void CCompareViewer::OnCompareDone(CCompareRun::SResult result)
{
    SetBusy(false);
    if (!result.list) {
        // The window then shows the legend alone.
        if (!result.missing.isEmpty()) {
            QMessageBox box(QMessageBox::Critical, QString(), CompareNotFoundMessage(result.missing), QMessageBox::Ok);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
        return;
    }
    m_model->Update([&](CCompareView &view) { view.SetList(std::move(result.list)); });
    // A single pair needs no choice from the outline, so it is selected and expanded at once;
    // ShowExpandedView works on the selected row.
    if (m_view.GetRowCount() == 1) {
        SelectRow(0);
        ShowExpandedView();
    }
}

// Expands the selected row into its lines, and returns false if nothing is selected or the view
// could not expand it. In the latter case the same row is selected again.
bool CCompareViewer::ShowExpandedView()
{
    // Read before Update, because the model reset clears the table's selection.
    const int row = GetSelectedRow();
    if (row < 0)
        return false;
    // Shown before FitColumns, as FitVisibleText returns at once for a hidden table.
    if (!m_view.IsExpanded())
        m_table->show();
    const bool expanded = m_model->Update([row](CCompareView &view) { return view.ExpandRow(row); });
    FitColumns();
    // The pair's row gives way to the first line.
    SelectRow(expanded ? 0 : row);
    return expanded;
}

void CCompareViewer::FitColumns()
{
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const int character = metrics.horizontalAdvance(u'0');
    // The cap of 200 characters is applied in 64 bits before narrowing to int. With characters 8
    // pixels wide, a column of 43 takes 43 * 8 + 8 = 352 pixels.
    const int tag = int(std::min<qint64>(m_model->GetColumnWidth(CCompareView::TAG_COLUMN), 200)) * character + 8;
    // A first guess from the longest line's length, which lines of wide letters pass: the lines in
    // view are then measured as they are drawn.
    const int text = int(std::min<qint64>(m_model->GetColumnWidth(CCompareView::TEXT_COLUMN), 2000)) * character + 8;
    m_table->horizontalHeader()->resizeSection(CCompareView::TAG_COLUMN, tag);
    m_table->horizontalHeader()->resizeSection(
        CCompareView::TEXT_COLUMN, std::max(text, m_table->viewport()->width() - tag));
    // The section was just set from character counts; this widens it where the drawn lines need
    // more.
    FitVisibleText();
}

int CCompareViewer::GetTextWidthLimit() const
{
    // Long lines scroll sideways instead of being cut; a line of thousands of characters is elided.
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Twice the 2000 characters at which FitColumns caps its guess, so measured lines may pass
    // that guess. At 8 pixels a character the limit is 32000 pixels.
    return 2000 * 2 * metrics.horizontalAdvance(u'0');
}

// Measures the rows in view alone, so the cost does not grow with the table. The column is widened
// but not narrowed, so it does not shrink back while the user scrolls; FitColumns sets it anew.
void CCompareViewer::FitVisibleText()
{
    const int rows = m_model->rowCount();
    if (m_table->isHidden() || rows == 0)
        return;
    // rowAt gives -1 where there is no row. At the top that is taken as row 0; at the bottom it
    // means the rows end above the viewport's edge, so the last row is used.
    const int first = std::max(0, m_table->rowAt(0));
    int last = m_table->rowAt(m_table->viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    int widest = 0;
    for (int row = first; row <= last; ++row)
        widest = std::max(widest, m_table->sizeHintForIndex(m_model->index(row, CCompareView::TEXT_COLUMN)).width());
    widest = std::min(widest, GetTextWidthLimit());
    if (widest > m_table->columnWidth(CCompareView::TEXT_COLUMN))
        m_table->horizontalHeader()->resizeSection(CCompareView::TEXT_COLUMN, widest);
}

// The resize is observed, not consumed: the event still goes on to the table through the base
// class's answer.
bool CCompareViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        FitVisibleText();
    return QMainWindow::eventFilter(watched, event);
}

void CCompareViewer::ShowOutline()
{
    m_model->Update([](CCompareView &view) { view.BuildOutlineRows(); });
    m_table->show();
    FitColumns();
}

int CCompareViewer::GetSelectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// A row out of range, -1 included, leaves the selection as it is. Callers pass on what the view
// answers without testing it, and the check comes before the narrowing to int.
void CCompareViewer::SelectRow(qsizetype row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(int(row), CCompareView::TAG_COLUMN);
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(index);
}

void CCompareViewer::ShowChange(qsizetype row)
{
    SelectRow(row);
    // The change is read from its first line down: that line goes to the top, unless the row selected
    // would then be out of view below it.
    ScrollToTop(m_view.FindChangeStart(row));
    const QModelIndex selected = m_model->index(int(row), CCompareView::TAG_COLUMN);
    // If the change starts at row 100 and row 180 is selected, a viewport of 40 rows with row 100
    // on top does not show the selection; scrolling to it then takes precedence.
    if (!m_table->viewport()->rect().contains(m_table->visualRect(selected)))
        m_table->scrollTo(selected);
}

// Ignores a row out of range, so a negative answer from the view leaves the scroll position alone.
void CCompareViewer::ScrollToTop(qsizetype row)
{
    if (row >= 0 && row < m_model->rowCount())
        m_table->scrollTo(m_model->index(int(row), CCompareView::TAG_COLUMN), QAbstractItemView::PositionAtTop);
}

// Gives -1 when the table shows no row; the callers hand that on to the view.
int CCompareViewer::FirstVisibleRow() const
{
    return m_table->rowAt(0);
}

// In the outline, activating a row expands that pair. Among the expanded lines it jumps to the
// other place of a moved block.
void CCompareViewer::OnActivated(int row)
{
    if (!m_view.IsExpanded()) {
        SelectRow(row);
        ShowExpandedView();
        return;
    }
    SelectRow(m_view.FindMovedCounterpart(row));
}

void CCompareViewer::OnFilter(int filter)
{
    // In the outline the filter is set first, then the selected pair is expanded under it. With no
    // row selected, ShowExpandedView shows nothing.
    if (!m_view.IsExpanded()) {
        m_view.ChangeFilter(filter, -1);
        ShowExpandedView();
        return;
    }
    // Taken before the change, as the rows may be numbered differently afterwards. The view gets
    // the old top row and answers with the row to bring to the top.
    const int top = FirstVisibleRow();
    const qsizetype row = m_model->Update([&](CCompareView &view) { return view.ChangeFilter(filter, top); });
    FitColumns();
    ScrollToTop(row);
}

// Flips the view's setting and makes the check mark follow it, so the view stays the authority on
// the current state. Unlike the comparison begun by Start, Recompare is called directly on the
// window's thread, hence the wait cursor.
void CCompareViewer::OnIgnoreBlanks()
{
    const bool ignore = !m_view.GetIgnoreBlanks();
    GetCommand(IGNORE_BLANKS)->setChecked(ignore);
    const int top = FirstVisibleRow();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const qsizetype row = m_model->Update([&](CCompareView &view) { return view.Recompare(ignore, top); });
    QApplication::restoreOverrideCursor();
    FitColumns();
    ScrollToTop(row);
}

// Searches from the selected row, or from the top visible row if none is selected. A negative
// answer means there is no further change that way, and a message says so.
void CCompareViewer::GoToChange(bool forward)
{
    const int selected = GetSelectedRow();
    const qsizetype found = m_view.FindChange(selected >= 0 ? selected : FirstVisibleRow(), forward);
    if (found >= 0) {
        ShowChange(found);
        return;
    }
    ShowInformation(LoadResString(forward ? IDS_COMPARE_NO_MORE_CHANGES : IDS_COMPARE_NO_PREVIOUS_CHANGES));
}

void CCompareViewer::ShowError(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, m_caption, text, QMessageBox::Ok, this);
    // Plain text, so that a path or message containing angle brackets is not taken for rich text.
    // ShowInformation does the same.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void CCompareViewer::ShowInformation(const QString &text)
{
    QMessageBox box(QMessageBox::Information, m_caption, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Prints in steps whose order matters: choose the printer, open the output, begin the painter on
// it, print the pages, end the painter, then commit. Leaving the dialog by cancelling ends the
// command without a message.
void CCompareViewer::OnPrint()
{
    QPrinter printer;
    if (!ChooseComparePrinter(this, printer))
        return;
    CPrintOutput output(printer);
    QString error;
    if (!output.Open(&error)) {
        ShowError(error);
        return;
    }
    QPainter painter;
    if (!painter.begin(&output.Device())) {
        // Names the output file when printing to one, otherwise the printer.
        ShowError(u"%1: printing could not start"_s.arg(
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
        return;
    }
    CPageProgress progress(u"Printing Comparison"_s, this);
    const int pages = PrintCompareTable(painter,
        output.Device(),
        *m_model,
        m_caption.isEmpty() ? LoadResString(IDS_COMPARE_DEFAULT_HEADER) : m_caption,
        LoadResString(IDS_COMPARE_PAGE_FOOTER),
        [&progress](int page, int pageCount) { return progress.Step(page, pageCount); });
    // No pages means that progress stopped the printing, since even an empty table prints one
    // page. The output is then abandoned and Commit is not called.
    if (pages == 0)
        output.Abandon();
    // Ending the painter finishes what it draws on the device, so this must come before Commit.
    painter.end();
    if (pages > 0 && !output.Commit(&error))
        ShowError(error);
}

// Stops the comparison and clears the busy state first, so that closeEvent, which close() calls,
// accepts the event.
void CCompareViewer::OnClose()
{
    m_run.Stop();
    m_busy = false;
    m_closing = true;
    close();
}

void CCompareViewer::closeEvent(QCloseEvent *event)
{
    // The close box waits for the comparison; File > Close stops it.
    if (m_busy && !m_closing) {
        event->ignore();
        return;
    }
    // An accepted close first ends the run, then deletes the files it works on. The window object
    // itself goes later, through WA_DeleteOnClose.
    m_run.Stop();
    if (m_files)
        m_files->Delete();
    event->accept();
}

CCompareViewer *OpenCompareViewer(
    const QString &leftPath, const QString &rightPath, const QString &caption, std::unique_ptr<CCompareTempFiles> files)
{
    // The window of the previous comparison goes first, with its comparison and its files.
    delete g_viewer.data();
    // The new viewer takes ownership of the files. Deleting the old one has already reset g_viewer
    // to null.
    auto *viewer = new CCompareViewer(leftPath, rightPath, caption, std::move(files));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    // A window apart from the main window, yet no reason to keep the program running: when the main
    // window closes the program ends, and its exit closes this window with its comparison and files.
    viewer->setAttribute(Qt::WA_QuitOnClose, false);
    g_viewer = viewer;
    // The cleanup looks g_viewer up when it runs, so it deletes the viewer open at that time, or
    // nothing if the user has closed it.
    SetCompareViewerCleanup([] { delete g_viewer.data(); });
    // Placed before show, so the window appears in its final position; the comparison starts last,
    // with the window already shown.
    PlaceOverWorkingWindow(*viewer);
    viewer->show();
    viewer->Start();
    return viewer;
}

// Null before the first comparison and again once the viewer has been destroyed.
CCompareViewer *GetCompareViewer()
{
    return g_viewer.data();
}
