#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the help window and a dialog it must not cover go on the screen. Rectangles are frames: the
// windows with what the window manager draws around them.
struct SHelpPlacement
{
    QRect help;
    QRect dialog;
};

// The help beside the dialog, within area (the screen's room for windows), so that both can be read:
// - a help that already covers nothing of the dialog and lies within area stays where it is;
// - the help keeps a few pixels from the dialog;
// - else it goes to the side of the dialog (right, left, below or above) that has room for at least
//   smallest, beside the dialog's top or left edge, keeping as much of its size as that room allows;
// - where no side has that room, the dialog moves aside just as far as it takes, the least distance of
//   the four sides;
// - where even that is not possible (a dialog nearly as large as the screen), both stay as they are.
SHelpPlacement PlaceHelpBesideDialog(const QRect &help, const QRect &dialog, const QSize &smallest, const QRect &area);

// The window moved into area as little as it takes, cut to area's size first where it is larger.
QRect KeepWithin(const QRect &window, const QRect &area);
