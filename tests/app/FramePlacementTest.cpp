#include "app/FramePlacement.h"

#include <gtest/gtest.h>

#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// Coordinates that need more than four characters come back unchanged; the text keeps its padded form.
TEST(FramePlacement, RectTextRoundTrips)
{
    struct SCase
    {
        const char *label;
        QRect rect;
        QString text;
    } cases[] = {
        {"ordinary", QRect(QPoint(22, 22), QPoint(1301, 961)), u"0022 0022 1302 0962"_s},
        {"left_minus_1000", QRect(QPoint(-1000, 5), QPoint(299, 904)), u"-1000 0005 0300 0905"_s},
        {"right_10000", QRect(QPoint(8000, 0), QPoint(9999, 999)), u"8000 0000 10000 1000"_s},
        {"small_negative", QRect(QPoint(-8, -8), QPoint(1287, 947)), u"-008 -008 1288 0948"_s},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FormatPlacementRect(c.rect), c.text);
        EXPECT_EQ(ParsePlacementRect(c.text), c.rect);
    }
}

TEST(FramePlacement, RefusesTextThatIsNoRectangle)
{
    for (const QString &text :
        {u""_s, u"0022 0022 1302"_s, u"a b c d"_s, u"0100 0100 0050 0200"_s, u"0022 0022 1302 0962 7"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(ParsePlacementRect(text).has_value());
    }
    // Blanks of any number separate the numbers.
    EXPECT_EQ(ParsePlacementRect(u"  10   20 110  220 "_s), QRect(10, 20, 100, 200));
}

// A stored rectangle opens wholly inside the area for windows of the screen it shares the most with, or of
// the primary screen when that screen is gone.
TEST(FramePlacement, StoredRectangleOpensInsideAScreensArea)
{
    const QRect primary(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 1024);
    struct SCase
    {
        const char *label;
        QRect stored;
        QList<QRect> areas;
        QRect placed;
    } cases[] = {
        {"on_the_second_screen", QRect(2000, 50, 800, 600), {primary, second}, QRect(2000, 50, 800, 600)},
        {"mostly_on_the_second_screen", QRect(1800, 50, 800, 600), {primary, second}, QRect(1920, 50, 800, 600)},
        {"the_second_screen_gone", QRect(2000, 50, 800, 600), {primary}, QRect(1120, 50, 800, 600)},
        {"larger_than_the_screen", QRect(-5000, -5000, 2500, 1500), {primary}, primary},
        // Left beside a panel at the bottom of a 1366 x 768 screen; the panel is at the top now, or left.
        {"panel_now_at_the_top", QRect(0, 0, 1364, 703), {QRect(0, 40, 1366, 728)}, QRect(0, 40, 1364, 703)},
        {"panel_now_at_the_left", QRect(0, 0, 1364, 703), {QRect(60, 0, 1306, 768)}, QRect(60, 0, 1306, 703)},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(PlaceOnScreens(c.stored, c.areas, c.areas.first()), c.placed);
    }
}

// The working size where the screen has room for it with the window's frame; where it has none, no
// minimum, so that the content alone limits the window and it fits with its frame.
TEST(FramePlacement, MinimumSizeFollowsLogicalDpiWhereTheScreenHasRoom)
{
    const QSize large(3840, 2160);
    EXPECT_EQ(MinimumFrameSize(96, 96, large), QSize(1280, 940));
    EXPECT_EQ(MinimumFrameSize(120, 120, large), QSize(1600, 1175));
    EXPECT_EQ(MinimumFrameSize(144, 96, large), QSize(1920, 940));
    // 1366 x 768 less a title bar and borders; 1024 x 768 less a panel too; just too small by one pixel.
    EXPECT_EQ(MinimumFrameSize(96, 96, QSize(1364, 739)), QSize(1280, 0));
    EXPECT_EQ(MinimumFrameSize(96, 96, QSize(1022, 699)), QSize(0, 0));
    EXPECT_EQ(MinimumFrameSize(96, 96, QSize(1279, 940)), QSize(0, 940));
    EXPECT_EQ(WorkingFrameSize(120, 96), QSize(1600, 940));
}

// A frame that does not lie wholly inside the area is made no larger than the area and moved in by no
// more than it takes; a frame inside the area stays where it is.
TEST(FramePlacement, FitsAFrameIntoTheArea)
{
    const QRect area(0, 0, 1366, 728); // a panel 40 pixels high below
    struct SCase
    {
        const char *label;
        QRect frame;
        std::optional<QRect> fitted;
    } cases[] = {
        {"taller", QRect(0, 0, 1282, 797), QRect(0, 0, 1282, 728)},
        {"taller_placed_low", QRect(40, 100, 1282, 797), QRect(40, 0, 1282, 728)},
        {"wider_and_off_to_the_right", QRect(300, 10, 1400, 500), QRect(0, 10, 1366, 500)},
        {"partly_off", QRect(900, 500, 800, 600), QRect(566, 128, 800, 600)},
        {"inside", QRect(10, 10, 1282, 700), std::nullopt},
        {"exactly", area, std::nullopt},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FitFrameInto(c.frame, area), c.fitted);
    }
    // Areas that do not start at the screen's corner: a panel above, a panel at the left.
    EXPECT_EQ(FitFrameInto(QRect(0, 0, 1024, 768), QRect(0, 30, 1024, 738)), QRect(0, 30, 1024, 738));
    EXPECT_EQ(FitFrameInto(QRect(0, 0, 1366, 728), QRect(0, 64, 1366, 704)), QRect(0, 64, 1366, 704));
    EXPECT_EQ(FitFrameInto(QRect(0, 0, 900, 700), QRect(64, 0, 960, 768)), QRect(64, 0, 900, 700));
}

TEST(FramePlacement, StoresStateAsTheWindowWasLeft)
{
    const CScopedSettingsStore settings;
    CFramePlacementStore store;
    EXPECT_FALSE(store.Load().has_value());
    EXPECT_TRUE(store.GetBarVisible(u"Status"_s));

    const QRect normal(QPoint(-1000, 40), QPoint(9999, 1000));
    struct SCase
    {
        const char *label;
        bool minimised, maximised, restoresToMaximised;
        bool icon, max;
    } cases[] = {
        {"normal", false, false, false, false, false},
        {"maximised", false, true, false, false, true},
        {"minimised_from_maximised", true, false, true, true, true},
        {"minimised", true, false, false, true, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        store.Save(PlacementOfWindow(normal, c.minimised, c.maximised, c.restoresToMaximised));
        const std::optional<SFramePlacement> loaded = CFramePlacementStore().Load();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->normal, normal);
        EXPECT_EQ(loaded->icon, c.icon);
        EXPECT_EQ(loaded->max, c.max);
    }
    store.SetBarVisible(u"Status"_s, false);
    EXPECT_FALSE(store.GetBarVisible(u"Status"_s));
}
