#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>

class QFontMetrics;
class QPainter;
class QRect;
class QWidget;

// Text and images in cells, headers and owner-drawn items that are narrower than their content.

// When text is wider than width - 4 (a 2-pixel margin on each side), keeps the longest beginning that
// fits together with "..." and appends "...". False, with text unchanged, when not even one character
// fits that way.
bool FitTextToWidth(const QFontMetrics &metrics, QString &text, int width);

// Alignment flags of DrawTextWithEllipsis; without either the text is aligned left.
constexpr unsigned DTE_ALIGN_RIGHT = 0x1;
constexpr unsigned DTE_ALIGN_CENTER = 0x2; // takes precedence over DTE_ALIGN_RIGHT

// Fills rect with the painter's background, then draws text fitted to the rect's width with
// FitTextToWidth, clipped to rect and vertically centred; left or right aligned text keeps a 2-pixel
// margin.
void DrawTextWithEllipsis(QPainter &painter, const QString &text, const QRect &rect, unsigned flags);

// A bold copy of window's font; without a window, a bold sans-serif font 13 pixels high.
QFont CreateBoldFontForWindow(const QWidget *window);

// image drawn over the window background colour of window's palette (the application palette without
// a window), at image's size: for places that cannot show transparency.
QPixmap CreateImageBitmap(const QWidget *window, const QPixmap &image);
