/*
 * Maps a class name, compared case-sensitively, to a new widget under parent; style reaches the
 * two combos but not the month calendar.
 */
#include "ui/ControlFactory.h"

#include "ui/CalendarCombo.h"
#include "ui/CalendarWnd.h"
#include "ui/CheckCombo.h"

using namespace Qt::Literals::StringLiterals;

QWidget *CreateRegisteredControl(const QString &className, QWidget *parent, unsigned style)
{
    if (className == u"ComboBoxCalendar"_s)
        return new CCalendarCombo(parent, style);
    if (className == u"CDICalendarWnd"_s)
        return new CCalendarWnd(parent);
    if (className == u"ComboCheck"_s)
        return new CCheckCombo(parent, style);
    return nullptr;
}
