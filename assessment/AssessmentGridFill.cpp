// Filling the assessment grid: one row per hazard, or per sub-process, user or task without
// children, in the order the analysis shows its items; and finding the former current row again.

#include "assessment/AssessmentGrid.h"

#include <QVarLengthArray>

#include <algorithm>
#include <vector>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessItemOrder.h"
#include "assessment/AssessStringIds.h"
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

struct CAssessmentGrid::SFillState
{
    QString subProcess;
    QString user;
    QString task;
    QString altMark;
    int bestMatch = 0;
    int targetRow = 0;
};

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
                    for (CQVInfo *child : children) {
                        if (auto *hazard = dynamic_cast<CHazardInfo *>(child))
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
    m_filling = true;

    const QString missing = m_settings.unspecifiedText;
    const QString yes = LoadResString(IDS_ALT_METHOD_YES);
    const QString no = LoadResString(IDS_ALT_METHOD_NO);
    const int subProcessCol = FindColumn(AssessColumn::SUB_PROCESS);
    const int itemIdCol = FindColumn(AssessColumn::ITEM_ID);
    SFillState state;
    int row = 1;
    for (const SBlock &block : blocks) {
        const int rows = int(std::max<size_t>(block.hazardCount, 1));
        const SGridRange range{row, 0, row + rows - 1, 0};
        auto writeBlock = [&](int columnId, const QString &text) {
            if (const int col = FindColumn(columnId); col > 0)
                m_grid.SetValueRange({range.top, col, range.bottom, col}, text);
        };
        state.subProcess = block.subProcess ? block.subProcess->GetName() : missing;
        state.user = block.user ? block.user->GetName() : missing;
        state.task = block.task ? block.task->GetName() : missing;
        const auto *task = dynamic_cast<const CTaskInfo *>(block.task);
        state.altMark = !block.task ? missing : task && task->GetSelected() != 0 ? yes : no;
        writeBlock(AssessColumn::SUB_PROCESS, state.subProcess);
        writeBlock(AssessColumn::USER, state.user);
        writeBlock(AssessColumn::TASK, state.task);
        writeBlock(AssessColumn::ALT_METHOD, state.altMark);
        QString number;
        if (CQVInfo *deepest = block.task ? block.task : block.user ? block.user : block.subProcess)
            deepest->GetNumber(number);
        if (itemIdCol > 0)
            m_grid.SetValueRange({range.top, itemIdCol, range.bottom, itemIdCol}, number);

        for (int k = 0; k < rows; ++k, ++row) {
            CHazardInfo *hazard = block.hazardCount > 0 ? hazards[block.firstHazard + size_t(k)] : nullptr;
            m_records.push_back({row, CAssessSortKey(row), hazard});
            m_grid.SetItemData(row, 0, reinterpret_cast<quintptr>(&m_records.back()));
            if (hazard)
                FillHazardRow(row, *hazard);
            else
                FillIncompleteRow(row);
            const int match = IdentityMatch(state, hazard ? hazard->GetName() : missing, subProcessCol > 0);
            if (match > state.bestMatch) {
                state.bestMatch = match;
                state.targetRow = row;
            }
        }
    }
    m_filling = false;
    for (QHash<int, QString> &texts : m_fillValueTexts)
        texts.clear();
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

void CAssessmentGrid::FillHazardRow(int row, CHazardInfo &hazard)
{
    // The record's texts go into the row in one write, read where the record keeps them.
    QVarLengthArray<const QString *, 64> texts(m_grid.GetColCount());
    std::fill(texts.begin(), texts.end(), nullptr);
    auto text = [&](int columnId, const QString &value) {
        if (const int col = FindColumn(columnId); col > 0 && !value.isEmpty())
            texts[col - 1] = &value;
    };
    text(AssessColumn::HAZARD, hazard.GetName());
    text(AssessColumn::CATEGORY, hazard.m_category);
    text(AssessColumn::CAUSE, hazard.m_cause);
    text(AssessColumn::PERSON, hazard.m_personResponsible);
    text(AssessColumn::MEASURES, hazard.m_measures);
    text(AssessColumn::COMMENTS, hazard.m_comments);
    text(AssessColumn::REFERENCE, hazard.m_reference);
    text(AssessColumn::HYPERLINK, hazard.m_hyperlink);
    m_grid.SetRowValues(row, 1, {texts.data(), size_t(texts.size())});
    for (const int phase : {1, 2}) {
        WriteFactorCells(AssessSource::AUTO_FILL, phase, row, hazard, 0);
        WritePhaseRisk(row, phase, hazard);
    }
    if (hazard.m_status >= 0)
        SetCellNumber(row, AssessColumn::STATUS, hazard.m_status);
    const bool dated = hazard.m_status == CHazardInfo::STATUS_COMPLETE || hazard.m_status == CHazardInfo::STATUS_TBD
        || hazard.m_status == CHazardInfo::STATUS_ACTION_ITEM;
    // The Date cell's control, colour and date in one write.
    if (const int col = FindColumn(AssessColumn::DATE); col > 0) {
        SGridStyle style = DateCellStyle(dated);
        if (dated && hazard.m_statusDate != 0) {
            style.value = NumberText(hazard.m_statusDate);
            style.valueType = GridValueType::Number;
        }
        m_grid.SetStyleRange(SGridRange::Cell(row, col), style);
    }
    SetCellNumber(row, AssessColumn::CONTROL_SYSTEM, m_choices.GetAssignmentPosition(hazard));
    if (hazard.m_photos.GetId() >= 0)
        SetCellNumber(row, AssessColumn::PHOTOS, m_choices.GetPhotoSetPosition(hazard.m_photos.GetId()));
}

void CAssessmentGrid::FillIncompleteRow(int row)
{
    SGridStyle style;
    style.control = GRID_CONTROL_STATIC;
    style.readOnly = true;
    style.interior = ToGridColor(m_settings.incompleteColor);
    m_grid.SetStyleRange({row, 1, row, m_grid.GetColCount()}, style);
    for (const int columnId : {AssessColumn::HAZARD, AssessColumn::CATEGORY}) {
        if (const int col = FindColumn(columnId); col > 0)
            m_grid.SetValueRange(SGridRange::Cell(row, col), m_settings.unspecifiedText);
    }
}

void CAssessmentGrid::WritePhaseRisk(int row, int phase, const CHazardInfo &hazard)
{
    const SRiskResult risk = ComputeRisk(m_model, phase, Levels(hazard, phase));
    const bool recording = m_grid.SetUndoRecording(false);
    const bool protection = m_grid.SetReadOnlyProtection(false);
    if (const int col = FindColumn(phase == 1 ? AssessColumn::INITIAL_RISK_VALUE : AssessColumn::FINAL_RISK_VALUE);
        col > 0) {
        m_grid.SetValueRange(
            SGridRange::Cell(row, col), risk.value >= 0 ? RiskValueText(phase, risk.value) : QString());
    }
    if (const int col = FindColumn(phase == 1 ? AssessColumn::INITIAL_RISK_LEVEL : AssessColumn::FINAL_RISK_LEVEL);
        col > 0) {
        if (IsRiskLevelReadOnly(phase)) {
            QString name;
            if (risk.level >= 0)
                m_model->GetInfo(INFO_LEVEL_NAME, phase, 0, risk.level, &name);
            m_grid.SetValueRange(SGridRange::Cell(row, col), name);
        } else {
            const int position = risk.level >= 0 ? m_model->GetLevelIndex(phase, 0, risk.level) : -1;
            m_grid.SetValueRange(
                SGridRange::Cell(row, col), position < 0 ? QString() : NumberText(position), GridValueType::Number);
        }
    }
    m_grid.SetReadOnlyProtection(protection);
    m_grid.SetUndoRecording(recording);
}

QString CAssessmentGrid::RiskValueText(int phase, int value)
{
    // Outside a fill the system is asked afresh: it may have changed since.
    QHash<int, QString> *known = m_filling ? &m_fillValueTexts[phase == 1 ? 0 : 1] : nullptr;
    if (known) {
        if (const auto found = known->constFind(value); found != known->constEnd())
            return *found;
    }
    QString text;
    m_model->GetInfo(INFO_VALUE_TEXT, phase, value, 0, &text);
    if (known)
        known->insert(value, text);
    return text;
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
