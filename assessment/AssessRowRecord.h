#pragma once

#include <QString>

class CHazardInfo;

// The sort key of a row: its number at the fill as "%05d" text, so that sorting the Item Id column by
// it restores the fill order. The text is made when asked, so that a fill of many rows keeps none.
class CAssessSortKey
{
public:
    CAssessSortKey() = default;
    explicit CAssessSortKey(int rowNumber)
        : m_rowNumber(rowNumber)
    {
    }

    QString Text() const;
    friend bool operator==(const CAssessSortKey &key, const QString &text) { return key.Text() == text; }

private:
    int m_rowNumber = 0;
};

// The record in the row-header cell of each assessment grid row: the row's number at the fill and the
// hazard it shows (null for a sub-process, user or task without children).
struct AssessRowRecord
{
    int rowNumber = 0;
    CAssessSortKey sortKey;
    CHazardInfo *hazard = nullptr;
};
