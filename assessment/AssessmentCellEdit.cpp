// Writing a change of an assessment value into the hazard and the cells and pane it affects.

#include "assessment/AssessmentGrid.h"

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessDetailsPanes.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "platform/grid/GridCore.h"
#include "reports/ReportContext.h"

namespace {

bool IsDatedStatus(int status)
{
    return status == CHazardInfo::STATUS_COMPLETE || status == CHazardInfo::STATUS_TBD
        || status == CHazardInfo::STATUS_ACTION_ITEM;
}

bool IsOpenItemStatus(int status)
{
    return status == CHazardInfo::STATUS_TBD || status == CHazardInfo::STATUS_ACTION_ITEM;
}

int PhaseOfField(int fieldCode)
{
    if (fieldCode >= AssessField::INITIAL_FACTOR_1 && fieldCode <= AssessField::INITIAL_RISK_LEVEL)
        return 1;
    if (fieldCode >= AssessField::FINAL_FACTOR_1 && fieldCode <= AssessField::FINAL_RISK_LEVEL)
        return 2;
    return 0;
}

// The row state of the grid's undo steps that holds a hazard's auto-fill link flags.
constexpr int FOLLOW_FLAGS_STATE = 1;

QVariant FlagsValue(const std::array<qint32, 3> &flags)
{
    return QVariantList{flags[0], flags[1], flags[2]};
}

// Restores the suppress-echo flag as it was, so that a cascade inside an edit leaves it set.
class CEchoGuard
{
public:
    explicit CEchoGuard(CGridCore &grid)
        : m_grid(grid)
        , m_old(grid.IsSuppressEcho())
    {
        m_grid.SetSuppressEcho(true);
    }
    ~CEchoGuard() { m_grid.SetSuppressEcho(m_old); }
    CEchoGuard(const CEchoGuard &) = delete;
    CEchoGuard &operator=(const CEchoGuard &) = delete;

private:
    CGridCore &m_grid;
    bool m_old;
};

} // namespace

bool CAssessmentGrid::SetCellValue(
    int source, int fieldCode, const QVariant &value, int col, int row, bool readFromCell)
{
    if (source < 0)
        return false;
    if (m_grid.IsSuppressEcho() && source != AssessSource::AUTO_FILL)
        return false;
    if (row == -1)
        row = m_currentRow;
    if (col == -1)
        col = ColumnOfField(fieldCode);
    if (col < 1)
        col = m_currentCol;
    AssessRowRecord *record = GetRowRecord(row);
    if (!record || !record->hazard)
        return false;
    CHazardInfo &hazard = *record->hazard;
    const int columnId = GetColumnIdAt(col);
    const int editKind = fieldCode == AssessField::FREQUENCY ? AssessEditKind::LIST : m_registry.GetEditKind(columnId);
    const CEchoGuard echo(m_grid);

    QVariant given = value;
    const bool threeLevels = fieldCode == AssessField::INITIAL_FACTORS || fieldCode == AssessField::FINAL_FACTORS;
    if (readFromCell && !threeLevels)
        given = editKind == AssessEditKind::TEXT ? QVariant(GetCellText(row, columnId))
                                                 : QVariant(GetCellNumber(row, columnId));
    const int phase = PhaseOfField(fieldCode);
    int number = given.isValid() && !threeLevels ? given.toInt() : -1;
    if (editKind == AssessEditKind::LIST && phase != 0 && source == AssessSource::GRID && number >= 0 && m_model)
        number = m_model->GetLevelIndex(phase, m_registry.GetFactorIndex(columnId), number);
    const QString text = given.toString();
    const bool current = IsCurrentRow(row);

    switch (fieldCode) {
    case AssessField::MEASURES:
        hazard.m_measures = text;
        WriteText(source, row, AssessColumn::MEASURES, text);
        if (source == AssessSource::GRID && current && IsActivePaneGroup(5))
            m_panes->ShowText(fieldCode, text);
        break;
    case AssessField::CAUSE:
        hazard.m_cause = text;
        if (current && m_registry.IsGuideColumn(AssessColumn::CAUSE))
            UpdateGuideRow(row, AssessColumn::CAUSE, text);
        WriteText(source, row, AssessColumn::CAUSE, text);
        if (source == AssessSource::GRID && current && IsActivePaneGroup(2))
            m_panes->ShowText(fieldCode, text);
        break;
    case AssessField::PERSON:
    case AssessField::COMMENTS:
    case AssessField::REFERENCE:
    case AssessField::HYPERLINK: {
        static const QHash<int, std::pair<QString CHazardInfo::*, int>> fields{
            {AssessField::PERSON, {&CHazardInfo::m_personResponsible, AssessColumn::PERSON}},
            {AssessField::COMMENTS, {&CHazardInfo::m_comments, AssessColumn::COMMENTS}},
            {AssessField::REFERENCE, {&CHazardInfo::m_reference, AssessColumn::REFERENCE}},
            {AssessField::HYPERLINK, {&CHazardInfo::m_hyperlink, AssessColumn::HYPERLINK}},
        };
        const auto &[member, column] = fields.value(fieldCode);
        hazard.*member = text;
        WriteText(source, row, column, text);
        if (source == AssessSource::GRID && current && IsActivePaneGroup(fieldCode == AssessField::PERSON ? 8 : 9))
            m_panes->Reload(hazard);
        break;
    }
    case AssessField::STATUS:
        SetStatus(source, row, hazard, number);
        break;
    case AssessField::STATUS_DATE:
        hazard.m_statusDate = std::max(number, 0);
        if (source != AssessSource::GRID)
            SetCellNumber(row, AssessColumn::DATE, hazard.m_statusDate == 0 ? -1 : hazard.m_statusDate);
        else if (current && IsActivePaneGroup(8))
            m_panes->ShowStatus(false, hazard.m_status, hazard.GetStatusDate());
        break;
    case AssessField::FREQUENCY:
        hazard.m_frequency = number;
        break;
    case AssessField::INITIAL_FACTOR_1:
    case AssessField::INITIAL_FACTOR_1 + 1:
    case AssessField::INITIAL_FACTOR_1 + 2:
    case AssessField::INITIAL_FACTORS:
    case AssessField::FINAL_FACTOR_1:
    case AssessField::FINAL_FACTOR_1 + 1:
    case AssessField::FINAL_FACTOR_1 + 2:
    case AssessField::FINAL_FACTORS:
        SetFactorLevels(source, fieldCode, row, hazard, threeLevels ? given : QVariant(number));
        break;
    case AssessField::INITIAL_RISK_LEVEL:
    case AssessField::FINAL_RISK_LEVEL:
        SetRiskLevel(source, phase, row, hazard, number);
        break;
    case AssessField::CONTROL_SYSTEM:
        AssignControlSystem(hazard, number);
        if (source == AssessSource::GRID && current && IsActivePaneGroup(12))
            m_panes->SetControlSystemTexts(ControlSystemPaneTexts(hazard));
        break;
    case AssessField::PHOTO_SET:
        AssignPhotoSet(hazard, number);
        if (source == AssessSource::GRID && current && IsActivePaneGroup(2))
            m_panes->ShowPhotoSetCaption(hazard.m_photos.GetCaption());
        break;
    default:
        break;
    }
    return true;
}

void CAssessmentGrid::WriteText(int source, int row, int columnId, const QString &text)
{
    if (source == AssessSource::GRID)
        return;
    SetCellText(row, columnId, text);
    m_grid.FitRowHeights(row, row);
}

void CAssessmentGrid::SetStatus(int source, int row, CHazardInfo &hazard, int status)
{
    const int old = hazard.m_status;
    hazard.m_status = status;
    // Undo and redo put the Date cell back themselves, and the date with it (the cell reports it):
    // a replayed status neither stamps nor clears the date.
    const bool replaying = m_grid.IsInUndo() || m_grid.IsInRedo();
    if (!replaying) {
        if (status == CHazardInfo::STATUS_COMPLETE && old != CHazardInfo::STATUS_COMPLETE)
            hazard.m_statusDate = CHazardInfo::DaysFromDate(m_today());
        else if (IsOpenItemStatus(status) && !IsOpenItemStatus(old))
            hazard.m_statusDate = 0;
    }
    const bool current = IsCurrentRow(row);
    if (source != AssessSource::GRID) {
        SetCellNumber(row, AssessColumn::STATUS, status);
        if (current && IsActivePaneGroup(8))
            m_panes->ShowStatus(false, status, hazard.GetStatusDate());
    } else if (current && IsActivePaneGroup(8)) {
        m_panes->ShowStatus(true, status, hazard.GetStatusDate());
    }
    if (!replaying)
        RewriteDateCell(source, row, hazard);
}

void CAssessmentGrid::RewriteDateCell(int source, int row, const CHazardInfo &hazard)
{
    const int col = FindColumn(AssessColumn::DATE);
    if (col <= 0)
        return;
    // A change made in the grid records the Date cell in the same undo step as the status, so that
    // one undo gives back both, the date included.
    const bool recording = m_grid.SetUndoRecording(source == AssessSource::GRID && m_grid.IsUndoRecording());
    const bool dated = IsDatedStatus(hazard.m_status);
    const int date = hazard.GetStatusDate();
    SGridStyle style = DateCellStyle(dated);
    style.value = date == 0 ? QString() : NumberText(date);
    style.valueType = GridValueType::Number;
    m_grid.SetStyleRange(SGridRange::Cell(row, col), style);
    m_grid.SetUndoRecording(recording);
}

void CAssessmentGrid::SetFactorLevels(int source, int fieldCode, int row, CHazardInfo &hazard, const QVariant &value)
{
    const int phase = PhaseOfField(fieldCode);
    std::array<qint32, 3> &levels = Levels(hazard, phase);
    std::array<bool, 3> changed{false, false, false};
    const bool all = fieldCode == AssessField::INITIAL_FACTORS || fieldCode == AssessField::FINAL_FACTORS;
    if (all) {
        const QVariantList given = value.toList();
        for (int k = 0; k < 3; ++k) {
            const qint32 level = k < given.size() ? given[k].toInt() : -1;
            changed[size_t(k)] = levels[size_t(k)] != level;
            levels[size_t(k)] = level;
        }
    } else {
        const int k = fieldCode - (phase == 1 ? AssessField::INITIAL_FACTOR_1 : AssessField::FINAL_FACTOR_1);
        levels[size_t(k)] = value.toInt();
        changed[size_t(k)] = true;
    }
    WritePhaseRisk(row, phase, hazard);
    if (source == AssessSource::AUTO_FILL) {
        WriteFactorCells(phase, row, hazard, 0);
        return;
    }
    // A pane's change is one undo step of the grid, the final factors it fills in included; a change
    // in the grid is already one (an edit or a paste).
    const bool pane = source == AssessSource::PANE;
    if (pane) {
        m_grid.BeginTrans();
        WriteFactorCells(phase,
            row,
            hazard,
            all ? 0 : int(std::find(changed.begin(), changed.end(), true) - changed.begin()) + 1);
    } else if (IsCurrentRow(row) && IsActivePaneGroup(phase == 1 ? 3 : 6)) {
        m_panes->SetLevels(levels);
    } else if (IsCurrentRow(row) && IsActivePaneGroup(phase == 1 ? 4 : 7)) {
        // Undo and redo give the factors back while the safeguard pane shows their risk level.
        m_panes->SetLevel(ComputeRisk(m_model, phase, levels).level);
    }
    // Undo and redo put back every cell of their step, the filled-in final factors too: a replayed
    // factor neither fills in nor stops following.
    const bool replaying = m_grid.IsInUndo() || m_grid.IsInRedo();
    if (phase == 2 && !replaying) {
        // A final factor set by hand no longer follows its initial factor.
        std::array<qint32, 3> follows = hazard.m_finalFollowsInitial;
        for (int k = 0; k < 3; ++k) {
            const int initial = m_initialOfFinal[size_t(k)];
            if ((all || changed[size_t(k)]) && initial > 0)
                follows[size_t(initial - 1)] = 0;
        }
        if (all)
            follows = {0, 0, 0};
        SetFollowFlags(row, hazard, follows);
    } else if (phase == 1 && !replaying) {
        AutoFill(row, hazard, changed);
    }
    if (pane)
        m_grid.CommitTrans();
}

void CAssessmentGrid::WriteFactorCells(int phase, int row, const CHazardInfo &hazard, int onlyFactor)
{
    // A pane's change is one undo step of the grid, and a risk level chosen in the grid joins the
    // edit's step: undoing the factors gives the level back. A final factor filled in from its
    // initial factor joins the step of the change that filled it, so that Undo takes back both.
    const bool protection = m_grid.SetReadOnlyProtection(false);
    const std::array<qint32, 3> &levels = Levels(hazard, phase);
    for (int k = 1; k <= 3; ++k) {
        if (onlyFactor != 0 && onlyFactor != k)
            continue;
        const int col =
            FindColumn((phase == 1 ? AssessColumn::INITIAL_FACTOR_1 : AssessColumn::FINAL_FACTOR_1) + k - 1);
        if (col <= 0 || !m_model)
            continue;
        m_grid.SetValueRange(
            SGridRange::Cell(row, col), FactorText(phase, k, levels[size_t(k - 1)]), GridValueType::Number);
    }
    m_grid.SetReadOnlyProtection(protection);
}

void CAssessmentGrid::AutoFill(int row, CHazardInfo &hazard, const std::array<bool, 3> &changed)
{
    for (int k = 0; k < 3; ++k) {
        const int final = m_finalOfInitial[size_t(k)];
        if (!changed[size_t(k)] || !m_settings.autoFill[size_t(k)] || hazard.m_finalFollowsInitial[size_t(k)] == 0
            || final == 0)
            continue;
        SetCellValue(AssessSource::AUTO_FILL,
            AssessField::FINAL_FACTOR_1 + final - 1,
            hazard.m_initialLevels[size_t(k)],
            FindColumn(AssessColumn::FINAL_FACTOR_1 + final - 1),
            row);
    }
}

void CAssessmentGrid::SetFollowFlags(int row, CHazardInfo &hazard, const std::array<qint32, 3> &follows)
{
    if (hazard.m_finalFollowsInitial == follows)
        return;
    // Undo gives the final factor back and, with it, its following of the initial factor: a later
    // initial change fills it in again as it did before the hand edit.
    m_grid.RecordRowState(row, FOLLOW_FLAGS_STATE, FlagsValue(hazard.m_finalFollowsInitial), FlagsValue(follows));
    hazard.m_finalFollowsInitial = follows;
}

void CAssessmentGrid::OnRowStateRestored(int row, int key, const QVariant &value)
{
    AssessRowRecord *record = GetRowRecord(row);
    const QVariantList flags = value.toList();
    if (key != FOLLOW_FLAGS_STATE || !record || !record->hazard || flags.size() != 3)
        return;
    for (size_t k = 0; k < 3; ++k)
        record->hazard->m_finalFollowsInitial[k] = flags[qsizetype(k)].toInt();
}

void CAssessmentGrid::SetRiskLevel(int source, int phase, int row, CHazardInfo &hazard, int level)
{
    if (IsRiskLevelReadOnly(phase) || !m_model)
        return;
    std::array<qint32, 3> &levels = Levels(hazard, phase);
    if (ComputeRisk(m_model, phase, levels).level == level)
        return;
    int f1 = -1, f2 = -1, f3 = -1;
    int risk = level;
    if (level >= 0)
        m_model->CalcRiskLevel(phase, f1, f2, f3, risk);
    levels = {f1, f2, f3};
    const bool recorded = source == AssessSource::PANE;
    if (recorded)
        m_grid.BeginTrans();
    WriteFactorCells(phase, row, hazard, 0);
    WritePhaseRisk(row, phase, hazard);
    if (source == AssessSource::GRID && IsCurrentRow(row)) {
        if (IsActivePaneGroup(phase == 1 ? 4 : 7))
            m_panes->SetLevel(level);
        else if (IsActivePaneGroup(phase == 1 ? 3 : 6))
            m_panes->SetLevels(levels);
    }
    const bool replaying = m_grid.IsInUndo() || m_grid.IsInRedo();
    if (phase == 2 && !replaying)
        SetFollowFlags(row, hazard, {0, 0, 0});
    else if (phase == 1 && !replaying)
        AutoFill(row, hazard, {true, true, true});
    if (recorded)
        m_grid.CommitTrans();
}

void CAssessmentGrid::AssignControlSystem(CHazardInfo &hazard, int choiceIndex)
{
    hazard.m_controlSystems.RemoveAll();
    hazard.m_assignedCSAId = 0;
    hazard.m_assignedGroupName.clear();
    if (!m_analysis)
        return;
    // The entry tells a group from a control system; both keep their stored ids.
    const CAssessChoiceLists::SControlSystemEntry entry = m_choices.GetControlSystemAt(choiceIndex);
    const CCSAList &systems = m_analysis->GetControlSystems();
    if (entry.group) {
        const CCSASetInfo *group = m_analysis->GetControlSystemGroups().FindById(entry.id);
        if (!group)
            return;
        hazard.m_assignedCSAId = group->GetId();
        hazard.m_assignedGroupName = group->GetName();
        const CCSAMemberList &members = group->GetMembers();
        for (qsizetype k = 0; k < members.GetSize(); ++k) {
            if (const CCSAInfo *system = systems.FindById(qint32(members.GetAt(k))))
                hazard.m_controlSystems.AddCopy(*system, false);
        }
    } else if (entry.id != 0) {
        if (const CCSAInfo *system = systems.FindById(entry.id))
            hazard.m_controlSystems.AddCopy(*system, false);
    }
}

void CAssessmentGrid::AssignPhotoSet(CHazardInfo &hazard, int choiceIndex)
{
    const qint32 id = m_choices.GetPhotoSetIdAt(choiceIndex);
    const CPhotoSetInfo *set = id != 0 && m_analysis ? m_analysis->GetPhotoSets().FindObjectById(id) : nullptr;
    if (!set) {
        hazard.m_photos.Clear();
        return;
    }
    hazard.m_photos.SetId(id);
    hazard.m_photos.Copy(*set);
}
