#pragma once

#include <QtGlobal>

// The small value types shared by the grid core and its view adapter.

// A colour as 0xRRGGBB; the core has no toolkit colour type.
using GridColor = quint32;

// A rectangle of cells, inclusive on all four sides.
struct SGridRange
{
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;

    static SGridRange Cell(int row, int col) { return {row, col, row, col}; }
    bool IsValid() const { return top <= bottom && left <= right; }
    bool Contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    int RowCount() const { return bottom - top + 1; }
    int ColCount() const { return right - left + 1; }
    bool operator==(const SGridRange &) const = default;
};

// Modifier keys and mouse state passed with clicks and cell moves.
enum GridKeyFlag : unsigned
{
    GRID_KEY_SHIFT = 0x1,
    GRID_KEY_CONTROL = 0x2,
    GRID_KEY_ALT = 0x4,
    // The move comes from a mouse drag that is still going on (a selection being dragged out).
    GRID_MOUSE_TRACKING = 0x10,
};

enum class GridValueType
{
    Text,
    Number,
};

// How a style given to a cell range meets the style already stored there.
enum class GridStyleMode
{
    Override = 0, // the attributes the new style sets replace the stored ones; others stay
    ApplyNew = 1, // only attributes the stored style lacks are taken
    Copy = 2, // the new style replaces the stored one whole
    Remove = 4, // the attributes the new style sets are removed from the stored one
};

// The kinds of in-cell control the grid knows. A control id registered with the grid names one kind.
enum class GridControlKind
{
    Static,
    Edit,
    EditButton,
    DropDownList,
    Date,
    CheckBox,
};

// The control id of the plain static-text cell, which every grid knows without registration.
constexpr int GRID_CONTROL_STATIC = 0;
