#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

class CCSAList;
class CCSASetInfo;
class CCSASetList;
class CHazardInfo;
class CQVInfo;

// Which hazards of an analysis refer to which control system or group, as the control-system
// assessment shows and keeps them: a hazard assigned to a group is listed under the group's id; one
// assigned directly is listed under the id of its first copy. The maps hold the hazards they list,
// not own them, and are keyed by the whole 32-bit id: control-system ids come from files, and two
// ids that share their low bits are still two control systems.
class CCSAAssociations
{
public:
    // Lists every hazard below root, in the order the analysis shows them.
    void Build(CQVInfo &root);
    void Clear();

    const QList<CHazardInfo *> &DirectHazards(qint32 controlSystemId) const;
    const QList<CHazardInfo *> &GroupHazards(qint32 groupId) const;
    // The hazards that reach a control system through the groups it belongs to.
    int CountThroughGroups(qint32 controlSystemId, const CCSASetList &groups) const;

    // The hazards' copies take the current fields of the analysis's records; the hazards of a group
    // take its name and a fresh copy of each member, in member order.
    void SyncHazardCopies(const CCSAList &systems, const CCSASetList &groups);

    // A control system leaves the analysis: its direct hazards lose their copy of it and it leaves
    // every group's members.
    void RemoveControlSystem(qint32 controlSystemId, CCSASetList &groups);
    // A group leaves the analysis: its hazards are left without assignment.
    void RemoveGroup(qint32 groupId);

private:
    QHash<qint32, QList<CHazardInfo *>> m_systems;
    QHash<qint32, QList<CHazardInfo *>> m_groups;
};
