#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The main window's placement as the profile section "Main Window" keeps it: the normal (restored)
// rectangle as "left top right bottom" text, and whether the window was minimised or maximised.

// Reads the "Rect" text: four whole numbers separated by blanks. Fixed character offsets would misread
// any coordinate that needs more than four characters (-1000, 10000), so the text is split instead.
// Nothing when the text is not four numbers or the rectangle is empty.
std::optional<QRect> ParsePlacementRect(const QString &text);
// "%04d %04d %04d %04d" of left, top, right and bottom, the right and bottom edges exclusive.
QString FormatPlacementRect(const QRect &rect);

// A rectangle that lies on none of the screens is moved onto the primary screen (kept within it), so
// a window closed on a monitor that has since gone does not open out of reach.
QRect MoveOntoScreens(const QRect &rect, const QList<QRect> &screens, const QRect &primary);

// The smallest size of the main window: 1280 x 940 at 96 dots per inch, scaled by the screen's
// logical dots per inch, but never more than the room the screen has for windows: a minimum beyond it
// would push the window's bottom (its status bar and the pages' lower panes) off a 1280 x 800 or
// 1024 x 768 screen.
QSize MinimumFrameSize(int logicalDpiX, int logicalDpiY, const QSize &available);

struct SFramePlacement
{
    QRect normal;
    bool icon = false; // minimised
    bool max = false; // maximised, or minimised from maximised
};

// What is stored for a window in its state: a minimised window records whether it restores to
// maximised.
SFramePlacement PlacementOfWindow(const QRect &normal, bool minimised, bool maximised, bool restoresToMaximised);

// The profile section "Main Window" under the program's registry key.
class CFramePlacementStore
{
public:
    // Nothing when no placement was stored yet (or it cannot be read).
    std::optional<SFramePlacement> Load() const;
    void Save(const SFramePlacement &placement);

    // The bar states kept beside the placement: "Status", "Toolbar" and "AttachmentsToolbar", 1 by default.
    bool GetBarVisible(const QString &entry) const;
    void SetBarVisible(const QString &entry, bool visible);
};
