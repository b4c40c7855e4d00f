/*
 * Builds the texts of the lean totals table for the current analysis. Labels and units are filled
 * in first, then a loop over rows and columns formats the sums. Nothing is summed here, so the
 * totals must be recalculated beforehand.
 */
#include "workspace/lean/LeanTotalsTable.h"

#include "core/records/CurrentAnalysis.h"
#include "core/records/LeanTotals.h"
#include "core/records/LeanValues.h"
#include "core/records/SubProcessData.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ROW_VALUE1 = 0;
constexpr int ROW_COUNT = 1;
constexpr int ROW_VALUE2 = 2;
constexpr int COLUMN_ALL = 8;
constexpr int COLUMN_UNITS = 9;

} // namespace

int LeanTotalsColumnType(int column)
{
    // Column 0 also gives 0, but it holds the row label, and the loop below starts at column 1.
    return column == SUB_PROCESS_TYPE_COUNT ? 0 : column;
}

LeanTotalsTexts BuildLeanTotalsTexts()
{
    LeanTotalsTexts texts;
    GetAnalysisUnitsLabel(1, texts[ROW_VALUE1][0], false, false);
    texts[ROW_COUNT][0] = u"Count"_s;
    GetAnalysisUnitsLabel(2, texts[ROW_VALUE2][0], false, false);
    FormatUnitsLabel(1, texts[ROW_VALUE1][COLUMN_UNITS]);
    texts[ROW_COUNT][COLUMN_UNITS] = u"Items"_s;
    // The table has room for the distance unit's full name.
    if (IsLeanTimeValue(2))
        FormatUnitsLabel(2, texts[ROW_VALUE2][COLUMN_UNITS]);
    else
        GetDistanceUnitName(GetCurrentAnalysis().GetLeanDistanceUnits(), texts[ROW_VALUE2][COLUMN_UNITS], false);
    // Indexed by row: the middle row asks for value 0, the count, between values 1 and 2.
    const int rowValue[LEAN_TOTALS_ROWS] = {1, 0, 2};
    for (int row = 0; row < LEAN_TOTALS_ROWS; ++row) {
        for (int column = 1; column <= COLUMN_ALL; ++column) {
            // -1 stands for all types together, since 0 is already a real type, the one in column
            // 7.
            const int type = column == COLUMN_ALL ? -1 : LeanTotalsColumnType(column);
            FormatCompletionValue(rowValue[row], type, texts[size_t(row)][size_t(column)]);
        }
    }
    return texts;
}
