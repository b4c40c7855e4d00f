#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/util/SortedStringMap.h"

class CCSAInfo;
class CCSAList;
class CCSASetList;
class CHazardInfo;
class CPhotoSetList;
class CRiskModelBase;

// The choice lists of the Control System and Photos columns, and the maps between a cell's choice
// index and the control system, group or photo set it names. A Control System cell holds the entry
// index + 1 (its list starts with one action entry), a Photos cell the photo-set index + 3 (three
// action entries).
//
// The Control System entries are "Not Applicable", then the groups, then the control systems, each
// part in case-insensitive alphabetical order. An entry knows whether it is a group: group and
// control-system ids come from files and may overlap, so an id alone never tells them apart.
class CAssessChoiceLists
{
public:
    static constexpr int CONTROL_SYSTEM_ACTIONS = 1;
    static constexpr int PHOTO_ACTIONS = 3;

    struct SControlSystemEntry
    {
        qint32 id = 0;
        bool group = false;
    };

    CAssessChoiceLists();

    // The action texts at the head of the two lists.
    static QStringList ControlSystemActions();
    static QStringList PhotoActions();

    void RebuildControlSystems(const CCSAList &systems, const CCSASetList &groups);
    void RebuildPhotoSets(const CPhotoSetList &sets);

    // The choice texts of the columns: actions then entries, each ending in a line break.
    QString GetControlSystemChoiceText() const;
    QString GetPhotoSetChoiceText() const;

    // The entry a choice index names; id 0 for an action or an index outside the list.
    SControlSystemEntry GetControlSystemAt(int choiceIndex) const;
    qint32 GetControlSystemIdAt(int choiceIndex) const { return GetControlSystemAt(choiceIndex).id; }
    // The choice index of a group or control system; -1 when the lists do not hold it.
    int GetControlSystemPosition(qint32 id, bool group) const;
    // The choice index a hazard's assignment shows: its group, else its first control system; -1
    // when it has none or the lists do not hold it.
    int GetAssignmentPosition(const CHazardInfo &hazard) const;

    // Photo sets: id 0 for an action or an index outside the list; -1 for an id not held.
    qint32 GetPhotoSetIdAt(int choiceIndex) const;
    int GetPhotoSetPosition(qint32 id) const;

private:
    CSortedStringMap<SControlSystemEntry> m_groups; // "Not Applicable" first, then the groups
    CSortedStringMap<SControlSystemEntry> m_systems;
    QHash<qint32, int> m_groupPositions;
    QHash<qint32, int> m_systemPositions;
    CSortedStringMap<qint32> m_photoSets;
    QHash<qint32, int> m_photoPositions;
};

// "Control System Set [<n> Control System(s)]", or "[No Control Systems]" for an empty list.
QString FormatControlSystemSetLabel(const CCSAList &members);

// The name of the risk level a control system's factor levels reach in the safety risk scoring
// system of the analysis's control-system method; false (text unchanged) when a factor the system
// has is not set or there is no system.
bool GetControlSystemRiskText(const CCSAInfo &system, const CRiskModelBase *model, int methodType, QString &text);
