#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

// The area a dialog must fit in: a 1024 x 768 screen beside a 64-pixel panel, and the frame a window
// manager adds around a window (its borders and title bar).
inline constexpr QSize SMALL_SCREEN_AREA(960, 704);
inline constexpr QSize WINDOW_FRAME(4, 32);

// The smallest size window can take without cutting what its layout holds: its minimum size, its
// layout's, and, where its height depends on its width, the height it needs at the widest width that
// area leaves beside frame. A window without a layout can take any size above its minimum.
QSize SmallestWindowSize(const QWidget &window, QSize area, QSize frame);

// When window is a dialog whose smallest size with frame is larger than area, that size in words
// ("<class> \"<title>\": smallest W x H, with the frame W x H, larger than W x H"); nothing otherwise.
QStringList DialogLargerThan(const QWidget &window, QSize area, QSize frame);
