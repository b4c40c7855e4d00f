/*
 * Exercises the alternative method page inside a shown assessment sheet: walking the topics,
 * filling in panes, the stored tree width, help, edit commands and spelling. Input on a pane goes
 * into the record of the document's current analysis, and the tests read it there, from a newly
 * made pane or from a saved file. The pane changes with the selected topic, so a control is looked
 * up after its topic is selected. Settings, prompts, help and spelling dialogs are replaced during
 * the tests, so nothing waits for a user.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AMNextStepsDlg.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "spelling/SpellingDialogs.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/spelling/SpellingTestSession.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpServices.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The analysis sheet as the main window makes it, over a copy of the sample, shown on page 3.
class AltMethodPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(GetRecordClasses().empty());
        ASSERT_TRUE(doc.OnOpenDocument(CopyOfTheSample(folder)));
        sheet.OnDocumentChanged(&doc);
        sheet.resize(1100, 720);
        sheet.setCurrentIndex(3);
        sheet.show();
        // Clicks, focus and the measured widths need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    }

    // Asked of the page each time, because the pane is replaced when another topic is selected or
    // the page starts again.
    QWidget *Pane() const { return page.GetCurrentPane(); }

    template <typename T>
    T *Control(int id) const
    {
        // The check below is an EXPECT because ASSERT macros cannot be used in a function that
        // returns a value. A missing control is reported with its id and topic, and the caller
        // still receives null.
        T *control = FindControl<T>(Pane(), id);
        EXPECT_NE(control, nullptr) << "no control " << id << " on node " << page.GetSelectedNode();
        return control;
    }

    void Select(int node)
    {
        page.SelectNode(node);
        // The pane may come only after events have run, so this waits up to two seconds for both
        // the topic and a pane. A failure here ends this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([this, node] { return page.GetSelectedNode() == node && Pane(); }, 2000));
    }

    // Goes through the document on each call, so it follows an analysis that has been replaced.
    CAltMethodInfo &Record() const { return doc.GetAnalysisInfo()->GetAltMethod(); }

    // The order of the members matters. The settings and the prompt exist before the sheet is made
    // and outlast it, the document outlives the sheet that shows it, and the page reference comes
    // last because it is taken from the sheet.
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    QTemporaryDir folder;
    CQuillestraDoc doc;
    CQuillestraPropertySheet sheet{GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage};
    CAltMethodPropertyPage &page = *static_cast<CAltMethodPropertyPage *>(sheet.GetSheetPage(3));
};

// Records the help topics the panes open.
class CTopicRecorder final : public IHelpServices
{
public:
    // Takes over as the help service and remembers the one before, which the destructor puts back.
    // Recorders that overlap must therefore end in the reverse order of their creation.
    CTopicRecorder() { m_previous = InstallHelpServices(this); }
    ~CTopicRecorder() override { InstallHelpServices(m_previous); }

    bool OpenTopic(unsigned topicId) override
    {
        // Only notes the topic and reports success, so no help window opens during the test.
        topics << topicId;
        return true;
    }
    bool ShowContextHelp(int, unsigned, bool) override { return false; }
    QString GetVideoTitle(unsigned) override { return {}; }
    bool PlayVideo(unsigned) override { return false; }
    bool OpenHtmlTarget(const QString &) override { return false; }
    bool OpenWithShell(const QString &) override { return false; }

    QList<unsigned> topics;

private:
    IHelpServices *m_previous;
};

} // namespace

// A sheet first laid out narrower than the stored tree gives the tree the stored width once it has room,
// and a width it had no room for at the end is stored as it was.
TEST_F(AltMethodPageTest, AStoredSplitterPositionComesBackAsStored)
{
    // Wider than a sheet of 800 pixels can hold and well within one of 1600.
    const int stored = 893;
    // Stored before the second sheet is made, so that its page finds the width when it lays itself
    // out.
    settings.Store().SetValue(CAltMethodPropertyPage::SETTING_SPLIT_POSITION, &stored, nullptr);
    {
        // Lives in a block of its own, so the sheet is gone before the store is read at the end
        // and anything it saves on closing is included.
        CQuillestraPropertySheet other{GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage};
        auto &otherPage = *static_cast<CAltMethodPropertyPage *>(other.GetSheetPage(3));
        other.OnDocumentChanged(&doc);
        other.resize(800, 600);
        other.setCurrentIndex(3);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        // The tree's width is compared only once there is a pane beside it to share the room.
        ASSERT_TRUE(QTest::qWaitFor([&] { return otherPage.GetCurrentPane() != nullptr; }, 2000));
        EXPECT_LT(otherPage.GetTree().width(), stored);
        other.resize(1600, 720);
        EXPECT_TRUE(QTest::qWaitFor([&] { return otherPage.GetTree().width() == stored; }, 2000))
            << otherPage.GetTree().width();
        // Narrowed again before closing: the tree is now squeezed, yet the store must still hold
        // 893 and not the squeezed width.
        other.resize(800, 600);
        EXPECT_TRUE(QTest::qWaitFor([&] { return otherPage.GetTree().width() < stored; }, 2000));
    }
    EXPECT_EQ(settings.Store().GetNumber(CAltMethodPropertyPage::SETTING_SPLIT_POSITION), stored);
}

// The "?" beside "Guidance" opens the page on alternative methods from every pane, whatever its template.
TEST_F(AltMethodPageTest, TheGuidanceHelpOfEveryPaneOpensTheAlternativeMethodsPage)
{
    CTopicRecorder help;
    int clicked = 0;
    for (const auto &row : CAMNodeTable::Get().GetRows()) {
        Select(row.node);
        auto *button = Pane() ? FindControl<QPushButton>(Pane(), IDC_HELP_BUTTON) : nullptr;
        // Not every topic need have a visible help button; those without are passed over.
        if (!button || !button->isVisible())
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        ++clicked;
    }
    // Guards against passing with nothing tested, since an empty list of topics would match zero
    // clicks.
    ASSERT_GT(clicked, 5);
    // Expects one entry for each click, all of them the same topic.
    EXPECT_EQ(help.topics, QList<unsigned>(clicked, HelpTopic::ALTERNATIVE_METHOD));
}

TEST_F(AltMethodPageTest, NextWalksEveryTopicAndTheLastOffersTheNextSteps)
{
    QAbstractItemModelTester tester(page.GetTree().model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // Both buttons belong to the page and not to a pane, so these pointers stay good through the
    // whole walk.
    auto *next = FindControl<QPushButton>(&page, CAltMethodPropertyPage::IDC_NEXT);
    auto *back = FindControl<QPushButton>(&page, CAltMethodPropertyPage::IDC_BACK);
    ASSERT_TRUE(next && back);
    ASSERT_EQ(page.GetSelectedNode(), AM_NODE_OVERVIEW);
    // Back on the first topic does nothing; it does not wrap round to the last.
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(page.GetSelectedNode(), AM_NODE_OVERVIEW);

    const auto &rows = CAMNodeTable::Get().GetRows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int node = rows[k].node;
        SCOPED_TRACE(node);
        // The table's order is the order Next must follow, so each row is compared before moving
        // on.
        ASSERT_EQ(page.GetSelectedNode(), node);
        // The control-system and tasks topics show their panes once those are part of the program.
        if (node != AM_NODE_CONTROL_SYSTEM && node != AM_NODE_TASKS) {
            ASSERT_NE(Pane(), nullptr);
            EXPECT_TRUE(Pane()->isVisible());
            EXPECT_GE(Pane()->width(), 300);
            if (auto *title = Control<QLabel>(1929)) {
                EXPECT_FALSE(title->text().isEmpty());
            }
        }
        // Next is not pressed on the last topic here, as it opens a dialog there that needs a
        // handler first.
        if (k + 1 < rows.size())
            QTest::mouseClick(next, Qt::LeftButton);
    }

    OnNextModal<CAMNextStepsDlg>(
        [](CAMNextStepsDlg *dialog) { QTest::mouseClick(FindControl<QPushButton>(dialog, 2), Qt::LeftButton); });
    QTest::mouseClick(next, Qt::LeftButton);
    // Closing the dialog with button 2 leaves the page on the last topic; button 1, tried next,
    // takes it back to the Overview.
    EXPECT_EQ(page.GetSelectedNode(), AM_NODE_WHATS_NEXT);

    OnNextModal<CAMNextStepsDlg>([](CAMNextStepsDlg *dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Next Steps ..."_s);
        QTest::mouseClick(FindControl<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(page.GetSelectedNode(), AM_NODE_OVERVIEW);
}

TEST_F(AltMethodPageTest, TicksAndExplanationsOnTwoPanesAreSavedAndReopened)
{
    Select(AM_NODE_FEASIBILITY);
    // The control ids are used again from pane to pane, so a number means something only together
    // with the selected topic: 1969 is an explanation here and also on the best practices pane.
    QTest::mouseClick(Control<QCheckBox>(1947), Qt::LeftButton);
    QTest::keyClicks(Control<QPlainTextEdit>(1969), u"Jams are cleared while the press is powered"_s);
    Select(AM_NODE_TAMPER);
    // Ends up as Tamper[7] in the record, and the explanation 1970 as TamperText[1]; the checks
    // after reopening rely on these places.
    QTest::mouseClick(Control<QCheckBox>(1952), Qt::LeftButton);
    QTest::keyClicks(Control<QPlainTextEdit>(1970), u"Keys are held by the shift lead"_s);
    // Coming back shows what was entered.
    Select(AM_NODE_FEASIBILITY);
    // The controls are looked up anew, as the pane shown before the change of topic cannot be
    // counted on to exist.
    EXPECT_TRUE(Control<QCheckBox>(1947)->isChecked());
    EXPECT_EQ(Control<QPlainTextEdit>(1969)->toPlainText(), u"Jams are cleared while the press is powered"_s);

    const QString path = folder.filePath(u"saved.qlx"_s);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // A second document reads the file, so the values below can come only from what was saved and
    // not from the open record.
    CQuillestraDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CAltMethodInfo &record = reopened.GetAnalysisInfo()->GetAltMethod();
    EXPECT_EQ(record.Feasibility[0], 1);
    EXPECT_EQ(record.FeasibilityText[0], u"Jams are cleared while the press is powered"_s);
    EXPECT_EQ(record.Tamper[7], 1);
    EXPECT_EQ(record.TamperText[1], u"Keys are held by the shift lead"_s);
}

TEST_F(AltMethodPageTest, AControlledExplanationIsEmptiedWithItsStatementAndEnabledByIt)
{
    Select(AM_NODE_BEST_PRACTICES);
    auto *statement = Control<QCheckBox>(1948);
    auto *edit = Control<QPlainTextEdit>(1969);
    EXPECT_FALSE(edit->isEnabled());
    QTest::mouseClick(statement, Qt::LeftButton);
    EXPECT_TRUE(edit->isEnabled());
    QTest::keyClicks(edit, u"As at other plants"_s);
    EXPECT_EQ(Record().BestPracticeText[0], u"As at other plants"_s);
    // Unticking empties both the field and the record, so no text stays behind a statement that is
    // not made.
    QTest::mouseClick(statement, Qt::LeftButton);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    EXPECT_TRUE(Record().BestPracticeText[0].isEmpty());

    // The edits stop at 250 characters.
    QTest::mouseClick(statement, Qt::LeftButton);
    // The field is empty again after the untick, so the count starts at 0: of 251 typed characters
    // the last is dropped.
    QTest::keyClicks(edit, QString(251, u'x'));
    EXPECT_EQ(Record().BestPracticeText[0].size(), 250);
}

TEST_F(AltMethodPageTest, RiskAssessmentRadiosEnableTheLocation)
{
    Select(AM_NODE_RISK_ASSESSMENT);
    auto *separate = Control<QRadioButton>(1942);
    auto *location = Control<QPlainTextEdit>(1969);
    // The sample starts with the first choice, so the location and its companion begin disabled.
    EXPECT_TRUE(Control<QRadioButton>(1941)->isChecked());
    EXPECT_FALSE(location->isEnabled());
    EXPECT_FALSE(Control<QWidget>(1938)->isEnabled());
    QTest::mouseClick(separate, Qt::LeftButton);
    EXPECT_EQ(Record().RiskAssessmentSeparate, 1);
    EXPECT_TRUE(location->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(1947)->isEnabled());
}

TEST_F(AltMethodPageTest, FileNewWhileAPaneIsShownWritesIntoTheNewAnalysis)
{
    Select(AM_NODE_FEASIBILITY);
    // Becomes null by itself when the pane is destroyed, which lets the test see that happen.
    QPointer<QWidget> pane = Pane();
    // File New replaces the analysis under the pane before the view hears of it.
    auto fresh = std::make_unique<CProductAnalysisInfo>();
    fresh->SetApplication(1);
    // Taken before the move, which leaves the unique pointer empty; the document owns the analysis
    // from then on.
    CAnalysisInfo *created = fresh.get();
    doc.SetAnalysisInfo(std::move(fresh));
    ASSERT_EQ(doc.GetAnalysisInfo(), created);
    // The pane on screen was made for the earlier analysis. Its input must reach the new one, so a
    // pane must not hold on to the record it was made with.
    QTest::mouseClick(Control<QCheckBox>(1948), Qt::LeftButton);
    QTest::keyClicks(Control<QPlainTextEdit>(1970), u"new"_s);
    EXPECT_EQ(created->GetAltMethod().Feasibility[1], 1);
    EXPECT_EQ(created->GetAltMethod().FeasibilityText[1], u"new"_s);

    // Once told, the page starts again from the Overview, with a pane made for the new analysis.
    sheet.OnDocumentChanged(&doc);
    EXPECT_EQ(page.GetSelectedNode(), AM_NODE_OVERVIEW);
    // The old pane may be destroyed only when events are processed, so its end is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&pane] { return pane.isNull(); }, 2000));
    Select(AM_NODE_FEASIBILITY);
    // A pane made for the new analysis shows the tick entered before the page was told, so nothing
    // was lost in between.
    EXPECT_TRUE(Control<QCheckBox>(1948)->isChecked());
}

TEST_F(AltMethodPageTest, EditCommandsWorkOnTheFocusedExplanationOnly)
{
    Select(AM_NODE_FEASIBILITY);
    QAction cut;
    page.GetTree().setFocus();
    // True means that the page knows the command; whether it can be used now is told by the
    // action's enabled state. With the focus in the tree it is known but disabled.
    ASSERT_TRUE(page.UpdateCommand(CAMPane::ID_EDIT_CUT, cut));
    EXPECT_FALSE(cut.isEnabled());
    auto *edit = Control<QPlainTextEdit>(1969);
    edit->setFocus();
    QTest::keyClicks(edit, u"cut me"_s);
    // Cut needs a selection as well as the focus in an explanation.
    edit->selectAll();
    ASSERT_TRUE(page.UpdateCommand(CAMPane::ID_EDIT_CUT, cut));
    EXPECT_TRUE(cut.isEnabled());
    EXPECT_TRUE(page.OnCommand(CAMPane::ID_EDIT_CUT));
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    // The record follows the cut at once, just as it follows typing.
    EXPECT_TRUE(Record().FeasibilityText[0].isEmpty());
}

namespace {

// The check dialog as a user who corrects the misspellings of the test and leaves every other text,
// or who cancels at the first text.
class CAltMethodSpellingDialogs final : public ISpellingDialogs
{
public:
    int CheckText(QWidget *, CSpellingManager &, QString &text) override
    {
        // Keeps the text as it was passed in, before any correction, so the order and the number
        // of the checks can be compared.
        checked << text;
        if (cancel)
            return SPELL_CANCELLED;
        // Corrects the caller's string in place. A text without either misspelling comes back
        // unchanged and still counts as checked.
        text.replace(u"clearred"_s, u"cleared"_s).replace(u"Keyz"_s, u"Keys"_s);
        return SPELL_OK;
    }
    short EditUserDictionaries(QWidget *, CSpellingManager &) override { return 0; }
    bool EditOptions(QWidget *, CSpellingManager &) override { return false; }

    QStringList checked;
    bool cancel = false;
};

} // namespace

TEST_F(AltMethodPageTest, SpellingChecksTheExplanationsAndGoesRoundAllPages)
{
    // Runs once to the end and once cancelled at the first text.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        CSpellingTestSession session;
        session.MakeManager().Initialize();
        CAltMethodSpellingDialogs dialogs;
        dialogs.cancel = cancel;
        // The dialogs object lives for one round only, so the previous one is put back before the
        // round ends.
        ISpellingDialogs *previous = InstallSpellingDialogs(&dialogs);
        Record().FeasibilityText[0] = u"Jams are clearred by hand"_s;
        Record().TamperText[1] = u"Keyz are held by the lead"_s;
        // An explanation whose statement is unchecked is left alone.
        Record().BestPracticeText[0] = u"Explaned elsewere"_s;
        // Starts from the tamper topic, yet the feasibility text is expected first: the check does
        // not begin at the pane on screen.
        Select(AM_NODE_TAMPER);

        ASSERT_TRUE(page.OnCommand(CAltMethodPropertyPage::ID_SPELLING));
        if (cancel) {
            // A single entry shows that cancelling stops the check before the second explanation.
            EXPECT_EQ(dialogs.checked, QStringList{u"Jams are clearred by hand"_s});
            // Lets anything already queued run, so a check that wrongly went on would have the
            // chance to show its message.
            QApplication::processEvents();
            EXPECT_TRUE(session.Prompt().GetShown().isEmpty());
            EXPECT_EQ(Record().FeasibilityText[0], u"Jams are clearred by hand"_s);
        } else {
            // Only a lower bound, because texts of other pages may be passed to the dialog as
            // well.
            ASSERT_GE(dialogs.checked.size(), 2);
            EXPECT_EQ(dialogs.checked.at(0), u"Jams are clearred by hand"_s);
            EXPECT_FALSE(dialogs.checked.contains(u"Explaned elsewere"_s));
            EXPECT_EQ(Record().FeasibilityText[0], u"Jams are cleared by hand"_s);
            EXPECT_EQ(Record().TamperText[1], u"Keys are held by the lead"_s);
            // The check goes on over the other pages and ends here with its message.
            EXPECT_TRUE(QTest::qWaitFor([&session] { return !session.Prompt().GetShown().isEmpty(); }, 10000));
            // After going round the other pages the sheet is back on the page where the check was
            // started.
            EXPECT_EQ(sheet.currentIndex(), 3);
        }
        InstallSpellingDialogs(previous);
        Record().FeasibilityText[0] = u"Jams are clearred by hand"_s;
    }
}

// The tree is 250 pixels wide without a stored width, and a stored width leaves tree and pane each at
// least 50. The width is stored only by a page that showed a pane: a pane made for an analysis loaded
// while another page is shown stores nothing.
TEST_F(AltMethodPageTest, TheTreeWidthKeepsItsBoundsAndIsStoredOnlyOnceSeen)
{
    const struct
    {
        int stored; // -1: none
        bool shown;
        int tree; // 0: leaves the pane 50
    } cases[] = {{-1, false, 250}, {-1, true, 250}, {10, true, 50}, {5000, true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // A store for each case, so a width saved by an earlier case or by the fixture's sheet
        // does not count as stored here.
        CScopedSettingsStore own;
        if (c.stored >= 0)
            own.Store().SetValue(CAltMethodPropertyPage::SETTING_SPLIT_POSITION, &c.stored, nullptr);
        {
            CQuillestraPropertySheet other{GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage};
            auto &otherPage = *static_cast<CAltMethodPropertyPage *>(other.GetSheetPage(3));
            other.OnDocumentChanged(&doc);
            other.resize(1100, 720);
            // Page 1 stands for any other page: the sheet is shown, but this page is not.
            other.setCurrentIndex(c.shown ? 3 : 1);
            other.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
            // The pane is made even when its page is not the one shown, which is the case that
            // must store nothing.
            ASSERT_NE(otherPage.GetCurrentPane(), nullptr);
            if (c.shown) {
                const int pane = otherPage.GetCurrentPane()->width();
                // Compares the tree, or the pane where the tree value is 0. A stored 10 is raised
                // to a tree of 50, and a stored 5000 is cut until the pane keeps 50.
                EXPECT_EQ(c.tree != 0 ? otherPage.GetTree().width() : pane, c.tree != 0 ? c.tree : 50);
                EXPECT_GE(pane, 50);
            }
        }
        int number = 0;
        // Read after the sheet is gone. The result tells whether there is a value at all, whatever
        // the number.
        const bool stored = own.Store().GetValue(
            CAltMethodPropertyPage::SETTING_SPLIT_POSITION, &number, nullptr, -1, std::nullopt, false);
        // Only the first case expects nothing: no width was put in and the page was not seen. The
        // second had none either, but showing the page stores one.
        EXPECT_EQ(stored, c.shown || c.stored >= 0);
    }
}
