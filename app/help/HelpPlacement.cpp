#include "app/help/HelpPlacement.h"

#include <algorithm>
#include <optional>

namespace {

enum class Side
{
    Right,
    Left,
    Below,
    Above
};

struct SOption
{
    int moved = 0; // how far the dialog had to move
    qint64 kept = 0; // the help's area
    SHelpPlacement placement;
};

// The help on one side of the dialog (given with the gap around it), with the dialog moved along that
// side's axis as far as the room for smallest takes; nothing when the area cannot hold both side by side.
std::optional<SOption> PlaceOnSide(
    Side side, const QRect &help, QRect dialog, int gap, const QSize &smallest, const QRect &area)
{
    const bool across = side == Side::Right || side == Side::Left;
    if ((across ? dialog.width() + smallest.width() > area.width() || smallest.height() > area.height()
                : dialog.height() + smallest.height() > area.height() || smallest.width() > area.width()))
        return std::nullopt;
    int moved = 0;
    QRect room;
    switch (side) {
    case Side::Right:
        moved = std::max(0, dialog.right() + smallest.width() - area.right());
        dialog.translate(-moved, 0);
        room = QRect(QPoint(dialog.right() + 1, area.top()), area.bottomRight());
        break;
    case Side::Left:
        moved = std::max(0, area.left() + smallest.width() - dialog.left());
        dialog.translate(moved, 0);
        room = QRect(area.topLeft(), QPoint(dialog.left() - 1, area.bottom()));
        break;
    case Side::Below:
        moved = std::max(0, dialog.bottom() + smallest.height() - area.bottom());
        dialog.translate(0, -moved);
        room = QRect(QPoint(area.left(), dialog.bottom() + 1), area.bottomRight());
        break;
    case Side::Above:
        moved = std::max(0, area.top() + smallest.height() - dialog.top());
        dialog.translate(0, moved);
        room = QRect(area.topLeft(), QPoint(area.right(), dialog.top() - 1));
        break;
    }
    const QSize size = help.size().boundedTo(room.size()).expandedTo(smallest);
    // Beside the dialog: level with its top edge, or its left edge, as far as the room allows.
    QRect placed(QPoint(0, 0), size);
    placed.moveLeft(side == Side::Right ? room.left()
            : side == Side::Left        ? room.right() + 1 - size.width()
                                 : std::clamp(dialog.left() + gap, room.left(), room.right() + 1 - size.width()));
    placed.moveTop(side == Side::Below ? room.top()
            : side == Side::Above      ? room.bottom() + 1 - size.height()
                                       : std::clamp(dialog.top() + gap, room.top(), room.bottom() + 1 - size.height()));
    return SOption{moved, qint64(size.width()) * size.height(), {placed, dialog}};
}

} // namespace

SHelpPlacement PlaceHelpBesideDialog(const QRect &help, const QRect &dialog, const QSize &smallest, const QRect &area)
{
    // The help keeps a few pixels from the dialog: where the window manager puts a frame may differ by a
    // pixel or two from what the program was told, and neither frame's border lies on the other then.
    constexpr int GAP = 4;
    const QMargins gap(GAP, GAP, GAP, GAP);
    if (!help.intersects(dialog.marginsAdded(gap)) && area.contains(help))
        return {help, dialog};
    // A dialog partly off the area is measured where it can be seen.
    const QRect shown = KeepWithin(dialog, area);
    std::optional<SOption> best;
    for (const Side side : {Side::Right, Side::Left, Side::Below, Side::Above}) {
        std::optional<SOption> option = PlaceOnSide(side, help, shown.marginsAdded(gap), GAP, smallest, area);
        if (option)
            option->placement.dialog = option->placement.dialog.marginsRemoved(gap);
        if (option
            && (!best || option->moved < best->moved || (option->moved == best->moved && option->kept > best->kept)))
            best = option;
    }
    if (!best)
        return {help, dialog};
    // The dialog keeps its place unless it had to make room.
    if (best->moved == 0)
        best->placement.dialog = dialog;
    return best->placement;
}

QRect KeepWithin(const QRect &window, const QRect &area)
{
    QRect within(window.topLeft(), window.size().boundedTo(area.size()));
    within.moveLeft(std::clamp(within.left(), area.left(), area.right() + 1 - within.width()));
    within.moveTop(std::clamp(within.top(), area.top(), area.bottom() + 1 - within.height()));
    return within;
}
