/*
 * Puts a page view into a resizable dialog with tool buttons, a page label and paging keys, and
 * stores its size in the settings. OnInitDialog() sets the size and then calls updatePreview(),
 * before which the view has no pages. From then on the view's previewChanged signal keeps the
 * label current. Paging keys arrive either through the event filter on the view or through
 * keyPressEvent(), and both lead to PageByKey(). Printing itself is left to the callback given to
 * the constructor.
 */
#include "reports/ui/ReportPreviewDlg.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/SettingsStore.h"
#include "reports/ReportEngine.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPageView.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_PREVIEW_WIDTH = 121;
constexpr int SETTING_PREVIEW_HEIGHT = 122;
// Zooming in multiplies by this and zooming out divides by it, so one step each way returns to the
// same zoom unless a limit was hit.
constexpr double ZOOM_STEP = 1.25;

QToolButton *ToolButton(QWidget *parent, int id, const QString &icon, const QString &text)
{
    auto *button = new QToolButton(parent);
    SetControlId(button, id);
    button->setIcon(QIcon::fromTheme(icon));
    button->setText(text);
    // The ampersand marks the shortcut letter in the button text but would appear literally in a
    // tooltip: "Zoom &In" becomes "Zoom In".
    button->setToolTip(QString(text).remove(u'&'));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CReportPreviewDlg::CReportPreviewDlg(CReportJob &job, std::function<int()> print, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_job(job)
    , m_print(std::move(print))
{
    setObjectName(u"ReportPreviewDlg"_s);
    setWindowTitle(u"Print Preview"_s);
    setSizeGripEnabled(true);
    QToolButton *printButton = ToolButton(this, IDC_PRINT, u"document-print"_s, u"&Print..."_s);
    QToolButton *zoomIn = ToolButton(this, IDC_ZOOM_IN, u"zoom-in"_s, u"Zoom &In"_s);
    QToolButton *zoomOut = ToolButton(this, IDC_ZOOM_OUT, u"zoom-out"_s, u"Zoom &Out"_s);
    QToolButton *fit = ToolButton(this, IDC_FIT, u"zoom-fit-best"_s, u"&Fit Page"_s);
    // Made after the tools above it, so that Tab goes from them to the pages.
    IReportPrintJob *engineJob = job.GetPrintJob();
    // Without a print job the size is empty, and the view then uses its own default page.
    m_preview = new CReportPageView(engineJob, engineJob ? engineJob->GetPageSize() : QSizeF(), this);
    SetControlId(m_preview, IDC_PREVIEW);
    connect(m_preview, &CReportPageView::previewChanged, this, &CReportPreviewDlg::UpdatePageLabel);

    connect(printButton, &QToolButton::clicked, this, &CReportPreviewDlg::OnPrint);
    connect(zoomIn, &QToolButton::clicked, m_preview, [this] { m_preview->zoomIn(ZOOM_STEP); });
    connect(zoomOut, &QToolButton::clicked, m_preview, [this] { m_preview->zoomOut(ZOOM_STEP); });
    connect(fit, &QToolButton::clicked, m_preview, &CReportPageView::fitInView);
    m_page = new QLabel(this);
    SetControlId(m_page, IDC_PAGE);
    auto *close = new QPushButton(u"&Close"_s, this);
    SetControlId(close, IDC_CLOSE);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *tools = new QHBoxLayout;
    tools->addWidget(printButton);
    tools->addSpacing(12);
    tools->addWidget(zoomIn);
    tools->addWidget(zoomOut);
    tools->addWidget(fit);
    tools->addStretch(1);
    tools->addWidget(m_page);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_preview, 1);
    layout->addLayout(bottom);
    m_preview->setFocus();
    // The page view would scroll with the paging keys: they page wherever the focus is in it.
    m_preview->installEventFilter(this);
    // Keys go first to the widget with the focus, which may be the viewport or a scroll bar. Only
    // children that exist at this point are covered.
    for (QWidget *child : m_preview->findChildren<QWidget *>())
        child->installEventFilter(this);
}

CReportPreviewDlg::~CReportPreviewDlg() = default;

void CReportPreviewDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    CSettingsStore &store = GetSettingsStore();
    const int width = store.GetNumber(SETTING_PREVIEW_WIDTH);
    const int height = store.GetNumber(SETTING_PREVIEW_HEIGHT);
    // Both stored numbers have to be at least 1; if either is not, the pair is ignored and the
    // default size applies.
    if (width >= 1 && height >= 1) {
        resize(width, height);
    } else {
        // Eight tenths of the main window, or of the screen when there is none.
        QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
        // Climbs to the outermost window, so a preview opened from another dialog is still
        // measured against the main window.
        while (main && main->parentWidget())
            main = main->parentWidget()->window();
        QSize area = main ? main->size() : QSize();
        if (area.isEmpty() && QGuiApplication::primaryScreen())
            area = QGuiApplication::primaryScreen()->availableSize();
        // A main window of 1600 by 1000 gives 1280 by 800, but never less than the layout's size
        // hint. With no area known, the hint alone decides.
        resize(sizeHint().expandedTo(area * 8 / 10));
    }
    // The count has to come first: setCurrentPage() ignores any page while the count is 0.
    m_preview->updatePreview();
    m_preview->setCurrentPage(1);
    UpdatePageLabel();
}

int CReportPreviewDlg::GetPageCount() const
{
    return m_preview->pageCount();
}

int CReportPreviewDlg::GetCurrentPage() const
{
    return m_preview->currentPage();
}

void CReportPreviewDlg::UpdatePageLabel()
{
    m_page->setText(u"Page %1 of %2"_s.arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void CReportPreviewDlg::ShowPage(int page)
{
    // Pages outside the report are ignored, so the key handling can ask for the page before the
    // first or after the last without checking.
    if (page >= 1 && page <= m_preview->pageCount()) {
        m_preview->setCurrentPage(page);
        UpdatePageLabel();
    }
}

bool CReportPreviewDlg::PageByKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        // The key counts as handled even on page 1, where nothing moves; otherwise the view would
        // scroll with it.
        ShowPage(m_preview->currentPage() - 1);
        return true;
    case Qt::Key_PageDown:
        ShowPage(m_preview->currentPage() + 1);
        return true;
    case Qt::Key_Home:
        ShowPage(1);
        return true;
    case Qt::Key_End:
        ShowPage(m_preview->pageCount());
        return true;
    default:
        return false;
    }
}

bool CReportPreviewDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the watched widget; other events take their normal way.
    if (event->type() == QEvent::KeyPress && PageByKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return CHelpDialog::eventFilter(watched, event);
}

void CReportPreviewDlg::keyPressEvent(QKeyEvent *event)
{
    if (PageByKey(event->key()))
        return;
    // Enter keeps the preview open; it only remembers the size.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SaveSize();
        return;
    }
    CHelpDialog::keyPressEvent(event);
}

void CReportPreviewDlg::done(int result)
{
    // accept() and reject() both end in done(), so the size is saved however the dialog is closed
    // by them.
    SaveSize();
    CHelpDialog::done(result);
}

void CReportPreviewDlg::SaveSize()
{
    // An invalid m_openedSize means the dialog was never shown. An unchanged size is not stored,
    // so a preview left at its default keeps following the main window. Maximized and minimized
    // sizes are skipped, as they are not sizes to reopen with.
    if (!m_openedSize.isValid() || size() == m_openedSize || isMaximized() || isMinimized())
        return;
    CSettingsStore &store = GetSettingsStore();
    const int width = this->width();
    const int height = this->height();
    store.SetValue(SETTING_PREVIEW_WIDTH, &width, nullptr);
    store.SetValue(SETTING_PREVIEW_HEIGHT, &height, nullptr);
}

void CReportPreviewDlg::OnPrint()
{
    // A missing callback counts as 0 copies, and then no signal follows. The timer is bound to
    // this dialog, so the signal is dropped if the dialog is destroyed first.
    const int copies = m_print ? m_print() : 0;
    // The follow-up runs once this click has been handled, as after a print the engine reports.
    if (copies > 0)
        QTimer::singleShot(0, this, [this, copies] { Q_EMIT PrintFinished(copies); });
}

void CReportPreviewDlg::showEvent(QShowEvent *event)
{
    CHelpDialog::showEvent(event);
    // Only the first show sets the size SaveSize() compares with; showing the dialog again later
    // must not hide a resize made in between.
    if (!m_openedSize.isValid())
        m_openedSize = size();
}
