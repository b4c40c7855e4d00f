/*
 * Shows a column of equally sized pages in a scroll area and paints just those that meet the area
 * to redraw. The zoom fixes the page size, and PageSize() and PageTop() turn it into the positions
 * used for scrolling, painting and finding the current page. paintEvent() takes its images from
 * PagePicture(), which has the print job paint a page that is not cached. The view is blank until
 * updatePreview() has read the page count. The job may be null; otherwise it is not owned and has
 * to outlive the view.
 */
#include "reports/ui/ReportPageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "reports/ReportEngine.h"

namespace {

constexpr int GAP = 12; // pixels around and between pages
// Pages kept painted: those in view and a few the user may page back to.
constexpr std::size_t KEPT_PICTURES = 6;
constexpr double MIN_ZOOM = 0.05;
constexpr double MAX_ZOOM = 8;

} // namespace

// An empty page size becomes 612 by 792 points, which is 8.5 by 11 inches. The fit calculation
// divides by both sides, so neither may be 0.
CReportPageView::CReportPageView(IReportPrintJob *job, QSizeF pagePoints, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_job(job)
    , m_pagePoints(pagePoints.isEmpty() ? QSizeF(612, 792) : pagePoints)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

QSize CReportPageView::PageSize() const
{
    return QSize(std::max(1, int(std::lround(m_pagePoints.width() * m_zoom))),
        std::max(1, int(std::lround(m_pagePoints.height() * m_zoom))));
}

int CReportPageView::PageTop(int page) const
{
    // At zoom 1 a page of 792 points puts page 0 at 12 and page 1 at 816. Passing the page count
    // gives the height of the whole content, closing gap included.
    return GAP + page * (PageSize().height() + GAP);
}

int CReportPageView::currentPage() const
{
    return m_pageCount == 0 ? 0 : std::clamp(m_current, 1, m_pageCount);
}

int CReportPageView::PageAtMiddle() const
{
    if (m_pageCount == 0)
        return 0;
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
    // Taking off half a gap puts the border between two pages in the middle of the gap. With pages
    // 792 high, a view 600 high scrolled to 600 has its middle at 900: (900 - 6) / 804 is 1, so
    // page 2.
    const int page = (middle - GAP / 2) / (PageSize().height() + GAP);
    return std::clamp(page, 0, m_pageCount - 1) + 1;
}

void CReportPageView::setCurrentPage(int page)
{
    if (page < 1 || page > m_pageCount)
        return;
    // The last pages may not reach the top of the view: the page asked for is the current one all
    // the same.
    m_current = page;
    // setValue() calls scrollContentsBy() before it returns, which would otherwise replace
    // m_current with the page in the middle.
    m_settingPage = true;
    verticalScrollBar()->setValue(PageTop(page - 1) - GAP);
    m_settingPage = false;
    Q_EMIT previewChanged();
}

void CReportPageView::zoomIn(double factor)
{
    // Fit::None makes the zoom chosen by hand survive later resizes.
    SetZoom(m_zoom * factor, Fit::None);
}

void CReportPageView::zoomOut(double factor)
{
    SetZoom(m_zoom / factor, Fit::None);
}

void CReportPageView::fitInView()
{
    m_fit = Fit::Page;
    UpdateZoomForFit();
}

void CReportPageView::updatePreview()
{
    m_pageCount = m_job ? m_job->GetPageCount() : 0;
    m_current = 1;
    m_pictures.clear();
    UpdateZoomForFit();
    UpdateScrollBars();
    viewport()->update();
    Q_EMIT previewChanged();
}

void CReportPageView::SetZoom(double pixelsPerPoint, Fit fit)
{
    // Remembered first, because new scroll ranges can move the bars and so change m_current.
    const int page = currentPage();
    m_fit = fit;
    const double zoom = std::clamp(pixelsPerPoint, MIN_ZOOM, MAX_ZOOM);
    if (zoom != m_zoom) {
        m_zoom = zoom;
        m_pictures.clear();
    }
    UpdateScrollBars();
    if (page > 0)
        setCurrentPage(page);
    viewport()->update();
}

void CReportPageView::UpdateZoomForFit()
{
    // Leaves a gap on each side: a viewport 636 wide has 612 pixels for the page, which is zoom 1
    // for 612 points. A view too small for the gaps keeps its zoom.
    const QSize area = viewport()->size() - QSize(2 * GAP, 2 * GAP);
    if (m_fit == Fit::None || area.width() <= 0 || area.height() <= 0) {
        UpdateScrollBars();
        return;
    }
    const double width = area.width() / m_pagePoints.width();
    // Fitting the whole page takes the smaller ratio, so that neither side overflows.
    SetZoom(m_fit == Fit::Width ? width : std::min(width, area.height() / m_pagePoints.height()), m_fit);
}

void CReportPageView::UpdateScrollBars()
{
    const QSize page = PageSize();
    const int height = m_pageCount == 0 ? 0 : PageTop(m_pageCount);
    const int width = page.width() + 2 * GAP;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
}

// Takes a 0-based page. The reference is meant for immediate use, as the next call may reorder the
// pictures or drop one.
const QImage &CReportPageView::PagePicture(int page)
{
    const auto found = std::find_if(
        m_pictures.begin(), m_pictures.end(), [page](const auto &picture) { return picture.first == page; });
    if (found != m_pictures.end()) {
        // Moves the hit to the front and shifts the newer ones back: 3, 2, 1 with a hit on 1
        // becomes 1, 3, 2. The last entry is thus the one unused for longest.
        if (found != m_pictures.begin())
            std::rotate(m_pictures.begin(), found, found + 1);
        return m_pictures.front().second;
    }
    // Sized in device pixels for a sharp result: at a ratio of 2, a page of 612 by 792 gets 1224
    // by 1584.
    QImage picture(PageSize() * devicePixelRatioF(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::white);
    if (m_job) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_job->PaintPage(painter, page);
    }
    m_pictures.emplace_front(page, std::move(picture));
    if (m_pictures.size() > KEPT_PICTURES)
        m_pictures.pop_back();
    return m_pictures.front().second;
}

void CReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    if (m_pageCount == 0)
        return;
    const QSize page = PageSize();
    const int top = verticalScrollBar()->value();
    const int left = std::max(GAP, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const QRect area = event->rect();
    // Skips straight to the first page that can reach the area, so the cost does not grow with the
    // pages above it.
    const int first = std::max(0, (top + area.top() - GAP) / (page.height() + GAP));
    for (int index = first; index < m_pageCount; ++index) {
        const QRect shown(QPoint(left, PageTop(index) - top), page);
        if (shown.top() > area.bottom())
            break;
        if (!shown.intersects(area))
            continue;
        painter.fillRect(shown.translated(2, 2), palette().shadow());
        painter.drawImage(shown.topLeft(), PagePicture(index));
    }
}

void CReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Taken before the zoom and the bars change, then paged to again so that a resize does not
    // lose the reader's place.
    const int page = currentPage();
    UpdateZoomForFit();
    if (page > 0)
        setCurrentPage(page);
}

void CReportPageView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    // Only scrolling that does not come from setCurrentPage() picks the page by position.
    if (!m_settingPage)
        m_current = PageAtMiddle();
    Q_EMIT previewChanged();
}
