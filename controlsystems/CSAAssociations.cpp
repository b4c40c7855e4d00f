/*
 * Sorts the hazards of an analysis into two hash maps in one walk, then answers counts and pushes
 * record changes from those maps without walking the tree again. Build therefore comes before the
 * lookups, the sync and the removals, and has to run again once hazards are added, deleted or
 * reassigned elsewhere. The removals edit the hazards as well as the maps, but leave deleting the
 * control system or group record itself to the caller.
 */
#include "controlsystems/CSAAssociations.h"

#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/records/HazardInfo.h"

namespace {

const QList<CHazardInfo *> &HazardsOf(const QHash<qint32, QList<CHazardInfo *>> &map, qint32 id)
{
    // Shared empty list for ids without hazards: the function returns a reference, which a local
    // list would leave dangling. The lookup does not insert the missing id.
    static const QList<CHazardInfo *> none;
    const auto found = map.constFind(id);
    return found == map.constEnd() ? none : *found;
}

bool IsMember(const CCSASetInfo &group, qint32 controlSystemId)
{
    const CCSAMemberList &members = group.GetMembers();
    for (qsizetype k = 0; k < members.GetSize(); ++k) {
        if (qint32(members.GetAt(k)) == controlSystemId)
            return true;
    }
    return false;
}

} // namespace

void CCSAAssociations::Build(CQVInfo &root)
{
    Clear();
    ForEachHazard(root, [this](CHazardInfo &hazard) {
        // The group wins and a hazard gets one entry at most: with group 7 and copies of 3 and 5
        // it is listed under 7, with group 0 under 3 alone.
        if (hazard.m_assignedCSAId != 0)
            m_groups[hazard.m_assignedCSAId].append(&hazard);
        else if (hazard.m_controlSystems.GetSize() > 0)
            m_systems[hazard.m_controlSystems.GetAt(0)->GetId()].append(&hazard);
    });
}

void CCSAAssociations::Clear()
{
    m_systems.clear();
    m_groups.clear();
}

const QList<CHazardInfo *> &CCSAAssociations::DirectHazards(qint32 controlSystemId) const
{
    return HazardsOf(m_systems, controlSystemId);
}

const QList<CHazardInfo *> &CCSAAssociations::GroupHazards(qint32 groupId) const
{
    return HazardsOf(m_groups, groupId);
}

// A system in two groups with 2 and 5 hazards gives 7. A group that lists the system twice still
// counts once, since IsMember stops at the first match.
int CCSAAssociations::CountThroughGroups(qint32 controlSystemId, const CCSASetList &groups) const
{
    int count = 0;
    for (const auto &group : groups.Groups()) {
        if (IsMember(*group, controlSystemId))
            count += int(GroupHazards(group->GetId()).size());
    }
    return count;
}

void CCSAAssociations::SyncHazardCopies(const CCSAList &systems, const CCSASetList &groups)
{
    for (auto entry = m_systems.cbegin(); entry != m_systems.cend(); ++entry) {
        const CCSAInfo *source = systems.FindById(entry.key());
        if (!source)
            continue;
        for (CHazardInfo *hazard : entry.value()) {
            if (CCSAInfo *copy = hazard->m_controlSystems.FindById(entry.key()))
                copy->Copy(*source);
        }
    }
    for (auto entry = m_groups.cbegin(); entry != m_groups.cend(); ++entry) {
        const CCSASetInfo *group = groups.FindById(entry.key());
        if (!group)
            continue;
        for (CHazardInfo *hazard : entry.value()) {
            hazard->m_assignedGroupName = group->GetName();
            // Emptied and refilled, so that copies of control systems no longer in the group
            // disappear. A member id without a record is skipped.
            hazard->m_controlSystems.RemoveAll();
            const CCSAMemberList &members = group->GetMembers();
            for (qsizetype k = 0; k < members.GetSize(); ++k) {
                // A member listed twice (a file's) is copied once: the list would give a second copy
                // an id of its own, one that names no control system.
                const CCSAInfo *member = systems.FindById(qint32(members.GetAt(k)));
                if (member && !hazard->m_controlSystems.FindById(member->GetId()))
                    hazard->m_controlSystems.AddCopy(*member, false);
            }
        }
    }
}

// Hazards that reach the control system through a group keep their copy here; the next
// SyncHazardCopies rebuilds it from the shortened member list.
void CCSAAssociations::RemoveControlSystem(qint32 controlSystemId, CCSASetList &groups)
{
    for (CHazardInfo *hazard : DirectHazards(controlSystemId))
        hazard->m_controlSystems.RemoveById(controlSystemId);
    m_systems.remove(controlSystemId);
    for (auto &group : groups.Groups()) {
        CCSAMemberList &members = group->GetMembers();
        // Runs backwards so that a removal does not shift entries still to be visited: taking 5
        // out of 3, 5, 5 removes index 2, then 1.
        for (qsizetype k = members.GetSize() - 1; k >= 0; --k) {
            if (qint32(members.GetAt(k)) == controlSystemId)
                members.RemoveAt(k);
        }
    }
}

// The map entry goes last, because the loop reads the list through a reference into it.
void CCSAAssociations::RemoveGroup(qint32 groupId)
{
    for (CHazardInfo *hazard : GroupHazards(groupId)) {
        hazard->m_controlSystems.RemoveAll();
        hazard->m_assignedCSAId = 0;
        hazard->m_assignedGroupName.clear();
    }
    m_groups.remove(groupId);
}
