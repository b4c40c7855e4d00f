#pragma once

class CAnalysisInfo;
class CQVInfo;
class CRiskModelBase;

// Where a pasted item goes and how its content is made to fit the open analysis.

// 0 paste not possible, 1 the pasted item is of the target's own level (its children merge into the
// target), 2 the pasted item becomes a child of the target. Kinds as GetItemTypeFromClassName gives
// them; anything else is 0.
int GetPasteRelation(int targetKind, int pastedKind);

// Factor levels of the pasted hazards that the risk scoring system does not have: bits 1, 2, 4 for
// factors 1-3 before reduction, 8, 16, 32 after. When any is found, those factors are cleared in every
// pasted hazard. Returns the flags.
int CheckPastedRiskFactors(CQVInfo &pasted, const CRiskModelBase &system);

// Gives every pasted control system the analysis's assessment method; true (and their factor levels
// cleared) when one had a method that does not fit the analysis's.
bool CheckPastedControlSystemMethods(CQVInfo &pasted, const CAnalysisInfo &analysis);

// Points the pasted hazards' control systems and groups at the analysis's own: an equal record keeps
// or gives its id, anything else is added to the analysis as a copy with a new id.
void RemapPastedControlSystems(CQVInfo &pasted, CAnalysisInfo &analysis);

// A pasted hazard keeps its photo set only when the analysis has the same set with the same id; its
// photos belong to the analysis they came from, so photo sets are never added.
void ValidatePastedPhotoSets(CQVInfo &pasted, const CAnalysisInfo &analysis);
