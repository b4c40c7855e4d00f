/*
 * Brings the control systems of older analyses to the present form after the analysis has been
 * read. The steps work in a fixed order on one list and one method code, both owned by the caller
 * and changed in place. Older single records become list entries, the method is stamped on the
 * entries and hazards receive copies, then a withdrawn method is replaced. The built-in model is
 * loaded only after that, and the "Not Applicable" entry comes last.
 */
#include "core/records/CSAMigration.h"

#include "base/LanguageText.h"
#include "core/records/CSAInitialRiskRecord.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMethodType.h"
#include "core/records/SafetyRiskModels.h"
#include "core/records/SubProcessInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"

namespace {

constexpr unsigned IDS_WITHDRAWN_METHOD_DROPPED = 40001;
constexpr unsigned IDS_WITHDRAWN_METHOD_CAPTION = 40002;

bool HasFactorSet(const CCSAInfo &record)
{
    return record.m_factor1 != -1 || record.m_factor2 != -1 || record.m_factor3 != -1 || record.m_factor4 != -1;
}

void MigrateRecord(const CSAMigration &migration, const CSAInitialRiskRecord &record, const CQVInfo &scope)
{
    if (!record.HasData())
        return;
    const CCSAInfo *created = migration.controlSystems->AddNew(&record);
    AssociateMigratedControlSystem(*created, record, scope, migration.hazards.setMigratedId);
}

} // namespace

void AssociateMigratedControlSystem(const CCSAInfo &controlSystem,
    const CSAInitialRiskRecord &record,
    const CQVInfo &scope,
    const std::function<void(CQVInfo &hazard, qint32 controlSystemId)> &setMigratedId)
{
    // Without a matching hazard the control system still stays in the list, assigned to none.
    CQVInfo *hazard = FindMigratedControlSystemHazard(record, scope);
    if (hazard && setMigratedId)
        setMigratedId(*hazard, controlSystem.GetId());
}

CQVInfo *FindMigratedControlSystemHazard(const CSAInitialRiskRecord &record, const CQVInfo &scope)
{
    // The search goes from user to task to hazard below scope; an empty name ends it before it
    // could match an unnamed child.
    if (record.user.isEmpty() || record.task.isEmpty() || record.hazardCategory.isEmpty() || record.hazard.isEmpty())
        return nullptr;
    const CQVInfo *user = scope.FindChildByName(record.user);
    const CQVInfo *task = user ? user->FindChildByName(record.task) : nullptr;
    if (!task)
        return nullptr;
    const CQVChildArray &hazards = task->GetChildren();
    for (int k = 0; k < hazards.GetSize(); ++k) {
        CQVInfo *hazard = hazards.GetAt(k);
        // Hazards of one task may share a name and differ in category, so both texts have to
        // match; the first such hazard wins.
        if (hazard && SameText(hazard->GetName(), record.hazard, Qt::CaseInsensitive)
            && SameText(hazard->GetTypeLabel(), record.hazardCategory, Qt::CaseInsensitive))
            return hazard;
    }
    return nullptr;
}

void ConvertLoadedControlSystems(const CSAMigration &migration)
{
    CCSAList &list = *migration.controlSystems;
    int &methodType = *migration.methodType;
    const int schema = migration.storedSchema;

    if (schema == 6) {
        if (migration.isProcess) {
            const CQVChildArray &children = migration.root->GetChildren();
            for (int k = 0; k < children.GetSize(); ++k) {
                // Each sub-process is the scope for its own record, so equal user or task names in
                // another one are not matched.
                if (const auto *subProcess = dynamic_cast<const CSubProcessInfo *>(children.GetAt(k)))
                    MigrateRecord(migration, subProcess->GetInitialRiskRecord(), *subProcess);
            }
        } else if (migration.analysisRecord) {
            MigrateRecord(migration, *migration.analysisRecord, *migration.root);
        }
    }

    if (schema == 6 || schema == 7) {
        // Has to follow the step above, so that entries just created get the analysis method
        // instead of keeping 0.
        for (const auto &record : list.Records())
            record->m_methodType = methodType;
        if (migration.hazards.forEachHazard) {
            migration.hazards.forEachHazard([&list](qint32 olderId, CCSAList &copies) {
                if (olderId == 0)
                    return;
                // Copied after the stamping, so the copy carries the method; it keeps the older
                // id, and an id without a record is skipped.
                if (const CCSAInfo *record = list.FindById(olderId))
                    copies.AddCopy(*record, false);
            });
        }
    }

    if (schema <= 8 && methodType == CSAMethodType::WITHDRAWN_R15306_DRAFT) {
        methodType = CSAMethodType::CATEGORIES;
        bool factorsDropped = false;
        for (const auto &record : list.Records()) {
            // Tested before the factors are cleared: the message appears only if at least one
            // chosen level was lost.
            factorsDropped = factorsDropped || HasFactorSet(*record);
            record->m_factor1 = record->m_factor2 = record->m_factor3 = record->m_factor4 = -1;
            record->m_methodType = CSAMethodType::CATEGORIES;
        }
        if (factorsDropped)
            PromptTitledMessage(IDS_WITHDRAWN_METHOD_CAPTION,
                IDS_WITHDRAWN_METHOD_DROPPED,
                PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    }

    // Sees the method as converted above, so a stored 3 at schema 8 loads the model of method 0.
    switch (methodType) {
    case CSAMethodType::CATEGORIES:
    case CSAMethodType::PERFORMANCE_LEVELS:
    case CSAMethodType::CONTROL_RELIABILITY:
    case CSAMethodType::ROBOTIC_SYSTEMS:
        GetSafetyRiskModels().LoadBuiltInSafetyRiskModel(methodType, true);
        break;
    case CSAMethodType::VOSSLINE:
        if (schema > 8)
            GetSafetyRiskModels().LoadBuiltInSafetyRiskModel(methodType, true);
        break;
    default:
        break;
    }

    // Last, because the entry counts towards the list's size: put into an empty list before the
    // migration, it would make the first new name CS-01 instead of CS-00.
    if (schema <= 9 && !list.FindById(CCSAInfo::NOT_APPLICABLE_ID))
        list.AddNotApplicable();
}
