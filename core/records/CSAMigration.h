#pragma once

#include <QtGlobal>

#include <functional>

class CCSAInfo;
class CCSAList;
class CQVInfo;
struct CSAInitialRiskRecord;

// The control-system conversions an analysis root runs while it loads an older analysis, after it
// has read its own fields and lists. The hazards' control-system fields belong to the hazard record,
// so the root reaches them through these hooks.
struct CSAMigrationHazards
{
    // Gives a hazard the id of the control system migrated for it (its older control-system id).
    std::function<void(CQVInfo &hazard, qint32 controlSystemId)> setMigratedId;
    // Calls visit for every hazard of the analysis with its older control-system id and its list of
    // control-system copies.
    std::function<void(const std::function<void(qint32 olderId, CCSAList &copies)> &visit)> forEachHazard;
};

struct CSAMigration
{
    int storedSchema = 0; // of the analysis record
    CQVInfo *root = nullptr; // the analysis root: sub-processes (process analysis) or users
    bool isProcess = false; // analysis kind 3
    const CSAInitialRiskRecord *analysisRecord = nullptr; // read from the root's bag for schema 6
    CCSAList *controlSystems = nullptr;
    int *methodType = nullptr; // in: the stored "CAnalysisInfoCSARSS" (0 when absent); out: converted
    CSAMigrationHazards hazards;
};

// Runs the conversions for the stored schema: schema 6 turns single records into control systems
// linked to their hazards; schemas 6 and 7 give every control system the analysis's method and every
// linked hazard its copy; schema 8 and older drop the withdrawn draft method (telling the user when
// factors were lost); the method's built-in system is loaded; schema 9 and older get "Not Applicable".
void ConvertLoadedControlSystems(const CSAMigration &migration);

// Links a control system migrated from record to the hazard the record names under scope (through
// setMigratedId); nothing when no hazard matches.
void AssociateMigratedControlSystem(const CCSAInfo &controlSystem,
    const CSAInitialRiskRecord &record,
    const CQVInfo &scope,
    const std::function<void(CQVInfo &hazard, qint32 controlSystemId)> &setMigratedId);

// The hazard an older record names: under the first user (of scope's children) named as the record's
// user, its first task named as the record's task, the first hazard with the record's hazard name and
// category, all compared without regard to case. Null when any of the four is empty or nothing matches.
CQVInfo *FindMigratedControlSystemHazard(const CSAInitialRiskRecord &record, const CQVInfo &scope);
