#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The up and down arrows beside a number field: each step moves the field's number by one within the
// range (a text that is no number starts from the range's end). The field itself takes any text, so
// that the page's check can name the range when the typed number is outside it. Up and Down in the
// field step as the arrows do.
class CSpinBuddy final : public QWidget
{
public:
    CSpinBuddy(QLineEdit *buddy, int minimum, int maximum, QWidget *parent = nullptr);

    void SetRange(int minimum, int maximum);
    void Step(int delta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_buddy;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum;
    int m_maximum;
};
