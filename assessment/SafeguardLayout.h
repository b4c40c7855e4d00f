#pragma once

#include <QString>

#include <vector>

class CRiskModelBase;

// The shape of the safeguard grid: the risk levels of a system, one a row, with their description
// (layout 0), or, for the built-in three-factor category system (layout 1) and the two built-in
// robotics systems (layout 2), with the safeguard and circuit performance each level calls for.
//
// Row 1 holds the titles; the risk levels start at row 2 in display order. Row 0 and column 0 are
// the kit's headers, kept at size 0. The risk level count comes from a file: 0 or less, or more than
// a pane can show, gives the empty layout (no rows, no columns), so nothing divides by it.
class CSafeguardLayout
{
public:
    static constexpr int MAX_LEVELS = 4096;

    enum class Kind
    {
        Descriptions = 0,
        Category = 1,
        Robotics = 2,
    };

    struct SCell
    {
        int row = 0;
        int col = 0;
        bool operator==(const SCell &) const = default;
    };
    // Column 2's merged cells of layouts 1 and 2.
    struct SMerge
    {
        int top = 0;
        int bottom = 0;
        bool operator==(const SMerge &) const = default;
    };

    CSafeguardLayout() = default;
    // secondRobotics: the second robotics system, whose column 3 has its own title.
    CSafeguardLayout(Kind kind, int levels, bool secondRobotics = false);
    // The layout of a system's phase (1 before, 2 after reduction); empty without a system.
    static CSafeguardLayout FromModel(const CRiskModelBase *model, int phase);

    bool IsEmpty() const { return m_levels == 0; }
    Kind GetKind() const { return m_kind; }
    int GetLevelCount() const { return m_levels; }
    int GetRowCount() const { return IsEmpty() ? 0 : m_levels + 1; }
    int GetColCount() const;

    // The fixed titles of layouts 1 and 2 (layout 0 takes its titles from the system).
    QString GetFixedTitle(int col) const;
    // The fixed text of a cell in columns 2 and 3 of layouts 1 and 2; empty elsewhere.
    QString GetFixedText(int row, int col) const;
    std::vector<SMerge> GetMerges() const;

    // The position of the risk level a row shows; -1 for none.
    int GetLevelAtRow(int row) const;
    // Never a title; no row below the levels.
    bool MayBecomeCurrent(int row, int col) const;
    // The cells that show the risk level at position (-1: none): column 1, and in layouts 1 and 2
    // columns 2 (the top of a merged cell) and 3.
    std::vector<SCell> MarkedCells(int position) const;

    // Sizes in pixels for a client area. The first column is widened to firstMinimum (the width its
    // captions need, at most half the client width), the others sharing what is left in their
    // proportions.
    int GetRowHeight(int row, int clientHeight) const;
    int GetColWidth(int col, int clientWidth, int firstMinimum = 0) const;

private:
    bool HasFixedTexts() const { return m_kind != Kind::Descriptions; }
    // The row-height table of layouts 1 and 2 fits their seven risk levels only.
    bool UsesHeightTable() const { return HasFixedTexts() && m_levels == 7; }

    Kind m_kind = Kind::Descriptions;
    int m_levels = 0;
    bool m_secondRobotics = false;
};
