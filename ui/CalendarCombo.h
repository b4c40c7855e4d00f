#pragma once

#include <QDate>

#include "ui/DropButtonEdit.h"

class CCalendarWnd;

// A date field: typed in the short-date form of the locale, or picked in a month calendar dropped
// below it. The field then shows the date in the locale's short form.
class CCalendarCombo : public CDropButtonEdit
{
    Q_OBJECT

public:
    // Notification codes besides those of the drop-button edit: the calendar's date changed
    // (NOTIFY_SEL_END_OK, then NOTIFY_DATE_CHANGED), and a day was picked with the mouse.
    static constexpr int NOTIFY_SEL_END_OK = 9;
    static constexpr int NOTIFY_DATE_CHANGED = 1;
    static constexpr int NOTIFY_DAY_PICKED = 10;

    explicit CCalendarCombo(QWidget *parent = nullptr, unsigned style = 0);

    // Text that is no date in the locale's order empties the field; empty text is valid.
    void SetText(const QString &text) override;
    virtual bool ValidateDateText(const QString &text) const;

    // The date last taken from the calendar.
    QDate GetDate() const { return m_date; }
    CCalendarWnd *GetCalendar() const { return m_calendar; }

protected:
    void DropDown() override;
    void OnEditKillFocus() override;
    QPixmap GetButtonPixmap() const override;

private:
    void ShowDate(QDate date);
    void OnCalendarDateChanged(QDate date);
    void OnCalendarDayClicked(QDate date);

    QDate m_date;
    CCalendarWnd *m_calendar = nullptr;
};
