/*
 * Collects the distinct texts and hazards the rows show, turns a cell into a criterion, and hides
 * the rows that fail a criteria set. GatherValues fills m_values, and Prune checks criteria
 * against it, so a gather has to come before Prune. Apply reads the cells and hazard record of a
 * row, lets CGridFilterCriteria::Matches decide, and recolours the headers. Rows are hidden, not
 * removed, so row numbers stay valid and the two search methods at the end can find a visible row
 * afterwards. Data rows count from 1; row 0 is the header.
 */
#include "assessment/GridFilter.h"

#include <algorithm>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "base/LanguageText.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridCore.h"
#include "reports/ReportContext.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Adds texts not yet seen, in arrival order; Sort puts them in the menu's order.
class CDistinctTexts
{
public:
    void Add(const QString &text)
    {
        // A text typed in another form of the same letters is the text seen already.
        const QString key = CanonicalText(text);
        // The first form to arrive is the one kept and shown; a later text with the same canonical
        // key is dropped.
        if (!m_seen.contains(key)) {
            m_seen.insert(key);
            m_texts.append(text);
        }
    }
    QStringList Sorted()
    {
        // A stable sort keeps texts that CompareText ranks as equal in arrival order, which
        // std::sort would not promise.
        std::stable_sort(
            m_texts.begin(), m_texts.end(), [](const QString &a, const QString &b) { return CompareText(a, b) < 0; });
        return m_texts;
    }

private:
    QSet<QString> m_seen;
    QStringList m_texts;
};

// The columns whose header shows whether they are filtered; the first six also stand in the guide.
constexpr int kColouredColumns[] = {AssessColumn::SUB_PROCESS,
    AssessColumn::USER,
    AssessColumn::TASK,
    AssessColumn::ALT_METHOD,
    AssessColumn::CATEGORY,
    AssessColumn::HAZARD,
    AssessColumn::INITIAL_RISK_LEVEL,
    AssessColumn::FINAL_RISK_LEVEL,
    AssessColumn::STATUS,
    AssessColumn::CONTROL_SYSTEM,
    AssessColumn::PHOTOS,
    AssessColumn::PERSON};
// Compared with an entry's index in kColouredColumns, so a column put among the first six there
// changes what the guide colours.
constexpr int kGuideColumns = 6;

// Swaps the lowest and the third byte and drops the top one, as the two colour forms hold them in
// opposite order: 0x112233 becomes 0x332211.
GridColor ToGridColor(quint32 colorRef)
{
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

} // namespace

// Keeps references and a pointer without owning them, so their targets have to outlive this
// object. The guide may be null; then only the main grid's headers are coloured.
CGridFilter::CGridFilter(CAssessmentGrid &assess, CGridCore &grid, CGridCore *guide)
    : m_assess(assess)
    , m_grid(grid)
    , m_guide(guide)
{
}

void CGridFilter::GatherValues()
{
    CDistinctTexts subProcesses, users, tasks;
    std::vector<std::pair<QString, CDistinctTexts>> categories;
    const int subProcessCol = m_assess.FindColumn(AssessColumn::SUB_PROCESS);
    const int userCol = m_assess.FindColumn(AssessColumn::USER);
    const int taskCol = m_assess.FindColumn(AssessColumn::TASK);
    QString lastCategory;
    CDistinctTexts *lastEntry = nullptr;
    for (int row = 1; row <= m_grid.GetRowCount(); ++row) {
        if (subProcessCol > 0)
            subProcesses.Add(m_grid.GetValue(row, subProcessCol));
        if (userCol > 0)
            users.Add(m_grid.GetValue(row, userCol));
        if (taskCol > 0)
            tasks.Add(m_grid.GetValue(row, taskCol));
        const AssessRowRecord *record = m_assess.GetRowRecord(row);
        const CHazardInfo *hazard = record ? record->hazard : nullptr;
        if (!hazard)
            continue;
        // Rows of one category mostly follow each other: the last entry is tried first.
        if (!lastEntry || hazard->m_category != lastCategory) {
            auto at = std::lower_bound(
                categories.begin(), categories.end(), hazard->m_category, [](const auto &entry, const QString &name) {
                    return entry.first < name;
                });
            if (at == categories.end() || at->first != hazard->m_category)
                at = categories.insert(at, {hazard->m_category, CDistinctTexts()});
            // An insertion may move the vector's entries, so the pointer is taken again after it;
            // it holds until the next insertion, which passes here too.
            lastEntry = &at->second;
            lastCategory = hazard->m_category;
        }
        lastEntry->Add(hazard->GetName());
    }
    m_values.subProcesses = subProcesses.Sorted();
    m_values.users = users.Sorted();
    m_values.tasks = tasks.Sorted();
    m_values.altMethods = {u"Yes"_s, u"No"_s};
    // Emptied first, since the loop appends and a second gather would otherwise list the
    // categories twice.
    m_values.categories.clear();
    for (auto &[name, hazards] : categories)
        m_values.categories.push_back({name, hazards.Sorted()});
    GatherPersonValues();
}

// Walks the rows' hazards and replaces the persons list alone, so it can also run by itself
// without touching the other lists.
void CGridFilter::GatherPersonValues()
{
    CDistinctTexts persons;
    for (int row = 1; row <= m_grid.GetRowCount(); ++row) {
        const AssessRowRecord *record = m_assess.GetRowRecord(row);
        if (record && record->hazard && !record->hazard->m_personResponsible.isEmpty())
            persons.Add(record->hazard->m_personResponsible);
    }
    m_values.persons = persons.Sorted();
}

// Integer kinds are stored as MatchHazard compares them: status and level are shifted up by 1,
// which leaves 0 for none.
void CGridFilter::AddCellCriterion(CGridFilterCriteria &criteria, int row, int col) const
{
    const int columnId = m_assess.GetColumnIdAt(col);
    const quint32 kind = GridFilterKind::OfColumn(columnId);
    const AssessRowRecord *record = m_assess.GetRowRecord(row);
    const CHazardInfo *hazard = record ? record->hazard : nullptr;
    switch (columnId) {
    case AssessColumn::HAZARD:
        criteria.SetHazard(m_assess.GetCellText(row, AssessColumn::CATEGORY), m_assess.GetCellText(row, columnId));
        break;
    case AssessColumn::STATUS:
        criteria.SetValue(kind, hazard && hazard->m_status >= 0 ? hazard->m_status + 1 : 0);
        break;
    case AssessColumn::INITIAL_RISK_LEVEL:
    case AssessColumn::FINAL_RISK_LEVEL: {
        const int phase = columnId == AssessColumn::INITIAL_RISK_LEVEL ? 1 : 2;
        // Without a hazard the level is -1, so 0 is stored below; level 3 is stored as 4.
        const int level = hazard
            ? ComputeRisk(m_assess.GetRiskModel(), phase, phase == 1 ? hazard->m_initialLevels : hazard->m_finalLevels)
                  .level
            : -1;
        criteria.SetValue(kind, level + 1);
        break;
    }
    case AssessColumn::CONTROL_SYSTEM:
        criteria.SetValue(kind, hazard ? AssignedControlSystemId(*hazard) : 0);
        break;
    case AssessColumn::PHOTOS:
        // The photo column is not filterable: its commands stay disabled.
        break;
    default:
        if (kind != 0)
            criteria.SetText(kind, m_assess.GetCellText(row, columnId));
        break;
    }
}

void CGridFilter::Prune(CGridFilterCriteria &criteria) const
{
    using namespace GridFilterKind;
    const std::pair<quint32, const QStringList *> lists[] = {{SUB_PROCESS, &m_values.subProcesses},
        {USER, &m_values.users},
        {PERSON, &m_values.persons},
        {TASK, &m_values.tasks},
        {ALT_METHOD, &m_values.altMethods}};
    for (const auto &[kind, values] : lists) {
        // Has comes first, because GetText still returns the stored text of a kind that was
        // cleared.
        if (criteria.Has(kind) && !values->contains(criteria.GetText(kind)))
            criteria.Clear(kind);
    }
    if (!criteria.Has(HAZARD | CATEGORY))
        return;
    const QString category = criteria.GetText(CATEGORY);
    const auto entry = std::find_if(m_values.categories.begin(),
        m_values.categories.end(),
        [&category](const SFilterCategory &c) { return c.name == category; });
    // With the category gone, both kinds are dropped. With only the hazard gone, a set CATEGORY
    // bit survives and the filter widens to the whole category.
    if (entry == m_values.categories.end())
        criteria.Clear(HAZARD | CATEGORY);
    else if (!entry->hazards.contains(criteria.GetText(HAZARD)))
        criteria.Clear(HAZARD);
}

void CGridFilter::Apply(const CGridFilterCriteria &criteria)
{
    using namespace GridFilterKind;
    // Both calls return the former state, which the end of the method puts back, so Apply can run
    // inside a caller's own lock.
    const bool locked = m_grid.LockUpdate(true);
    const bool recording = m_grid.SetUndoRecording(false);
    const int columns[] = {m_assess.FindColumn(AssessColumn::SUB_PROCESS),
        m_assess.FindColumn(AssessColumn::USER),
        m_assess.FindColumn(AssessColumn::TASK),
        m_assess.FindColumn(AssessColumn::ALT_METHOD)};
    const quint32 textKinds[] = {SUB_PROCESS, USER, TASK, ALT_METHOD};
    const CRiskModelBase *model = m_assess.GetRiskModel();
    const int rows = m_grid.GetRowCount();
    // Runs of rows that change alike go to the grid at once.
    int runStart = 0;
    bool runHide = false;
    // Sends the open run, if there is one, and closes it; a runStart of 0 means no run is open.
    const auto flush = [&](int end) {
        if (runStart > 0)
            m_grid.SetRowsHidden(runStart, end, runHide);
        runStart = 0;
    };
    for (int row = 1; row <= rows; ++row) {
        SGridFilterRowTexts texts;
        QString *fields[] = {&texts.subProcess, &texts.user, &texts.task, &texts.altMethod};
        // Only the cells a set kind compares are read.
        for (size_t k = 0; k < 4; ++k) {
            if (criteria.Has(textKinds[k]) && columns[k] > 0)
                *fields[k] = m_grid.GetValue(row, columns[k]);
        }
        const AssessRowRecord *record = m_assess.GetRowRecord(row);
        const bool show = criteria.Matches(texts, record ? record->hazard : nullptr, model);
        // True when the row's present state is the wrong one: hidden though it should show, or
        // visible though it should not.
        const bool change = m_grid.IsRowHidden(row) == show;
        // A row that needs no change, or the opposite change, ends the run. If rows 2 to 4 must be
        // hidden, 5 shown and 6 stays, row 5 flushes 2 to 4, row 6 flushes 5, and the final flush
        // finds nothing open.
        if (!change || (runStart > 0 && runHide != !show))
            flush(row - 1);
        if (change && runStart == 0) {
            runStart = row;
            runHide = !show;
        }
    }
    flush(rows);
    ColourHeaders(criteria);
    m_grid.SetUndoRecording(recording);
    m_grid.LockUpdate(locked);
}

void CGridFilter::ColourHeaders(const CGridFilterCriteria &criteria)
{
    const GridColor filtered = ToGridColor(m_assess.GetSettings().filteredColor);
    const auto colour = [&criteria, filtered](CGridCore &grid, int row, int col, int columnId) {
        SGridStyle style;
        // Unfiltered columns get the standard interior written back, so a header loses its colour
        // once its criterion is cleared.
        style.interior =
            criteria.IsColumnFiltered(columnId) ? filtered : grid.GetStandardStyle().interior.value_or(0xFFFFFF);
        grid.SetStyleRange(SGridRange::Cell(row, col), style, GridStyleMode::Override);
    };
    const bool guideLocked = m_guide ? m_guide->LockUpdate(true) : false;
    for (size_t k = 0; k < std::size(kColouredColumns); ++k) {
        const int columnId = kColouredColumns[k];
        const int col = m_assess.FindColumn(columnId);
        if (col <= 0)
            continue;
        colour(m_grid, 0, col, columnId);
        // In the guide the coloured cell is in row 1, not 0, and a column beyond the guide's width
        // is skipped.
        if (m_guide && k < kGuideColumns && col <= m_guide->GetColCount())
            colour(*m_guide, 1, col, columnId);
    }
    if (m_guide)
        m_guide->LockUpdate(guideLocked);
}

int CGridFilter::SelectNearestVisibleRow(int row, bool setCurrent, bool scroll, int col)
{
    const CAssessmentGrid::SCell current = m_assess.GetCurrentCell();
    if (row < 0)
        row = current.row;
    if (col < 0)
        col = current.col;
    const int rows = m_grid.GetRowCount();
    int above = 0;
    // The search upwards starts at row itself, so a visible row is its own nearest; a row past the
    // end starts at the last one.
    for (int r = std::min(row, rows); r >= 1; --r) {
        if (!m_grid.IsRowHidden(r)) {
            above = r;
            break;
        }
    }
    int below = 0;
    for (int r = std::max(row + 1, 1); r <= rows; ++r) {
        if (!m_grid.IsRowHidden(r)) {
            below = r;
            break;
        }
    }
    int target = above;
    // The <= lets the lower row win a tie: from hidden row 5 with 3 and 7 visible, both 2 away,
    // row 7 is taken.
    if (below > 0 && (above == 0 || below - row <= row - above))
        target = below;
    if (target == 0)
        return 0;
    if (setCurrent)
        m_grid.SetCurrentCell(target, col, 0, scroll);
    else if (scroll)
        m_grid.ScrollCellInView(target, col);
    return target;
}

int CGridFilter::FindFirstVisibleHazardRow() const
{
    const int rows = m_grid.GetRowCount();
    int firstVisible = 0;
    int firstHazard = 0;
    for (int row = 1; row <= rows; ++row) {
        const AssessRowRecord *record = m_assess.GetRowRecord(row);
        const bool hazard = record && record->hazard;
        const bool visible = !m_grid.IsRowHidden(row);
        if (hazard && visible)
            return row;
        // Both fallbacks are noted in the same pass, so reaching the end without a visible hazard
        // row needs no second walk.
        if (visible && firstVisible == 0)
            firstVisible = row;
        if (hazard && firstHazard == 0)
            firstHazard = row;
    }
    return firstVisible > 0 ? firstVisible : firstHazard > 0 ? firstHazard : 1;
}
