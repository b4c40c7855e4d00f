#include <QGuiApplication>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/FramePlacement.h"
#include "app/ui/MainFrame.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/app/ui/XServerWindows.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::string Text(const QRect &rect)
{
    return QString::asprintf("%dx%d at %d,%d", rect.width(), rect.height(), rect.x(), rect.y()).toStdString();
}

// The main window on a screen of the size that the test's display has, under a window manager: where
// the X server shows it, its frame included.
class FrameOnScreenTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        if (QGuiApplication::platformName() != u"xcb"_s)
            GTEST_SKIP() << "needs an X server with a window manager";
        ASSERT_TRUE(m_x.IsConnected());
        ASSERT_TRUE(m_x.HasWindowManager()) << "no window manager runs";
    }

    void StartWithTheSample()
    {
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }

    QRect ShownFrame() const { return m_x.FrameRect(quint32(Frame()->winId())); }

    // The status bar where the X server shows it.
    QRect ShownStatusBar() const
    {
        const QStatusBar *bar = Frame()->statusBar();
        return QRect(m_x.ClientRect(quint32(Frame()->winId())).topLeft() + bar->geometry().topLeft(), bar->size());
    }

    // Once the window manager has maximised the window or made it normal, as asked, and the window has
    // laid itself out in the size it was given, the frame fits the area for windows (a maximised one fills
    // it) and the status bar shows within it. The window manager changes the window's state, its size and
    // its frame one after the other: the window is settled once its client area is as arrived tells and
    // the frame is where it should be, or after five seconds.
    void ExpectWithinTheArea(const char *state, bool maximised, const std::function<bool(const QRect &)> &arrived)
    {
        const quint32 window = quint32(Frame()->winId());
        const QRect area = m_x.WorkArea();
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const QRect client = m_x.ClientRect(window);
                const QRect frame = m_x.FrameRect(window);
                return m_x.IsMaximized(window) == maximised && Frame()->isMaximized() == maximised && arrived(client)
                    && Frame()->size() == client.size() && (maximised ? frame == area : area.contains(frame));
            },
            5000));
        const QRect frame = m_x.FrameRect(window);
        EXPECT_EQ(m_x.IsMaximized(window), maximised) << state;
        EXPECT_TRUE(area.contains(frame)) << state << ": the frame " << Text(frame) << " runs past " << Text(area);
        if (maximised) {
            EXPECT_EQ(frame, area) << "the maximised window does not fill the area for windows";
        }
        EXPECT_TRUE(Frame()->statusBar()->isVisible()) << state;
        EXPECT_TRUE(area.contains(ShownStatusBar()))
            << state << ": the status bar " << Text(ShownStatusBar()) << " is not within " << Text(area) << "; window "
            << Text(m_x.ClientRect(window)) << ", laid out in " << Frame()->width() << "x" << Frame()->height();
    }

    // Normal, maximised and normal again, the window fits the area for windows.
    void ExpectEveryStateWithinTheArea()
    {
        const quint32 window = quint32(Frame()->winId());
        ExpectWithinTheArea("normal", false, [](const QRect &) { return true; });
        const QRect normal = m_x.ClientRect(window);
        Frame()->showMaximized();
        ExpectWithinTheArea("maximised", true, [normal](const QRect &client) { return client != normal; });
        // Made normal again, the window takes the size and place it had before.
        Frame()->showNormal();
        ExpectWithinTheArea("normal again", false, [normal](const QRect &client) { return client == normal; });
    }

    // Made small, the window is smaller than the area for windows.
    void ExpectItCanBeMadeSmaller()
    {
        const QRect area = m_x.WorkArea();
        Frame()->resize(640, 480);
        const auto smaller = [this, area] {
            const QRect frame = ShownFrame();
            return frame.width() < area.width() && frame.height() < area.height();
        };
        EXPECT_TRUE(QTest::qWaitFor(smaller, 5000))
            << "the window cannot be made smaller than " << Text(area) << ": " << Text(ShownFrame());
    }

    // A placement left beside a panel at the bottom: the window's frame at the screen's top-left corner,
    // a little smaller than the room beside a panel on any edge (openbox's title bar is 24 pixels high,
    // its borders 1 pixel and 5 below). The panel is at edge now: the window opens beside it, its title
    // bar in sight, and fits maximised and restored.
    void ExpectToOpenBesideAPanelThatMoved(Qt::Edge edge, const char *where)
    {
        const QRect screen = m_x.Screen();
        const QRect client(1, 24, screen.width() - PANEL - 12, screen.height() - PANEL - 39);
        CFramePlacementStore().Save({client, false, false});
        ASSERT_TRUE(m_x.SetPanel(edge, PANEL)) << "the window manager kept no room for the panel " << where;
        ASSERT_NO_FATAL_FAILURE(StartWithTheSample());
        ExpectEveryStateWithinTheArea();
    }

    // A desktop panel as thick as the larger ones, a dock at the side of the screen.
    static constexpr int PANEL = 64;
    CXServerWindows m_x;
};

} // namespace

// The first start on a screen without a panel: the window, its title bar and its status bar show whole.
// A desktop panel that starts later takes the bottom of the screen: the window makes room for it.
TEST_F(FrameOnScreenTest, TheMainWindowFitsTheScreenWithItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheSample());
    ExpectEveryStateWithinTheArea();
    const QRect before = m_x.ClientRect(quint32(Frame()->winId()));
    ASSERT_TRUE(m_x.AddBottomPanel(40)) << "the window manager kept no room for the panel";
    ExpectWithinTheArea(
        "beside a panel started later", false, [before](const QRect &client) { return client != before; });
    ExpectItCanBeMadeSmaller();
}

// A desktop panel takes the bottom of the screen, and the window was left larger than the room there
// is (on a larger screen, or by an earlier version): it comes back within the room beside the panel.
TEST_F(FrameOnScreenTest, TheMainWindowFitsBesideAPanelAfterALargerPlacement)
{
    ASSERT_TRUE(m_x.AddBottomPanel(40)) << "the window manager kept no room for the panel";
    CFramePlacementStore().Save({QRect(0, 0, 1280, 940), false, false});
    ASSERT_NO_FATAL_FAILURE(StartWithTheSample());
    ExpectEveryStateWithinTheArea();
    ExpectItCanBeMadeSmaller();
}

// The window was left maximised where it did not fit once restored (as an earlier version kept it on a
// 1366 x 768 screen): it comes back maximised, and fits once restored.
TEST_F(FrameOnScreenTest, TheMainWindowLeftMaximisedFitsOnceRestored)
{
    CFramePlacementStore().Save({QRect(1, 24, 1280, 768), false, true});
    ASSERT_NO_FATAL_FAILURE(StartWithTheSample());
    ExpectWithinTheArea("maximised", true, [](const QRect &) { return true; });
    const QRect maximised = m_x.ClientRect(quint32(Frame()->winId()));
    Frame()->showNormal();
    ExpectWithinTheArea("restored", false, [maximised](const QRect &client) { return client != maximised; });
}

// A panel appears while the program runs, then moves from edge to edge as a user may move it: the window,
// its title bar and its status bar stay within the area beside it each time. Beside the panel at the left,
// the narrowest room, it fits maximised and restored too, and can still be made smaller.
TEST_F(FrameOnScreenTest, TheMainWindowMakesRoomForAPanelOnAnyEdge)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheSample());
    const struct
    {
        Qt::Edge edge;
        const char *where;
    } edges[] = {
        {Qt::TopEdge, "beside a panel at the top"},
        {Qt::RightEdge, "beside a panel at the right"},
        {Qt::BottomEdge, "beside a panel at the bottom"},
        {Qt::LeftEdge, "beside a panel at the left"},
    };
    for (const auto &[edge, where] : edges) {
        ASSERT_TRUE(m_x.SetPanel(edge, PANEL)) << "the window manager kept no room for the panel " << where;
        ExpectWithinTheArea(where, false, [](const QRect &) { return true; });
    }
    ExpectEveryStateWithinTheArea();
    ExpectItCanBeMadeSmaller();
}

// The program was last ended beside a panel at the bottom; the panel has moved since.
TEST_F(FrameOnScreenTest, TheMainWindowOpensBesideAPanelNowAtTheTop)
{
    ExpectToOpenBesideAPanelThatMoved(Qt::TopEdge, "at the top");
}

TEST_F(FrameOnScreenTest, TheMainWindowOpensBesideAPanelNowAtTheLeft)
{
    ExpectToOpenBesideAPanelThatMoved(Qt::LeftEdge, "at the left");
}

TEST_F(FrameOnScreenTest, TheMainWindowOpensBesideAPanelNowAtTheRight)
{
    ExpectToOpenBesideAPanelThatMoved(Qt::RightEdge, "at the right");
}
