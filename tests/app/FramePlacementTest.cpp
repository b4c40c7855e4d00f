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

TEST(FramePlacement, OffScreenWindowMovesOntoThePrimaryScreen)
{
    const QRect primary(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 1024);
    // On the second screen: kept.
    EXPECT_EQ(MoveOntoScreens(QRect(2000, 50, 800, 600), {primary, second}, primary), QRect(2000, 50, 800, 600));
    // The second screen is gone.
    EXPECT_EQ(MoveOntoScreens(QRect(2000, 50, 800, 600), {primary}, primary), QRect(0, 0, 800, 600));
    // Larger than the primary screen: made to fit.
    EXPECT_EQ(MoveOntoScreens(QRect(-5000, -5000, 2500, 1500), {primary}, primary), primary);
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

// A frame larger than the area in either direction is made as large as the area and moved into it; a
// frame that fits stays wherever it is, partly off the area too.
TEST(FramePlacement, FitsAFrameLargerThanTheArea)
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
        {"fits", QRect(10, 10, 1282, 700), std::nullopt},
        {"fits_partly_off", QRect(900, 500, 800, 600), std::nullopt},
        {"fits_exactly", area, std::nullopt},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FitFrameInto(c.frame, area), c.fitted);
    }
    // An area that does not start at the screen's corner (a panel above).
    EXPECT_EQ(FitFrameInto(QRect(0, 0, 1024, 768), QRect(0, 30, 1024, 738)), QRect(0, 30, 1024, 738));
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
