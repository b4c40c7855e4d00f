#include "assessment/SafeguardLayout.h"

#include <algorithm>
#include <array>

#include "core/records/RiskModelBase.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The texts of rows 2 to 8 in columns 2 and 3: {category column 2, category column 3, robotics
// column 2, robotics column 3}. Column 2's rows 4, 5 and 7 lie under merged cells.
struct SFixedRow
{
    const char16_t *categorySafeguard;
    const char16_t *categoryCircuit;
    const char16_t *roboticsSafeguard;
    const char16_t *roboticsCircuit;
};

constexpr std::array<SFixedRow, 7> kFixedRows{{
    {u"Hazard elimination or hazard substitution (3.5.1)",
        u"Control reliable (3.5.5.4)",
        u"Hazard elimination or hazard substitution (9.5.1)",
        u"Control reliable (4.5.4)"},
    {u"Engineering controls preventing access to the hazard, or stopping the hazard (3.5.2), e.g. interlocked "
     u"barrier guards, light curtains, safety mats, or other presence sensing devices",
        u"Control reliable (3.5.5.4)",
        u"Engineering controls preventing access to the hazard, or stopping the hazard (9.5.2), e.g. interlocked "
        u"barrier guards, light curtains, safety mats, or other presence sensing devices (10.4)",
        u"Control reliable (4.5.4)"},
    {u"", u"Single channel with monitoring (3.5.5.3)", u"", u"Single channel with monitoring (4.5.3)"},
    {u"", u"Single channel (3.5.5.2)", u"", u"Single channel (4.5.2)"},
    {u"Non-interlocked barriers, clearance, warnings and training & procedures (3.5.3)",
        u"Single channel (3.5.5.2)",
        u"Non-interlocked barriers, clearance, warnings and training & procedures (9.5.3)",
        u"Single channel (4.5.2)"},
    {u"", u"Simple (3.5.5.1)", u"", u"Simple (4.5.1)"},
    {u"Personal Protective Equipment (3.5.4)", u"Simple (3.5.5.1)", u"Awareness Means (9.5.4)", u"Simple (4.5.1)"},
}};

// Column 2's merged cells: rows 3 to 5 and rows 6 and 7.
constexpr std::array<CSafeguardLayout::SMerge, 2> kMerges{{{3, 5}, {6, 7}}};

// Heights of rows 1 to 8 in layouts 1 and 2, in percent of the client height.
constexpr std::array<int, 8> kRowHeights{13, 12, 13, 13, 13, 12, 12, 12};

} // namespace

CSafeguardLayout::CSafeguardLayout(Kind kind, int levels, bool secondRobotics)
    : m_kind(kind)
    , m_levels(levels > 0 && levels <= MAX_LEVELS ? levels : 0)
    , m_secondRobotics(secondRobotics)
{
}

CSafeguardLayout CSafeguardLayout::FromModel(const CRiskModelBase *model, int phase)
{
    if (!model || !model->IsLoaded())
        return {};
    const int levels = model->GetInfo(10, phase, 0, 0, nullptr);
    const auto *system = dynamic_cast<const CRiskModel *>(model);
    if (system && system->IsThreeFactorCategoryId())
        return CSafeguardLayout(Kind::Category, levels);
    if (system && system->IsRoboticsModelId(-1))
        return CSafeguardLayout(Kind::Robotics, levels, system->IsRoboticsModelId(1));
    return CSafeguardLayout(Kind::Descriptions, levels);
}

int CSafeguardLayout::GetColCount() const
{
    if (IsEmpty())
        return 0;
    return HasFixedTexts() ? 3 : 2;
}

QString CSafeguardLayout::GetFixedTitle(int col) const
{
    if (!HasFixedTexts())
        return {};
    switch (col) {
    case 1:
        return u"Category"_s;
    case 2:
        return u"Safeguard Performance"_s;
    case 3:
        return m_kind == Kind::Robotics && m_secondRobotics ? u"Safety Controls Performance"_s
                                                            : u"Circuit Performance"_s;
    default:
        return {};
    }
}

QString CSafeguardLayout::GetFixedText(int row, int col) const
{
    if (!HasFixedTexts() || row < 2 || row > m_levels + 1 || row - 2 >= int(kFixedRows.size()))
        return {};
    const SFixedRow &texts = kFixedRows[size_t(row - 2)];
    const bool robotics = m_kind == Kind::Robotics;
    if (col == 2)
        return QString::fromUtf16(robotics ? texts.roboticsSafeguard : texts.categorySafeguard);
    if (col == 3)
        return QString::fromUtf16(robotics ? texts.roboticsCircuit : texts.categoryCircuit);
    return {};
}

std::vector<CSafeguardLayout::SMerge> CSafeguardLayout::GetMerges() const
{
    std::vector<SMerge> merges;
    if (!HasFixedTexts())
        return merges;
    // A system with fewer levels than the table has shows as much of each merged cell as it has rows.
    for (const SMerge &merge : kMerges) {
        const int bottom = std::min(merge.bottom, m_levels + 1);
        if (bottom > merge.top)
            merges.push_back({merge.top, bottom});
    }
    return merges;
}

int CSafeguardLayout::GetLevelAtRow(int row) const
{
    return row >= 2 && row <= m_levels + 1 ? row - 2 : -1;
}

bool CSafeguardLayout::MayBecomeCurrent(int row, int col) const
{
    return GetLevelAtRow(row) >= 0 && col >= 1 && col <= GetColCount();
}

std::vector<CSafeguardLayout::SCell> CSafeguardLayout::MarkedCells(int position) const
{
    std::vector<SCell> cells;
    if (position < 0 || position >= m_levels)
        return cells;
    const int row = position + 2;
    cells.push_back({row, 1});
    if (!HasFixedTexts())
        return cells;
    int top = row;
    for (const SMerge &merge : GetMerges()) {
        if (row >= merge.top && row <= merge.bottom)
            top = merge.top;
    }
    cells.push_back({top, 2});
    cells.push_back({row, 3});
    return cells;
}

int CSafeguardLayout::GetRowHeight(int row, int clientHeight) const
{
    if (IsEmpty() || row <= 0 || row > m_levels + 1 || clientHeight <= 0)
        return 0;
    if (UsesHeightTable())
        return clientHeight * kRowHeights[size_t(row - 1)] / 100;
    if (row == 1)
        return clientHeight * 16 / 100;
    return clientHeight * 84 / 100 / m_levels;
}

int CSafeguardLayout::GetColWidth(int col, int clientWidth, int firstMinimum) const
{
    if (col <= 0 || col > GetColCount() || clientWidth <= 0)
        return 0;
    static constexpr std::array<int, 2> kDescriptionWidths{30, 70};
    static constexpr std::array<int, 3> kFixedWidths{10, 50, 40};
    auto percent = [this](int c) {
        return HasFixedTexts() ? kFixedWidths[size_t(c - 1)] : kDescriptionWidths[size_t(c - 1)];
    };
    const int first = std::max(clientWidth * percent(1) / 100, std::min(firstMinimum, clientWidth / 2));
    if (col == 1)
        return first;
    return (clientWidth - first) * percent(col) / (100 - percent(1));
}
