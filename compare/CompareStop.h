#pragma once

#include "compare/CompareRecords.h"

// Thrown inside a comparison when its stop was requested; caught where the comparison's public
// functions return, which then leave nothing half built.
struct CCompareStopped
{
};

inline void PollStop(const CompareOptions &options)
{
    if (options.stop.stop_requested())
        throw CCompareStopped{};
}
