#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QSizeF>

#include <deque>
#include <utility>

class IReportPrintJob;

// The pages of a laid-out report one under the other, as a print preview shows them. Only the pages
// in view are painted, each into a picture of its size on the screen that is kept for the few pages
// seen last: a report of thousands of pages opens as fast as its first page paints, where painting
// every page up front cost ten times the whole PDF export.
class CReportPageView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    CReportPageView(IReportPrintJob *job, QSizeF pagePoints, QWidget *parent = nullptr);

    int pageCount() const { return m_pageCount; }
    // The page last paged to, or the one in the middle of the view after a scroll; 1-based, 0
    // without pages.
    int currentPage() const;
    // Scrolls page (1-based) to the top of the view.
    void setCurrentPage(int page);
    void zoomIn(double factor);
    void zoomOut(double factor);
    // The whole page in the view.
    void fitInView();
    // Counts the pages again and paints them anew.
    void updatePreview();

Q_SIGNALS:
    void previewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit
    {
        Width,
        Page,
        None,
    };

    QSize PageSize() const;
    int PageAtMiddle() const; // 1-based
    int PageTop(int page) const; // 0-based, in content pixels
    void SetZoom(double pixelsPerPoint, Fit fit);
    void UpdateZoomForFit();
    void UpdateScrollBars();
    const QImage &PagePicture(int page);

    IReportPrintJob *m_job;
    QSizeF m_pagePoints;
    int m_pageCount = 0;
    int m_current = 0; // 1-based: the page paged to, or the one in the middle after a scroll
    bool m_settingPage = false;
    double m_zoom = 1; // pixels per point
    Fit m_fit = Fit::Width;
    std::deque<std::pair<int, QImage>> m_pictures; // the pages painted last, newest first
};
