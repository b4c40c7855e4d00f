#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

// The splash: a frameless window on top of everything, centred on the primary screen, that shows the
// program's picture while start-up goes on behind it. When its time is up it closes, deletes itself and
// says so (the main window then runs the start-up continuation). Clicks on it do nothing.
class CSplashWnd final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DISPLAY_MILLISECONDS = 2500;

    explicit CSplashWnd(int milliseconds = DISPLAY_MILLISECONDS);

    // Draws the picture and shows the window; false when there is no screen to show it on (the caller
    // then deletes the splash and goes on without it).
    bool Show();

Q_SIGNALS:
    // The display time is over; the window is closed and about to be deleted.
    void Finished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnTimer();

    int m_milliseconds;
    QPixmap m_picture;
    QTimer *m_timer;
};
