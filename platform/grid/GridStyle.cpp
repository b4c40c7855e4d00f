#include "platform/grid/GridStyle.h"

#include <QHashFunctions>
#include <QStringList>

namespace {

template <typename T>
void ChangeAttribute(std::optional<T> &mine, const std::optional<T> &theirs, GridStyleMode mode)
{
    switch (mode) {
    case GridStyleMode::Override:
        if (theirs)
            mine = theirs;
        break;
    case GridStyleMode::ApplyNew:
        if (!mine)
            mine = theirs;
        break;
    case GridStyleMode::Copy:
        mine = theirs;
        break;
    case GridStyleMode::Remove:
        if (theirs)
            mine.reset();
        break;
    }
}

// Calls f on every attribute pair of a and b, so that adding an attribute needs one line here. The
// value and its type come first.
template <typename A, typename B, typename F>
void ForEachAttribute(A &a, B &b, F &&f)
{
    f(a.value, b.value);
    f(a.valueType, b.valueType);
    f(a.control, b.control);
    f(a.choiceList, b.choiceList);
    f(a.readOnly, b.readOnly);
    f(a.interior, b.interior);
    f(a.textColor, b.textColor);
    f(a.fontFace, b.fontFace);
    f(a.fontSize, b.fontSize);
    f(a.bold, b.bold);
    f(a.italic, b.italic);
    f(a.underline, b.underline);
    f(a.strikeOut, b.strikeOut);
    f(a.maxLength, b.maxLength);
    f(a.tooltip, b.tooltip);
    f(a.checked, b.checked);
    f(a.mayBecomeCurrent, b.mayBecomeCurrent);
}

template <typename T>
size_t HashAttribute(const std::optional<T> &attribute, size_t seed)
{
    if (!attribute)
        return qHash(0x9e37u, seed);
    if constexpr (std::is_enum_v<T>)
        return qHash(int(*attribute), seed ^ 1);
    else
        return qHash(*attribute, seed ^ 1);
}

} // namespace

void SGridStyle::Change(const SGridStyle &other, GridStyleMode mode)
{
    ForEachAttribute(*this, other, [mode](auto &mine, const auto &theirs) { ChangeAttribute(mine, theirs, mode); });
}

bool SGridStyle::HasAttributes() const
{
    // The value and its type come first in ForEachAttribute.
    int index = 0;
    bool any = false;
    ForEachAttribute(*this, *this, [&index, &any](const auto &attribute, const auto &) {
        any = any || (index++ >= 2 && attribute.has_value());
    });
    return any;
}

bool SGridStyle::SameAttributes(const SGridStyle &other) const
{
    int index = 0;
    bool same = true;
    ForEachAttribute(*this, other, [&index, &same](const auto &mine, const auto &theirs) {
        same = same && (index++ < 2 || mine == theirs);
    });
    return same;
}

QStringList SGridStyle::GetChoices() const
{
    if (!choiceList || choiceList->isEmpty())
        return {};
    QStringList choices = choiceList->split(u'\n');
    if (choices.last().isEmpty())
        choices.removeLast();
    return choices;
}

size_t qHash(const SGridStyle &style, size_t seed)
{
    size_t hash = seed;
    ForEachAttribute(
        style, style, [&hash](const auto &attribute, const auto &) { hash = HashAttribute(attribute, hash) * 31; });
    return hash;
}
