/*
 * Keeps the choice lists for a hazard's control systems and photo sets, and translates between a
 * line of a list, a record's id and its position. A list starts with its action lines, followed by
 * the names; control systems come as groups first, then single systems. The Rebuild methods fill
 * the names and then the id-to-position maps, so they have to run again whenever the records
 * change, or lines and ids no longer match. Two free functions add the label of a control system
 * group and the risk text of one system.
 */
#include "assessment/AssessChoiceLists.h"

#include "assessment/AssessStringIds.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMethodType.h"
#include "core/records/CSASetList.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoSetList.h"
#include "core/records/RiskModelBase.h"
#include "core/services/StringTable.h"
#include "reports/ReportContext.h"
#include "riskscoring/BuiltInRiskModels.h"

namespace {

constexpr int INFO_LEVEL_NAME = 8;

// Gives each name a line of its own, the last one included. The order of the parts is the order
// that the position arithmetic below counts on.
QString JoinChoices(const QStringList &actions, const QStringList &first, const QStringList &second = {})
{
    QString text;
    for (const QStringList *part : {&actions, &first, &second}) {
        for (const QString &name : *part)
            text += name + u'\n';
    }
    return text;
}

} // namespace

CAssessChoiceLists::CAssessChoiceLists()
{
    // Lets the list offer "not applicable" before the first rebuild; the position maps are still
    // empty then, so look-ups by id give -1.
    m_groups.AppendString(CCSAInfo::NotApplicableName());
}

QStringList CAssessChoiceLists::ControlSystemActions()
{
    // The number of lines here has to agree with CONTROL_SYSTEM_ACTIONS, which is the offset
    // between a choice index and the entries.
    return {LoadResString(IDS_ACTION_WORK_WITH_CONTROL_SYSTEMS)};
}

QStringList CAssessChoiceLists::PhotoActions()
{
    return {LoadResString(IDS_ACTION_WORK_WITH_PHOTOS),
        LoadResString(IDS_ACTION_ADD_PHOTOS),
        LoadResString(IDS_ACTION_VIEW_PHOTOS)};
}

void CAssessChoiceLists::RebuildControlSystems(const CCSAList &systems, const CCSASetList &groups)
{
    m_groups.RemoveAll();
    m_systems.RemoveAll();
    // Listed among the groups but not marked as one, so its position is kept with the single
    // systems and is found with group false. The loop over the systems leaves out the record with
    // the same id, which would list it twice.
    m_groups.Insert(CCSAInfo::NotApplicableName(), {CCSAInfo::NOT_APPLICABLE_ID, false});
    for (const auto &group : groups.Groups())
        m_groups.Insert(group->GetName(), {group->GetId(), true});
    for (const auto &system : systems.Records()) {
        if (system->GetId() != CCSAInfo::NOT_APPLICABLE_ID)
            m_systems.Insert(system->GetName(), {system->GetId(), false});
    }
    m_groupPositions.clear();
    m_systemPositions.clear();
    // The first entry of a repeated id wins, as a look-up by name would find it.
    const qsizetype groupCount = m_groups.GetCount();
    // Runs through both lists as one, after all inserts, so each position is final wherever Insert
    // put the name.
    for (qsizetype k = 0; k < groupCount + m_systems.GetCount(); ++k) {
        const SControlSystemEntry &entry = k < groupCount ? m_groups.GetValue(k) : m_systems.GetValue(k - groupCount);
        QHash<qint32, int> &positions = entry.group ? m_groupPositions : m_systemPositions;
        if (!positions.contains(entry.id))
            positions.insert(entry.id, int(k) + CONTROL_SYSTEM_ACTIONS);
    }
}

void CAssessChoiceLists::RebuildPhotoSets(const CPhotoSetList &sets)
{
    m_photoSets.RemoveAll();
    for (const auto &set : sets.Sets())
        m_photoSets.Insert(set->GetName(), set->GetId());
    m_photoPositions.clear();
    for (qsizetype k = 0; k < m_photoSets.GetCount(); ++k) {
        if (!m_photoPositions.contains(m_photoSets.GetValue(k)))
            m_photoPositions.insert(m_photoSets.GetValue(k), int(k) + PHOTO_ACTIONS);
    }
}

QString CAssessChoiceLists::GetControlSystemChoiceText() const
{
    return JoinChoices(ControlSystemActions(), m_groups.GetNames(), m_systems.GetNames());
}

QString CAssessChoiceLists::GetPhotoSetChoiceText() const
{
    return JoinChoices(PhotoActions(), m_photoSets.GetNames());
}

CAssessChoiceLists::SControlSystemEntry CAssessChoiceLists::GetControlSystemAt(int choiceIndex) const
{
    // With one action line, two groups and three systems, choice 4 is entry 3, and 3 - 2 = 1 gives
    // the second system. An action line, a negative index or one past the end gives a default
    // entry.
    const qsizetype entry = qsizetype(choiceIndex) - CONTROL_SYSTEM_ACTIONS;
    if (entry < 0)
        return {};
    if (entry < m_groups.GetCount())
        return m_groups.GetValue(entry);
    if (entry - m_groups.GetCount() < m_systems.GetCount())
        return m_systems.GetValue(entry - m_groups.GetCount());
    return {};
}

int CAssessChoiceLists::GetControlSystemPosition(qint32 id, bool group) const
{
    return (group ? m_groupPositions : m_systemPositions).value(id, -1);
}

int CAssessChoiceLists::GetAssignmentPosition(const CHazardInfo &hazard) const
{
    if (hazard.m_assignedCSAId != 0) {
        // A group id that is set but not in the list falls through to the single systems, of which
        // only the first is looked up.
        const int position = GetControlSystemPosition(hazard.m_assignedCSAId, true);
        if (position >= 0)
            return position;
    }
    // An id that names no group, as older files may hold, shows the control system assigned.
    if (hazard.m_controlSystems.GetSize() > 0)
        return GetControlSystemPosition(hazard.m_controlSystems.GetAt(0)->GetId(), false);
    return -1;
}

qint32 CAssessChoiceLists::GetPhotoSetIdAt(int choiceIndex) const
{
    const qsizetype index = qsizetype(choiceIndex) - PHOTO_ACTIONS;
    // An action line or an index past the end gives 0, which stands for no photo set.
    return index >= 0 && index < m_photoSets.GetCount() ? m_photoSets.GetValue(index) : 0;
}

int CAssessChoiceLists::GetPhotoSetPosition(qint32 id) const
{
    return m_photoPositions.value(id, -1);
}

QString FormatControlSystemSetLabel(const CCSAList &members)
{
    const int count = members.GetSize();
    // A count of 1 fills in "1" and an empty ending, a count of 3 fills in "3" and "s"; an empty
    // group has a text of its own.
    const QString inner = count == 0 ? LoadResString(IDS_NO_CONTROL_SYSTEMS)
                                     : FillPrintfFields(LoadResString(IDS_CONTROL_SYSTEM_COUNT),
                                         {QString::number(count), count == 1 ? QString() : QStringLiteral("s")});
    return FillPrintfFields(LoadResString(IDS_CONTROL_SYSTEM_SET), {inner});
}

bool GetControlSystemRiskText(const CCSAInfo &system, const CRiskModelBase *model, int methodType, QString &text)
{
    // The IEC 62061 method scores probability and avoidance apart; its system has one factor for both.
    const int third = methodType == CSAMethodType::SAFETY_INTEGRITY_LEVELS
        ? CombinedLevelIndex(system.m_factor3, system.m_factor4)
        : system.m_factor3;
    const SRiskResult risk = ComputeRisk(model, 1, {system.m_factor1, system.m_factor2, third});
    // No level means no text: the caller's string is left untouched, so the result has to be
    // tested before the string is used.
    if (risk.level < 0)
        return false;
    model->GetInfo(INFO_LEVEL_NAME, 1, 0, risk.level, &text);
    return true;
}
