#include "ui/ControlLayout.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/FindControl.h"

namespace {

struct LayoutCase
{
    const char *label;
    int flags;
    int verticalPercent, horizontalPercent;
    QSize newClient;
    QRect expected;
};

// A control at (10, 20) sized 100 x 30 in a 400 x 300 client.
SLayoutEntry Entry(int flags, int verticalPercent, int horizontalPercent)
{
    return {1, flags, QRect(10, 20, 100, 30), verticalPercent, horizontalPercent, QSize(400, 300)};
}

const LayoutCase kCases[] = {
    {"flags_37_keeps_left_and_grows_by_the_width_change", 37, 100, 100, {500, 300}, {10, 20, 200, 30}},
    {"flags_22_half_moves_right_and_grows_full_height", 22, 100, 50, {500, 340}, {60, 20, 100, 70}},
    {"move_only_follows_both_edges", 10, 100, 100, {450, 320}, {60, 40, 100, 30}},
    {"quarter_share_truncates_toward_zero", 2, 0, 25, {403, 300}, {10, 20, 100, 30}},
    {"stretch_without_keep_left_moves_the_left_edge", 32, 0, 50, {500, 300}, {60, 20, 150, 30}},
    {"shrinking_moves_by_the_negative_change", 10, 100, 100, {350, 280}, {-40, 0, 100, 30}},
    {"shrinking_below_zero_size_gives_zero", 37, 100, 100, {250, 300}, {10, 20, 0, 30}},
    {"truncation_of_a_negative_share", 2, 0, 50, {397, 300}, {9, 20, 100, 30}},
};

} // namespace

TEST(ControlLayout, AppliesTheIntegerArithmetic)
{
    for (const LayoutCase &c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(
            ApplyLayoutEntry(
                Entry(c.flags, c.verticalPercent, c.horizontalPercent), c.newClient.width(), c.newClient.height()),
            c.expected);
    }
}

TEST(ControlLayout, RegistersControlsByIdAndMovesThem)
{
    QWidget dialog;
    dialog.resize(400, 300);
    auto *ok = new QPushButton(&dialog);
    ok->setProperty("id", 1);
    ok->setGeometry(300, 260, 80, 25);
    auto *list = new QWidget(&dialog);
    list->setProperty("id", 1001);
    list->setGeometry(10, 10, 380, 240);

    CControlLayout layout(nullptr, 0, true);
    layout.Attach(&dialog, 0, false);
    layout.AddControl(1001, 37, 100, 100);
    layout.AddControl(1001, 53, 100, 100); // registered again: only this entry stays
    layout.AddControl(1, 10, 100, 100);
    layout.AddControl(4242, 10, 100, 100); // no such control: no entry
    layout.AddControl(1, 5, 100, 100); // both edges fixed: refused, the move entry stays
    EXPECT_EQ(layout.GetCount(), 2);

    dialog.resize(500, 360);
    layout.Resize(500, 360);
    EXPECT_EQ(ok->geometry(), QRect(400, 320, 80, 25));
    EXPECT_EQ(list->geometry(), QRect(10, 10, 480, 300));

    layout.RemoveControl(1);
    EXPECT_EQ(layout.GetCount(), 1);
}

TEST(ControlLayout, MinimumSizeKeepsControlsAtTheirRegisteredPlace)
{
    QWidget dialog;
    dialog.resize(400, 300);
    auto *ok = new QPushButton(&dialog);
    ok->setProperty("id", 1);
    ok->setGeometry(300, 260, 80, 25);
    CControlLayout layout(&dialog, 0, true);
    layout.AddControl(1, 10, 100, 100);
    layout.Resize(200, 100);
    EXPECT_EQ(ok->geometry(), QRect(300, 260, 80, 25));
}
