#pragma once

#include <QPointer>
#include <QWidget>

// A vertical bar between two areas of a page. Dragging moves the bar alone; on release the windows
// on either side follow it, each keeping its minimum width, and repositioned tells the page so that
// it can lay out the rest. All coordinates are in the parent's client area.
class CSplitterBar : public QWidget
{
    Q_OBJECT

public:
    explicit CSplitterBar(QWidget *parent);

    // side 0 (left) or 1 (right): the window and the smallest width it may take; returns the gap
    // between window and bar. Any other side changes nothing and returns side - 1.
    int AttachWindow(QWidget *window, int side, int minimumWidth);
    // A window that always takes the rectangle of the first window of that side.
    void SetSecondWindow(QWidget *window, int side);
    // Moves the bar by dx, kept within both limits.
    void MoveBy(int dx);
    // A left window's width stored from an earlier session: the bar moves there as far as both limits
    // allow, and again at each KeepWithinLimits until the bar is moved by other means, so that a page
    // first laid out smaller than the window it lives in still gets the stored width once it has room.
    void RestoreLeftWidth(int width);
    // After the owner's layout changed the limits: the bar is kept within them, and moves towards a
    // restored width that it could not take before.
    void KeepWithinLimits();
    // The left window's width to store: the restored one while the bar has not been moved since.
    int GetLeftWidthToStore() const;
    // Moves the windows to follow the bar, then signals repositioned.
    void RepositionWindows();

    bool IsDragging() const { return m_dragging; }
    int GetLeftLimit() const { return m_leftLimit; }
    int GetRightLimit() const { return m_rightLimit; }

Q_SIGNALS:
    void repositioned();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void MoveTo(int left);

    bool m_dragging = false;
    int m_restoredLeftWidth = -1;
    QPointer<QWidget> m_leftWindow;
    QPointer<QWidget> m_leftWindow2;
    QPointer<QWidget> m_rightWindow;
    QPointer<QWidget> m_rightWindow2;
    int m_leftLimit = 0;
    int m_rightLimit = 0;
    int m_leftGap = 0;
    int m_rightGap = 0;
};
