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

// Where a stored rectangle opens: wholly inside the area for windows of the screen it shares the most
// with, or of the primary screen when it lies on none (a monitor that has since gone), and no larger
// than that area. A desktop panel may have moved or grown since the rectangle was stored: the window
// opens beside it, its title bar in reach, rather than under it.
QRect PlaceOnScreens(const QRect &rect, const QList<QRect> &areas, const QRect &primary);

// The size the main window's pages are laid out for: 1280 x 940 at 96 dots per inch, scaled by the
// screen's logical dots per inch. The window takes it at the first start, as far as the screen allows.
QSize WorkingFrameSize(int logicalDpiX, int logicalDpiY);

// The smallest size of the main window: the working size, in each dimension that room (the screen's
// area for windows less the frame that the window manager draws around the window) can hold. A
// dimension it cannot hold is 0, no minimum: there the window's content alone limits how small it can
// be made, so that the window, its frame and its status bar included, fits a 1366 x 768 or 1024 x 768
// screen beside a desktop panel and can still be made smaller than the screen.
QSize MinimumFrameSize(int logicalDpiX, int logicalDpiY, const QSize &room);

// Where a normal window's frame goes so that it lies wholly inside area: made no larger than area, and
// moved in by no more than it takes. Nothing when the frame lies inside area already.
std::optional<QRect> FitFrameInto(const QRect &frame, const QRect &area);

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
