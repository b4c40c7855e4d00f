#pragma once

#include <QString>

#include <array>
#include <functional>

class CRiskModel;

// Where the risk scoring system editor shows each part of a system in its grid, and how the grid's
// texts go back into the system. Rows and columns count from 1: column 1 holds the labels, columns
// 2-4 the terminology, the values or thresholds, and the details.
//
// Fixed rows: 1 name, 2 description, 4 list display order, 5 list accelerators, 6 risk calculation
// (3 and 7 are blank). One block per factor follows from row 9 on, each a header row above its
// start row s (the title), then the levels with the last stored level at the top; a blank row ends
// it. The risk block comes last in the same form.
struct SRiskModelEditLayout
{
    static constexpr int COLUMNS = 4;
    static constexpr int NAME_ROW = 1;
    static constexpr int DESCRIPTION_ROW = 2;
    static constexpr int ORDER_ROW = 4;
    static constexpr int PREFIX_ROW = 5;
    static constexpr int CALCULATION_ROW = 6;
    static constexpr int FIRST_BLOCK = 9;
    static constexpr int LABEL_COL = 1;
    static constexpr int TEXT_COL = 2;
    static constexpr int VALUE_COL = 3;
    static constexpr int DETAIL_COL = 4;

    int factors = 0;
    std::array<int, 3> levels = {0, 0, 0};
    std::array<int, 3> factorStart = {0, 0, 0};
    int riskLevels = 0;
    int riskStart = FIRST_BLOCK;
    int rowCount = FIRST_BLOCK - 2;

    static SRiskModelEditLayout Of(const CRiskModel &model);

    // The row of stored level index of factor k (1..factors), or of risk level index (k = 0).
    int LevelRow(int k, int index) const;
    int BlockStart(int k) const { return k == 0 ? riskStart : factorStart[size_t(k - 1)]; }
    int LevelCount(int k) const { return k == 0 ? riskLevels : levels[size_t(k - 1)]; }
};

// A value or threshold in hundredths as the editor shows it: "3" for 300, "2.50" for 250.
QString FormatHundredths(quint32 hundredths);

// A typed value or threshold in hundredths, read as the decimal digits say (so "0.29" is 29, never
// 28 through a binary fraction), half a hundredth rounding up. Leading blanks and a sign are allowed
// and reading stops at the first other character; text without digits, and negative values, give 0.
quint32 ParseHundredths(const QString &text);

// Writes the grid's texts into model, which has the layout's shape. cell gives a cell's text (a
// choice cell's index as text). The list accelerators style is set for every factor only when the
// grid's choice differs from the system's: a system whose factors have styles of their own keeps
// them while the choice is left alone.
void ReadEditGrid(
    CRiskModel &model, const SRiskModelEditLayout &layout, const std::function<QString(int row, int col)> &cell);
