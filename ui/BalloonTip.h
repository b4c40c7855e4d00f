#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

// The small notice an edit field shows beside itself when it refuses what the user typed: a title, a
// text and a warning icon in a tool tip's colours, with a point towards the field's text cursor. It never
// takes the focus, so the keys typed after it go on into the field. It closes by itself after a while,
// on a click, when the field loses the focus, when the field's window moves, hides or closes, and when
// another balloon opens: there is one at a time.
class CBalloonTip final : public QWidget
{
public:
    static constexpr int kDefaultDuration = 10000; // milliseconds

    // Shows a balloon for field, pointing at its text cursor (or at target, a part of the field such as
    // a cell), in place of any that is up.
    static CBalloonTip *Show(QWidget *field, const QString &title, const QString &text, const QRect &target = {});
    // The balloon that is up, or none.
    static CBalloonTip *Current();

    QWidget *GetField() const { return m_field; }
    QString GetTitle() const;
    QString GetText() const;
    void SetTitle(const QString &title);
    // Replaces the text, and the balloon stays up its whole time again from now.
    void SetText(const QString &text);
    // How long the balloon stays up after it was shown or its text last changed.
    void SetDuration(int milliseconds);
    void Dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CBalloonTip(QWidget *field, const QString &title, const QString &text);
    // Lays the balloon below the field's text cursor, or above it where the screen ends below.
    void Place();

    QPointer<QWidget> m_field;
    QPointer<QWidget> m_window;
    QRect m_target;
    QLabel *m_title;
    QLabel *m_text;
    QTimer m_timer;
    bool m_pointUp = true;
    int m_pointX = 0;
};
