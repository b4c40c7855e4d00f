#pragma once

#include <QString>

class QWidget;

// The controls a dialog template places as custom controls by class name: "ComboBoxCalendar" (the
// date field), "CDICalendarWnd" (the month calendar) and "ComboCheck" (the check combo). Null for a
// class name that is not ours. style is the template's window style.
QWidget *CreateRegisteredControl(const QString &className, QWidget *parent, unsigned style = 0);
