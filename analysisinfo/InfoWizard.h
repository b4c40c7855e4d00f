#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "analysisinfo/AnalysisInformation.h"

class CAnalysisInfo;
class CQVInfo;
class CQuillestraDoc;
class CRiskModel;

// The new-analysis wizard without its windows: the pages' values, where Next, Back and "Finish >>"
// lead, and the analysis the wizard's answers make.

namespace WizardPage {
constexpr int GENERAL = 0;
constexpr int TEMPLATE = 1; // "Structuring the Assessment" (Guide Me only)
constexpr int APPROACH = 2;
constexpr int SUPPLEMENTAL = 3;
constexpr int NAMES = 4;
constexpr int LIMITS = 5;
constexpr int SOURCES = 6;
constexpr int CHECKLIST = 7;
constexpr int RISK_SYSTEM = 8;
constexpr int FORMS = 9;
constexpr int COUNT = 10;
} // namespace WizardPage

// What the pages hold. Pages never shown keep these initial values.
struct SInfoWizardState
{
    SAnalysisInformation info; // application 0 is Guide Me
    bool guided = false; // Guide Me was chosen when leaving the General page
    bool hazardBased = false;
    QString typedAnalystName; // the Names page's edit

    // Structuring the Assessment: the templates listed and the selected row; the chosen template.
    QStringList templateNames;
    QStringList templatePaths; // the files as found, beside templateNames
    int templateRow = -1;
    QString templatesFolder;
    QString templateName;
    QString templatePath;

    bool useCurrentChecklist = true;
    QString selectedChecklist;
    bool useDefaultSystem = true;
    bool makeDefaultSystem = false;
    QString selectedSystem;

    bool attachForm = false;
    bool editFormNow = false;
    QStringList forms; // file names in the forms folder
    int formRow = -1;
    QString formFileName; // the form last attached (setting 12)
};

// Where a button leads: a page, staying (with the message to show, when there is one) or finishing.
struct SWizardStep
{
    static constexpr int STAY = -1;
    static constexpr int FINISH = -2;

    int page = STAY;
    unsigned message = 0; // string id shown before the step is taken; 0 none

    bool operator==(const SWizardStep &) const = default;
};

// Next on page from. Takes what leaving the page takes (the Guide Me choice, the template, the typed
// analyst name).
SWizardStep WizardNext(int from, SInfoWizardState &state);
// Back on page from.
SWizardStep WizardBack(int from, const SInfoWizardState &state);
// "Finish >>" on the active page: finishes unless the page still needs an answer.
SWizardStep WizardFinishEarly(int active, SInfoWizardState &state);
// Finish on the last page.
SWizardStep WizardFinish(SInfoWizardState &state);
// The name typed on the Names page becomes the analyst of a list that has none, as Next on that page
// makes it; finishing takes it too, so that a name typed and never added is not lost.
void TakeTypedAnalystName(SInfoWizardState &state);

// The templates of the wizard: the files "*.qlx" (any case) of folder, by name without extension in
// alphabetical order ignoring case, with their real file names and last-write times.
struct SWizardTemplate
{
    QString name;
    QString path;
    QDateTime lastWrite;
};
QList<SWizardTemplate> ListWizardTemplates(const QString &folder);
// The forms the wizard offers: the file names of folder's "*.dot" files, then of its "*.doc" files
// (any case), each group in alphabetical order ignoring case.
QStringList ListWizardForms(const QString &folder);
// "<program folder>/Templates".
QString GetTemplatesFolder();

// A new, empty analysis root for the application (product for 1 and 2, process for 3); null for
// Guide Me (0), whose root comes from the template document.
std::unique_ptr<CAnalysisInfo> NewAnalysisRoot(int application);
// Fills a new analysis from the wizard's answers: every text, the type flags and the analysts; the
// application only when one was chosen (a template keeps its own).
void FillNewAnalysis(CAnalysisInfo &analysis, const SInfoWizardState &state);

// The structure a hazard-based assessment starts with: user "All Users" with task "Common Tasks",
// under a sub-process "All Sub-processes" in a process analysis. Returns the task, where hazard
// identification begins.
CQVInfo *AddHazardBasedStructure(CAnalysisInfo &analysis);

// Records the checklist and risk scoring system choices: the active checklist (setting 103), the
// default system (setting 104 and the list of systems), or the system of documentSystem loaded from
// the library. A system loaded over the one of a template's analysis (root) takes no conversion: the
// hazard levels it cannot hold are unset. False when a chosen system does not load (documentSystem
// then stays as it was). A template's analysis is open by then: the caller loads the checklist again
// when setting 103 changed, so that the analysis shows with the chosen checklist.
bool ApplyWizardLibraryChoices(const SInfoWizardState &state, CRiskModel &documentSystem, CQVInfo *root);

// How the chosen form is attached.
enum class WizardFormRoute
{
    None, // no form requested
    WordProcessor, // a template (".dot", any case), a name without extension, or editing now
    Copy, // a document attached as it is
};
WizardFormRoute GetWizardFormRoute(const SInfoWizardState &state);
// Remembers the attached form for the next wizard (setting 12); a run without a form changes nothing.
void RememberWizardForm(const SInfoWizardState &state);

// Attaches the chosen form to doc as its cover page. Call it once doc holds the new analysis: the
// attachments of the analysis doc held before are gone by then, so the form is the only one. False
// when nothing was attached (the user was told why).
bool AttachWizardForm(CQuillestraDoc &doc, const SInfoWizardState &state);
