/*
 * Checks the index that links control systems and their groups to the hazards using them. Each
 * test adds records to the analysis, assigns them by writing the hazards' fields directly, and
 * then calls Build, which reads the assignments as they stand at that moment. A nonzero
 * m_assignedCSAId puts a hazard under a group; with zero, the copies it holds count as direct
 * assignments. Syncing and removing work from the built index and write back to hazards and group
 * members, which the tests read through the pointers they already hold.
 */
#include <gtest/gtest.h>

#include "controlsystems/CSAAssociations.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/records/HazardInfo.h"
#include "tests/controlsystems/CSATestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The returned pointer is the list's own record, so a later edit through it changes the analysis.
CCSAInfo *AddSystem(CCSAList &list, qint32 id, const QString &name)
{
    CCSAInfo *record = list.AddNew(nullptr);
    record->SetId(id);
    record->SetName(name);
    return record;
}

// Stores a copy and leaves m_assignedCSAId alone, so on a hazard that has a group id the copy
// stands for a member of that group.
void AssignDirect(CHazardInfo &hazard, const CCSAInfo &system)
{
    hazard.m_controlSystems.AddCopy(system, false);
}

} // namespace

using CSAAssociations = CSATest;

TEST_F(CSAAssociations, KeysKeepEveryBitOfTheId)
{
    CCSAList &systems = m_analysis->GetControlSystems();
    // 70000 and 4464 share their low 16 bits; "Not Applicable" is 99999.
    const CCSAInfo *high = AddSystem(systems, 70000, u"High"_s);
    const CCSAInfo *low = AddSystem(systems, 70000 & 0xFFFF, u"Low"_s);
    const QList<CHazardInfo *> hazards = Hazards();
    ASSERT_EQ(hazards.size(), 2);
    AssignDirect(*hazards[0], *high);
    AssignDirect(*hazards[1], *systems.FindById(CCSAInfo::NOT_APPLICABLE_ID));

    CCSAAssociations associations;
    associations.Build(*m_analysis);
    EXPECT_EQ(associations.DirectHazards(70000), QList<CHazardInfo *>{hazards[0]});
    // No hazard uses the low system, yet a key cut to 16 bits would return the hazard of 70000
    // here, as 70000 - 65536 = 4464.
    EXPECT_TRUE(associations.DirectHazards(low->GetId()).isEmpty());
    EXPECT_EQ(associations.DirectHazards(CCSAInfo::NOT_APPLICABLE_ID), QList<CHazardInfo *>{hazards[1]});
    EXPECT_TRUE(associations.DirectHazards(99999 & 0xFFFF).isEmpty());
    // Groups too: a group id from a file that shares its low 16 bits with group 1001.
    hazards[1]->m_assignedCSAId = 1001 + 0x10000;
    // The group id was written straight into the hazard, so the index has to be built again to see
    // it.
    associations.Build(*m_analysis);
    EXPECT_EQ(associations.GroupHazards(1001 + 0x10000), QList<CHazardInfo *>{hazards[1]});
    EXPECT_TRUE(associations.GroupHazards(1001).isEmpty());
    // Zero takes the hazard out of the group, so the removal below starts from direct assignments
    // alone.
    hazards[1]->m_assignedCSAId = 0;
    associations.Build(*m_analysis);

    // Deleting the low one leaves the hazard of the high one its copy.
    associations.RemoveControlSystem(low->GetId(), m_analysis->GetControlSystemGroups());
    EXPECT_EQ(hazards[0]->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazards[0]->m_controlSystems.GetAt(0)->GetId(), 70000);
}

TEST_F(CSAAssociations, GroupsAndDirectAssignmentsAreCountedApart)
{
    CCSAList &systems = m_analysis->GetControlSystems();
    CCSAInfo *first = AddSystem(systems, 1, u"CS-01"_s);
    CCSAInfo *second = AddSystem(systems, 2, u"CS-02"_s);
    CCSASetInfo *group = m_analysis->GetControlSystemGroups().AddNamed(u"Doors"_s);
    group->GetMembers().Add(1);
    group->GetMembers().Add(2);
    const QList<CHazardInfo *> hazards = Hazards();
    AssignDirect(*hazards[0], *first);
    hazards[1]->m_assignedCSAId = group->GetId();
    hazards[1]->m_assignedGroupName = u"Doors"_s;
    // A grouped hazard holds copies of its group's members, here both systems.
    AssignDirect(*hazards[1], *first);
    AssignDirect(*hazards[1], *second);

    CCSAAssociations associations;
    associations.Build(*m_analysis);
    // The group's hazard is listed under the group only, not under its first copy.
    EXPECT_EQ(associations.DirectHazards(1).size(), 1);
    EXPECT_EQ(associations.GroupHazards(group->GetId()).size(), 1);
    // The hazard assigned to system 1 directly is left out of this count: one through the group,
    // not two.
    EXPECT_EQ(associations.CountThroughGroups(1, m_analysis->GetControlSystemGroups()), 1);
    EXPECT_EQ(associations.CountThroughGroups(2, m_analysis->GetControlSystemGroups()), 1);
    EXPECT_EQ(associations.DirectHazards(2).size(), 0);
}

TEST_F(CSAAssociations, SyncBringsCopiesAndGroupMembersUpToDate)
{
    CCSAList &systems = m_analysis->GetControlSystems();
    CCSAInfo *first = AddSystem(systems, 1, u"CS-01"_s);
    CCSAInfo *second = AddSystem(systems, 2, u"CS-02"_s);
    CCSASetInfo *group = m_analysis->GetControlSystemGroups().AddNamed(u"Doors"_s);
    group->GetMembers().Add(1);
    const QList<CHazardInfo *> hazards = Hazards();
    AssignDirect(*hazards[0], *first);
    hazards[1]->m_assignedCSAId = group->GetId();
    hazards[1]->m_assignedGroupName = u"Doors"_s;
    AssignDirect(*hazards[1], *first);

    CCSAAssociations associations;
    associations.Build(*m_analysis);
    // These edits come after Build and without another one: the sync has to find the hazards from
    // the index and take the new values from the lists passed to it.
    first->m_description = u"Interlocked guard"_s;
    first->m_factor1 = 1;
    group->SetName(u"Guards"_s);
    group->GetMembers().Add(2);
    // A member a file lists twice gives one copy, never a second one under an id of no control system.
    group->GetMembers().Add(2);
    second->m_person = u"Kim"_s;
    associations.SyncHazardCopies(systems, m_analysis->GetControlSystemGroups());

    EXPECT_TRUE(hazards[0]->m_controlSystems.GetAt(0)->IsEqual(*first, true));
    EXPECT_EQ(hazards[1]->m_assignedGroupName, u"Guards"_s);
    // The members are now 1, 2, 2, which must give two copies; the size is asserted because
    // GetAt(1) is read below.
    ASSERT_EQ(hazards[1]->m_controlSystems.GetSize(), 2);
    EXPECT_TRUE(hazards[1]->m_controlSystems.GetAt(0)->IsEqual(*first, true));
    EXPECT_TRUE(hazards[1]->m_controlSystems.GetAt(1)->IsEqual(*second, true));
}

TEST_F(CSAAssociations, RemovingGroupOrControlSystemCleansHazardsAndMembers)
{
    CCSAList &systems = m_analysis->GetControlSystems();
    CCSAInfo *first = AddSystem(systems, 1, u"CS-01"_s);
    CCSASetInfo *group = m_analysis->GetControlSystemGroups().AddNamed(u"Doors"_s);
    CCSASetInfo *other = m_analysis->GetControlSystemGroups().AddNamed(u"Other"_s);
    group->GetMembers().Add(1);
    other->GetMembers().Add(1);
    const QList<CHazardInfo *> hazards = Hazards();
    AssignDirect(*hazards[0], *first);
    hazards[1]->m_assignedCSAId = group->GetId();
    hazards[1]->m_assignedGroupName = u"Doors"_s;
    AssignDirect(*hazards[1], *first);

    CCSAAssociations associations;
    associations.Build(*m_analysis);
    // Frees the hazard completely: group id, group name and the copies that came with the group.
    associations.RemoveGroup(group->GetId());
    EXPECT_EQ(hazards[1]->m_assignedCSAId, 0);
    EXPECT_TRUE(hazards[1]->m_assignedGroupName.isEmpty());
    EXPECT_EQ(hazards[1]->m_controlSystems.GetSize(), 0);
    EXPECT_TRUE(associations.GroupHazards(group->GetId()).isEmpty());

    associations.RemoveControlSystem(1, m_analysis->GetControlSystemGroups());
    EXPECT_EQ(hazards[0]->m_controlSystems.GetSize(), 0);
    EXPECT_EQ(other->GetMembers().GetSize(), 0);
    // The group is still read here, so RemoveGroup must leave the record itself in place.
    EXPECT_EQ(group->GetMembers().GetSize(), 0);
}
