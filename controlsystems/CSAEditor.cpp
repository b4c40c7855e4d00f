/*
 * Carries out the edits of the control-system assessment on the records of the bound analysis and
 * keeps the hazards' copies in step. Bind sets the analysis; Activate then settles the method,
 * loads its risk model and builds the associations that the counts, removals and syncs read. An
 * edit writes the record first, then calls RecordsEdited for the copies, then Broadcast where
 * other windows list what changed; both do nothing in dialog mode, where Finish does the syncing.
 * The current control system and group are plain pointers into the analysis, so they are cleared
 * before their records are deleted.
 */
#include "controlsystems/CSAEditor.h"

#include <algorithm>

#include "controlsystems/CSAStringIds.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMethodType.h"
#include "core/records/CSASetList.h"
#include "core/records/IdKeyedArray.h"
#include "core/services/ChangeNotification.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

namespace {

// Null unless the model is both built in and loaded, so a non-null m_system is a loaded one.
const CRiskModelBase *AvailableSystem(int type)
{
    const CRiskModel *system = GetBuiltInSafetyRiskModel(type, false);
    return system && system->IsLoaded() ? system : nullptr;
}

QString CountText(unsigned stringId, qsizetype count)
{
    return FillPrintfFields(LoadResString(stringId), {QString::number(count)});
}

bool AskYesNo(unsigned stringId)
{
    return PromptMessage(stringId, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION) == PromptButtons::IDYES;
}

} // namespace

CCSAEditor::CCSAEditor(Mode mode)
    : m_mode(mode)
{
}

// Drops what points into the previous analysis. The method list and the risk model stay as they
// were until Activate runs.
void CCSAEditor::Bind(CAnalysisInfo *analysis)
{
    m_analysis = analysis;
    m_current = nullptr;
    m_currentGroup = nullptr;
    m_associations.Clear();
}

void CCSAEditor::Activate()
{
    m_methods.clear();
    const QList<CSAMethods::SMethod> offered =
        m_mode == Mode::Page ? CSAMethods::PageMethods() : CSAMethods::DialogMethods();
    for (const CSAMethods::SMethod &method : offered) {
        if (AvailableSystem(method.type))
            m_methods.append(method);
    }
    m_associations.Clear();
    m_keptMethod = false;
    // Without an analysis the method list is still filled, but there is no model and the
    // associations stay empty.
    if (!m_analysis) {
        m_system = nullptr;
        return;
    }
    const int type = m_analysis->GetControlSystemMethod();
    const auto offers = [type](const QList<CSAMethods::SMethod> &methods) {
        return std::any_of(methods.begin(), methods.end(), [type](const auto &method) { return method.type == type; });
    };
    // Taking the dialog's first method would clear every factor scored with the page's IEC 62061, with
    // no question asked and for a dialog merely opened and closed: that method is kept instead.
    const bool ownOffered = offers(m_methods);
    m_keptMethod = !ownOffered && m_mode == Mode::Dialog && offers(CSAMethods::PageMethods()) && AvailableSystem(type);
    // A method that is neither offered nor kept gives way to the first offered one. If no model is
    // available at all, the list is empty and the analysis keeps its method.
    if (!ownOffered && !m_keptMethod && !m_methods.isEmpty())
        m_analysis->SetControlSystemMethod(m_methods.first().type);
    // The method is read again because the line above may have replaced it.
    LoadSystem(m_analysis->GetControlSystemMethod());
    m_associations.Build(*m_analysis);
    // Records deleted meanwhile (another window, another analysis) are current no more.
    m_current = ValidCurrent();
    if (m_currentGroup && !ContainsObjectId(m_analysis->GetControlSystemGroups().Groups(), m_currentGroup->GetId()))
        m_currentGroup = nullptr;
}

// The pointer is compared with the records held and not dereferenced, so the test works even when
// the record it pointed to has been deleted.
CCSAInfo *CCSAEditor::ValidCurrent() const
{
    if (!m_current || !m_analysis)
        return nullptr;
    const auto &records = m_analysis->GetControlSystems().Records();
    const bool held =
        std::any_of(records.begin(), records.end(), [this](const auto &r) { return r.get() == m_current; });
    return held ? m_current : nullptr;
}

// The type is remembered beside the model so that FollowsMethod can tell when the analysis has
// since been given another method.
void CCSAEditor::LoadSystem(int type)
{
    m_systemType = type;
    m_system = AvailableSystem(type);
}

int CCSAEditor::GetMethodType() const
{
    return m_analysis ? m_analysis->GetControlSystemMethod() : 0;
}

QString CCSAEditor::GetMethodText() const
{
    const int type = GetMethodType();
    // The own list comes first, so its wording is used where both lists have the method. A kept
    // method is found in the page's list.
    for (const QList<CSAMethods::SMethod> &methods : {m_methods, CSAMethods::PageMethods()}) {
        for (const CSAMethods::SMethod &method : methods) {
            if (method.type == type)
                return method.text;
        }
    }
    return {};
}

bool CCSAEditor::ChangeMethod(int type)
{
    if (!m_analysis)
        return false;
    const int previous = m_analysis->GetControlSystemMethod();
    // Choosing the method in use again changes nothing, whichever method it is.
    if (type == previous)
        return true;
    const bool clear = !CSAMethods::AreCompatible(previous, type);
    // Asked before anything is written, so that declining leaves the method and all factors
    // untouched.
    if (clear && !AskYesNo(IDS_INCOMPATIBLE_METHODS))
        return false;
    m_analysis->SetControlSystemMethod(type);
    // From here the method is one the user chose, so its factors can be edited even if the
    // previous one was merely kept.
    m_keptMethod = false;
    LoadSystem(type);
    for (const auto &record : m_analysis->GetControlSystems().Records()) {
        if (clear) {
            // -1 stands for no choice. The dialog has no fourth factor list and leaves that field
            // alone.
            record->m_factor1 = record->m_factor2 = record->m_factor3 = -1;
            if (m_mode == Mode::Page)
                record->m_factor4 = -1;
        }
        record->m_methodType = type;
        CSAMethods::FitFactorsToMethod(*record, m_system, type);
    }
    RecordsEdited();
    return true;
}

int CCSAEditor::GetFactorListCount() const
{
    if (m_keptMethod)
        return 0;
    const int count = CSAMethods::FactorListCount(m_system, GetMethodType());
    // A method with four factor lists gives 4 on the page and 3 in the dialog. GetFactorPosition
    // and SetFactorPosition take this count as their upper bound.
    return m_mode == Mode::Dialog ? std::min(count, 3) : count;
}

QString CCSAEditor::GetFactorLabel(int factor) const
{
    return CSAMethods::FactorLabel(m_keptMethod ? nullptr : m_system, GetMethodType(), factor);
}

QStringList CCSAEditor::GetFactorChoices(int factor) const
{
    // For a kept method the count is 0, so factors 1 to 4 all get an empty list.
    return factor <= GetFactorListCount() ? CSAMethods::FactorChoices(m_system, GetMethodType(), factor)
                                          : QStringList();
}

QString CCSAEditor::GetResultLabel() const
{
    return CSAMethods::ResultLabel(GetMethodType());
}

// The pointers belong to the analysis's list and are good until the record they name is deleted.
QList<CCSAInfo *> CCSAEditor::GetControlSystems() const
{
    QList<CCSAInfo *> list;
    if (!m_analysis)
        return list;
    for (const auto &record : m_analysis->GetControlSystems().Records()) {
        if (record->GetId() != CCSAInfo::NOT_APPLICABLE_ID)
            list.append(record.get());
    }
    return list;
}

CCSAInfo *CCSAEditor::CreateControlSystem()
{
    if (!m_analysis)
        return nullptr;
    CCSAList &list = m_analysis->GetControlSystems();
    // Past the bound the next id would read as a group; ids left free below it are used first.
    qint32 id = list.NextId();
    // If NextId gives 1001 while 4 is the lowest free id, the search starts at 1 and stops at 4.
    // With 1 to 1000 all taken it ends at 1001, and the check below refuses.
    if (id > MAX_CONTROL_SYSTEM_ID) {
        id = 1;
        while (id <= MAX_CONTROL_SYSTEM_ID && list.FindById(id))
            ++id;
    }
    if (id > MAX_CONTROL_SYSTEM_ID) {
        PromptMessage(IDS_TOO_MANY_CONTROL_SYSTEMS, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return nullptr;
    }
    CCSAInfo *record = list.AddNew(nullptr);
    // Sets the id chosen above, which differs from the list's next one when a gap is reused.
    record->SetId(id);
    // A file may still name a control system deleted long ago among the alternative method's chosen
    // ones; a new one is never chosen.
    m_analysis->GetAltMethod().ControlSystemIds.removeAll(quint32(id));
    record->m_methodType = GetMethodType();
    // Made current before the notice goes out, so that a window answering it already finds the new
    // record.
    m_current = record;
    Broadcast();
    return record;
}

bool CCSAEditor::DeleteCurrent()
{
    CCSAInfo *record = ValidCurrent();
    if (!record || !AskYesNo(IDS_CONFIRM_DELETE_CONTROL_SYSTEM))
        return false;
    // The id is copied and m_current cleared while the record still exists. The associations go
    // next, then the record; the sync after that gives the hazards of its groups their copies
    // without it.
    const qint32 id = record->GetId();
    m_current = nullptr;
    m_associations.RemoveControlSystem(id, m_analysis->GetControlSystemGroups());
    m_analysis->DeleteControlSystem(record);
    RecordsEdited();
    Broadcast();
    return true;
}

int CCSAEditor::GetFactorPosition(int factor) const
{
    if (!m_current)
        return -1;
    const qint32 levels[] = {m_current->m_factor1, m_current->m_factor2, m_current->m_factor3, m_current->m_factor4};
    // The range is checked before the array is indexed: factor 1 reads levels[0], and 0 or a
    // factor past the count gives -1.
    if (factor < 1 || factor > GetFactorListCount())
        return -1;
    return CSAMethods::PositionOfLevel(m_system, GetMethodType(), factor, levels[factor - 1]);
}

bool CCSAEditor::SetFactorPosition(int factor, int position)
{
    if (!m_current || factor < 1 || factor > GetFactorListCount() || !FollowsMethod())
        return false;
    // The list position is turned into the method's own level, and the level is what the record
    // stores. GetFactorPosition makes the reverse conversion.
    const int level = CSAMethods::LevelOfPosition(m_system, GetMethodType(), factor, position);
    qint32 *fields[] = {&m_current->m_factor1, &m_current->m_factor2, &m_current->m_factor3, &m_current->m_factor4};
    *fields[factor - 1] = level;
    RecordsEdited();
    return true;
}

QString CCSAEditor::GetDesignSpecification() const
{
    return m_current ? CSAMethods::DesignSpecification(m_system, GetMethodType(), *m_current) : QString();
}

void CCSAEditor::SetName(const QString &name)
{
    // An unchanged name returns early, which spares the other windows a notice.
    if (!m_current || m_current->GetName() == name)
        return;
    m_current->SetName(name);
    RecordsEdited();
    Broadcast();
}

void CCSAEditor::Clear()
{
    if (!m_current)
        return;
    // A kept method's factors cannot be entered again here, so they are left while the other
    // fields are emptied.
    if (!m_keptMethod) {
        m_current->m_factor1 = m_current->m_factor2 = m_current->m_factor3 = -1;
        if (m_mode == Mode::Page)
            m_current->m_factor4 = -1;
    }
    m_current->m_comments.clear();
    m_current->m_person.clear();
    m_current->m_resultsAchieved.clear();
    m_current->m_source.clear();
    m_current->m_status = CCSAInfo::STATUS_UNSET;
    RecordsEdited();
}

QString CCSAEditor::MakeUniqueGroupName() const
{
    return m_analysis ? m_analysis->GetControlSystemGroups().MakeUniqueName() : QString();
}

CCSASetInfo *CCSAEditor::AddGroup(const QString &name)
{
    if (!m_analysis)
        return nullptr;
    m_currentGroup = m_analysis->GetControlSystemGroups().AddNamed(name);
    Broadcast();
    return m_currentGroup;
}

bool CCSAEditor::RenameCurrentGroup(const QString &name)
{
    if (!m_currentGroup || m_currentGroup->GetName() == name)
        return false;
    m_currentGroup->SetName(name);
    // The hazards of a group hold its name as text, so they need a sync as well as the notice to
    // other windows.
    RecordsEdited();
    Broadcast();
    return true;
}

bool CCSAEditor::DeleteCurrentGroup()
{
    CCSASetInfo *group = m_currentGroup;
    if (!group || !m_analysis || !AskYesNo(IDS_CONFIRM_DELETE_GROUP))
        return false;
    m_currentGroup = nullptr;
    // The hazards are released first, while the group can still be asked for its id; the next line
    // deletes it.
    m_associations.RemoveGroup(group->GetId());
    RemoveAndDeleteObject(m_analysis->GetControlSystemGroups().Groups(), static_cast<const CCSASetInfo *>(group));
    Broadcast();
    return true;
}

bool CCSAEditor::IsChecked(const CCSAInfo &record) const
{
    if (!m_currentGroup)
        return true;
    const CCSAMemberList &members = m_currentGroup->GetMembers();
    for (qsizetype k = 0; k < members.GetSize(); ++k) {
        if (qint32(members.GetAt(k)) == record.GetId())
            return true;
    }
    return false;
}

bool CCSAEditor::SetMembership(const QList<QPair<CCSAInfo *, bool>> &checks)
{
    if (!m_currentGroup) {
        const bool allChecked =
            std::all_of(checks.begin(), checks.end(), [](const auto &check) { return check.second; });
        if (!allChecked)
            PromptMessage(IDS_ALL_ASSESSMENTS_CHECKED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return allChecked;
    }
    CCSAMemberList &members = m_currentGroup->GetMembers();
    // Control systems missing from the checks keep their membership. One that is already a member
    // is not added again, and unchecking removes every entry with its id, even if it is listed
    // twice.
    for (const auto &[record, checked] : checks) {
        const bool member = IsChecked(*record);
        if (checked && !member) {
            members.Add(quint32(record->GetId()));
        } else if (!checked && member) {
            for (qsizetype k = members.GetSize() - 1; k >= 0; --k) {
                if (qint32(members.GetAt(k)) == record->GetId())
                    members.RemoveAt(k);
            }
        }
    }
    if (m_mode == Mode::Page)
        SyncHazardCopies();
    return true;
}

// The count comes from the associations, which are built in Activate; hazards assigned since then
// do not show until the next activation.
QString CCSAEditor::DirectHazardsText() const
{
    return CountText(IDS_DIRECT_HAZARDS, m_current ? m_associations.DirectHazards(m_current->GetId()).size() : 0);
}

QString CCSAEditor::GroupHazardsNote() const
{
    const int count = m_current && m_analysis
        ? m_associations.CountThroughGroups(m_current->GetId(), m_analysis->GetControlSystemGroups())
        : 0;
    return CountText(IDS_GROUP_HAZARDS_NOTE, count);
}

QString CCSAEditor::CurrentGroupHazardsText() const
{
    const qsizetype count = m_currentGroup ? m_associations.GroupHazards(m_currentGroup->GetId()).size() : 0;
    // The singular text is for exactly 1; 0 and 2 both take the plural.
    return CountText(count == 1 ? IDS_GROUP_HAZARD : IDS_GROUP_HAZARDS, count);
}

qint32 CCSAEditor::GetCurrentId() const
{
    return m_current ? m_current->GetId() : 0;
}

qint32 CCSAEditor::GetCurrentGroupId() const
{
    return m_currentGroup ? m_currentGroup->GetId() : 0;
}

void CCSAEditor::SyncHazardCopies()
{
    if (m_analysis)
        m_associations.SyncHazardCopies(m_analysis->GetControlSystems(), m_analysis->GetControlSystemGroups());
}

// In the dialog this does nothing, and the copies wait for Finish.
void CCSAEditor::RecordsEdited()
{
    if (m_mode == Mode::Page)
        SyncHazardCopies();
}

qint32 CCSAEditor::Finish()
{
    if (m_analysis) {
        const int type = GetMethodType();
        // The records are fitted to the method before the sync, so that the hazards receive the
        // fitted factors. The associations are cleared after it, since the sync works from them.
        for (const auto &record : m_analysis->GetControlSystems().Records()) {
            record->m_methodType = type;
            CSAMethods::FitFactorsToMethod(*record, m_system, type);
        }
    }
    SyncHazardCopies();
    m_associations.Clear();
    // A current group takes precedence: with group 1002 and control system 5 both current, the
    // result is 1002.
    if (m_currentGroup)
        return m_currentGroup->GetId();
    return GetCurrentId();
}

void CCSAEditor::Broadcast() const
{
    if (m_mode != Mode::Page)
        return;
    // The earlier value is restored rather than false, so a notice sent from within another leaves
    // the flag set until the outer one has finished.
    const bool was = m_broadcasting;
    m_broadcasting = true;
    BroadcastChange(ChangeKinds::CONTROL_SYSTEMS);
    m_broadcasting = was;
}
