/*
 * Joins a check box and a date editor into one day number. A change to either reaches OnChanged,
 * which reports the combined value, while SetDays raises m_setting so that filling the field from
 * code reports nothing.
 */
#include "assessment/panes/CheckedDateEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLocale>

#include "core/records/HazardInfo.h"

CCheckedDateEdit::CCheckedDateEdit(QWidget *parent)
    : QWidget(parent)
    , m_check(new QCheckBox(this))
    , m_date(new QDateEdit(this))
{
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    m_date->setDate(QDate::currentDate());
    m_date->setEnabled(false);
    // A label's access key hands the focus to the field as a whole, which passes it on to the check box.
    setFocusPolicy(m_check->focusPolicy());
    setFocusProxy(m_check);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_check);
    layout->addWidget(m_date, 1);
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_date->setEnabled(on);
        OnChanged();
    });
    connect(m_date, &QDateEdit::dateChanged, this, &CCheckedDateEdit::OnChanged);
}

void CCheckedDateEdit::SetDays(int days)
{
    // Qt sends toggled and dateChanged during the calls below, so the flag must be set before the
    // first and cleared after the last.
    m_setting = true;
    m_check->setChecked(days != 0);
    m_date->setEnabled(days != 0);
    // For 0 the editor keeps its earlier date, which counts again once the box is checked.
    if (days != 0)
        m_date->setDate(CHazardInfo::DateFromDays(days));
    m_setting = false;
}

int CCheckedDateEdit::GetDays() const
{
    return m_check->isChecked() ? CHazardInfo::DaysFromDate(m_date->date()) : 0;
}

void CCheckedDateEdit::OnChanged()
{
    if (!m_setting)
        Q_EMIT DaysChanged(GetDays());
}
