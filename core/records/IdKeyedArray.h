#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "base/LanguageText.h"

// Look-ups on the owned object arrays whose records are keyed by a 32-bit id and, where named, carry a
// name: control systems, control-system groups, photo sets. T provides GetId() and, for the name
// look-ups, GetName().

template <class T>
qsizetype IndexOfObjectId(const std::vector<std::unique_ptr<T>> &array, qint32 id)
{
    const auto found = std::find_if(array.begin(), array.end(), [id](const auto &item) { return item->GetId() == id; });
    return found == array.end() ? -1 : qsizetype(found - array.begin());
}

// The first record with that id, or null.
template <class T>
T *FindObjectById(const std::vector<std::unique_ptr<T>> &array, qint32 id)
{
    const qsizetype index = IndexOfObjectId(array, id);
    return index < 0 ? nullptr : array[size_t(index)].get();
}

template <class T>
bool ContainsObjectId(const std::vector<std::unique_ptr<T>> &array, qint32 id)
{
    return IndexOfObjectId(array, id) >= 0;
}

// Id of the first record whose name matches without regard to case; 0 when none does.
template <class T>
qint32 GetIdByName(const std::vector<std::unique_ptr<T>> &array, const QString &name)
{
    for (const auto &item : array) {
        if (SameText(item->GetName(), name, Qt::CaseInsensitive))
            return item->GetId();
    }
    return 0;
}

template <class T>
bool ContainsObjectName(const std::vector<std::unique_ptr<T>> &array, const QString &name)
{
    return std::any_of(array.begin(), array.end(), [&name](const auto &item) {
        return SameText(item->GetName(), name, Qt::CaseInsensitive);
    });
}

// Deletes the objects front first, each taken out of the array before it is deleted.
template <class T>
void DeleteAllObjects(std::vector<std::unique_ptr<T>> &array)
{
    while (!array.empty()) {
        std::unique_ptr<T> first = std::move(array.front());
        array.erase(array.begin());
    }
}

// Removes that object from the array and deletes it; false when the array does not hold it.
template <class T>
bool RemoveAndDeleteObject(std::vector<std::unique_ptr<T>> &array, const T *object)
{
    const auto found =
        std::find_if(array.begin(), array.end(), [object](const auto &item) { return item.get() == object; });
    if (found == array.end())
        return false;
    std::unique_ptr<T> removed = std::move(*found);
    array.erase(found);
    return true;
}

// The next free id above floor: one more than the largest id above floor that is not reserved, or,
// when that would overflow or hit the reserved id, the lowest id above floor that nobody uses. Ids
// come from files, so any value may be met.
template <class T>
qint32 NextObjectId(const std::vector<std::unique_ptr<T>> &array, qint32 floor, qint32 reserved)
{
    qint32 largest = floor;
    for (const auto &item : array) {
        if (item->GetId() != reserved)
            largest = std::max(largest, item->GetId());
    }
    if (largest < std::numeric_limits<qint32>::max() && largest + 1 != reserved)
        return largest + 1;
    qint32 candidate = floor + 1;
    while (candidate == reserved || ContainsObjectId(array, candidate))
        ++candidate;
    return candidate;
}
