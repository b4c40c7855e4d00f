#pragma once

#include <QWidget>

class QCheckBox;
class QDateEdit;

// A date field with a check box in front: cleared, the field holds no date. Dates are whole-day
// numbers (days since 30 December 1899), 0 for none.
class CCheckedDateEdit final : public QWidget
{
    Q_OBJECT

public:
    explicit CCheckedDateEdit(QWidget *parent = nullptr);

    // 0 clears the check box (no date); another day shows that date.
    void SetDays(int days);
    // 0 while the check box is clear.
    int GetDays() const;
    QCheckBox *CheckBox() const { return m_check; }
    QDateEdit *DateEdit() const { return m_date; }

Q_SIGNALS:
    // The user changed the date or the check box.
    void DaysChanged(int days);

private:
    void OnChanged();

    QCheckBox *m_check;
    QDateEdit *m_date;
    bool m_setting = false;
};
