#pragma once

#include <QString>

#include "core/records/SafetyRiskModels.h"

class CRiskModel;

// The risk scoring systems compiled into the program as FILE resources in the .rmd format: the base
// system written into an empty library, the systems given to analyses of older versions that stored
// none, and the systems of the control-system assessment methods.

struct SBuiltInRiskModel
{
    QString name;
    unsigned resource = 0;
};

// The base (legacy 0) or legacy (legacy 1) system for an analysis written by creator (the load
// context's "DocumentCreator").
SBuiltInRiskModel GetBaseRiskModelResource(int legacy, int creator);

// Fills model from a FILE resource, read through a private temporary file; the model's name becomes
// name. False (model empty) when the resource is missing or not a valid system.
bool LoadRiskModelResource(CRiskModel &model, unsigned resource, const QString &name);

// The built-in system of a control-system assessment method type 0-7, loaded on first use: from
// "<name>.rmd" in the CSALibrary folder, else (allowResource) from the program's own copy. Types 3
// and 4 stay empty; any other type has no system (null).
const CRiskModel *GetBuiltInSafetyRiskModel(int type, bool allowResource);
int NormalizeSafetyModelType(int type);

// The records' access to the built-in safety systems above; the program installs it at start-up.
class CBuiltInSafetyRiskModels final : public ISafetyRiskModels
{
public:
    int LoadBuiltInSafetyRiskModel(int methodType, bool allowBuiltInCopy) override;
};

// which 0: the "Risk Only" system; 1: the two-factor base system; otherwise null.
const CRiskModel *GetRiskOnlyModel(int which);

// The level of the combined "Probability + Avoidance" factor of the IEC 62061 system (three
// avoidance levels per probability level); -1 when either class is not set or outside its range.
constexpr int SIL_PROBABILITY_CLASSES = 5;
constexpr int SIL_AVOIDANCE_CLASSES = 3;
int CombinedLevelIndex(int probability, int avoidance);

// name without a trailing ".rmd" (exact case), when it is longer than 4 characters.
QString StripRmdExtension(const QString &name);

// The current name of a system that was renamed (old names compared ignoring case); empty when name
// is not an old name.
QString SupersededRiskModelName(const QString &name);
