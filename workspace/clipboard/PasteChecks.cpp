/*
 * Decides whether a pasted item may go to a target and adapts the hazards below it to the open
 * analysis. GetPasteRelation is a table lookup, while the other public functions walk the hazards
 * with ForEachHazard and edit the pasted records in place. CheckPastedControlSystemMethods has to
 * run before RemapPastedControlSystems, so that the records matched with or copied into the
 * analysis already carry its method. Only the remapping adds anything to the analysis.
 */
#include "workspace/clipboard/PasteChecks.h"

#include <QList>

#include <memory>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"

namespace {

constexpr int INFO_LEVEL_COUNT = 10;
constexpr int KIND_COUNT = 6;

// target kind by row, pasted kind by column: product root, process root, sub-process, user, task, hazard.
// A product root and a sub-process both hold users and count as the same level.
constexpr int kPasteRelation[KIND_COUNT][KIND_COUNT] = {
    {1, 0, 1, 2, 0, 0},
    {0, 1, 2, 0, 0, 0},
    {1, 0, 1, 2, 0, 0},
    {0, 0, 0, 1, 2, 0},
    {0, 0, 0, 0, 1, 2},
    {0, 0, 0, 0, 0, 0},
};

// Methods 0 to 2 score with the same factors, so they pass between analyses.
bool MethodsFit(int a, int b)
{
    // A method outside 0 to 2 fits only itself: 3 fits 3 but not 1.
    return a == b || (a >= 0 && a <= 2 && b >= 0 && b <= 2);
}

// The analysis's id for a control system equal to copy: its own id when that entry is equal, else an
// equal entry of the same name, else a new copy.
qint32 MatchControlSystem(const CCSAInfo &copy, CCSAList &list)
{
    // An equal id is not enough, because another analysis may use the same number for a different
    // control system; the content has to agree too.
    if (const CCSAInfo *same = list.FindById(copy.GetId()); same && same->IsEqual(copy, false))
        return same->GetId();
    for (const auto &record : list.Records()) {
        if (record->GetName() == copy.GetName() && record->IsEqual(copy, false))
            return record->GetId();
    }
    return list.AddCopy(copy, true)->GetId();
}

// Takes the same three steps as MatchControlSystem. The group's members must already hold the
// analysis's ids, since the comparison and any new group are made from them.
qint32 MatchGroup(const CCSASetInfo &group, CCSASetList &list)
{
    if (const CCSASetInfo *same = list.FindById(group.GetId()); same && same->IsEqual(group, false))
        return same->GetId();
    for (const auto &record : list.Groups()) {
        if (record->GetName() == group.GetName() && record->IsEqual(group, false))
            return record->GetId();
    }
    return list.AddNew(&group)->GetId();
}

} // namespace

int GetPasteRelation(int targetKind, int pastedKind)
{
    // Keeps both kinds inside the table, including the -1 of an unknown class. A user (3) pasted
    // on a sub-process (2) reads row 2, column 3 and gives 2, a child.
    if (targetKind < 0 || targetKind >= KIND_COUNT || pastedKind < 0 || pastedKind >= KIND_COUNT)
        return 0;
    return kPasteRelation[targetKind][pastedKind];
}

int CheckPastedRiskFactors(CQVInfo &pasted, const CRiskModelBase &system)
{
    // A factor the system does not have counts no levels, so any set level of it is invalid.
    int counts[2][3];
    // GetInfo takes phase and factor counted from 1, while counts is indexed from 0.
    for (int phase = 1; phase <= 2; ++phase) {
        for (int factor = 1; factor <= 3; ++factor)
            counts[phase - 1][factor - 1] = system.GetInfo(INFO_LEVEL_COUNT, phase, factor, 0, nullptr);
    }
    // A level of -1 is unset and passes. If factor 2 has 4 levels before reduction, 0 to 3 are
    // valid and a 4 sets 1 << 1 = 2; a bad factor 3 after reduction sets 8 << 2 = 32.
    int flags = 0;
    ForEachHazard(pasted, [&](CHazardInfo &hazard) {
        for (int factor = 0; factor < 3; ++factor) {
            if (hazard.m_initialLevels[size_t(factor)] != -1
                && hazard.m_initialLevels[size_t(factor)] >= counts[0][factor])
                flags |= 1 << factor;
            if (hazard.m_finalLevels[size_t(factor)] != -1 && hazard.m_finalLevels[size_t(factor)] >= counts[1][factor])
                flags |= 8 << factor;
        }
    });
    if (flags == 0)
        return 0;
    // Needs a second walk because a factor found invalid in one hazard is also cleared in hazards
    // visited before it.
    ForEachHazard(pasted, [flags](CHazardInfo &hazard) {
        for (int factor = 0; factor < 3; ++factor) {
            if (flags & (1 << factor))
                hazard.m_initialLevels[size_t(factor)] = -1;
            if (flags & (8 << factor))
                hazard.m_finalLevels[size_t(factor)] = -1;
        }
    });
    return flags;
}

bool CheckPastedControlSystemMethods(CQVInfo &pasted, const CAnalysisInfo &analysis)
{
    const int method = analysis.GetControlSystemMethod();
    bool incompatible = false;
    ForEachHazard(pasted, [&](CHazardInfo &hazard) {
        for (const auto &record : hazard.m_controlSystems.Records()) {
            if (!MethodsFit(record->m_methodType, method))
                incompatible = true;
        }
    });
    // Runs only after all records have been tested: one misfit clears the factors of every pasted
    // control system, including those already passed. It also overwrites the methods that the
    // first walk compares.
    ForEachHazard(pasted, [&](CHazardInfo &hazard) {
        for (const auto &record : hazard.m_controlSystems.Records()) {
            record->m_methodType = method;
            if (incompatible) {
                record->m_factor1 = -1;
                record->m_factor2 = -1;
                record->m_factor3 = -1;
                record->m_factor4 = -1;
            }
        }
    });
    return incompatible;
}

void RemapPastedControlSystems(CQVInfo &pasted, CAnalysisInfo &analysis)
{
    CCSAList &systems = analysis.GetControlSystems();
    CCSASetList &groups = analysis.GetControlSystemGroups();
    ForEachHazard(pasted, [&](CHazardInfo &hazard) {
        // Takes the assigned id and group name as pasted, before the loop changes ids, and then
        // collects the members under their new ids.
        CCSASetInfo group;
        group.SetId(hazard.m_assignedCSAId);
        group.SetName(hazard.m_assignedGroupName);
        for (const auto &record : hazard.m_controlSystems.Records()) {
            // Records without a positive id are neither matched nor made members of the group.
            if (record->GetId() <= 0)
                continue;
            // Kept because SetId overwrites it, and the assignment of the hazard still refers to
            // the old number.
            const qint32 oldId = record->GetId();
            const qint32 id = MatchControlSystem(*record, systems);
            record->SetId(id);
            if (hazard.m_assignedCSAId == oldId)
                hazard.m_assignedCSAId = id;
            group.GetMembers().Add(quint32(id));
        }
        // An id above FIRST_GROUP_ID names a group instead of a single control system.
        // NOT_APPLICABLE_ID is excluded so that this special value stays as it is.
        if (hazard.m_assignedCSAId > CCSASetInfo::FIRST_GROUP_ID
            && hazard.m_assignedCSAId != CCSAInfo::NOT_APPLICABLE_ID)
            hazard.m_assignedCSAId = MatchGroup(group, groups);
    });
}

void ValidatePastedPhotoSets(CQVInfo &pasted, const CAnalysisInfo &analysis)
{
    ForEachHazard(pasted, [&](CHazardInfo &hazard) {
        // Without a positive id there is no set to look up, and the hazard is left unchanged.
        if (hazard.m_photos.GetId() <= 0)
            return;
        const CPhotoSetInfo *own = analysis.GetPhotoSets().FindObjectById(hazard.m_photos.GetId());
        if (!own || !own->IsEqual(hazard.m_photos, true))
            hazard.m_photos.Clear();
    });
}
