#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CIndustry;

// What the set-up wizard's panes chose, shared through the wizard. Checklist and risk scoring system
// names are those of the default library's catalogue, without folder and extension.
struct CSetupChoices
{
    CSetupChoices() { Reset(); }
    void Reset();

    // The industries checked on the Industry pane, in the pane's (alphabetical) order.
    std::vector<const CIndustry *> selectedIndustries;
    bool includeRecommendedChecklists = true;
    QStringList chosenChecklists;
    bool includeRecommendedRiskSystems = true;
    QStringList chosenRiskSystems;
    QString defaultChecklist;
    QString defaultRiskSystem;
};

enum class SetupListKind
{
    Checklists,
    RiskSystems,
};

// The industries' names in order, and whether two such lists are the same (case ignored).
QStringList IndustryNames(const std::vector<const CIndustry *> &industries);
bool SameIndustryNames(const QStringList &a, const QStringList &b);

// Sorts names the way the wizard's lists show them: ascending, case ignored.
void SortSetupNames(QStringList &names);

// For each row name, whether the industries recommend it: an all-industries row or the name "*"
// recommends every row; other names match a row ignoring case.
std::vector<bool> MarkRecommended(
    const std::vector<const CIndustry *> &industries, const QStringList &rows, SetupListKind kind);

// The first industry's default (in order) that is among the chosen names (case ignored); empty when
// none is.
QString ProposeSetupDefault(
    const std::vector<const CIndustry *> &industries, const QStringList &chosen, SetupListKind kind);

// The entry a drop-down list selects for name: the first entry starting with it (case ignored), the
// first entry when the name is empty or not found, -1 for an empty list.
int FindSetupDefaultEntry(const QStringList &entries, const QString &name);

// Writes the defaults the wizard configured: setting 103 (the checklist with ".qvd") and 104 (the
// risk scoring system with ".rmd"). A default is written only when it names a file that the library
// folder holds, so that an empty choice or a file the copy did not bring never replaces a working
// default. False when either was not written, with the file names that were not found in missing.
bool StoreSetupDefaults(const CSetupChoices &choices, const QString &libraryFolder, QStringList *missing = nullptr);
