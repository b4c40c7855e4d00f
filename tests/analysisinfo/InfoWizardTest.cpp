/*
 * Drives the new-analysis wizard by calling its functions directly, from the order of its pages to
 * the document it fills. The page functions write what a page settled into an SInfoWizardState and
 * return an SWizardStep, which pairs a page with a message id, 0 for no message. The functions for
 * the form, the new root and the library choices then read that same state, so a page's Next or
 * Finish has to run first. The fixture points QUILLESTRA_HOME at a temporary folder and swaps in
 * scoped settings and a scripted prompt, whose records the tests read back.
 */
#include "analysisinfo/InfoWizard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "analysisinfo/FormAttachment.h"
#include "analysisinfo/StringIds.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/LibraryPaths.h"
#include "platform/word/LibreOfficeWordAutomation.h"
#include "platform/word/WordAutomationDouble.h"
#include "riskscoring/RiskModelList.h"
#include "tests/analysisinfo/RiskSystemFiles.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using namespace WizardPage;

namespace {

// The smallest state that gets past the name check. Application 0 is Guide Me, which leads to
// TEMPLATE; 2 and 3 get their root from NewAnalysisRoot, and 3 makes it a process.
SInfoWizardState Named(int application)
{
    SInfoWizardState state;
    state.info.name = u"Press"_s;
    state.info.application = application;
    return state;
}

// The program folder of a test, with its Forms and Templates.
class InfoWizardTest : public testing::Test
{
protected:
    // The old value is read in the initializer list because the body overwrites it.
    InfoWizardTest()
        : m_home(qgetenv("QUILLESTRA_HOME"))
    {
        qputenv("QUILLESTRA_HOME", QFile::encodeName(m_program.path()));
        // Opening a file for writing does not create its folder, so Forms has to exist before
        // Form() is called.
        QDir(m_program.path()).mkdir(u"Forms"_s);
    }
    // qgetenv gives an empty array for an unset variable, so an empty m_home means the variable is
    // removed again. This runs before m_program deletes its folder, so the variable no longer
    // names that folder when it goes.
    ~InfoWizardTest() override
    {
        if (m_home.isEmpty())
            qunsetenv("QUILLESTRA_HOME");
        else
            qputenv("QUILLESTRA_HOME", m_home);
    }

    // Returns the full path, the same string that the word processor's NewFromForm call is
    // expected to carry. The QFile closes when the function returns, so the bytes are on disk
    // before the caller uses the path.
    QString Form(const QString &name, const QByteArray &bytes = "form")
    {
        QFile file(m_program.filePath(u"Forms/"_s + name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A state as it stands once a form is chosen. It sets formFileName directly, which
    // WizardFinish would otherwise take from forms and formRow.
    SInfoWizardState WithForm(const QString &name, bool edit)
    {
        SInfoWizardState state = Named(2);
        state.attachForm = true;
        state.editFormNow = edit;
        state.formFileName = name;
        return state;
    }

    QByteArray m_home;
    QTemporaryDir m_program;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
};

} // namespace

// Application 0 runs GENERAL, TEMPLATE, SUPPLEMENTAL; another application runs GENERAL, APPROACH,
// SUPPLEMENTAL. Back has to mirror the way in, so it needs the application as well.
TEST_F(InfoWizardTest, GuideMeSkipsTheApproachPageBothWays)
{
    SInfoWizardState state = Named(0);
    state.templatesFolder = u"/t"_s;
    state.templateNames = {u"Line"_s};
    // templateRow is an index into templateNames. Next on TEMPLATE joins folder, name and
    // extension: "/t" and "Line" become "/t/Line.qlx".
    state.templateRow = 0;
    EXPECT_EQ(WizardNext(GENERAL, state), (SWizardStep{TEMPLATE, 0}));
    EXPECT_EQ(WizardNext(TEMPLATE, state), (SWizardStep{SUPPLEMENTAL, 0}));
    EXPECT_EQ(state.templatePath, u"/t/Line.qlx"_s);
    EXPECT_EQ(WizardBack(SUPPLEMENTAL, state), (SWizardStep{TEMPLATE, 0}));
    EXPECT_EQ(WizardBack(TEMPLATE, state), (SWizardStep{GENERAL, 0}));

    // templatePath is still set from the first half, yet Back from SUPPLEMENTAL now leads to
    // APPROACH: the current application decides, not a template left over.
    state.info.application = 3; // Process chosen later
    EXPECT_EQ(WizardNext(GENERAL, state), (SWizardStep{APPROACH, 0}));
    EXPECT_EQ(WizardNext(APPROACH, state), (SWizardStep{SUPPLEMENTAL, 0}));
    EXPECT_EQ(WizardBack(SUPPLEMENTAL, state), (SWizardStep{APPROACH, 0}));
    EXPECT_EQ(WizardBack(APPROACH, state), (SWizardStep{GENERAL, 0}));
    // Past SUPPLEMENTAL both ways go one page at a time, so the page constants must stay
    // consecutive up to FORMS. Next on NAMES is left to its own test because it can also change
    // the analysts; Back is still checked for that page.
    for (int page = SUPPLEMENTAL; page < FORMS; ++page) {
        if (page != NAMES) {
            EXPECT_EQ(WizardNext(page, state), (SWizardStep{page + 1, 0}));
        }
        EXPECT_EQ(WizardBack(page + 1, state), (SWizardStep{page, 0}));
    }
    // There is no page before GENERAL. Just the page is compared, so a message id would not fail
    // this.
    EXPECT_EQ(WizardBack(GENERAL, state).page, SWizardStep::STAY);
}

// The two parts of a step are independent: a message can hold the wizard on its page or go along
// with a move to the next one. Both kinds occur here.
TEST_F(InfoWizardTest, PagesThatNeedAnAnswerStay)
{
    SInfoWizardState state = Named(2);
    state.info.name.clear();
    EXPECT_EQ(WizardNext(GENERAL, state), (SWizardStep{SWizardStep::STAY, IDS_NAME_REQUIRED}));
    EXPECT_EQ(WizardFinishEarly(GENERAL, state), (SWizardStep{SWizardStep::STAY, IDS_NAME_REQUIRED}));

    // Guide Me cannot finish from GENERAL even with a name, because its analysis comes from a
    // template that has not been chosen yet.
    state = Named(0);
    EXPECT_EQ(WizardFinishEarly(GENERAL, state), (SWizardStep{SWizardStep::STAY, IDS_GUIDE_ME_NEEDS_TEMPLATE}));
    // An empty templates folder: nothing selected, nothing held.
    EXPECT_EQ(WizardNext(TEMPLATE, state), (SWizardStep{SWizardStep::STAY, IDS_SELECT_TEMPLATE}));
    EXPECT_EQ(WizardFinishEarly(TEMPLATE, state), (SWizardStep{SWizardStep::STAY, IDS_SELECT_TEMPLATE}));
    // A template chosen before still lets the wizard go on, after the message.
    state.templatePath = u"/t/Line.qlx"_s;
    // No row is selected, so the message still comes, but the held path is enough to move on.
    EXPECT_EQ(WizardNext(TEMPLATE, state), (SWizardStep{SUPPLEMENTAL, IDS_SELECT_TEMPLATE}));

    // With attachForm set, Finish needs a selected row. Row 0 of forms then supplies "a.doc",
    // which Finish copies into formFileName for the attaching step.
    state = Named(2);
    state.attachForm = true;
    EXPECT_EQ(WizardFinish(state), (SWizardStep{SWizardStep::STAY, IDS_FORM_NOT_SELECTED}));
    state.forms = {u"a.doc"_s};
    state.formRow = 0;
    EXPECT_EQ(WizardFinish(state), (SWizardStep{SWizardStep::FINISH, 0}));
    EXPECT_EQ(state.formFileName, u"a.doc"_s);
}

// The typed name counts only while the list is empty. The first Next takes Ann; the second finds
// Ann in the list and leaves Bob out, so going back and forth does not pile up names.
TEST_F(InfoWizardTest, NextOnTheNamesPageAddsTheTypedNameToAnEmptyList)
{
    SInfoWizardState state = Named(2);
    state.typedAnalystName = u"Ann"_s;
    EXPECT_EQ(WizardNext(NAMES, state), (SWizardStep{LIMITS, 0}));
    EXPECT_EQ(state.info.analysts, QStringList{u"Ann"_s});
    state.typedAnalystName = u"Bob"_s;
    WizardNext(NAMES, state);
    EXPECT_EQ(state.info.analysts, QStringList{u"Ann"_s});
}

// Follows the order used for a new analysis: the step must be FINISH, then NewAnalysisRoot makes
// the root for the application, then FillNewAnalysis copies the state into it.
TEST_F(InfoWizardTest, FinishEarlyOnTheGeneralPageMakesTheDefaultAnalysis)
{
    SInfoWizardState state = Named(3);
    ASSERT_EQ(WizardFinishEarly(GENERAL, state), (SWizardStep{SWizardStep::FINISH, 0}));
    // The caller owns the root. For application 0 the result is null, so it must be checked before
    // it is dereferenced.
    std::unique_ptr<CAnalysisInfo> root = NewAnalysisRoot(state.info.application);
    ASSERT_TRUE(root);
    FillNewAnalysis(*root, state);
    EXPECT_EQ(root->GetName(), u"Press"_s);
    EXPECT_TRUE(root->IsProcess());
    EXPECT_FALSE(state.hazardBased);
    // Of the four assessment flags just DETAILED is on when the approach page was skipped.
    EXPECT_EQ(root->GetAssessmentFlag(CAnalysisInfo::PRELIMINARY), 0);
    EXPECT_EQ(root->GetAssessmentFlag(CAnalysisInfo::DETAILED), 1);
    EXPECT_EQ(root->GetAssessmentFlag(CAnalysisInfo::TARGETED), 0);
    EXPECT_EQ(root->GetAssessmentFlag(CAnalysisInfo::ALTERNATIVE_METHOD), 0);
    EXPECT_TRUE(root->GetAnalysts().isEmpty());
    // attachForm was not set, so there is no form to route.
    EXPECT_EQ(GetWizardFormRoute(state), WizardFormRoute::None);
    EXPECT_EQ(NewAnalysisRoot(0), nullptr) << "Guide Me takes the template's root";
}

TEST_F(InfoWizardTest, TemplatesAreListedIgnoringCaseInAlphabeticalOrder)
{
    QTemporaryDir folder;
    // Three of these files count: "A.qlx", "b.QLX" and "d.qlx". "c.txt" has another extension, and
    // "e.qlx" below is a folder.
    for (const QString &name : {u"b.QLX"_s, u"A.qlx"_s, u"c.txt"_s, u"d.qlx"_s})
        QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir(u"e.qlx"_s);
    const QList<SWizardTemplate> templates = ListWizardTemplates(folder.path());
    // An ASSERT, because at() must not be called past the end of a shorter list.
    ASSERT_EQ(templates.size(), 3);
    EXPECT_EQ(templates.at(0).name, u"A"_s);
    EXPECT_EQ(templates.at(1).name, u"b"_s);
    // The name drops the extension, but the path keeps its upper case; a rebuilt "b.qlx" would not
    // open on a case-sensitive file system.
    EXPECT_EQ(templates.at(1).path, folder.filePath(u"b.QLX"_s)) << "the real file name";
    EXPECT_EQ(templates.at(2).name, u"d"_s);
    // A folder that does not exist gives an empty list, the same as one without templates.
    EXPECT_TRUE(ListWizardTemplates(folder.filePath(u"none"_s)).isEmpty());
}

// The form's extension and the edit choice pick the route. A .dot form, in either case, or one
// without extension goes through the word processor; a .doc does so only when it is to be edited
// and is otherwise copied byte for byte with no calls at all.
TEST_F(InfoWizardTest, FormsTakeTheirRoutesInTheWordProcessorsCallOrder)
{
    struct SFormCase
    {
        const char *label;
        const char *form;
        bool edit;
        WizardFormRoute route;
        const char *attachedName;
        QStringList calls; // with <form> and <doc> for the paths
    };
    // A word processor started for the form is quit once the new document is saved and closed.
    const QStringList closedAfterSaving = {
        u"IsConnected"_s, u"Connect"_s, u"NewFromForm <form>"_s, u"SaveActiveAs <doc>"_s, u"CloseActive"_s, u"Quit"_s};
    // The attached name changes from .dot to .doc, while "Risk" stays without extension. The
    // edited case ends in ShowForEditing with no CloseActive or Quit, since the user goes on
    // working in that document.
    const SFormCase cases[] = {
        {"dot", "Risk.dot", false, WizardFormRoute::WordProcessor, "Risk.doc", closedAfterSaving},
        {"DOT", "Risk.DOT", false, WizardFormRoute::WordProcessor, "Risk.doc", closedAfterSaving},
        {"no_extension", "Risk", false, WizardFormRoute::WordProcessor, "Risk", closedAfterSaving},
        {"doc_edited",
            "Cover.doc",
            true,
            WizardFormRoute::WordProcessor,
            "Cover.doc",
            {u"IsConnected"_s, u"Connect"_s, u"NewFromForm <form>"_s, u"SaveActiveAs <doc>"_s, u"ShowForEditing"_s}},
        {"doc_copied", "Cover.doc", false, WizardFormRoute::Copy, "Cover.doc", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for each case so that its call list starts empty. It is not passed to
        // AttachWizardForm; it takes effect by being in scope.
        CWordAutomationDouble word;
        CQuillestraDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        const QString form = Form(QString::fromLatin1(c.form), "form bytes");
        const SInfoWizardState state = WithForm(QString::fromLatin1(c.form), c.edit);
        EXPECT_EQ(GetWizardFormRoute(state), c.route);
        ASSERT_TRUE(AttachWizardForm(doc, state));
        ASSERT_EQ(doc.GetAttachmentCount(), 1);
        QString name;
        doc.GetAttachmentName(0, name);
        EXPECT_EQ(name, QString::fromLatin1(c.attachedName));
        EXPECT_TRUE(doc.IsAttachmentMarked(0)) << "the wizard's form is the cover";
        // The path of the copy is known only after attaching, so the expected calls are completed
        // below and not in the table.
        const QString copy = doc.GetAttachmentTempPath(0);
        EXPECT_TRUE(copy.startsWith(doc.GetAttachments().GetTempFolder() + u'/')) << "in the private folder";
        QFile content(copy);
        ASSERT_TRUE(content.open(QIODevice::ReadOnly));
        EXPECT_EQ(content.readAll(), QByteArray("form bytes"));
        QStringList expected;
        // The call is taken by value because replace() changes the string in place. "SaveActiveAs
        // <doc>" becomes "SaveActiveAs " followed by the path of the copy.
        for (QString call : c.calls)
            expected.append(call.replace(u"<form>"_s, form).replace(u"<doc>"_s, copy));
        EXPECT_EQ(word.GetCalls(), expected);
        EXPECT_TRUE(m_prompt->GetShown().isEmpty());
        // Leaves Forms empty for the next case, so Risk.dot, Risk.DOT and Risk do not lie there
        // together.
        QFile::remove(form);
    }
}

TEST_F(InfoWizardTest, WithoutAWordProcessorNothingIsAttached)
{
    const CNoWordProcessor none;
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The form does exist, so a missing file cannot be what makes the attachment fail. A .dot
    // needs the word processor, and no plain copy is made in its place.
    Form(u"Risk.dot"_s);
    EXPECT_FALSE(AttachWizardForm(doc, WithForm(u"Risk.dot"_s, false)));
    EXPECT_EQ(doc.GetAttachmentCount(), 0);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, LoadResString(IDS_WORD_NOT_AVAILABLE));
}

// The installed LibreOffice, where there is one ("make deps-word"): a Word template in the Forms
// folder becomes a Word document attached as the cover page.
TEST_F(InfoWizardTest, TheInstalledWordProcessorAttachesADocumentMadeFromATemplate)
{
    // GTEST_SKIP returns from the test, so a machine without LibreOffice reports it as skipped and
    // not failed.
    if (FindLibreOffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed (make deps-word installs it)";
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const QString form = GetFormsFolder() + u"/Cover.dotx"_s;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/word/Cover.dotx"), form));
    // The first flag asks for editing, the second marks the attachment as the cover. With editing
    // off the word processor is closed again, which the last check relies on.
    ASSERT_TRUE(AttachFromForm(doc, form, u"Cover.doc"_s, false, true));
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
    ASSERT_EQ(doc.GetAttachmentCount(), 1);
    QString name;
    doc.GetAttachmentName(0, name);
    EXPECT_EQ(name, u"Cover.doc"_s);
    EXPECT_TRUE(doc.IsAttachmentMarked(0));
    QFile document(doc.GetAttachmentTempPath(0));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    // A Word 97 document is a compound file.
    EXPECT_TRUE(document.read(8).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_FALSE(GetWordAutomation().IsConnected()) << "the word processor is quit after the attachment";
}

// CloseActive comes after SaveActiveAs, so the failure strikes when the document may already have
// been written. The attachment must then be undone completely: no entry, no leftover .doc, and the
// word processor started for it quit.
TEST_F(InfoWizardTest, AFailureInsideTheWordProcessorAttachesNothingAndLeavesNoFile)
{
    CWordAutomationDouble word;
    word.FailCall(u"CloseActive"_s, u"Disk full"_s);
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    Form(u"Risk.dot"_s);
    EXPECT_FALSE(AttachFromForm(doc, GetFormsFolder() + u"/Risk.dot"_s, u"Risk.dot"_s, false, false));
    EXPECT_EQ(doc.GetAttachmentCount(), 0);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    // The message is the word processor's own error text, not a general one.
    EXPECT_EQ(m_prompt->GetShown().front().text, u"Disk full"_s);
    EXPECT_EQ(word.GetCalls().last(), u"Quit"_s);
    EXPECT_TRUE(QDir(doc.GetAttachments().GetTempFolder()).entryList({u"*.doc"_s}, QDir::Files).isEmpty());
}

TEST_F(InfoWizardTest, MissingOrUncopyableFormsAreReportedNotCounted)
{
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const QString missing = GetFormsFolder() + u"/Gone.doc"_s;
    // The form was not written, so this fails before any copying, and the message names the full
    // path that was looked for.
    EXPECT_FALSE(AttachFormCopy(doc, missing, u"Gone.doc"_s, true));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, FormatResString(IDS_FORM_NOT_FOUND, {missing}));

    // A copy the file system refuses (a name longer than any file name may be) attaches nothing.
    const QString form = Form(u"Cover.doc"_s);
    // Forgets the first message, so that the count of one below belongs to the second failure
    // alone.
    m_prompt->ClearShown();
    // 300 letters and ".doc" make a name of 304 characters, above the usual limit of 255. The
    // source exists, so it is the copy that fails, and the message names the source.
    EXPECT_FALSE(AttachFormCopy(doc, form, QString(300, u'n') + u".doc"_s, true));
    EXPECT_EQ(doc.GetAttachmentCount(), 0);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, FormatResString(IDS_FORM_NOT_COPIED, {form}));
}

// The same document object serves both analyses. Had OnNewDocument kept the drawing, the count
// after attaching the form would be 2.
TEST_F(InfoWizardTest, FileNewAfterAnAnalysisWithAttachmentsKeepsOnlyTheForm)
{
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const QString drawing = Form(u"drawing.pdf"_s);
    ASSERT_TRUE(doc.AddAttachment(drawing, true, QString(), false));
    ASSERT_EQ(doc.GetAttachmentCount(), 1);

    // The next File New: the document is emptied first, then the form is attached.
    ASSERT_TRUE(doc.OnNewDocument());
    Form(u"Cover.doc"_s);
    ASSERT_TRUE(AttachWizardForm(doc, WithForm(u"Cover.doc"_s, false)));
    ASSERT_EQ(doc.GetAttachmentCount(), 1);
    QString name;
    doc.GetAttachmentName(0, name);
    EXPECT_EQ(name, u"Cover.doc"_s);
}

// RememberWizardForm stores a form only when one is attached. In the first half formFileName holds
// a name but attachForm is off, so the setting still reads as its default.
TEST_F(InfoWizardTest, TheAttachedFormIsRememberedAndNoFormChangesNothing)
{
    SInfoWizardState state = Named(2);
    state.formFileName = u"Cover.doc"_s;
    WizardFinish(state); // attach unchecked
    RememberWizardForm(state);
    EXPECT_EQ(m_settings.Store().GetText(12), u"quillestraRiskTemplate.dot"_s);
    state.attachForm = true;
    state.forms = {u"Cover.doc"_s};
    state.formRow = 0;
    // Finish goes before RememberWizardForm because it takes formFileName from the selected row.
    WizardFinish(state);
    RememberWizardForm(state);
    EXPECT_EQ(m_settings.Store().GetText(12), u"Cover.doc"_s);
}

// A system choice has two outcomes: with makeDefaultSystem the library's default changes and the
// document's system stays, without it the system is loaded into the document and the hazards of
// its analysis are adjusted.
TEST_F(InfoWizardTest, LibraryChoicesGoToTheSettingsOrTheDocumentsSystem)
{
    CRiskSystemFiles library;
    library.Write(u"Two"_s, {3, 4});
    const QString folder = library.Folder();
    // The setting alone is not enough: ReloadLibraryFolder has to follow a change of LOCAL_PATH,
    // here and when it is cleared at the end.
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
    ReloadLibraryFolder();
    // The model list is shared beyond this test, so its default name is kept to be put back.
    const QString previousDefault = GetRiskModelList().GetDefaultName();

    // Nothing chosen: nothing changes.
    CRiskModel documentSystem;
    library.Load(documentSystem, u"Three"_s, {3, 4, 5});
    SInfoWizardState state = Named(2);
    // A null root means there is no template analysis whose hazards would need adjusting.
    EXPECT_TRUE(ApplyWizardLibraryChoices(state, documentSystem, nullptr));
    EXPECT_TRUE(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY).isEmpty());
    EXPECT_EQ(documentSystem.GetName(), u"Three"_s);

    // A checklist and a new default system.
    state.useCurrentChecklist = false;
    state.selectedChecklist = u"Mine"_s;
    state.useDefaultSystem = false;
    state.selectedSystem = u"Two"_s;
    // The choices are plain names; the stored values carry the file extensions, "Mine.qvd" and
    // "Two.rmd".
    state.makeDefaultSystem = true;
    EXPECT_TRUE(ApplyWizardLibraryChoices(state, documentSystem, nullptr));
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Mine.qvd"_s);
    EXPECT_EQ(m_settings.Store().GetText(104), u"Two.rmd"_s);
    EXPECT_EQ(GetRiskModelList().GetDefaultName(), u"Two.rmd"_s);
    EXPECT_EQ(documentSystem.GetName(), u"Three"_s) << "only the default changes";

    // A template's analysis takes the chosen system; levels it cannot hold are unset.
    CProductAnalysisInfo root;
    // AddChild takes ownership and returns a plain pointer, valid as long as root lives. The cast
    // below is needed to reach the level arrays of the hazard.
    auto *user = root.AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    auto *task = user->AddChild(std::make_unique<CTaskInfo>(u"Clean"_s, 0), false);
    auto *hazard = static_cast<CHazardInfo *>(
        task->AddChild(std::make_unique<CHazardInfo>(u"Cut"_s, QString(), u"Mechanical"_s, 0), false));
    hazard->m_initialLevels = {2, 3, 4};
    hazard->m_finalLevels = {1, 2, 3};
    state.makeDefaultSystem = false;
    // "Two" has factors of 3 and 4 levels and no third factor. Initial levels 2 and 3 therefore
    // stay and the third becomes -1, the value for unset.
    EXPECT_TRUE(ApplyWizardLibraryChoices(state, documentSystem, &root));
    EXPECT_EQ(documentSystem.GetName(), u"Two"_s);
    EXPECT_EQ(hazard->m_initialLevels, (std::array<qint32, 3>{2, 3, -1}));
    EXPECT_EQ(hazard->m_finalLevels, (std::array<qint32, 3>{1, 2, -1}));

    state.selectedSystem = u"Missing"_s;
    // No such file is in the library: the call reports failure and the system loaded before stays
    // in place.
    EXPECT_FALSE(ApplyWizardLibraryChoices(state, documentSystem, &root));
    EXPECT_EQ(documentSystem.GetName(), u"Two"_s);

    // Restores the shared state before the library's temporary folder goes. The checks above are
    // EXPECTs, which do not return early, so these lines run even after a failed one.
    GetRiskModelList().SetDefaultName(previousDefault);
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr);
    ReloadLibraryFolder();
}

// IsConnected answers true here, so Connect is left out and so is Quit: a word processor is quit
// only by the attachment that started it. CloseActive still closes the new document.
TEST_F(InfoWizardTest, AWordProcessorLeftOpenBeforeIsNotQuit)
{
    CWordAutomationDouble word;
    word.SetConnected(true);
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const QString form = Form(u"Risk.dot"_s);
    ASSERT_TRUE(AttachFromForm(doc, form, u"Risk.dot"_s, false, false));
    const QStringList expected = {u"IsConnected"_s,
        u"NewFromForm "_s + form,
        u"SaveActiveAs "_s + doc.GetAttachmentTempPath(0),
        u"CloseActive"_s};
    EXPECT_EQ(word.GetCalls(), expected);
}

// The returned task is where the user begins. Application 2 gives All Users, Common Tasks;
// application 3 puts All Sub-processes above them, so the top item differs while the task and its
// parent do not.
TEST_F(InfoWizardTest, AHazardBasedAssessmentStartsOnCommonTasks)
{
    for (const int application : {2, 3}) {
        SCOPED_TRACE(application);
        std::unique_ptr<CAnalysisInfo> root = NewAnalysisRoot(application);
        CQVInfo *task = AddHazardBasedStructure(*root);
        // An ASSERT, because the next lines dereference the task.
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->GetName(), u"Common Tasks"_s);
        EXPECT_EQ(task->GetParent()->GetName(), u"All Users"_s);
        CQVInfo *top = root->GetChildren().GetAt(0);
        EXPECT_EQ(root->GetChildren().GetSize(), 1);
        EXPECT_EQ(top->GetName(), application == 3 ? u"All Sub-processes"_s : u"All Users"_s);
    }
}
