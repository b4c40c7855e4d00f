#include "app/help/HelpPlacement.h"

#include <gtest/gtest.h>

namespace {

const QSize kSmallest(340, 200);

} // namespace

// The help goes beside the dialog it would cover, on the side with room for it, as large as that room
// allows; a help that covers nothing stays where the user put it.
TEST(HelpPlacement, PutsTheHelpBesideTheDialog)
{
    const QRect area(0, 0, 1366, 768);
    const QRect dialog(356, 151, 654, 465);
    struct SCase
    {
        const char *label;
        QRect help;
        QRect placed;
    } cases[] = {
        // Both centred over the main window: the right has 356 pixels of room, 352 of them a few pixels
        // away from the dialog, level with the dialog's top as far as the help's height allows.
        {"centred_over_it", QRect(302, 61, 762, 645), QRect(1014, 123, 352, 645)},
        // A short help lines up with the dialog's top.
        {"short", QRect(400, 200, 500, 300), QRect(1014, 151, 352, 300)},
        // Covering the dialog's left part: the left has as much room as the right; the right comes first.
        {"over_the_left_part", QRect(100, 151, 400, 300), QRect(1014, 151, 352, 300)},
        // Touching the dialog: a few pixels away from it.
        {"touching", QRect(1010, 151, 356, 300), QRect(1014, 151, 352, 300)},
        {"beside_already", QRect(0, 100, 350, 400), QRect(0, 100, 350, 400)},
        {"above_already", QRect(400, 0, 500, 140), QRect(400, 0, 500, 140)},
        // Clear of the dialog but partly off the area: moved in, beside the dialog.
        {"partly_off_the_area", QRect(1100, 151, 400, 300), QRect(1014, 151, 352, 300)},
        {"partly_above_the_area", QRect(400, -20, 500, 140), QRect(1014, 151, 352, 200)},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        const SHelpPlacement placement = PlaceHelpBesideDialog(c.help, dialog, kSmallest, area);
        EXPECT_EQ(placement.help, c.placed);
        EXPECT_EQ(placement.dialog, dialog);
        EXPECT_FALSE(placement.help.intersects(placement.dialog.adjusted(-3, -3, 3, 3)));
        EXPECT_TRUE(area.contains(placement.help));
    }
}

// Where no side has room, the dialog makes room by the shortest move; where even that cannot be, both
// stay as they are.
TEST(HelpPlacement, MovesTheDialogAsLittleAsItTakes)
{
    const QRect help(131, 61, 762, 645);
    // A wide dialog on a 1024 x 768 screen: 123 pixels below it, 108 above, too little beside it.
    const QRect area(0, 0, 1024, 768);
    const QRect reports(34, 108, 956, 537);
    const SHelpPlacement placement = PlaceHelpBesideDialog(help, reports, kSmallest, area);
    EXPECT_EQ(placement.dialog, QRect(34, 27, 956, 537));
    EXPECT_EQ(placement.help, QRect(34, 568, 762, 200));
    EXPECT_FALSE(placement.help.intersects(placement.dialog));

    // Below a panel along the screen's top, the room left is too small for the help at kSmallest (both
    // stay as they are), but holds a smaller help, both within the area the panel leaves.
    const QRect belowAPanel(0, 30, 1024, 738);
    EXPECT_EQ(PlaceHelpBesideDialog(help, reports.translated(0, 30), kSmallest, belowAPanel).help, help);
    const SHelpPlacement panel = PlaceHelpBesideDialog(help, reports.translated(0, 30), QSize(250, 120), belowAPanel);
    EXPECT_FALSE(panel.help.intersects(panel.dialog));
    EXPECT_TRUE(belowAPanel.contains(panel.help));
    EXPECT_TRUE(belowAPanel.contains(panel.dialog));

    const QRect huge(10, 10, 1000, 700);
    const SHelpPlacement none = PlaceHelpBesideDialog(help, huge, kSmallest, area);
    EXPECT_EQ(none.help, help);
    EXPECT_EQ(none.dialog, huge);
}

// A window moves onto the area as little as it takes, and one larger than the area is cut to its size.
TEST(HelpPlacement, KeepsAWindowWithinTheArea)
{
    const QRect area(0, 30, 1024, 700);
    EXPECT_EQ(KeepWithin(QRect(100, 100, 760, 620), area), QRect(100, 100, 760, 620));
    EXPECT_EQ(KeepWithin(QRect(-16, -16, 760, 643), area), QRect(0, 30, 760, 643));
    EXPECT_EQ(KeepWithin(QRect(600, 400, 760, 643), area), QRect(264, 87, 760, 643));
    EXPECT_EQ(KeepWithin(QRect(50, 50, 1366, 768), area), area);
}
