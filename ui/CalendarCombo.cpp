/*
 * Ties a drop-button edit to a drop-down month calendar. Typed text travels to the calendar when
 * the list opens; a date travels back through the calendar's two signals, which store it, write it
 * into the field and send notifications. One click on a day runs both handlers in turn, so the
 * owner gets codes 9, 1 and 10 in that order.
 */
#include "ui/CalendarCombo.h"

#include <QLineEdit>
#include <QPainter>

#include "core/services/LocaleService.h"
#include "ui/CalendarWnd.h"
#include "ui/core/CalendarMath.h"

CCalendarCombo::CCalendarCombo(QWidget *parent, unsigned style)
    : CDropButtonEdit(parent, style)
    , m_date(QDate::currentDate())
    , m_calendar(new CCalendarWnd)
{
    m_calendar->resize(180, 160);
    m_calendar->SetDropped(true);
    SetDropDown(m_calendar);
    connect(m_calendar, &CCalendarWnd::dateChanged, this, &CCalendarCombo::OnCalendarDateChanged);
    connect(m_calendar, &CCalendarWnd::dayClicked, this, &CCalendarCombo::OnCalendarDayClicked);
}

bool CCalendarCombo::ValidateDateText(const QString &text) const
{
    return IsValidDateText(text, GetLocaleService().GetDateOrder());
}

void CCalendarCombo::SetText(const QString &text)
{
    CDropButtonEdit::SetText(ValidateDateText(text) ? text : QString());
}

void CCalendarCombo::DropDown()
{
    // SetDate emits no signal, so opening the list changes neither the field nor m_date. Text that
    // doesn't parse leaves the calendar on its previous date.
    if (!IsDroppedDown()) {
        const QDate typed = GetLocaleService().ParseShortDate(GetText());
        if (typed.isValid())
            m_calendar->SetDate(typed);
    }
    ToggleDropDown();
}

void CCalendarCombo::OnEditKillFocus()
{
    HideDropDown();
}

QPixmap CCalendarCombo::GetButtonPixmap() const
{
    // A small calendar sheet: a dark top bar over a grid of days.
    static const QPixmap sheet = [] {
        QPixmap pixmap(10, 9);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.fillRect(QRect(0, 0, 10, 9), Qt::white);
        painter.fillRect(QRect(0, 0, 10, 3), QColor(0, 0, 128));
        painter.setPen(Qt::black);
        painter.drawRect(QRect(0, 0, 9, 8));
        // Six dots: x = 2, 4, 6 on rows 4 and 6.
        for (int y = 4; y <= 6; y += 2)
            for (int x = 2; x <= 7; x += 2)
                painter.drawPoint(x, y);
        return pixmap;
    }();
    return sheet;
}

// Writes to the line edit directly, bypassing the check in SetText, and selects everything so that
// the next key typed replaces the date.
void CCalendarCombo::ShowDate(QDate date)
{
    QLineEdit *edit = GetEdit();
    edit->setText(GetLocaleService().FormatDate(date, false));
    edit->selectAll();
}

void CCalendarCombo::OnCalendarDateChanged(QDate date)
{
    m_date = date;
    ShowDate(date);
    Q_EMIT notify(NOTIFY_SEL_END_OK);
    Q_EMIT notify(NOTIFY_DATE_CHANGED);
}

void CCalendarCombo::OnCalendarDayClicked(QDate date)
{
    HideDropDown();
    m_date = date;
    ShowDate(date);
    GetEdit()->setFocus(Qt::OtherFocusReason);
    Q_EMIT notify(NOTIFY_DAY_PICKED);
}
