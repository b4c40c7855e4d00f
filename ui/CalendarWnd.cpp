/*
 * Paints a month grid and turns mouse input into date changes. resizeEvent computes m_layout,
 * which painting and hit testing both read, so a cell is drawn where it is clicked. A press either
 * picks a day or starts tracking an arrow; the timer and the release then step the month while
 * that arrow is still down. m_firstWeekday has to be recomputed whenever the month or the locale
 * changes, because it places every day in the grid.
 */
#include "ui/CalendarWnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTimerEvent>

CCalendarWnd::CCalendarWnd(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_date(QDate::currentDate())
    , m_firstWeekday(FirstWeekday(m_date, locale().firstDayOfWeek()))
{
    setProperty("id", CONTROL_ID);
    // Qt no longer clears the background before painting, so paintEvent fills the exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

// Emits nothing, unlike SelectDay and StepMonth, so an owner can set the date without getting its
// own change reported back.
void CCalendarWnd::SetDate(QDate date)
{
    if (!date.isValid())
        return;
    m_date = date;
    m_firstWeekday = FirstWeekday(date, locale().firstDayOfWeek());
    // The outer three pixels are left out: a new month doesn't alter the border.
    update(rect().adjusted(3, 3, -3, -3));
}

// The month stays the same, so m_firstWeekday remains valid and just two cells need repainting.
// The signal goes out even when the day was already selected.
void CCalendarWnd::SelectDay(int day)
{
    if (day < 1 || day > m_date.daysInMonth())
        return;
    // Has to come before m_date changes, or the cell that loses the frame would no longer be
    // known.
    update(DayCell(m_date.day()));
    m_date = QDate(m_date.year(), m_date.month(), day);
    update(DayCell(day));
    Q_EMIT dateChanged(m_date);
}

void CCalendarWnd::StepMonth(bool forward)
{
    // The leading :: picks the free function; without it the name would resolve to this member. A
    // result equal to m_date means there was no step to make, so nothing is reported.
    const QDate stepped = ::StepMonth(m_date, forward);
    if (stepped == m_date)
        return;
    SetDate(stepped);
    Q_EMIT dateChanged(m_date);
}

void CCalendarWnd::SetBorderStyle(int style)
{
    m_borderStyle = style;
    update();
}

// Cells run from 0 to 41, row by row. With m_firstWeekday 3, day 1 lies in cell 3 and day 31 in
// cell 33. A null rectangle means the day has no place, which paintEvent checks for.
QRect CCalendarWnd::DayCell(int day) const
{
    const int cell = m_firstWeekday + day - 1;
    if (m_layout.IsEmpty() || cell < 0 || cell > 41)
        return {};
    return m_layout.CellRect(cell);
}

void CCalendarWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_layout = LayoutCalendar(size());
    if (m_layout.IsEmpty())
        return;
    QFont base = font();
    base.setStyleHint(QFont::SansSerif);
    // The layout's font height is the whole line; the glyphs take about three quarters of it.
    base.setPixelSize(std::max(1, m_layout.FontHeight() * 3 / 4));
    m_dayFont = base;
    m_dayFont.setWeight(QFont::Normal);
    m_headingFont = base;
    m_headingFont.setWeight(QFont::Bold);
}

void CCalendarWnd::paintEvent(QPaintEvent *event)
{
    if (m_layout.IsEmpty())
        return;
    QPainter painter(this);
    const QPalette &pal = palette();
    painter.fillRect(event->rect(), pal.color(QPalette::Base));
    painter.setPen(pal.color(QPalette::Text));

    DrawArrow(painter, m_layout.prevRect, m_prevDown, false);
    DrawArrow(painter, m_layout.nextRect, m_nextDown, true);

    painter.setFont(m_headingFont);
    painter.drawText(m_layout.titleRect, Qt::AlignCenter, CalendarTitle(m_date));
    for (int k = 0; k < 7; ++k) {
        const QRect cell(m_layout.weekdayRect.left() + k * m_layout.cellWidth,
            m_layout.weekdayRect.top(),
            m_layout.cellWidth,
            m_layout.weekdayRect.height());
        painter.drawText(cell, Qt::AlignCenter, WeekdayHeading(k, locale().firstDayOfWeek()));
    }
    painter.drawLine(m_layout.weekdayRect.bottomLeft(), m_layout.weekdayRect.bottomRight());

    painter.setFont(m_dayFont);
    for (int day = 1; day <= m_date.daysInMonth(); ++day) {
        const QRect cell = DayCell(day);
        if (cell.isNull())
            break;
        // After SelectDay usually little more than the old and new cells is exposed, so the other
        // numbers are skipped.
        if (!event->rect().intersects(cell))
            continue;
        painter.drawText(cell, Qt::AlignCenter, QString::number(day));
        if (day == m_date.day()) {
            const QRect frame =
                cell.adjusted(m_layout.cellInsetX, m_layout.cellInsetY, -m_layout.cellInsetX, -m_layout.cellInsetY);
            // Dark above and left, light below and right makes the frame look sunken. The text
            // colour must be restored afterwards, since the following days are drawn with the same
            // pen.
            painter.setPen(pal.color(QPalette::Dark));
            painter.drawLine(frame.topLeft(), frame.topRight());
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
            painter.setPen(pal.color(QPalette::Light));
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
            painter.drawLine(frame.topRight(), frame.bottomRight());
            painter.setPen(pal.color(QPalette::Text));
        }
    }
    DrawBorder(painter);
}

void CCalendarWnd::DrawArrow(QPainter &painter, const QRect &rect, bool pressed, bool forward) const
{
    if (rect.isEmpty())
        return;
    // The style's own tool button, so the arrows look like every other arrow button on the desktop.
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.rect = rect;
    option.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    // The panel is already drawn, so the shift moves just the arrow and the button appears pushed
    // in.
    if (pressed)
        option.rect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    style()->drawPrimitive(
        forward ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft, &option, &painter, this);
}

void CCalendarWnd::DrawBorder(QPainter &painter) const
{
    const QRect box = rect().adjusted(0, 0, -1, -1);
    const QPalette &pal = palette();
    auto draw = [&](const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    };
    switch (m_borderStyle) {
    case 1:
        draw(pal.color(QPalette::Dark), pal.color(QPalette::Light));
        break;
    case 2:
        draw(pal.color(QPalette::Light), pal.color(QPalette::Dark));
        break;
    case 3:
        draw(Qt::black, Qt::black);
        break;
    default:
        break;
    }
}

// Expects Prev or Next; None would fall through to the Next flag. Repaints only on a real change,
// so mouse moves within an arrow cost nothing.
void CCalendarWnd::SetArrowDown(ETrack arrow, bool down)
{
    bool &flag = arrow == ETrack::Prev ? m_prevDown : m_nextDown;
    if (flag == down)
        return;
    flag = down;
    update(arrow == ETrack::Prev ? m_layout.prevRect : m_layout.nextRect);
}

// Clears the pressed flags as well, so a caller that needs them must read them first, as
// mouseReleaseEvent does.
void CCalendarWnd::EndTracking()
{
    m_repeat.stop();
    m_track = ETrack::None;
    SetArrowDown(ETrack::Prev, false);
    SetArrowDown(ETrack::Next, false);
}

void CCalendarWnd::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dropped && !rect().contains(pos)) {
        hide();
        return;
    }
    // HitTestDay yields 0 where there is no day, which sends the press on to the arrow test.
    if (const int day = HitTestDay(m_layout, pos, m_date, locale().firstDayOfWeek())) {
        // SelectDay emits dateChanged before dayClicked follows, and m_date already holds the new
        // day for both.
        SelectDay(day);
        Q_EMIT dayClicked(m_date);
        return;
    }
    const ETrack arrow = m_layout.prevRect.contains(pos) ? ETrack::Prev
        : m_layout.nextRect.contains(pos)                ? ETrack::Next
                                                         : ETrack::None;
    if (arrow == ETrack::None) {
        EndTracking();
        return;
    }
    // The press itself steps nothing. Holding for about 600 ms steps at 250 and 500 ms and once
    // more on release, three months in all; a short click gets just the step on release.
    m_track = arrow;
    SetArrowDown(arrow, true);
    m_repeat.start(REPEAT_INTERVAL_MS, this);
}

// Qt delivers the second press of a quick pair as a double click, so without this every other fast
// click on an arrow would be lost.
void CCalendarWnd::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// Dragging off the arrow raises it but keeps the tracking and the timer alive. Ticks then step
// nothing until the pointer returns, and a release outside steps nothing either.
void CCalendarWnd::mouseMoveEvent(QMouseEvent *event)
{
    if (m_track == ETrack::None)
        return;
    const QRect &arrow = m_track == ETrack::Prev ? m_layout.prevRect : m_layout.nextRect;
    SetArrowDown(m_track, arrow.contains(event->position().toPoint()));
}

void CCalendarWnd::mouseReleaseEvent(QMouseEvent *)
{
    if (m_track == ETrack::None)
        return;
    const bool stillDown = m_track == ETrack::Prev ? m_prevDown : m_nextDown;
    const bool forward = m_track == ETrack::Next;
    EndTracking();
    if (stillDown)
        StepMonth(forward);
}

void CCalendarWnd::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_repeat.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_track == ETrack::None) {
        m_repeat.stop();
        return;
    }
    if (m_track == ETrack::Prev ? m_prevDown : m_nextDown)
        StepMonth(m_track == ETrack::Next);
}

// Another first day of the week moves the days to other columns although m_date is unchanged. The
// headings read the locale while painting, so both shift together.
void CCalendarWnd::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange) {
        m_firstWeekday = FirstWeekday(m_date, locale().firstDayOfWeek());
        update();
    }
    QWidget::changeEvent(event);
}

void CCalendarWnd::hideEvent(QHideEvent *event)
{
    // The calendar can be hidden while an arrow is held, and the release may then never arrive.
    // Stopping here keeps the timer from stepping months in a hidden list.
    if (m_dropped)
        EndTracking();
    QWidget::hideEvent(event);
}
