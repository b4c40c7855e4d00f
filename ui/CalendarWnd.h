#pragma once

#include <QBasicTimer>
#include <QDate>
#include <QFont>
#include <QWidget>

#include "ui/core/CalendarMath.h"

// A month calendar drawn by the program itself: a title with arrows to the previous and next month,
// weekday headings and the days of the month; the selected day sits in a sunken frame. Holding an
// arrow steps a month every 250 milliseconds; a click without holding steps one month on release.
// Dropped below a date field it closes on a press outside itself.
class CCalendarWnd : public QWidget
{
    Q_OBJECT

public:
    // The id a dialog finds the calendar by.
    static constexpr int CONTROL_ID = 27;
    static constexpr int REPEAT_INTERVAL_MS = 250;

    explicit CCalendarWnd(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    QDate GetDate() const { return m_date; }
    // Shows the date's month with the date selected; an invalid date is ignored.
    void SetDate(QDate date);
    // Selects a day of the shown month and reports the change.
    void SelectDay(int day);
    void StepMonth(bool forward);

    // 1 sunken, 2 raised, 3 black, anything else no border.
    void SetBorderStyle(int style);
    // While dropped, a press outside the calendar hides it.
    void SetDropped(bool dropped) { m_dropped = dropped; }
    bool IsDropped() const { return m_dropped; }

    const SCalendarLayout &GetLayout() const { return m_layout; }
    QSize sizeHint() const override { return {150, 150}; }

Q_SIGNALS:
    // The selected date changed: a day was clicked or the month stepped.
    void dateChanged(QDate date);
    // A day was clicked.
    void dayClicked(QDate date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Weeks start on the day the widget's locale says.
    void changeEvent(QEvent *event) override;

private:
    enum class ETrack
    {
        None,
        Prev,
        Next,
    };

    void DrawArrow(QPainter &painter, const QRect &rect, bool pressed, bool forward) const;
    void DrawBorder(QPainter &painter) const;
    QRect DayCell(int day) const;
    void SetArrowDown(ETrack arrow, bool down);
    void EndTracking();

    QDate m_date;
    int m_firstWeekday = 0;
    SCalendarLayout m_layout;
    QFont m_headingFont;
    QFont m_dayFont;
    int m_borderStyle = 2;
    ETrack m_track = ETrack::None;
    bool m_dropped = false;
    bool m_prevDown = false;
    bool m_nextDown = false;
    QBasicTimer m_repeat;
};
