#pragma once

#include <QString>

class CHazardInfo;

// The record in the row-header cell of each assessment grid row: the row's number at the fill and the
// hazard it shows (null for a sub-process, user or task without children).
struct AssessRowRecord
{
    int rowNumber = 0;
    // The row number as "%05d": sorting the Item Id column by it restores the fill order.
    QString sortKey;
    CHazardInfo *hazard = nullptr;
};
