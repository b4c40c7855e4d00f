// Filling the assessment grid: one row per hazard, or per sub-process, user or task without
// children, in the order the analysis shows its items; and finding the former current row again.

#include "assessment/AssessmentGrid.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessItemOrder.h"
#include "assessment/AssessStringIds.h"
#include "base/Prefetch.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/records/TaskInfo.h"
#include "core/services/StringTable.h"
#include "platform/grid/GridCore.h"
#include "reports/ReportContext.h"

namespace {

constexpr int INFO_LEVEL_NAME = 8;
constexpr int INFO_VALUE_TEXT = 19;
constexpr int ANALYSIS_PROCESS = 3;

// One task's rows: its hazards, or one row for an item without children.
struct SBlock
{
    CQVInfo *subProcess = nullptr;
    CQVInfo *user = nullptr;
    CQVInfo *task = nullptr;
    size_t firstHazard = 0;
    size_t hazardCount = 0;
};

} // namespace

// Texts that a fill writes into many rows, each made once per fill: every cell showing one shares
// its buffer, which the grid's text pool knows again without comparing, and no row makes a text
// of its own.
struct CAssessmentGrid::SFillTexts
{
    // The factor and risk cells of a phase for one set of factor levels.
    struct SPhase
    {
        std::array<QString, 3> factors;
        SRiskTexts risk;
    };

    const SPhase &Phase(const CAssessmentGrid &grid, int phase, const std::array<qint32, 3> &levels)
    {
        auto make = [&](SPhase &cells) -> const SPhase & {
            for (int k = 0; k < 3; ++k)
                cells.factors[size_t(k)] = grid.FactorText(phase, k + 1, levels[size_t(k)]);
            cells.risk = grid.RiskTexts(phase, levels);
            return cells;
        };
        // A system's levels fit a byte each; a level outside, as a damaged file may hold, is asked for
        // afresh every time.
        quint32 key = quint32(phase);
        for (const qint32 level : levels) {
            if (level < -1 || level > 254)
                return make(unlisted[size_t(phase - 1)]);
            key = key << 8 | quint32(level + 1);
        }
        const auto [found, made] = phases.try_emplace(key);
        return made ? make(found->second) : found->second;
    }

    // A status, a list position or a status date's day number, made the first time a row shows it.
    const QString &Number(qint32 value)
    {
        const auto [found, made] = numbers.try_emplace(value);
        if (made)
            found->second = NumberText(value);
        return found->second;
    }

    // A row holds its texts from these until its write, while its other texts are made: maps whose
    // values stay where they are as the maps grow.
    std::unordered_map<qint32, QString> numbers;
    std::unordered_map<quint32, SPhase> phases;
    // One for each phase, as a row holds both.
    std::array<SPhase, 2> unlisted;
    SGridStyle readOnlyDate;
};

// The texts of the block being filled, which each of its rows shows, and what the former current row
// matched so far.
struct CAssessmentGrid::SFillState
{
    QString subProcess;
    QString user;
    QString task;
    QString altMark;
    QString itemId;
    int bestMatch = 0;
    int targetRow = 0;
};

void CAssessmentGrid::ClearRows()
{
    m_analysis = nullptr;
    const bool recording = m_grid.SetUndoRecording(false);
    const bool protection = m_grid.SetReadOnlyProtection(false);
    const bool locked = m_grid.LockUpdate(true);
    m_grid.SetRowCount(0);
    // Its capacity too: one record per row of the largest analysis opened so far.
    m_records = {};
    m_currentRow = m_currentCol = -1;
    m_grid.SetReadOnlyProtection(protection);
    m_grid.SetUndoRecording(recording);
    m_grid.LockUpdate(locked);
    // The strip's second row repeats the current row's texts, and the strip's undo steps hold
    // those it showed before; it keeps its titles, and the next BuildColumns makes the row again.
    if (m_guide && m_guide->GetRowCount() > 1)
        m_guide->SetRowCount(1);
}

std::optional<CAssessmentGrid::SCell> CAssessmentGrid::FillRows()
{
    // The blocks first, so that the rows are counted from what is shown.
    std::vector<SBlock> blocks;
    std::vector<CHazardInfo *> hazards;
    if (m_analysis) {
        std::vector<CQVInfo *> subProcesses, users, tasks, children;
        auto childrenOf = [this](CQVInfo *parent, std::vector<CQVInfo *> &list) {
            list.clear();
            if (parent)
                m_order->AppendChildren(*parent, list);
            if (list.empty())
                list.push_back(nullptr); // a level without children runs once with none
        };
        const bool process = m_analysis->GetApplication() == ANALYSIS_PROCESS;
        if (process)
            childrenOf(m_analysis, subProcesses);
        else
            subProcesses.assign(1, nullptr);
        for (CQVInfo *subProcess : subProcesses) {
            childrenOf(process ? subProcess : m_analysis, users);
            for (CQVInfo *user : users) {
                childrenOf(user, tasks);
                for (CQVInfo *task : tasks) {
                    SBlock block{subProcess, user, task, hazards.size(), 0};
                    children.clear();
                    if (task)
                        m_order->AppendChildren(*task, children);
                    for (size_t k = 0; k < children.size(); ++k) {
                        // Telling a hazard reads the start of each record, which lies anywhere.
                        if (k + PREFETCH_HAZARD_RECORDS < children.size())
                            PrefetchLine(children[k + PREFETCH_HAZARD_RECORDS]);
                        if (CHazardInfo *hazard = AsHazard(children[k]))
                            hazards.push_back(hazard);
                    }
                    block.hazardCount = hazards.size() - block.firstHazard;
                    blocks.push_back(block);
                }
            }
        }
    }
    int rowCount = 0;
    for (const SBlock &block : blocks)
        rowCount += int(std::max<size_t>(block.hazardCount, 1));

    const bool recording = m_grid.SetUndoRecording(false);
    const bool protection = m_grid.SetReadOnlyProtection(false);
    const bool locked = m_grid.LockUpdate(true);
    m_grid.SetRowCount(0);
    m_records.clear();
    // Reserved whole: the rows' item data point into the records, which must never move.
    m_records.reserve(size_t(rowCount));
    m_currentRow = m_currentCol = -1;
    m_grid.SetRowCount(rowCount);
    SFillTexts fillTexts;
    fillTexts.readOnlyDate = DateCellStyle(false);

    const QString missing = m_settings.unspecifiedText;
    const QString yes = LoadResString(IDS_ALT_METHOD_YES);
    const QString no = LoadResString(IDS_ALT_METHOD_NO);
    const int subProcessCol = FindColumn(AssessColumn::SUB_PROCESS);
    SFillState state;
    int row = 1;
    for (const SBlock &block : blocks) {
        const int rows = int(std::max<size_t>(block.hazardCount, 1));
        state.subProcess = block.subProcess ? block.subProcess->GetName() : missing;
        state.user = block.user ? block.user->GetName() : missing;
        state.task = block.task ? block.task->GetName() : missing;
        const auto *task = dynamic_cast<const CTaskInfo *>(block.task);
        state.altMark = !block.task ? missing : task && task->GetSelected() != 0 ? yes : no;
        state.itemId.clear();
        if (CQVInfo *deepest = block.task ? block.task : block.user ? block.user : block.subProcess)
            deepest->GetNumber(state.itemId);

        for (int k = 0; k < rows; ++k, ++row) {
            const size_t at = block.firstHazard + size_t(k);
            CHazardInfo *hazard = block.hazardCount > 0 ? hazards[at] : nullptr;
            PrefetchHazardsAhead(hazards, at);
            m_records.push_back({row, CAssessSortKey(row), hazard});
            m_grid.SetItemData(row, 0, reinterpret_cast<quintptr>(&m_records.back()));
            if (hazard)
                FillHazardRow(row, *hazard, state, fillTexts);
            else
                FillIncompleteRow(row, state);
            const int match = IdentityMatch(state, hazard ? hazard->GetName() : missing, subProcessCol > 0);
            if (match > state.bestMatch) {
                state.bestMatch = match;
                state.targetRow = row;
            }
        }
    }
    m_grid.FitRowHeights();
    m_grid.LockUpdate(locked);
    m_grid.SetReadOnlyProtection(protection);
    m_grid.SetUndoRecording(recording);

    // The former current row in its column, else the first hazard row in the initial Severity column.
    SCell target;
    if (state.targetRow > 0) {
        target.row = state.targetRow;
        target.col = FindColumn(m_rememberedColumnId);
        if (target.col == 0) {
            int sibling = AssessColumn::CAUSE;
            switch (m_rememberedColumnId) {
            case AssessColumn::INITIAL_FACTOR_1 + 2:
                sibling = AssessColumn::INITIAL_FACTOR_1 + 1;
                break;
            case AssessColumn::INITIAL_RISK_VALUE:
                sibling = AssessColumn::INITIAL_RISK_LEVEL;
                break;
            case AssessColumn::FINAL_FACTOR_1 + 2:
                sibling = AssessColumn::FINAL_FACTOR_1 + 1;
                break;
            case AssessColumn::FINAL_RISK_VALUE:
                sibling = AssessColumn::FINAL_RISK_LEVEL;
                break;
            default:
                break;
            }
            target.col = FindColumn(sibling);
        }
    } else {
        for (int r = 1; r <= rowCount && target.row == 0; ++r) {
            const AssessRowRecord *record = GetRowRecord(r);
            if (record && record->hazard && !m_grid.IsRowHidden(r))
                target.row = r;
        }
        if (target.row == 0 && rowCount > 0)
            target.row = 1;
        target.col = FindColumn(AssessColumn::INITIAL_FACTOR_1);
    }
    if (target.row == 0)
        return std::nullopt;
    if (target.col == 0)
        target.col = 1;
    if (!m_grid.SetCurrentCell(target.row, target.col))
        m_grid.SetCurrentCell(target.row, FindColumn(AssessColumn::CAUSE));
    int currentRow = -1, currentCol = -1;
    if (m_grid.GetCurrentCell(&currentRow, &currentCol)) {
        target = {currentRow, currentCol};
        // The grid reports only a move; after a fill the row's texts are new in any case.
        m_currentRow = -1;
        OnCurrentCellMoved(currentRow, currentCol);
    }
    return target;
}

int CAssessmentGrid::IdentityMatch(const SFillState &state, const QString &hazardName, bool subProcessLevel) const
{
    if (!m_identity.HasAny())
        return 0;
    int count = 0;
    if (subProcessLevel && m_identity.Has(GridFilterKind::SUB_PROCESS)) {
        if (state.subProcess != m_identity.GetText(GridFilterKind::SUB_PROCESS))
            return 0;
        ++count;
    }
    // Each level counts only while every level above it matched.
    for (const auto &[kind, text] : {std::pair{GridFilterKind::USER, &state.user},
             std::pair{GridFilterKind::TASK, &state.task},
             std::pair{GridFilterKind::ALT_METHOD, &state.altMark}}) {
        if (*text != m_identity.GetText(kind))
            return count;
        ++count;
    }
    if (hazardName == m_identity.GetText(GridFilterKind::HAZARD))
        ++count;
    return count;
}

void CAssessmentGrid::FillHazardRow(int row, const CHazardInfo &hazard, const SFillState &block, SFillTexts &texts)
{
    // The row is new and empty, and undo recording and the read-only protection are off for the
    // whole fill: a cell is written only when it shows something. The row's texts and its numbers go
    // in one write each, read where the record and the fill's shared texts keep them.
    const int cols = m_grid.GetColCount();
    QVarLengthArray<const QString *, 64> textCells(cols);
    QVarLengthArray<const QString *, 64> numberCells(cols);
    std::fill(textCells.begin(), textCells.end(), nullptr);
    std::fill(numberCells.begin(), numberCells.end(), nullptr);
    auto put = [&](int columnId, const QString &value, GridValueType type) {
        if (const int col = FindColumn(columnId); col > 0 && !value.isEmpty())
            (type == GridValueType::Number ? numberCells : textCells)[col - 1] = &value;
    };
    auto text = [&](int columnId, const QString &value) { put(columnId, value, GridValueType::Text); };
    auto number = [&](int columnId, int value) {
        if (value >= 0)
            put(columnId, texts.Number(value), GridValueType::Number);
    };
    text(AssessColumn::SUB_PROCESS, block.subProcess);
    text(AssessColumn::USER, block.user);
    text(AssessColumn::TASK, block.task);
    text(AssessColumn::ALT_METHOD, block.altMark);
    text(AssessColumn::ITEM_ID, block.itemId);
    text(AssessColumn::HAZARD, hazard.GetName());
    text(AssessColumn::CATEGORY, hazard.m_category);
    text(AssessColumn::CAUSE, hazard.m_cause);
    text(AssessColumn::PERSON, hazard.m_personResponsible);
    text(AssessColumn::MEASURES, hazard.m_measures);
    text(AssessColumn::COMMENTS, hazard.m_comments);
    text(AssessColumn::REFERENCE, hazard.m_reference);
    text(AssessColumn::HYPERLINK, hazard.m_hyperlink);
    for (const int phase : {1, 2}) {
        const SFillTexts::SPhase &cells = texts.Phase(*this, phase, Levels(hazard, phase));
        const int firstFactor = phase == 1 ? AssessColumn::INITIAL_FACTOR_1 : AssessColumn::FINAL_FACTOR_1;
        for (int k = 0; k < 3; ++k)
            put(firstFactor + k, cells.factors[size_t(k)], GridValueType::Number);
        text(phase == 1 ? AssessColumn::INITIAL_RISK_VALUE : AssessColumn::FINAL_RISK_VALUE, cells.risk.value);
        put(phase == 1 ? AssessColumn::INITIAL_RISK_LEVEL : AssessColumn::FINAL_RISK_LEVEL,
            cells.risk.level,
            cells.risk.levelType);
    }
    number(AssessColumn::STATUS, hazard.m_status);
    // The Date column's own style is the editable date cell's; the other statuses make it read-only.
    const bool dated = hazard.m_status == CHazardInfo::STATUS_COMPLETE || hazard.m_status == CHazardInfo::STATUS_TBD
        || hazard.m_status == CHazardInfo::STATUS_ACTION_ITEM;
    if (!dated) {
        if (const int col = FindColumn(AssessColumn::DATE); col > 0)
            m_grid.SetStyleRange(SGridRange::Cell(row, col), texts.readOnlyDate);
    } else if (hazard.m_statusDate != 0) {
        put(AssessColumn::DATE, texts.Number(hazard.m_statusDate), GridValueType::Number);
    }
    number(AssessColumn::CONTROL_SYSTEM, m_choices.GetAssignmentPosition(hazard));
    if (hazard.m_photos.GetId() >= 0)
        number(AssessColumn::PHOTOS, m_choices.GetPhotoSetPosition(hazard.m_photos.GetId()));
    m_grid.SetRowValues(row, 1, {textCells.data(), size_t(cols)});
    m_grid.SetRowValues(row, 1, {numberCells.data(), size_t(cols)}, GridValueType::Number);
}

void CAssessmentGrid::FillIncompleteRow(int row, const SFillState &block)
{
    SGridStyle style;
    style.control = GRID_CONTROL_STATIC;
    style.readOnly = true;
    style.interior = ToGridColor(m_settings.incompleteColor);
    m_grid.SetStyleRange({row, 1, row, m_grid.GetColCount()}, style);
    const std::array<std::pair<int, const QString *>, 7> texts{{
        {AssessColumn::SUB_PROCESS, &block.subProcess},
        {AssessColumn::USER, &block.user},
        {AssessColumn::TASK, &block.task},
        {AssessColumn::ALT_METHOD, &block.altMark},
        {AssessColumn::ITEM_ID, &block.itemId},
        {AssessColumn::HAZARD, &m_settings.unspecifiedText},
        {AssessColumn::CATEGORY, &m_settings.unspecifiedText},
    }};
    for (const auto &[columnId, text] : texts) {
        if (const int col = FindColumn(columnId); col > 0)
            m_grid.SetValueRange(SGridRange::Cell(row, col), *text);
    }
}

void CAssessmentGrid::WritePhaseRisk(int row, int phase, const CHazardInfo &hazard)
{
    const SRiskTexts risk = RiskTexts(phase, Levels(hazard, phase));
    const bool recording = m_grid.SetUndoRecording(false);
    const bool protection = m_grid.SetReadOnlyProtection(false);
    if (const int col = FindColumn(phase == 1 ? AssessColumn::INITIAL_RISK_VALUE : AssessColumn::FINAL_RISK_VALUE);
        col > 0)
        m_grid.SetValueRange(SGridRange::Cell(row, col), risk.value);
    if (const int col = FindColumn(phase == 1 ? AssessColumn::INITIAL_RISK_LEVEL : AssessColumn::FINAL_RISK_LEVEL);
        col > 0)
        m_grid.SetValueRange(SGridRange::Cell(row, col), risk.level, risk.levelType);
    m_grid.SetReadOnlyProtection(protection);
    m_grid.SetUndoRecording(recording);
}

CAssessmentGrid::SRiskTexts CAssessmentGrid::RiskTexts(int phase, const std::array<qint32, 3> &levels) const
{
    SRiskTexts texts;
    const SRiskResult risk = ComputeRisk(m_model, phase, levels);
    if (risk.value >= 0)
        m_model->GetInfo(INFO_VALUE_TEXT, phase, risk.value, 0, &texts.value);
    if (IsRiskLevelReadOnly(phase)) {
        if (risk.level >= 0)
            m_model->GetInfo(INFO_LEVEL_NAME, phase, 0, risk.level, &texts.level);
    } else {
        const int position = risk.level >= 0 ? m_model->GetLevelIndex(phase, 0, risk.level) : -1;
        if (position >= 0)
            texts.level = NumberText(position);
        texts.levelType = GridValueType::Number;
    }
    return texts;
}

QString CAssessmentGrid::FactorText(int phase, int factor, qint32 level) const
{
    const int position = level >= 0 && m_model ? m_model->GetLevelIndex(phase, factor, level) : -1;
    return position < 0 ? QString() : NumberText(position);
}

void CAssessmentGrid::CaptureCurrentRowIdentity()
{
    if (m_grid.GetRowCount() == 0 || m_currentRow <= 0 || m_currentRow > m_grid.GetRowCount())
        return;
    m_rememberedColumnId = GetColumnIdAt(m_currentCol);
    m_identity.Clear();
    if (FindColumn(AssessColumn::SUB_PROCESS) > 0)
        m_identity.SetText(GridFilterKind::SUB_PROCESS, GetCellText(m_currentRow, AssessColumn::SUB_PROCESS));
    m_identity.SetText(GridFilterKind::USER, GetCellText(m_currentRow, AssessColumn::USER));
    m_identity.SetText(GridFilterKind::TASK, GetCellText(m_currentRow, AssessColumn::TASK));
    m_identity.SetText(GridFilterKind::ALT_METHOD, GetCellText(m_currentRow, AssessColumn::ALT_METHOD));
    m_identity.SetHazard(
        GetCellText(m_currentRow, AssessColumn::CATEGORY), GetCellText(m_currentRow, AssessColumn::HAZARD));
}
