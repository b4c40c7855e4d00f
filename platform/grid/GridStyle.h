#pragma once

#include <QString>

#include <optional>

#include "platform/grid/GridTypes.h"

// The attributes of a cell. Each is optional: a cell shows the standard style, over it the style of
// its column (or of the header row or header column), over that its own attributes.
struct SGridStyle
{
    std::optional<QString> value;
    std::optional<GridValueType> valueType;
    std::optional<int> control; // a control id registered with the grid
    std::optional<QString> choiceList; // entries separated by "\n"
    std::optional<bool> readOnly;
    std::optional<GridColor> interior;
    std::optional<GridColor> textColor;
    std::optional<QString> fontFace;
    std::optional<int> fontSize; // points
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeOut;
    std::optional<int> maxLength; // typing and pasting only; 0 means none
    std::optional<QString> tooltip; // plain text
    std::optional<bool> checked; // a check box's state; with it set, the value is the box's caption
    std::optional<bool> mayBecomeCurrent;

    bool operator==(const SGridStyle &) const = default;
    bool IsEmpty() const { return *this == SGridStyle(); }
    // Whether any attribute beside the value and its type is set.
    bool HasAttributes() const;
    // Whether every attribute beside the value and its type equals other's.
    bool SameAttributes(const SGridStyle &other) const;

    // Applies other onto this style as mode says.
    void Change(const SGridStyle &other, GridStyleMode mode);
    // Attributes this style lacks are taken from base.
    void Inherit(const SGridStyle &base) { Change(base, GridStyleMode::ApplyNew); }

    QString GetValue() const { return value.value_or(QString()); }
    bool IsReadOnly() const { return readOnly.value_or(false); }
    int GetControl() const { return control.value_or(GRID_CONTROL_STATIC); }
    // The entries of the choice list; a trailing line break ends the list and makes no empty entry.
    QStringList GetChoices() const;
};

size_t qHash(const SGridStyle &style, size_t seed = 0);
