/*
 * Sends key, button, double-click, move and wheel events to a widget with CStartupInputFilter
 * installed, and checks which of them reach the widget. The filter learns through a callback
 * whether startup is still going on, so one filter serves both rounds while the test switches the
 * flag between them.
 */
#include "app/ui/StartupInputFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the events of one type that reach it.
class CCountingWidget final : public QWidget
{
public:
    QEvent::Type watched = QEvent::None;
    int received = 0;

protected:
    bool event(QEvent *event) override
    {
        // Qt runs event filters before event(), so an event the filter drops is never counted
        // here.
        if (event->type() == watched)
            ++received;
        return QWidget::event(event);
    }
};

} // namespace

TEST(StartupInputFilter, DropsPressesButLetsMovesAndWheelPass)
{
    bool startup = true;
    CStartupInputFilter filter([&startup] { return startup; });
    CCountingWidget widget;
    // Without tracking, Qt does not deliver moves made with no button pressed, and the move case
    // would fail whatever the filter did.
    widget.setMouseTracking(true);
    widget.installEventFilter(&filter);

    const QPointF at(5, 5);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QWheelEvent wheel(at, at, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);

    struct SCase
    {
        const char *label;
        QEvent *event;
        bool passesDuringStartup;
    } cases[] = {
        {"key", &key, false},
        {"button", &press, false},
        {"double_click", &doubleClick, false},
        {"move", &move, true},
        {"wheel", &wheel, true},
    };
    for (const bool during : {true, false}) {
        startup = during;
        for (const SCase &c : cases) {
            SCOPED_TRACE(c.label);
            widget.received = 0;
            widget.watched = c.event->type();
            QCoreApplication::sendEvent(&widget, c.event);
            // The key press, for instance, must count 0 during startup and 1 afterwards, while the
            // wheel counts 1 in both rounds.
            EXPECT_EQ(widget.received, (c.passesDuringStartup || !during) ? 1 : 0);
        }
    }
}
