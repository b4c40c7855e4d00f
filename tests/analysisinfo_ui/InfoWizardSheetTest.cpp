/*
 * Walks through the wizard that makes a new analysis and checks the pages it visits, the prompts
 * it shows and the result it hands back. Run builds the pages over temporary folders, queues the
 * test's actions for the wizard's event loop and cancels a wizard the actions left open. Files and
 * settings a page is to list are therefore prepared before Run. The documents come from a fake
 * that records the templates asked for. The risk system list and the library folder are reached
 * through free functions and not held by the fixture, so tests that change them put them back at
 * the end.
 */
#include "analysisinfo/InfoWizardSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoTabNames.h"
#include "analysisinfo/StringIds.h"
#include "analysisinfo/WizardPages.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "riskscoring/RiskModelList.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "tests/analysisinfo/RiskSystemFiles.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/TimedTyping.h"
#include "ui/ListCtrlEx.h"

using namespace Qt::Literals::StringLiterals;
using namespace WizardPage;

namespace {

// A document to open templates into: records the paths asked for and gives its analysis.
class CFakeWizardDocuments final : public IWizardDocuments
{
public:
    CFakeWizardDocuments() { m_document.OnNewDocument(); }

    // The caller gets a plain pointer; the document stays a member of the fake and lives as long
    // as it does.
    CQuillestraDoc *GetDocument() override { return &m_document; }
    CQuillestraDoc *OpenTemplate(const QString &path) override
    {
        // The path is recorded before the refusal below, so a template that fails to open still
        // counts as asked for.
        opened.append(path);
        if (!templateOpens)
            return nullptr;
        // Ownership of the new analysis moves into the document, so from then on it is reached
        // through the document. Its application 2 and its name are chosen to be recognisable: a
        // test can see which of them the wizard's answers replace.
        auto root = std::make_unique<CProductAnalysisInfo>();
        root->SetApplication(2);
        root->SetName(u"From the template"_s);
        m_document.SetAnalysisInfo(std::move(root));
        return &m_document;
    }

    QStringList opened;
    // Set to false to make OpenTemplate return null, as for a file that cannot be opened.
    bool templateOpens = true;

private:
    CQuillestraDoc m_document;
};

// Members are destroyed in reverse order: the documents go first, then the prompt and the
// settings, and the temporary folder last.
class InfoWizardSheetTest : public testing::Test
{
protected:
    InfoWizardSheetTest()
    {
        QDir(m_folder.path()).mkpath(u"Templates"_s);
        QDir(m_folder.path()).mkpath(u"Forms"_s);
    }

    QString Templates() const { return m_folder.filePath(u"Templates"_s); }
    QString Forms() const { return m_folder.filePath(u"Forms"_s); }
    void WriteFile(const QString &path)
    {
        QFile file(path);
        // ASSERT_TRUE returns from this function only, so the calling test goes on and fails later
        // at the missing file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte is enough, since these tests look at the names and paths of the files and not
        // at what is in them.
        file.write("x");
    }

    // Runs the wizard over the test's folders; act is called once it shows.
    SInfoWizardResult Run(CInfoWizard &wizard, int &result, const std::function<void(CInfoWizard &)> &act)
    {
        wizard.BuildPages(Templates(), Forms());
        // Like the wizard's user, act runs inside the event loop that RunNewAnalysisWizard starts
        // below. A failed ASSERT in act leaves just act, so the cancel after it still happens and
        // the run ends.
        QTimer::singleShot(0, &wizard, [&wizard, &act] {
            act(wizard);
            // A wizard still open at the end of a step list is cancelled, so that the test ends.
            if (wizard.isVisible())
                wizard.reject();
        });
        // The code arrives through the pointer and the analysis through the return value. A
        // cancelled wizard gives 2 and a result whose IsMade() is false.
        return wizard.RunNewAnalysisWizard(&result, m_documents);
    }

    // The library folder of risk scoring systems the pages list, with "Two" the default; undone by
    // LeaveRiskSystemLibrary.
    void UseRiskSystemLibrary(const QString &folder)
    {
        // The path has to be in the settings before ReloadLibraryFolder, which takes it from
        // there. The catalog is then pointed at the same folder so that both agree.
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
        ReloadLibraryFolder();
        GetLibraryCatalog().SetFolder(folder);
        const QString defaultSystem = u"Two.rmd"_s;
        // Setting 104 holds the file name of the default system, with its extension; the pages
        // show the name without it.
        m_settings.Store().SetValue(104, nullptr, &defaultSystem);
        // Kept in a member so that LeaveRiskSystemLibrary can put it back after a test has made
        // another system the default.
        m_previousDefault = GetRiskModelList().GetDefaultName();
    }
    void LeaveRiskSystemLibrary()
    {
        GetRiskModelList().SetDefaultName(m_previousDefault);
        m_settings.Store().SetValue(104, nullptr, &m_previousDefault);
        // The folder is taken out of the settings first and the reload follows, so that the
        // library stops using the test's temporary folder.
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr);
        ReloadLibraryFolder();
    }
    // When the "Risk Scoring Systems" dialog shows, makes the system name the default and closes it;
    // shown tells that it showed.
    void MakeDefaultInNextRiskSystemsDialog(QWidget *context, const QString &name, bool &shown)
    {
        // Call this before the click that opens the dialog. That click does not return until the
        // dialog closes, and the timer fires meanwhile in the dialog's own loop. The name is
        // copied into the lambda, but shown is a reference, so the caller's flag has to outlive
        // the run.
        QTimer::singleShot(0, context, [this, name, &shown] {
            // The wizard is modal too, so the cast is what tells that the risk systems dialog, and
            // not the wizard, is on top.
            auto *dialog = qobject_cast<CRiskModelsDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            auto *list = FindControl<CListCtrlEx>(dialog, CRiskModelsDlg::IDC_LIST);
            for (int row = 0; row < list->GetItemCount(); ++row) {
                if (list->GetItemText(row, 0) == name)
                    list->setCurrentIndex(list->GetModel()->index(row, 0));
            }
            // The answer is queued before the click because the confirmation comes up during the
            // click itself and has to find its reply waiting.
            m_prompt->QueueAnswer(PromptButtons::IDYES);
            FindControl<QPushButton>(dialog, CRiskModelsDlg::IDC_SET_DEFAULT)->click();
            FindControl<QPushButton>(dialog, CRiskModelsDlg::IDC_CLOSE)->click();
        });
    }

    // Works for push buttons, radio buttons and check boxes alike, since they share
    // QAbstractButton. A disabled button ignores click(), so a test that depends on the effect
    // checks the page or the control afterwards.
    static void Click(CInfoWizard &wizard, int id)
    {
        auto *button = FindControl<QAbstractButton>(&wizard, id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static void Name(CInfoWizard &wizard, const QString &name)
    {
        FindControl<QLineEdit>(&wizard, CInfoTabGeneral::IDC_NAME)->setText(name);
    }

    // The wizard buttons as they read from left to right: their captions, "(off)" when disabled.
    static QStringList Buttons(CInfoWizard &wizard)
    {
        QList<QAbstractButton *> shown;
        // The last page shows IDC_WIZARD_FINISH where the others show IDC_FINISH_EARLY. Both are
        // looked up and the hidden one is dropped.
        for (int id : {IDC_WIZARD_BACK, IDC_WIZARD_NEXT, IDC_WIZARD_FINISH, CInfoWizard::IDC_FINISH_EARLY}) {
            auto *button = FindControl<QAbstractButton>(&wizard, id);
            if (button && button->isVisible())
                shown.append(button);
        }
        // Sorting by position gives the order the user sees, whatever the order of the numbers
        // above. Positions are mapped to the wizard because buttons may sit in different parent
        // widgets.
        std::sort(shown.begin(), shown.end(), [&wizard](QAbstractButton *a, QAbstractButton *b) {
            return a->mapTo(&wizard, QPoint()).x() < b->mapTo(&wizard, QPoint()).x();
        });
        QStringList texts;
        // Captions keep their & shortcut marks, so a disabled Next reads "&Next > (off)".
        for (QAbstractButton *button : shown)
            texts.append(button->text() + (button->isEnabled() ? QString() : u" (off)"_s));
        return texts;
    }

    QTemporaryDir m_folder;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    QString m_previousDefault;
    CFakeWizardDocuments m_documents;
};

} // namespace

TEST_F(InfoWizardSheetTest, NextAndBackFollowTheGuideMeChoiceBothWays)
{
    // Gives the template page a template to list, so that Next can leave it.
    WriteFile(Templates() + u"/Line.qlx"_s);
    // One user action and the page that must be active after it. The label names the step in a
    // failure message.
    struct SStep
    {
        const char *label;
        std::function<void(CInfoWizard &)> act;
        int page;
    };
    const auto next = [](CInfoWizard &w) { Click(w, IDC_WIZARD_NEXT); };
    const auto back = [](CInfoWizard &w) { Click(w, IDC_WIZARD_BACK); };
    // The number is captured by value, because the returned function is called long after choose
    // has returned.
    const auto choose = [](int id) { return [id](CInfoWizard &w) { Click(w, id); }; };
    // The steps share one wizard, so each starts where the one before it ended. Guide Me leads
    // from General by Templates to Supplemental and leaves out the approach; Process leads by
    // Approach and leaves out the templates. Back has to retrace whichever road was taken.
    const SStep steps[] = {
        {"no name stays", next, GENERAL},
        {"named", [](CInfoWizard &w) { Name(w, u"Press"_s); }, GENERAL},
        {"guide me", choose(CInfoTabGeneral::IDC_GUIDE_ME), GENERAL},
        {"to the templates", next, TEMPLATE},
        {"past the approach", next, SUPPLEMENTAL},
        {"back to the templates", back, TEMPLATE},
        {"back to general", back, GENERAL},
        {"process", choose(CInfoTabGeneral::IDC_PROCESS), GENERAL},
        {"to the approach", next, APPROACH},
        {"on", next, SUPPLEMENTAL},
        {"back to the approach", back, APPROACH},
    };
    CInfoWizard wizard;
    int result = 0;
    const SInfoWizardResult made = Run(wizard, result, [&](CInfoWizard &w) {
        for (const SStep &step : steps) {
            step.act(w);
            EXPECT_EQ(w.GetActiveIndex(), step.page) << step.label;
        }
    });
    // The one prompt comes from the first step, where Next was refused for want of a name. The
    // other ten steps showed none.
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, LoadResString(IDS_NAME_REQUIRED));
    // The steps end on the approach page with the wizard still open, so it is Run that cancels it.
    EXPECT_EQ(result, 2) << "cancelled";
    EXPECT_FALSE(made.IsMade());
}

TEST_F(InfoWizardSheetTest, EveryPageButTheLastOffersFinishEarlyAndEscapeCancels)
{
    CInfoWizard wizard;
    int result = 0;
    const SInfoWizardResult made = Run(wizard, result, [&](CInfoWizard &w) {
        // Nothing lies before the first page, so Back is disabled there, while finishing is
        // already offered.
        EXPECT_EQ(Buttons(w), QStringList({u"< &Back (off)"_s, u"&Next >"_s, u"&Finish >>"_s}));
        Name(w, u"Press"_s);
        Click(w, IDC_WIZARD_NEXT);
        EXPECT_EQ(Buttons(w), QStringList({u"< &Back"_s, u"&Next >"_s, u"&Finish >>"_s}));
        // Jumps over the pages between. On the last page Next is disabled and the plain Finish
        // takes the place of "Finish >>"; going Back has to undo both.
        ASSERT_TRUE(w.SetActivePage(FORMS));
        EXPECT_EQ(Buttons(w), QStringList({u"< &Back"_s, u"&Next > (off)"_s, u"Finish"_s}));
        Click(w, IDC_WIZARD_BACK);
        EXPECT_EQ(w.GetActiveIndex(), RISK_SYSTEM);
        EXPECT_EQ(Buttons(w), QStringList({u"< &Back"_s, u"&Next >"_s, u"&Finish >>"_s}));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(made.IsMade());
}

TEST_F(InfoWizardSheetTest, EnterOnTheNamesPageAddsATypedNameAndOtherwiseGoesToTheNextPage)
{
    CInfoWizard wizard;
    int result = 0;
    QStringList analysts;
    Run(wizard, result, [&](CInfoWizard &w) {
        Name(w, u"Press"_s);
        ASSERT_TRUE(w.SetActivePage(NAMES));
        auto *name = FindControl<QLineEdit>(&w, CInfoTabNames::IDC_NAME);
        auto *list = FindControl<QListWidget>(&w, CInfoTabNames::IDC_LIST);
        ASSERT_TRUE(name && list);
        name->setFocus();
        QTest::keyClicks(name, u"Cy"_s);
        // The first Enter adds "Cy" and empties the field, which is why the second one, with no
        // further preparation, finds nothing to add and moves on to Limits.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(w.GetActiveIndex(), NAMES) << "a typed name is added";
        EXPECT_EQ(list->count(), 1);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(w.GetActiveIndex(), LIMITS) << "with nothing to add, Enter is Next";
    });
    EXPECT_EQ(result, 2);
}

// A name typed on the Names page is the analysis's analyst however the wizard ends: as Next would
// add it to the empty list, "Finish >>" on that page or on another one reached by Back takes it too.
// A name deleted from the list is not brought back by the field that showed it.
TEST_F(InfoWizardSheetTest, ANameTypedButNotAddedIsKeptWhenTheWizardFinishes)
{
    // Three ways to reach the end of the wizard. Next is not pressed on the Names page in any of
    // them, so the name has to be taken at the finish itself.
    const struct
    {
        const char *road;
        bool back;
        bool addAndDelete;
        QStringList analysts;
    } roads[] = {
        {"finished on the Names page", false, false, {u"Cy Ode"_s}},
        {"finished after Back", true, false, {u"Cy Ode"_s}},
        {"added, then deleted", false, true, {}},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        CInfoWizard wizard;
        int result = 0;
        SInfoWizardResult made = Run(wizard, result, [&road](CInfoWizard &w) {
            Name(w, u"Press"_s);
            ASSERT_TRUE(w.SetActivePage(NAMES));
            auto *name = FindControl<QLineEdit>(&w, CInfoTabNames::IDC_NAME);
            auto *list = FindControl<QListWidget>(&w, CInfoTabNames::IDC_LIST);
            ASSERT_TRUE(name && list);
            name->setFocus();
            QTest::keyClicks(name, u"Cy Ode"_s);
            if (road.addAndDelete) {
                // Enter adds the name and empties the field; selecting the row then shows the name
                // there again. Deleting has to empty the field as well, or the finish would take
                // the leftover for a typed name.
                QTest::keyClick(name, Qt::Key_Return);
                list->setCurrentRow(0);
                Click(w, CInfoTabNames::IDC_DELETE);
                EXPECT_TRUE(name->text().isEmpty()) << "the deleted name stays in the field";
            }
            // Back leaves the page without adding the name, so the finish has to read a field on a
            // page that is no longer shown.
            if (road.back) {
                Click(w, IDC_WIZARD_BACK);
                EXPECT_EQ(w.GetActiveIndex(), SUPPLEMENTAL);
            }
            Click(w, CInfoWizard::IDC_FINISH_EARLY);
        });
        EXPECT_EQ(result, 1);
        ASSERT_TRUE(made.root);
        EXPECT_EQ(made.root->GetAnalysts(), road.analysts);
    }
}

TEST_F(InfoWizardSheetTest, TheCaptionNamesEachPage)
{
    // Indexed by the WizardPage constants, so the order of the captions has to be that of the
    // pages.
    const QString titles[] = {
        u"Information Wizard - General Information"_s,
        u"Information Wizard - Structuring the Assessment"_s,
        u"Information Wizard - Assessment Approach"_s,
        u"Information Wizard - Supplemental Information"_s,
        u"Information Wizard - Analyst Name(s)"_s,
        u"Information Wizard - Limits of Assessment"_s,
        u"Information Wizard - Information Sources"_s,
        u"Information Wizard - Dynamic Checklist"_s,
        u"Information Wizard - Risk Scoring System"_s,
        u"Information Wizard - Information Forms"_s,
    };
    CInfoWizard wizard;
    int result = 0;
    Run(wizard, result, [&titles](CInfoWizard &w) {
        EXPECT_EQ(w.windowTitle(), titles[GENERAL]);
        // Counting down visits every page, the template page included, and ends on General, so
        // that caption is checked both at the start and after a return. SetActivePage works
        // without a name, where the Next button would ask for one.
        for (int page = FORMS; page >= GENERAL; --page) {
            ASSERT_TRUE(w.SetActivePage(page)) << page;
            EXPECT_EQ(w.windowTitle(), titles[page]) << page;
        }
    });
}

TEST_F(InfoWizardSheetTest, FinishEarlyOnTheFirstPageMakesTheDefaultAnalysis)
{
    CInfoWizard wizard;
    int result = 0;
    SInfoWizardResult made = Run(wizard, result, [](CInfoWizard &w) {
        Name(w, u"Press line"_s);
        // Guide Me cannot finish here: it needs a template.
        Click(w, CInfoTabGeneral::IDC_GUIDE_ME);
        Click(w, CInfoWizard::IDC_FINISH_EARLY);
        EXPECT_TRUE(w.isVisible());
        // Process takes the choice away from Guide Me, so the same button that was just refused
        // now finishes the wizard.
        Click(w, CInfoTabGeneral::IDC_PROCESS);
        Click(w, CInfoWizard::IDC_FINISH_EARLY);
    });
    // One prompt for two presses of Finish: the first was refused, the second went through without
    // a question.
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, LoadResString(IDS_GUIDE_ME_NEEDS_TEMPLATE));
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(made.root);
    EXPECT_TRUE(made.root->IsProcess());
    EXPECT_EQ(made.root->GetName(), u"Press line"_s);
    // From here on the values are those of pages that were not visited. The analysis is a detailed
    // one, not hazard based, has no form, and keeps the current checklist and the default risk
    // scoring system.
    EXPECT_EQ(made.root->GetAssessmentFlag(CAnalysisInfo::DETAILED), 1);
    EXPECT_EQ(made.root->GetAssessmentFlag(CAnalysisInfo::PRELIMINARY), 0);
    EXPECT_FALSE(wizard.m_bHazardBased);
    EXPECT_EQ(GetWizardFormRoute(made.state), WizardFormRoute::None);
    EXPECT_TRUE(made.state.useCurrentChecklist);
    EXPECT_TRUE(made.state.useDefaultSystem);
    // Guide Me was chosen for a while, but no template may be opened unless the wizard finishes
    // with it.
    EXPECT_TRUE(m_documents.opened.isEmpty());
}

// The wizard's Assessment Name takes what fits of a longer paste, and says so.
TEST_F(InfoWizardSheetTest, APasteCutToTheNamesLimitIsTold)
{
    CBalloonWatch balloons;
    CInfoWizard wizard;
    int result = 0;
    // The name starts empty, so the first 250 of the 429 characters fit and the remaining 179 are
    // cut.
    QApplication::clipboard()->setText(QString(429, u'n'));
    Run(wizard, result, [&balloons](CInfoWizard &w) {
        auto *name = FindControl<QLineEdit>(&w, CInfoTabGeneral::IDC_NAME);
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name->text(), QString(250, u'n'));
        EXPECT_EQ(balloons.Shown(), 1);
        EXPECT_TRUE(balloons.Text().contains(u"250"_s)) << balloons.Text().toStdString();
    });
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << "told beside the field";
}

// Typed at an ordinary speed into the Assessment Description, a letter the file cannot store is left out
// and told once, and the keys after it are kept.
TEST_F(InfoWizardSheetTest, KeysTypedAfterARefusedLetterAreKept)
{
    CBalloonWatch balloons;
    CInfoWizard wizard;
    int result = 0;
    Run(wizard, result, [&balloons](CInfoWizard &w) {
        auto *edit = FindControl<QLineEdit>(&w, CInfoTabGeneral::IDC_DESCRIPTION);
        ASSERT_NE(edit, nullptr);
        // Focus and key delivery depend on an active window, so typing waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        edit->setFocus();
        for (const QPointer<QWidget> &target : TypeAtSpeed(u"Zakład chemiczny"_s, 20))
            EXPECT_EQ(target, edit) << "every key went to the field";
        // Only the ł is missing: the ten letters and the space behind it arrived.
        EXPECT_EQ(edit->text(), u"Zakad chemiczny"_s);
        EXPECT_EQ(balloons.Shown(), 1);
        EXPECT_TRUE(balloons.Text().contains(u"ł"_s)) << balloons.Text().toStdString();
    });
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(InfoWizardSheetTest, GuideMeOpensTheTemplateAsFoundAndKeepsTheApproachChosenBefore)
{
    // The extension in capitals has to be recognised as a template's, and notes.txt left out. The
    // path asked for later must keep the spelling found on disk.
    WriteFile(Templates() + u"/Press Line.QLX"_s);
    WriteFile(Templates() + u"/notes.txt"_s);
    CInfoWizard wizard;
    int result = 0;
    SInfoWizardResult made = Run(wizard, result, [](CInfoWizard &w) {
        Name(w, u"Station 2"_s);
        Click(w, CInfoTabGeneral::IDC_PROCESS);
        Click(w, IDC_WIZARD_NEXT);
        // The approach is chosen on the Process road, and then the choice is switched to Guide Me,
        // whose road skips that page. The flag checked at the end shows that the earlier answer is
        // not reset.
        Click(w, CInfoTabApproach::IDC_HAZARD_BASED);
        Click(w, IDC_WIZARD_BACK);
        Click(w, CInfoTabGeneral::IDC_GUIDE_ME);
        Click(w, IDC_WIZARD_NEXT);
        EXPECT_EQ(w.GetActiveIndex(), TEMPLATE);
        // No row of the template list is clicked, so the page has to come with its template
        // already selected.
        Click(w, CInfoWizard::IDC_FINISH_EARLY);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_documents.opened, QStringList{Templates() + u"/Press Line.QLX"_s});
    // The result points to the opened document's analysis and carries no root of its own. A caller
    // therefore has to look at both to find what was made.
    ASSERT_NE(made.templateRoot, nullptr);
    EXPECT_FALSE(made.root);
    EXPECT_EQ(made.templateRoot->GetName(), u"Station 2"_s) << "the wizard's answers fill the template's analysis";
    EXPECT_EQ(made.templateRoot->GetApplication(), 2) << "the template keeps its application";
    // The state holds the name without folder and extension, while the path given to OpenTemplate
    // has both.
    EXPECT_EQ(made.state.templateName, u"Press Line"_s);
    EXPECT_TRUE(wizard.m_bHazardBased);

    // A template that does not open makes nothing: the wizard counts as cancelled.
    m_documents.templateOpens = false;
    CInfoWizard again;
    made = Run(again, result, [](CInfoWizard &w) {
        Name(w, u"Station 3"_s);
        Click(w, CInfoTabGeneral::IDC_GUIDE_ME);
        Click(w, IDC_WIZARD_NEXT);
        Click(w, CInfoWizard::IDC_FINISH_EARLY);
    });
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(made.IsMade());
}

TEST_F(InfoWizardSheetTest, FormsAreListedTemplatesFirstAndARequestedFormMustBeChosen)
{
    // No form to choose: Finish with "attach" asks for one and stays.
    CInfoWizard empty;
    int result = 0;
    // The Forms folder is still empty at this point; the files are written after this run.
    Run(empty, result, [](CInfoWizard &w) {
        Name(w, u"Press"_s);
        ASSERT_TRUE(w.SetActivePage(FORMS));
        Click(w, CInfoTabForm::IDC_ATTACH);
        Click(w, IDC_WIZARD_FINISH);
        EXPECT_TRUE(w.isVisible());
    });
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, LoadResString(IDS_FORM_NOT_SELECTED));
    // Finish was refused, so the wizard stayed open until Run cancelled it.
    EXPECT_EQ(result, 2);

    // The expected list has the two .dot files first, then the two .doc files, and no a.txt.
    // Extensions match in either case, and so does the sorting: b.doc comes before Cover.DOC,
    // although a capital C has the lower character code.
    for (const char *name : {"b.doc", "Cover.DOC", "a.txt", "Risk.DOT", "z.dot"})
        WriteFile(Forms() + u'/' + QString::fromLatin1(name));
    const QString remembered = u"Cover.DOC"_s;
    // Setting 12 holds the file name of the form attached last. Cover.DOC becomes row 3, and the
    // page has to select that row although attaching is still off.
    m_settings.Store().SetValue(12, nullptr, &remembered);
    CInfoWizard wizard;
    const SInfoWizardResult made = Run(wizard, result, [](CInfoWizard &w) {
        Name(w, u"Press"_s);
        ASSERT_TRUE(w.SetActivePage(FORMS));
        auto *list = FindControl<QListWidget>(&w, CInfoTabForm::IDC_LIST);
        auto *edit = FindControl<QCheckBox>(&w, CInfoTabForm::IDC_EDIT_NOW);
        // The list and the edit box answer to the attach choice: both are disabled until it is
        // clicked.
        EXPECT_FALSE(list->isEnabled());
        EXPECT_FALSE(edit->isEnabled());
        QStringList rows;
        for (int row = 0; row < list->count(); ++row)
            rows.append(list->item(row)->text());
        EXPECT_EQ(rows, QStringList({u"Risk.DOT"_s, u"z.dot"_s, u"b.doc"_s, u"Cover.DOC"_s}));
        EXPECT_EQ(list->currentRow(), 3) << "the form attached last time";
        Click(w, CInfoTabForm::IDC_ATTACH);
        EXPECT_TRUE(list->isEnabled());
        EXPECT_TRUE(edit->isEnabled());
        // Row 0 is Risk.DOT, a different form from the remembered one, so the setting read at the
        // end must have been written by this finish.
        list->setCurrentRow(0);
        Click(w, IDC_WIZARD_FINISH);
    });
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(made.root);
    EXPECT_EQ(made.state.formFileName, u"Risk.DOT"_s);
    EXPECT_EQ(GetWizardFormRoute(made.state), WizardFormRoute::WordProcessor);
    EXPECT_EQ(m_settings.Store().GetText(12), u"Risk.DOT"_s) << "remembered for the next wizard";
}

TEST_F(InfoWizardSheetTest, LibraryPagesOfferAllButTheCurrentOneAndRecordTheChoice)
{
    CRiskSystemFiles library;
    library.Write(u"Two"_s, {3, 4});
    library.Write(u"Three"_s, {3, 4, 5});
    for (const char *name : {"Machines.qvd", "Process.qvd"})
        WriteFile(library.Folder() + u'/' + QString::fromLatin1(name));
    const QString folder = library.Folder();
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
    ReloadLibraryFolder();
    GetLibraryCatalog().SetFolder(folder);
    // Spelled with a small m on purpose of the comparison: the file is Machines.qvd, and it has to
    // be recognised as the active one whatever the case, or the list below would offer it too.
    const QString activeChecklist = u"machines.qvd"_s;
    const QString defaultSystem = u"Two.rmd"_s;
    m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &activeChecklist);
    m_settings.Store().SetValue(104, nullptr, &defaultSystem);
    // Finishing changes the default in the risk model list itself, so the old name is kept here
    // and put back at the end.
    const QString previousDefault = GetRiskModelList().GetDefaultName();

    const auto comboTexts = [](CInfoWizard &w, int id) {
        auto *combo = FindControl<QComboBox>(&w, id);
        QStringList texts;
        for (int k = 0; k < combo->count(); ++k)
            texts.append(combo->itemText(k));
        return texts;
    };
    CInfoWizard wizard;
    int result = 0;
    const SInfoWizardResult made = Run(wizard, result, [&](CInfoWizard &w) {
        Name(w, u"Press"_s);
        ASSERT_TRUE(w.SetActivePage(CHECKLIST));
        // Two checklists exist and one is current, so a single one is left to offer. The list
        // stays disabled until the user chooses to change.
        EXPECT_EQ(comboTexts(w, CWizardChecklistPage::IDC_COMBO), QStringList{u"Process"_s});
        EXPECT_FALSE(FindControl<QWidget>(&w, CWizardChecklistPage::IDC_COMBO)->isEnabled());
        Click(w, CWizardChecklistPage::IDC_CHANGE);
        EXPECT_TRUE(FindControl<QWidget>(&w, CWizardChecklistPage::IDC_COMBO)->isEnabled());
        Click(w, IDC_WIZARD_NEXT);
        // The same rule on the next page: Two is the default, so Three is what can be selected.
        EXPECT_EQ(comboTexts(w, CWizardRiskSystemPage::IDC_COMBO), QStringList{u"Three"_s});
        Click(w, CWizardRiskSystemPage::IDC_USE_SELECTED);
        Click(w, CWizardRiskSystemPage::IDC_MAKE_DEFAULT);
        Click(w, CInfoWizard::IDC_FINISH_EARLY);
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(made.state.useCurrentChecklist);
    // The state carries the name as shown, and the settings below carry the file name: "Process"
    // against "Process.qvd". The same holds for Three and "Three.rmd".
    EXPECT_EQ(made.state.selectedChecklist, u"Process"_s);
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Process.qvd"_s);
    EXPECT_EQ(m_settings.Store().GetText(104), u"Three.rmd"_s);

    // The new default has to reach the list in memory as well as the stored setting.
    EXPECT_EQ(GetRiskModelList().GetDefaultName(), u"Three.rmd"_s);

    GetRiskModelList().SetDefaultName(previousDefault);
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr);
    ReloadLibraryFolder();
}

// The Risk Scoring Systems button opens the library's dialog; a new default chosen there is the page's
// current system when the dialog closes, and the list offers the old one instead.
TEST_F(InfoWizardSheetTest, RiskScoringSystemsButtonOpensTheLibrarysDialogAndRefillsAfterAChange)
{
    CRiskSystemFiles library;
    library.Write(u"Two"_s, {3, 4});
    library.Write(u"Three"_s, {3, 4, 5});
    UseRiskSystemLibrary(library.Folder());

    CInfoWizard wizard;
    int result = 0;
    bool dialogShown = false;
    Run(wizard, result, [&](CInfoWizard &w) {
        ASSERT_TRUE(w.SetActivePage(RISK_SYSTEM));
        auto *button = FindControl<QPushButton>(&w, CWizardRiskSystemPage::IDC_SYSTEMS);
        ASSERT_NE(button, nullptr);
        // The button is available before any change is made, and has no tooltip.
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(button->toolTip().isEmpty());
        // Prepared before the click, because the click returns only when the dialog has closed.
        // The checks after it therefore see the page as it was filled again.
        MakeDefaultInNextRiskSystemsDialog(&w, u"Three"_s, dialogShown);
        button->click();
        // The two systems have changed places: Three was offered and is now the default, and Two
        // is the one left to select.
        EXPECT_EQ(FindControl<QLineEdit>(&w, CWizardRiskSystemPage::IDC_DEFAULT)->text(), u"Three"_s);
        auto *combo = FindControl<QComboBox>(&w, CWizardRiskSystemPage::IDC_COMBO);
        ASSERT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->itemText(0), u"Two"_s);
    });
    // Without this flag a dialog that did not open would be noticed only through its missing
    // effects.
    EXPECT_TRUE(dialogShown);
    LeaveRiskSystemLibrary();
}

// The library dialog changes the library, not the page's answers: the system chosen below, and the
// choice to make it the default, still stand when the page is filled again after the dialog.
TEST_F(InfoWizardSheetTest, ChoicesMadeBeforeTheLibraryDialogStandAfterItsChange)
{
    CRiskSystemFiles library;
    library.Write(u"Two"_s, {3, 4});
    library.Write(u"Three"_s, {3, 4, 5});
    // A third system keeps the choice out of the swap. The list goes from Three and Four to Two
    // and Four, so Four is on offer both before and after the dialog.
    library.Write(u"Four"_s, {4, 4});
    UseRiskSystemLibrary(library.Folder());

    CInfoWizard wizard;
    int result = 0;
    bool dialogShown = false;
    SInfoWizardResult made = Run(wizard, result, [&](CInfoWizard &w) {
        Name(w, u"Press"_s);
        ASSERT_TRUE(w.SetActivePage(RISK_SYSTEM));
        auto *selected = FindControl<QRadioButton>(&w, CWizardRiskSystemPage::IDC_USE_SELECTED);
        auto *combo = FindControl<QComboBox>(&w, CWizardRiskSystemPage::IDC_COMBO);
        auto *makeDefault = FindControl<QCheckBox>(&w, CWizardRiskSystemPage::IDC_MAKE_DEFAULT);
        ASSERT_TRUE(selected && combo && makeDefault);
        // Three answers are given before the dialog opens: use a selected system, take Four, and
        // make it the default. The dialog then makes Three the default, which must not disturb
        // them.
        selected->click();
        combo->setCurrentIndex(combo->findText(u"Four"_s));
        makeDefault->click();
        MakeDefaultInNextRiskSystemsDialog(&w, u"Three"_s, dialogShown);
        Click(w, CWizardRiskSystemPage::IDC_SYSTEMS);
        EXPECT_TRUE(selected->isChecked());
        EXPECT_EQ(combo->currentText(), u"Four"_s);
        // A refill that fell back to the default choice would disable the list, even if its text
        // still read Four.
        EXPECT_TRUE(combo->isEnabled());
        EXPECT_TRUE(makeDefault->isChecked());
        Click(w, CInfoWizard::IDC_FINISH_EARLY);
    });
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(result, 1);
    // The finished state has to agree with what the page showed: Four selected and to be made the
    // default, not the Three set in the dialog.
    EXPECT_FALSE(made.state.useDefaultSystem);
    EXPECT_EQ(made.state.selectedSystem, u"Four"_s);
    EXPECT_TRUE(made.state.makeDefaultSystem);
    LeaveRiskSystemLibrary();
}

// The same on the checklist page: the checklist chosen below still stands after the "Dynamic
// Checklists" dialog changed the library.
TEST_F(InfoWizardSheetTest, TheChecklistChosenBeforeTheLibraryDialogStandsAfterItsChange)
{
    CRiskSystemFiles library;
    for (const char *name : {"Machines.qvd", "Process.qvd", "Extra.qvd"})
        WriteFile(library.Folder() + u'/' + QString::fromLatin1(name));
    // Called for its folder set-up; this test writes checklists into the folder and no scoring
    // systems.
    UseRiskSystemLibrary(library.Folder());
    // With Machines current, the page offers Process and Extra, so there is a real choice to lose.
    const QString activeChecklist = u"Machines.qvd"_s;
    m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &activeChecklist);

    CInfoWizard wizard;
    int result = 0;
    bool dialogShown = false;
    SInfoWizardResult made = Run(wizard, result, [&](CInfoWizard &w) {
        Name(w, u"Press"_s);
        ASSERT_TRUE(w.SetActivePage(CHECKLIST));
        auto *change = FindControl<QRadioButton>(&w, CWizardChecklistPage::IDC_CHANGE);
        auto *combo = FindControl<QComboBox>(&w, CWizardChecklistPage::IDC_COMBO);
        ASSERT_TRUE(change && combo);
        change->click();
        combo->setCurrentIndex(combo->findText(u"Process"_s));
        // Queued before the click on the Checklists button, for the same reason as in the risk
        // system helper. Capturing by reference works because the lambda runs before that click
        // returns.
        QTimer::singleShot(0, &w, [&] {
            auto *dialog = qobject_cast<CDynamicChecklistsDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialogShown = true;
            // This is the change made to the library. It leaves the set of checklists and the
            // active one alone, yet the page's own choice has to survive what follows it.
            FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_READ_ONLY)->click();
            FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_CLOSE)->click();
        });
        Click(w, CWizardChecklistPage::IDC_CHECKLISTS);
        EXPECT_TRUE(change->isChecked());
        EXPECT_EQ(combo->currentText(), u"Process"_s);
        EXPECT_TRUE(combo->isEnabled());
        Click(w, CInfoWizard::IDC_FINISH_EARLY);
    });
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(made.state.useCurrentChecklist);
    EXPECT_EQ(made.state.selectedChecklist, u"Process"_s);
    LeaveRiskSystemLibrary();
}

TEST_F(InfoWizardSheetTest, GeneralShowsWhatEachChoiceStandsForAndPagesPlayTheirOwnVideos)
{
    CRecordingHelp help;
    CInfoWizard wizard;
    int result = 0;
    QStringList generalVideos;
    QStringList approachVideos;
    Run(wizard, result, [&](CInfoWizard &w) {
        // Each choice is paired with the picture that belongs beside it, and the checks below run
        // for both pairs.
        for (const auto &[choiceId, pictureId] :
            {std::pair{CInfoTabGeneral::IDC_PRODUCT, CInfoTabGeneral::IDC_PRODUCT_PICTURE},
                std::pair{CInfoTabGeneral::IDC_PROCESS, CInfoTabGeneral::IDC_PROCESS_PICTURE}}) {
            // Numbers are unique within a page only: the approach page has a 1834 of its own.
            auto *choice = FindControl<QRadioButton>(w.GetActivePage(), choiceId);
            auto *picture = FindControl<QLabel>(w.GetActivePage(), pictureId);
            ASSERT_TRUE(choice && picture) << pictureId;
            EXPECT_TRUE(picture->isVisible());
            // A label without a picture would still count as visible, so the pixmap itself is
            // checked.
            EXPECT_FALSE(picture->pixmap().isNull());
            // Beside its choice: to its right, on the same line.
            const QRect choiceRect(choice->mapTo(&w, QPoint()), choice->size());
            // Both rectangles are mapped to the wizard's coordinates, because positions relative
            // to different parents cannot be compared.
            const QRect pictureRect(picture->mapTo(&w, QPoint()), picture->size());
            // QRect::right() is left plus width minus 1, the last column inside the choice, so a
            // picture that starts directly after it passes.
            EXPECT_GE(pictureRect.left(), choiceRect.right());
            EXPECT_TRUE(
                pictureRect.top() <= choiceRect.center().y() && choiceRect.center().y() <= pictureRect.bottom());
        }
        // The second entry is asked for on this page and the first on the approach page. The lists
        // differ, so each page has to supply its own videos.
        generalVideos = ChooseHelpVideo(w.GetActivePage(), 2);
        Name(w, u"Press"_s);
        Click(w, CInfoTabGeneral::IDC_PROCESS);
        Click(w, IDC_WIZARD_NEXT);
        ASSERT_EQ(w.GetActiveIndex(), APPROACH);
        approachVideos = ChooseHelpVideo(w.GetActivePage(), 1);
    });
    EXPECT_EQ(generalVideos, (QStringList{u"1. Video 1"_s, u"2. Video 7"_s}));
    EXPECT_EQ(approachVideos, QStringList{u"1. Video 3"_s});
    // The recorded calls keep their order over both pages: video 7 from General, then video 3 from
    // the approach.
    EXPECT_EQ(help.calls, (QStringList{u"play 7"_s, u"play 3"_s}));
}

TEST_F(InfoWizardSheetTest, TheDefaultRiskScoringSystemLooksReadOnlyAndTabGoesPastIt)
{
    // Another system to choose, so that the page's choices are enabled.
    CRiskSystemFiles library;
    library.Write(u"Two"_s, {3, 4});
    library.Write(u"Three"_s, {3, 4, 5});
    const QString folder = library.Folder();
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
    ReloadLibraryFolder();
    const QString defaultSystem = u"Two.rmd"_s;
    m_settings.Store().SetValue(104, nullptr, &defaultSystem);

    CInfoWizard wizard;
    int result = 0;
    Run(wizard, result, [&](CInfoWizard &w) {
        Name(w, u"Press"_s);
        ASSERT_TRUE(w.SetActivePage(RISK_SYSTEM));
        auto *field = FindControl<QLineEdit>(&w, CWizardRiskSystemPage::IDC_DEFAULT);
        auto *useDefault = FindControl<QRadioButton>(&w, CWizardRiskSystemPage::IDC_USE_DEFAULT);
        ASSERT_TRUE(field && useDefault);
        ASSERT_TRUE(field->isVisible());
        EXPECT_TRUE(field->isReadOnly());
        // The field is painted in the wizard's background colour and not in the colour of an input
        // field, so it looks like text that cannot be edited.
        EXPECT_EQ(field->palette().color(QPalette::Base), w.palette().color(QPalette::Window));

        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        useDefault->setFocus();
        // Moving the focus may take a turn of the event loop, so the test waits for it before
        // sending keys.
        ASSERT_TRUE(QTest::qWaitFor([useDefault] { return useDefault->hasFocus(); }));
        // Shift+Tab leaves for the control before the field, and Tab from there skips the field.
        QTest::keyClick(useDefault, Qt::Key_Backtab);
        // The control that received the focus is not named, since the test needs just two things
        // of it: that it is not the field and that Tab from it leads back to the radio button. If
        // the field took part in the tab order, one of the two checks would meet it.
        QWidget *before = QApplication::focusWidget();
        EXPECT_NE(before, field);
        ASSERT_NE(before, nullptr);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), useDefault);
    });

    // Puts the library folder back as the other library tests do. No default system was changed
    // here, so there is no name to restore.
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr);
    ReloadLibraryFolder();
}
