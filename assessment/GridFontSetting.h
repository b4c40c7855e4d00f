#pragma once

#include <QString>

#include <functional>

#include "platform/grid/GridStyle.h"

// A grid's standard style in the font of a font setting of the options (a font description and its
// text colour, as the options store them): its face, size, weight, slant, underline, strike-out and
// text colour. An empty setting gives the grid its own font back. heightToPoints turns the
// description's height into points on this screen.
SGridStyle WithFontSetting(
    SGridStyle standard, const QString &setting, const std::function<int(qint32 height)> &heightToPoints);
