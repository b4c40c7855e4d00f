#pragma once

#include <functional>
#include <optional>

#include "mobile/MobileLimits.h"
#include "platform/docview/DocViewUi.h"

class CAnalysisInfo;
class CQuillestraDoc;
class CQVInfo;

// What the File menu's Import and Export Mobile Project need of the main window.
struct SMobileCommandHost
{
    // The open analysis's document; null when none is open.
    std::function<CQuillestraDoc *()> document;
    // Closes the open analysis (asking to save its changes) and returns the new empty document; null
    // when the user kept the analysis.
    std::function<CQuillestraDoc *()> newEmptyDocument;
    // The "Select Sub-process" choice for a process analysis; null on Cancel.
    std::function<const CQVInfo *(const CAnalysisInfo &)> selectSubProcess;
    std::function<void()> showAnalysisView;
    std::function<void()> showPlaceholderView;
};

// The outcome of reading a package: a check result of CMobileProjectExchange, or the import done.
struct SMobileImportOutcome
{
    bool imported = false;
    bool declined = false; // the user declined a newer schema
    std::optional<EMobileLimit> pastLimit; // the package passes a limit of what an import reads
    QString duplicateName; // the package names two entries alike
    int photos = 0; // photos the project names that the package holds
    int photosLeftOut = 0; // of those, the ones the analysis did not take
    QStringList lossy; // the fields whose characters the analysis file cannot store all of
    int result = 0; // CMobileProjectExchange::CheckResult
};

// Replaces the document's analysis with the one the package at packagePath holds, asking first when
// a newer schema made it. The package's project file is read once, and only the photos it names are
// taken from the package, each moved into its attachment; nothing of the package stays on disk. A
// package past a limit of MobileLimits.h but the photos' is refused, and so is one that names two
// entries alike; photos past the photo numbers of an analysis are left out and counted.
SMobileImportOutcome ImportMobilePackage(CQuillestraDoc &document, const QString &packagePath);

// Asks for a package, replaces the open analysis with the analysis built from it and shows it, or
// tells why it cannot; photos it left out are counted to the user. Nothing of the package stays on
// disk.
void RunImportMobileProject(const SMobileCommandHost &host);

// Exports the open analysis in the companion's risk scoring system after the questions its own
// system needs, for a process analysis one chosen sub-process, to a package the user names.
void RunExportMobileProject(const SMobileCommandHost &host);

// The file dialog of the two commands: packages only, titled "Import Mobile Project" or "Export Mobile
// Project"; the export's proposes a name and adds ".qvz".
SFileDialogRequest MobilePackageRequest(bool import, const QString &proposedName = {});

// The file name proposed for the package: the analysis name, or "<analysis> (<sub-process>)".
QString ProposedPackageName(const CAnalysisInfo &analysis, const CQVInfo *subProcess);
