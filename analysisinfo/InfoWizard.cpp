/*
 * Decides the wizard's page order and carries out its choices, without touching a widget. The step
 * functions take the current page and the shared state, and return the page to go to, or a stay or
 * finish marker, with a message id that is 0 when there is nothing to tell. The remaining
 * functions list the files on offer and then use the finished state to create and fill the
 * analysis, set the risk system and attach a form. The finishing steps settle the form's file
 * name, so the functions that use it must come after them.
 */
#include "analysisinfo/InfoWizard.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "analysisinfo/FormAttachment.h"
#include "analysisinfo/HazardRemap.h"
#include "analysisinfo/StringIds.h"
#include "base/LanguageText.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ProgramFolder.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "core/util/FileLookup.h"
#include "library/LibraryPaths.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_FORM_TEMPLATE = 12;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;
constexpr int SETTING_DEFAULT_RISK_MODEL = 104;

SWizardStep MoveTo(int page)
{
    return {page, 0};
}

SWizardStep Stay(unsigned message)
{
    return {SWizardStep::STAY, message};
}

// The template page's selection becomes the chosen template; without a selection the user is told,
// and a template chosen earlier stays.
unsigned TakeTemplateSelection(SInfoWizardState &state)
{
    // The row is checked against the names, as it may be negative or left over from a longer list.
    // Returning here leaves the name and path of an earlier choice in place.
    if (state.templateRow < 0 || state.templateRow >= state.templateNames.size())
        return IDS_SELECT_TEMPLATE;
    state.templateName = state.templateNames.at(state.templateRow);
    // The file as found keeps the letter case of its name and extension.
    state.templatePath = state.templateRow < state.templatePaths.size()
        ? state.templatePaths.at(state.templateRow)
        : state.templatesFolder + u'/' + state.templateName + u".qlx"_s;
    return 0;
}

// The General page lets the wizard go on with a name; Guide Me goes on to its templates only.
unsigned GeneralPageProblem(const SInfoWizardState &state)
{
    return state.info.name.isEmpty() ? IDS_NAME_REQUIRED : 0;
}

} // namespace

SWizardStep WizardNext(int from, SInfoWizardState &state)
{
    switch (from) {
    case WizardPage::GENERAL:
        if (const unsigned problem = GeneralPageProblem(state))
            return Stay(problem);
        // Application 0 stands for Guide Me. The choice is stored because WizardBack needs it on
        // the Supplemental page to return to the page the user came from.
        state.guided = state.info.application == 0;
        return MoveTo(state.guided ? WizardPage::TEMPLATE : WizardPage::APPROACH);
    case WizardPage::TEMPLATE: {
        const unsigned message = TakeTemplateSelection(state);
        // Move and message are decided separately: with no row selected but a path from an earlier
        // visit, the wizard goes on and still returns the message. Only an empty path holds it on
        // the page.
        return {state.templatePath.isEmpty() ? SWizardStep::STAY : WizardPage::SUPPLEMENTAL, message};
    }
    case WizardPage::APPROACH:
        return MoveTo(WizardPage::SUPPLEMENTAL);
    case WizardPage::NAMES:
        TakeTypedAnalystName(state);
        return MoveTo(WizardPage::LIMITS);
    case WizardPage::FORMS:
        return Stay(0);
    default:
        // The other pages follow each other by number. The template and approach pages are
        // alternatives, which is why they need cases of their own above.
        return from >= 0 && from < WizardPage::FORMS ? MoveTo(from + 1) : Stay(0);
    }
}

SWizardStep WizardBack(int from, const SInfoWizardState &state)
{
    switch (from) {
    case WizardPage::GENERAL:
        return Stay(0);
    case WizardPage::TEMPLATE:
    case WizardPage::APPROACH:
        return MoveTo(WizardPage::GENERAL);
    case WizardPage::SUPPLEMENTAL:
        return MoveTo(state.guided ? WizardPage::TEMPLATE : WizardPage::APPROACH);
    default:
        return from > 0 && from < WizardPage::COUNT ? MoveTo(from - 1) : Stay(0);
    }
}

// Finishing from an earlier page applies that page's own checks only. Guide Me cannot finish on
// the General page, since no template has been picked there, while the form page uses the full
// check of WizardFinish.
SWizardStep WizardFinishEarly(int active, SInfoWizardState &state)
{
    switch (active) {
    case WizardPage::GENERAL:
        if (const unsigned problem = GeneralPageProblem(state))
            return Stay(problem);
        if (state.info.application == 0)
            return Stay(IDS_GUIDE_ME_NEEDS_TEMPLATE);
        return MoveTo(SWizardStep::FINISH);
    case WizardPage::TEMPLATE: {
        const unsigned message = TakeTemplateSelection(state);
        return {state.templatePath.isEmpty() ? SWizardStep::STAY : SWizardStep::FINISH, message};
    }
    case WizardPage::FORMS:
        return WizardFinish(state);
    default:
        return MoveTo(SWizardStep::FINISH);
    }
}

SWizardStep WizardFinish(SInfoWizardState &state)
{
    if (!state.attachForm) {
        // Clearing the name drops a form chosen before the user turned attaching off, so
        // RememberWizardForm does not store it.
        state.formFileName.clear();
        return MoveTo(SWizardStep::FINISH);
    }
    if (state.formRow < 0 || state.formRow >= state.forms.size())
        return Stay(IDS_FORM_NOT_SELECTED);
    state.formFileName = state.forms.at(state.formRow);
    return MoveTo(SWizardStep::FINISH);
}

// Does nothing once the list has an analyst. Emptying the typed name after use keeps a later call
// from adding it again if the user has removed it from the list.
void TakeTypedAnalystName(SInfoWizardState &state)
{
    if (state.info.analysts.isEmpty() && !state.typedAnalystName.isEmpty()) {
        state.info.analysts.append(state.typedAnalystName);
        state.typedAnalystName.clear();
    }
}

QList<SWizardTemplate> ListWizardTemplates(const QString &folder)
{
    QList<SWizardTemplate> templates;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        // Hidden files are listed, but names starting with a dot are skipped. The complete base
        // name drops the last extension only, so "Press.v2.qlx" is offered as "Press.v2".
        if (entry.suffix().compare(u"qlx"_s, Qt::CaseInsensitive) != 0 || entry.fileName().startsWith(u'.'))
            continue;
        templates.append({entry.completeBaseName(), entry.filePath(), entry.lastModified()});
    }
    std::sort(templates.begin(), templates.end(), [](const SWizardTemplate &a, const SWizardTemplate &b) {
        return CompareText(a.name, b.name) < 0;
    });
    return templates;
}

// Puts the .dot files before the .doc files, each group sorted by name ignoring case: "b.doc",
// "C.dot" and "a.dot" give "a.dot", "C.dot", "b.doc". Only the last extension counts, and it must
// match whole, so .docx files are left out.
QStringList ListWizardForms(const QString &folder)
{
    QStringList templates;
    QStringList documents;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString suffix = entry.suffix();
        if (suffix.compare(u"dot"_s, Qt::CaseInsensitive) == 0)
            templates.append(entry.fileName());
        else if (suffix.compare(u"doc"_s, Qt::CaseInsensitive) == 0)
            documents.append(entry.fileName());
    }
    return templates + documents;
}

QString GetTemplatesFolder()
{
    const QString programFolder = GetProgramFolder();
    const QString found = FindFileIgnoringCase(programFolder, u"Templates"_s);
    // The folder found keeps its letter case on disk, which matters on a case-sensitive file
    // system. The fallback path may not exist, in which case ListWizardTemplates returns an empty
    // list.
    return found.isEmpty() ? programFolder + u"/Templates"_s : found;
}

// Returns null for an application that is none of the three below, so callers must check the
// result. The application is set afterwards because two of the values share the product class and
// would otherwise not be told apart.
std::unique_ptr<CAnalysisInfo> NewAnalysisRoot(int application)
{
    std::unique_ptr<CAnalysisInfo> root;
    if (application == CAnalysisInfo::APPLICATION_PROCESS)
        root = std::make_unique<CProcessAnalysisInfo>();
    else if (application == CAnalysisInfo::APPLICATION_PRODUCT || application == CAnalysisInfo::APPLICATION_PRODUCT_OLD)
        root = std::make_unique<CProductAnalysisInfo>();
    if (root)
        root->SetApplication(application);
    return root;
}

void FillNewAnalysis(CAnalysisInfo &analysis, const SInfoWizardState &state)
{
    // Application 0 is Guide Me's mark and not a kind of analysis, so it is not passed to
    // SetApplication.
    if (state.info.application != 0)
        analysis.SetApplication(state.info.application);
    analysis.SetName(state.info.name);
    SAnalysisInformation written = state.info;
    // Analysts already in the analysis come first and the wizard's follow, so a second call on the
    // same analysis would append them again.
    written.analysts = analysis.GetAnalysts() + state.info.analysts;
    written.WriteBack(analysis);
}

// Builds the chain down to one task and returns that task. A process analysis gets a subprocess
// level between the root and the user; in others the user hangs directly under the root.
CQVInfo *AddHazardBasedStructure(CAnalysisInfo &analysis)
{
    CQVInfo *parent = &analysis;
    if (analysis.IsProcess())
        parent = analysis.AddChild(std::make_unique<CSubProcessInfo>(LoadResString(IDS_ALL_SUBPROCESSES), 0), false);
    CQVInfo *user = parent->AddChild(std::make_unique<CUserInfo>(LoadResString(IDS_ALL_USERS), 0), false);
    return user->AddChild(std::make_unique<CTaskInfo>(LoadResString(IDS_COMMON_TASKS), 0), false);
}

// Returns false only when the chosen system cannot be found or loaded; having nothing to apply
// counts as success. The checklist setting is written first and stays written even then.
bool ApplyWizardLibraryChoices(const SInfoWizardState &state, CRiskModel &documentSystem, CQVInfo *root)
{
    CSettingsStore &store = GetSettingsStore();
    if (!state.useCurrentChecklist && !state.selectedChecklist.isEmpty()) {
        const QString file = state.selectedChecklist + u".qvd"_s;
        store.SetValue(SETTING_ACTIVE_DICTIONARY, nullptr, &file);
    }
    if (state.useDefaultSystem || state.selectedSystem.isEmpty())
        return true;
    if (state.makeDefaultSystem) {
        // The setting and the model list take the file name with its extension, while the state
        // holds the bare name. This branch leaves documentSystem as it is.
        const QString file = state.selectedSystem + u".rmd"_s;
        store.SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &file);
        GetRiskModelList().SetDefaultName(file);
        return true;
    }
    const QString path = GetRiskSystemPath(state.selectedSystem, GetLibraryFolder());
    CRiskModel chosen;
    // The file is loaded into a local model, so a failed load leaves the document's system
    // untouched.
    if (path.isEmpty() || !chosen.LoadRmd(path) || !chosen.IsLoaded())
        return false;
    documentSystem.Copy(chosen);
    // Must follow the copy, because the levels are checked against the new system. A null root
    // skips this step.
    if (root)
        ClearLevelsBeyondSystem(*root, documentSystem);
    return true;
}

WizardFormRoute GetWizardFormRoute(const SInfoWizardState &state)
{
    if (!state.attachForm || state.formFileName.isEmpty())
        return WizardFormRoute::None;
    const qsizetype dot = state.formFileName.lastIndexOf(u'.');
    // With editFormNow off, "Check.doc" is copied, while "Check.DOT" and a name without an
    // extension go to the word processor. With it on, every form does.
    if (dot < 0 || state.editFormNow || state.formFileName.mid(dot).compare(u".dot"_s, Qt::CaseInsensitive) == 0)
        return WizardFormRoute::WordProcessor;
    return WizardFormRoute::Copy;
}

// False also covers the case where no form was asked for, so it does not by itself mean that
// attaching failed.
bool AttachWizardForm(CQuillestraDoc &doc, const SInfoWizardState &state)
{
    const WizardFormRoute route = GetWizardFormRoute(state);
    if (route == WizardFormRoute::None)
        return false;
    const QString path = GetFormsFolder() + u'/' + state.formFileName;
    if (route == WizardFormRoute::WordProcessor)
        return AttachFromForm(doc, path, state.formFileName, state.editFormNow, true);
    return AttachFormCopy(doc, path, state.formFileName, true);
}

void RememberWizardForm(const SInfoWizardState &state)
{
    // An empty name, as WizardFinish leaves it when nothing is attached, keeps the form remembered
    // earlier.
    if (!state.formFileName.isEmpty())
        GetSettingsStore().SetValue(SETTING_DEFAULT_FORM_TEMPLATE, nullptr, &state.formFileName);
}
