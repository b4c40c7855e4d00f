#pragma once

#include <QString>

#include <cstddef>

#include "core/records/AltMethodInfo.h"

// A field of the alternative-method record, as a function that finds it in a given record. Panes keep
// these instead of pointers into one record, so that they always write into the record of the analysis
// that is open now (File New, Open and import replace the record under a pane that stays on screen).
using AMIntField = qint32 &(*)(CAltMethodInfo &);
using AMTextField = QString &(*)(CAltMethodInfo &);

namespace AMField {

// Element index of an int array member, as a field: AMField::IntAt<&CAltMethodInfo::Feasibility, 0>.
template <auto Member, std::size_t Index>
qint32 &IntAt(CAltMethodInfo &record)
{
    return (record.*Member).at(Index);
}

template <auto Member>
qint32 &Int(CAltMethodInfo &record)
{
    return record.*Member;
}

template <auto Member, std::size_t Index>
QString &TextAt(CAltMethodInfo &record)
{
    return (record.*Member).at(Index);
}

template <auto Member>
QString &Text(CAltMethodInfo &record)
{
    return record.*Member;
}

} // namespace AMField
