/*
 * Turns a fixed table of columns into the column list of the open analysis and answers lookups on
 * it. Rebuild filters the table rows, takes each title from the string table or the risk scoring
 * system, and records where each kept column stands by column id and by field code. The property
 * getters go through Find and so read the list as the last Rebuild left it. Until the first
 * Rebuild the list is empty and the lookups answer their defaults.
 */
#include "assessment/AssessColumnRegistry.h"

#include "core/records/RiskModelBase.h"
#include "core/records/Terminology.h"
#include "core/services/StringTable.h"

namespace {

// The first three constants select what GetInfo of the risk scoring system returns; the last is an
// analysis kind.
constexpr int INFO_FACTOR_COUNT = 1;
constexpr int INFO_TITLE = 5;
constexpr int INFO_COMPUTES_VALUES = 18;
constexpr int ANALYSIS_PROCESS = 3;

// Rows of the table below are initialised by position, and nearly all fields are int, so moving or
// inserting a field shifts the values without a compile error.
struct SColumnRow
{
    int columnId;
    unsigned titleId;
    int readOnly;
    int guide;
    int maxLength;
    int filterable;
    // Zero for a column that is never edited; such a column stays out of the field index.
    int fieldCode;
    int paneGroup;
    int editKind;
    int factorSet;
    // Also chooses the title's source: -1 uses titleId, 0 and above asks the scoring system.
    int factorIndex;
};

// The columns in display order. Guide columns lead, so guide column i is grid column i.
constexpr SColumnRow kColumns[] = {
    {26, 522, 1, 1, 0, 0, 0, 1, 0, 0, -1},
    {1, 159, 1, 1, 250, 1, 0, 1, 0, 0, -1},
    {2, 160, 1, 1, 250, 1, 0, 1, 0, 0, -1},
    {3, 161, 1, 1, 250, 1, 0, 1, 0, 0, -1},
    {4, 1069, 1, 1, 250, 1, 0, 1, 0, 0, -1},
    {30, 536, 1, 1, 250, 1, 0, 2, 0, 0, -1},
    {5, 162, 1, 1, 250, 1, 0, 2, 0, 0, -1},
    {6, 163, 0, 1, 250, 0, 11, 2, 1, 0, -1},
    {35, 1011, 0, 0, 250, 0, 37, 2, 2, 0, -1},
    {10, 340, 0, 0, 0, 0, 12, 3, 2, 1, 1},
    {11, 341, 0, 0, 0, 0, 13, 3, 2, 1, 2},
    {12, 342, 0, 0, 0, 0, 14, 3, 2, 1, 3},
    {13, 343, 0, 0, 0, 1, 16, 4, 2, 1, 0},
    {14, 451, 1, 0, 0, 0, 17, 4, 0, 0, -1},
    {7, 168, 0, 0, 375, 0, 7, 5, 1, 0, -1},
    {34, 449, 0, 0, 250, 1, 36, 12, 2, 0, -1},
    {15, 344, 0, 0, 0, 0, 18, 6, 2, 2, 1},
    {16, 345, 0, 0, 0, 0, 19, 6, 2, 2, 2},
    {17, 346, 0, 0, 0, 0, 20, 6, 2, 2, 3},
    {18, 347, 0, 0, 0, 1, 22, 7, 2, 2, 0},
    {19, 452, 1, 0, 0, 0, 23, 7, 0, 0, -1},
    {25, 352, 0, 0, 250, 1, 29, 8, 1, 0, -1},
    {8, 169, 0, 0, 0, 1, 8, 8, 2, 0, -1},
    {9, 972, 0, 0, 0, 0, 9, 8, 3, 0, -1},
    {27, 167, 0, 0, 250, 0, 30, 9, 1, 0, -1},
    {28, 531, 0, 0, 250, 0, 31, 9, 1, 0, -1},
    {29, 1006, 0, 0, 250, 0, 32, 9, 1, 0, -1},
};

// With a two-factor system, columns 10, 11, 15 and 16 stay and columns 12 and 17 drop out.
// Risk-level columns have factor index 0, pass every test and stay even without a system.
bool IsIncluded(const SColumnRow &row, int analysisKind, int factorCount, bool computesValues)
{
    if (row.columnId == AssessColumn::SUB_PROCESS)
        return analysisKind == ANALYSIS_PROCESS;
    // A factor the system lacks has no column: a one-factor system shows one factor per phase, so
    // that its risk level follows from the factors the analyst can set.
    if (row.factorIndex > 0)
        return row.factorIndex <= factorCount;
    if (row.columnId == AssessColumn::INITIAL_RISK_VALUE || row.columnId == AssessColumn::FINAL_RISK_VALUE)
        return computesValues;
    return true;
}

} // namespace

// A system that is not loaded counts as none: the six factor columns and two risk-value columns
// drop out, leaving 19 of the 27 rows for a process analysis and 18 for another kind. Both indexes
// and the guide count are cleared with the list, because they describe positions in it.
void CAssessColumnRegistry::Rebuild(int analysisKind, const CRiskModelBase *model)
{
    m_defs.clear();
    m_indexOfId.clear();
    m_indexOfField.clear();
    m_guideCount = 0;
    const bool loaded = model && model->IsLoaded();
    const int factorCount = loaded ? model->GetInfo(INFO_FACTOR_COUNT, 1, 0, 0, nullptr) : 0;
    const bool computesValues = loaded && model->GetInfo(INFO_COMPUTES_VALUES, 1, 0, 0, nullptr) != 0;
    for (const SColumnRow &row : kColumns) {
        if (!IsIncluded(row, analysisKind, factorCount, computesValues))
            continue;
        AssessColumnDef def;
        if (row.factorIndex >= 0) {
            // Without a loaded system the risk-level columns are still added, with an empty title.
            if (loaded)
                model->GetInfo(INFO_TITLE, row.factorSet, row.factorIndex, 0, &def.title);
        } else {
            def.title = LoadResString(row.titleId);
        }
        def.maxLength = row.maxLength;
        def.factorIndex = row.factorIndex;
        def.factorSet = row.factorSet;
        def.columnId = row.columnId;
        def.fieldCode = row.fieldCode;
        def.paneGroup = row.paneGroup;
        def.editKind = row.editKind;
        def.readOnly = row.readOnly;
        def.guide = row.guide;
        def.filterable = row.filterable;
        // Taken before the push, so it is the 0-based place the definition is about to get.
        const int index = int(m_defs.size());
        m_indexOfId.insert(def.columnId, index);
        if (def.fieldCode != 0)
            m_indexOfField.insert(def.fieldCode, index);
        if (def.guide)
            ++m_guideCount;
        // The move comes last because it empties the title of def.
        m_defs.push_back(std::move(def));
    }
}

// Positions are 1-based while the list is 0-based: position 1 reads element 0, and position 0
// answers 0.
int CAssessColumnRegistry::GetColumnIdAt(int position) const
{
    if (position < 1 || position > GetColumnCount())
        return 0;
    return m_defs[size_t(position - 1)].columnId;
}

// The pointer leads into the vector, so it is valid only until the next Rebuild.
const AssessColumnDef *CAssessColumnRegistry::Find(int columnId) const
{
    const auto found = m_indexOfId.constFind(columnId);
    return found == m_indexOfId.constEnd() ? nullptr : &m_defs[size_t(*found)];
}

// The title is overwritten on a miss too, so a caller's previous text does not survive.
bool CAssessColumnRegistry::GetTitle(int columnId, QString &title) const
{
    const AssessColumnDef *def = Find(columnId);
    title = def ? def->title : QString();
    return def != nullptr;
}

int CAssessColumnRegistry::GetMaxLength(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def ? def->maxLength : 0;
}

int CAssessColumnRegistry::GetFactorSet(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def ? def->factorSet : 0;
}

// The default is -1 because 0 already means the risk level.
int CAssessColumnRegistry::GetFactorIndex(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def ? def->factorIndex : -1;
}

int CAssessColumnRegistry::GetFieldCode(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def ? def->fieldCode : 0;
}

int CAssessColumnRegistry::GetPaneGroup(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def ? def->paneGroup : 0;
}

int CAssessColumnRegistry::GetEditKind(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def ? def->editKind : AssessEditKind::NONE;
}

bool CAssessColumnRegistry::IsReadOnly(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def && def->readOnly;
}

bool CAssessColumnRegistry::IsGuideColumn(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def && def->guide;
}

bool CAssessColumnRegistry::IsFilterable(int columnId) const
{
    const AssessColumnDef *def = Find(columnId);
    return def && def->filterable;
}

// Zero is shared by all columns without an edit field, so it cannot name one.
int CAssessColumnRegistry::GetColumnIdOfField(int fieldCode) const
{
    if (fieldCode == 0)
        return 0;
    const auto found = m_indexOfField.constFind(fieldCode);
    return found == m_indexOfField.constEnd() ? 0 : m_defs[size_t(*found)].columnId;
}

// Relies on the ids of each phase being contiguous: 10 to 14 are initial, 15 to 19 final, so 12
// gives 1 and 18 gives 2. It tests the id alone, whether or not the current list includes that
// column.
int CAssessColumnRegistry::GetPhase(int columnId)
{
    if (columnId >= AssessColumn::INITIAL_FACTOR_1 && columnId <= AssessColumn::INITIAL_RISK_VALUE)
        return 1;
    if (columnId >= AssessColumn::FINAL_FACTOR_1 && columnId <= AssessColumn::FINAL_RISK_VALUE)
        return 2;
    return 0;
}

QString CAssessColumnRegistry::GetPhaseTitle(int phase)
{
    if (phase != 1 && phase != 2)
        return {};
    // The analysis levels' own wording, as the text rendering titles the two assessments.
    QString title;
    GetTerminology().GetText(phase == 1 ? CTerminology::KIND_INITIAL_ASSESSMENT : CTerminology::KIND_FINAL_ASSESSMENT,
        1,
        CTerminology::FORM_SINGULAR,
        &title);
    return title;
}

CAssessColumnRegistry &GetAssessColumnRegistry()
{
    static CAssessColumnRegistry registry;
    return registry;
}
