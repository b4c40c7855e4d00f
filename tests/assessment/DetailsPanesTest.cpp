#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/CheckedDateEdit.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/HazardInfoForm.h"
#include "assessment/panes/NavigationPane.h"
#include "assessment/panes/RiskReductionPane.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAInfo.h"
#include "core/records/CSAList.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/services/ChangeNotification.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/MemoryItemClipboard.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TypeText.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/clipboard/ItemClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// A pane of a group whose real pane lives elsewhere: it counts its loads.
class CCountingPane final : public CDetailsPaneDlg
{
public:
    CCountingPane(IDetailsPaneOwner &owner, int group)
        : CDetailsPaneDlg(0, owner)
        , m_group(group)
    {
    }
    CPaneControlTable GetControlTable() const override { return {}; }
    int GetPaneGroup() const override { return m_group; }
    void LoadFromItem(CHazardInfo *hazard) override
    {
        // The item has to be kept, because the test compares GetItem() with the hazard of the
        // current row.
        m_item = hazard;
        ++loads;
    }
    int loads = 0;

private:
    int m_group;
};

// Counts the key presses that reach the object it filters.
struct SKeyCounter : QObject
{
    // Refers to the caller's own counter, which must live as long as the filter is installed.
    int &count;
    explicit SKeyCounter(int &c)
        : count(c)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++count;
        // Returning false lets the event go on to its receiver, so counting the keys does not
        // change what they do.
        return false;
    }
};

class DetailsPanes : public CSamplePageTest
{
protected:
    void SetUp() override
    {
        OpenSample();
        ShowSheet(700);
        // Two rows are needed: the tests work on row 1, and the Next Row button has to have a row
        // 2 to go to. A failure here keeps the test's body from running.
        ASSERT_GT(page.GridView().Grid().GetRowCount(), 1);
    }

    // Makes the cell of the first hazard row current in the column; returns the pane shown.
    CDetailsPaneDlg *MoveTo(int columnId, int row = 1)
    {
        // Column ids are not grid positions. The id is looked up first, and a result of 0 or less
        // means that the grid has no such column to move to.
        const int col = page.Core().FindColumn(columnId);
        EXPECT_GT(col, 0);
        EXPECT_TRUE(page.GridView().Grid().SetCurrentCell(row, col));
        return page.DetailsPanes().GetShownPane();
    }

    // Looks the record up at each call, so it also gives the right hazard after a refill. The row
    // must have a hazard: a row without one has a null pointer here, which is why the test of such
    // a row does not use this for it.
    CHazardInfo &Hazard(int row = 1) { return *page.Core().GetRowRecord(row)->hazard; }
};

} // namespace

TEST_F(DetailsPanes, TheStatusShowsItsDateControlsAndWritesTheDateCell)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::STATUS);
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->GetPaneGroup(), PaneGroup::STATUS);
    EXPECT_TRUE(pane->isVisible());
    auto *status = FindControl<QComboBox>(pane, PaneControls::STATUS);
    auto *date = FindControl<CCheckedDateEdit>(pane, PaneControls::DATE);
    auto *completion = FindControl<QLabel>(pane, PaneControls::COMPLETION_DATE_LABEL);
    auto *target = FindControl<QLabel>(pane, PaneControls::TARGET_DATE_LABEL);
    auto *frequency = FindControl<QComboBox>(pane, PaneControls::FREQUENCY);
    ASSERT_TRUE(status && date && completion && target && frequency);

    // The order counts: Complete comes just before Action Item, and the date check after the loop
    // relies on the day that Complete left behind.
    for (int choice : {CHazardInfo::STATUS_TBD,
             CHazardInfo::STATUS_IN_PROCESS,
             CHazardInfo::STATUS_ONGOING,
             CHazardInfo::STATUS_COMPLETE,
             CHazardInfo::STATUS_ACTION_ITEM}) {
        // The status constants serve as positions in the list, so the order of the list's entries
        // must match their values.
        status->setCurrentIndex(choice);
        const SStatusControls shown = StatusControlsFor(choice);
        EXPECT_EQ(date->isVisible(), shown.date) << choice;
        EXPECT_EQ(completion->isVisible(), shown.completionLabel) << choice;
        EXPECT_EQ(target->isVisible(), shown.targetLabel) << choice;
        EXPECT_EQ(frequency->isVisible(), shown.frequency) << choice;
        // The hazard and the grid cell are read as well as the pane, since a pane that only
        // changed its own controls would pass the checks above.
        EXPECT_EQ(Hazard().m_status, choice);
        EXPECT_EQ(page.Core().GetCellNumber(1, AssessColumn::STATUS), choice);
    }

    // Action Item came from Complete: the target date is still the completion day the pane shows.
    // The day is read on both sides of the change, which may fall across midnight.
    const int dayBefore = CHazardInfo::DaysFromDate(QDate::currentDate());
    status->setCurrentIndex(CHazardInfo::STATUS_COMPLETE);
    const int today = Hazard().m_statusDate;
    EXPECT_TRUE(today == dayBefore || today == CHazardInfo::DaysFromDate(QDate::currentDate())) << today;
    EXPECT_EQ(date->GetDays(), today);
    EXPECT_EQ(page.Core().GetCellNumber(1, AssessColumn::DATE), today);

    // A picked day reaches the Date cell; clearing the check box empties it.
    date->DateEdit()->setDate(QDate(2024, 5, 17));
    EXPECT_EQ(Hazard().m_statusDate, CHazardInfo::DaysFromDate(QDate(2024, 5, 17)));
    EXPECT_EQ(page.Core().GetCellNumber(1, AssessColumn::DATE), Hazard().m_statusDate);
    date->CheckBox()->click();
    // A day count of 0 stands for no date, and the cell must then be blank instead of showing day
    // 0 as a date.
    EXPECT_EQ(Hazard().m_statusDate, 0);
    EXPECT_TRUE(page.Core().GetCellText(1, AssessColumn::DATE).isEmpty());

    // On-going records the frequency shown; choosing another one records only the frequency.
    frequency->setCurrentIndex(2);
    // The list was put on 2 while the status was still Complete, so its control was hidden.
    // Choosing On-going must record that 2 with the status; the later change to 0 must then
    // replace the 2 and leave the status alone.
    status->setCurrentIndex(CHazardInfo::STATUS_ONGOING);
    EXPECT_EQ(Hazard().m_frequency, 2);
    frequency->setCurrentIndex(0);
    EXPECT_EQ(Hazard().m_frequency, 0);
    EXPECT_EQ(Hazard().m_status, CHazardInfo::STATUS_ONGOING);
}

TEST_F(DetailsPanes, EnterAndEscapeStayInThePaneUnlessTheComboTakesThem)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::PERSON);
    ASSERT_NE(pane, nullptr);
    auto *person = FindControl<QLineEdit>(pane, PaneControls::PERSON);
    auto *status = FindControl<QComboBox>(pane, PaneControls::STATUS);
    ASSERT_TRUE(person && status);
    person->setFocus();
    // The focus may arrive only after the window is active, and a key sent earlier would test a
    // pane without the focus.
    ASSERT_TRUE(QTest::qWaitFor([person] { return person->hasFocus(); }));
    const QString before = person->text();
    const int rows = page.GridView().Grid().GetRowCount();
    // Nothing of them leaves the pane for the page and the windows around it.
    int keysReachingPage = 0;
    // Qt hands a key press that a widget ignores on to its parent. A filter on the page therefore
    // sees just those keys that the pane and the controls in it let through.
    SKeyCounter pageCounter(keysReachingPage);
    page.installEventFilter(&pageCounter);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(person, key);
    page.removeEventFilter(&pageCounter);
    EXPECT_EQ(keysReachingPage, 0);
    // The answer depends on the focused control, not on the pane: the same pane says false here,
    // with the person edit focused, and true below, with the status combo focused.
    EXPECT_FALSE(pane->PassesEnterKey());
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(person->hasFocus());
    EXPECT_EQ(person->text(), before);
    EXPECT_EQ(page.GridView().Grid().GetRowCount(), rows);

    // The combo gets Enter and Escape itself.
    int keysReachingCombo = 0;
    SKeyCounter counter(keysReachingCombo);
    status->installEventFilter(&counter);
    status->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([status] { return status->hasFocus(); }));
    EXPECT_TRUE(pane->PassesEnterKey());
    QTest::keyClick(status, Qt::Key_Return);
    QTest::keyClick(status, Qt::Key_Escape);
    // One for Return and one for Escape. The filter runs before the combo handles the key, so this
    // counts what was delivered to it, whatever the combo then did.
    EXPECT_EQ(keysReachingCombo, 2);
    EXPECT_TRUE(pane->isVisible());
    status->removeEventFilter(&counter);
}

TEST_F(DetailsPanes, EnterInAMultiLineEditAddsNoLine)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::COMMENTS);
    ASSERT_NE(pane, nullptr);
    auto *comments = FindControl<QPlainTextEdit>(pane, PaneControls::COMMENTS);
    ASSERT_NE(comments, nullptr);
    comments->setFocus();
    QTest::keyClicks(comments, u"ab"_s);
    QTest::keyClick(comments, Qt::Key_Return);
    // If the key had reached the edit as a normal Enter, it would have started a new paragraph,
    // which toPlainText() returns as a line feed.
    EXPECT_FALSE(comments->toPlainText().contains(u'\n'));
    EXPECT_EQ(Hazard().m_comments, comments->toPlainText());
    EXPECT_EQ(page.Core().GetCellText(1, AssessColumn::COMMENTS), comments->toPlainText());
}

TEST_F(DetailsPanes, DeleteInAPaneEditDeletesTextOnly)
{
    // The main window's Delete command, as a shortcut of the window.
    QAction deleteCommand(u"Delete"_s, &sheet);
    deleteCommand.setShortcut(QKeySequence(Qt::Key_Delete));
    // A window shortcut fires wherever in the window the focus is. Qt first offers the key to the
    // focused widget as a shortcut override, and the edit has to accept that offer, or the command
    // would run and the edit would never see the key.
    deleteCommand.setShortcutContext(Qt::WindowShortcut);
    sheet.addAction(&deleteCommand);
    int deletes = 0;
    QObject::connect(&deleteCommand, &QAction::triggered, [&deletes] { ++deletes; });

    CDetailsPaneDlg *pane = MoveTo(AssessColumn::PERSON);
    auto *person = FindControl<QLineEdit>(pane, PaneControls::PERSON);
    ASSERT_NE(person, nullptr);
    person->setFocus();
    person->setText(u"Ann"_s);
    Q_EMIT person->textChanged(person->text());
    // Delete removes the letter to the right of the cursor, so from position 0 "Ann" becomes "nn".
    // With the cursor at the end nothing would change and the test would prove nothing.
    person->setCursorPosition(0);
    const int rows = page.GridView().Grid().GetRowCount();
    QTest::keyClick(person, Qt::Key_Delete);
    EXPECT_EQ(person->text(), u"nn"_s);
    EXPECT_EQ(Hazard().m_personResponsible, u"nn"_s);
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(page.GridView().Grid().GetRowCount(), rows);
}

TEST_F(DetailsPanes, TheReadOnlyHazardEditOffersCopyOnly)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::HAZARD);
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->GetPaneGroup(), PaneGroup::HAZARD);
    auto *hazard = FindControl<QLineEdit>(pane, PaneControls::HAZARD);
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->text(), Hazard().GetName());
    hazard->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([hazard] { return hazard->hasFocus(); }));
    hazard->selectAll();

    QAction action;
    const struct
    {
        int id;
        bool enabled;
    } commands[] = {{CAssessmentPage::ID_EDIT_CUT, false},
        {CAssessmentPage::ID_EDIT_COPY, true},
        {CAssessmentPage::ID_EDIT_PASTE, false}};
    for (const auto &command : commands) {
        // UpdateCommand() returns whether the page knows the command and writes the state to the
        // action. One action serves for all three, so each call has to set the state anew, on as
        // well as off.
        ASSERT_TRUE(page.UpdateCommand(command.id, action));
        EXPECT_EQ(action.isEnabled(), command.enabled) << command.id;
    }
    // Emptied first, so that the name found afterwards can have come from this copy alone.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(page.OnCommand(CAssessmentPage::ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text(), Hazard().GetName());
    // Paste is refused: the hazard's name stays.
    QApplication::clipboard()->setText(u"pasted"_s);
    // True says that the page took the command, not that it pasted anything: a refused paste must
    // not go on to another handler. The unchanged text below shows the refusal.
    EXPECT_TRUE(page.OnCommand(CAssessmentPage::ID_EDIT_PASTE));
    EXPECT_EQ(hazard->text(), Hazard().GetName());

    // With the focus in the grid the commands are the grid's: its read-only Hazard cell copies too.
    page.GridView().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return page.GridView().hasFocus(); }));
    ASSERT_TRUE(page.UpdateCommand(CAssessmentPage::ID_EDIT_PASTE, action));
    EXPECT_FALSE(action.isEnabled());
    // The clipboard still holds "pasted" from the step above, so finding the hazard's name there
    // shows that the grid really copied.
    EXPECT_TRUE(page.OnCommand(CAssessmentPage::ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text(), Hazard().GetName());
}

TEST_F(DetailsPanes, ColumnsOfOneGroupKeepTheirPaneAndReloadIt)
{
    auto owned = std::make_unique<CCountingPane>(page, PaneGroup::INITIAL_RISK);
    // AddPane() takes the ownership, so the plain pointer is fetched before the move and is good
    // for as long as the page's host keeps the pane.
    CCountingPane *factors = owned.get();
    page.DetailsPanes().AddPane(std::move(owned));
    // Leaves the initial risk group first, so that the next move is a change of group whatever
    // cell was current at the start.
    MoveTo(AssessColumn::STATUS);
    ASSERT_EQ(MoveTo(AssessColumn::INITIAL_FACTOR_1), factors);
    EXPECT_TRUE(factors->isVisible());
    const int loads = factors->loads;
    ASSERT_EQ(MoveTo(AssessColumn::INITIAL_FACTOR_1 + 1), factors);
    // Moving within the group has to load the pane again exactly once. The count is taken after
    // the first move, so loads made while the pane was being shown do not matter.
    EXPECT_EQ(factors->loads, loads + 1);
    EXPECT_TRUE(factors->isVisible());
    EXPECT_EQ(factors->GetItem(), &Hazard());

    // Another group's column hides it.
    ASSERT_NE(MoveTo(AssessColumn::STATUS), factors);
    EXPECT_FALSE(factors->isVisible());
}

// A refill forgets the shown pane; when the new current cell is in another pane's column, the pane
// must not stay on screen showing (and editing) the hazard of before the refill.
TEST_F(DetailsPanes, ARefillLandingOnAnotherPanesColumnHidesTheShownPane)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::COMMENTS);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->isVisible());
    // The current row's top item is renamed: no row matches it any more, and the refill makes the
    // first hazard row current in the initial Severity column.
    CQVInfo *top = &Hazard();
    // Climbs until the parent is the root, the item that has no parent itself. In a chain of root,
    // task and hazard it starts at the hazard, steps up to the task and stops there, because
    // renaming the root would not be the case meant here.
    while (top->GetParent() && top->GetParent()->GetParent())
        top = top->GetParent();
    top->SetName(top->GetName() + u" (renamed)"_s);
    ASSERT_TRUE(page.RefreshGrid(false, true));
    // A precondition of the test: had the refill landed in the Comments column again, the same
    // pane could rightly stay and the checks below would mean nothing.
    ASSERT_EQ(page.Core().GetColumnIdAt(page.Core().GetCurrentCell().col), AssessColumn::INITIAL_FACTOR_1);
    // The initial Severity column shows its own pane, never the one of before the refill.
    EXPECT_NE(page.DetailsPanes().GetShownPane(), pane);
    EXPECT_FALSE(pane->isVisible());
}

TEST_F(DetailsPanes, AClosedAnalysisHidesTheShownPane)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::PERSON);
    ASSERT_NE(pane, nullptr);
    // A null document tells the sheet that the analysis is closed. The host must forget the pane
    // as well as hide it, since the hazard it was editing goes away with the document.
    sheet.OnDocumentChanged(nullptr);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(page.DetailsPanes().GetShownPane(), nullptr);
}

TEST_F(DetailsPanes, UndoInAPaneEditTakesGridAndHazardBackInOneStep)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::PERSON);
    auto *person = FindControl<QLineEdit>(pane, PaneControls::PERSON);
    ASSERT_NE(person, nullptr);
    const QString before = Hazard().m_personResponsible;
    person->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([person] { return person->hasFocus(); }));
    // Moves the cursor to the end without selecting, so the typed letters are added to the text
    // and do not replace a part of it.
    person->end(false);
    QTest::keyClicks(person, u"xyz"_s);
    EXPECT_EQ(Hazard().m_personResponsible, before + u"xyz"_s);
    EXPECT_EQ(page.Core().GetCellText(1, AssessColumn::PERSON), before + u"xyz"_s);

    // The line edit joins letters typed in a row into one undo step, so a single Ctrl+Z removes
    // all of "xyz". The hazard and the grid must follow the undone text just as they followed the
    // typing.
    QTest::keyClick(person, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(person->text(), before);
    EXPECT_EQ(Hazard().m_personResponsible, before);
    EXPECT_EQ(page.Core().GetCellText(1, AssessColumn::PERSON), before);
}

// A paste that was cut is an edit like any other: Ctrl+Z takes it back from the pane, the grid and the
// hazard, Ctrl+Shift+Z brings back what was kept, and the cut is told once, for the paste.
TEST_F(DetailsPanes, UndoAndRedoOfACutPasteInTheCauseWarnOnce)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::CAUSE);
    auto *cause = FindControl<QPlainTextEdit>(pane, PaneControls::CAUSE);
    ASSERT_NE(cause, nullptr);
    const QString before = Hazard().m_cause;
    // There must be room for at least one pasted letter; with a full text the paste would change
    // nothing and there would be nothing to undo.
    ASSERT_LT(before.size(), CHazardInfoForm::CAUSE_LIMIT);
    cause->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([cause] { return cause->hasFocus(); }));
    cause->moveCursor(QTextCursor::End);
    // The 429 letters have to be more than fit behind the present text, as the test needs a paste
    // that is cut.
    QApplication::clipboard()->setText(QString(429, u'p'));
    prompt->ClearShown();
    QStringList logged;
    // A Qt message handler is a plain function pointer, so the lambda cannot capture the list. The
    // static pointer is its way to the local one.
    static QStringList *s_logged = nullptr;
    s_logged = &logged;
    // The offscreen platform cannot shape or raise a window (the paste's notice), which a desktop does.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (!text.startsWith(u"This plugin does not support"_s))
                s_logged->append(text);
        });

    CBalloonWatch balloons;
    QTest::keyClick(cause, Qt::Key_V, Qt::ControlModifier);
    // What fits is the limit less the letters already there, filled up with the pasted letter: the
    // old text stays whole and the paste loses its end.
    const QString kept = before + QString(CHazardInfoForm::CAUSE_LIMIT - before.size(), u'p');
    EXPECT_EQ(cause->toPlainText(), kept);
    EXPECT_EQ(Hazard().m_cause, kept);
    EXPECT_EQ(balloons.Shown(), 1);

    QTest::keyClick(cause, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cause->toPlainText(), before);
    EXPECT_EQ(Hazard().m_cause, before);
    EXPECT_EQ(page.Core().GetCellText(1, AssessColumn::CAUSE), before);
    // Redo has to give the shortened text again. Were it treated as a fresh paste, it would be cut
    // and told a second time.
    QTest::keyClick(cause, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cause->toPlainText(), kept);
    EXPECT_EQ(Hazard().m_cause, kept);
    QTest::keyClick(cause, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cause->toPlainText(), before);
    // Lets queued work run while the handler and the balloon watch are still in place, so that a
    // late notice or message is counted as well.
    QCoreApplication::processEvents();
    // Between installing the handler and this line there are only EXPECT checks, which do not
    // leave the function. An ASSERT there could return early and leave the handler writing to a
    // list that no longer exists.
    qInstallMessageHandler(previous);
    EXPECT_EQ(balloons.Shown(), 1) << "told for the paste, never for an undo or a redo";
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// The panes' texts are saved in the file's code page: each field keeps out, typed or pasted, what the
// file cannot store, tells it beside itself, and the hazard and the grid hold what the field shows.
TEST_F(DetailsPanes, PaneFieldsKeepOutWhatTheFileCannotStore)
{
    CBalloonWatch balloons;
    const struct
    {
        const char *label;
        int column, control;
        // A pointer to member lets one loop read a different text of the hazard for each row:
        // Hazard().*f.field first takes the pointer from the row and then applies it to the
        // hazard.
        QString CHazardInfo::*field;
    } fields[] = {
        {"cause", AssessColumn::CAUSE, PaneControls::CAUSE, &CHazardInfo::m_cause},
        {"measures", AssessColumn::MEASURES, CRiskReductionPane::IDC_MEASURES, &CHazardInfo::m_measures},
        {"comments", AssessColumn::COMMENTS, PaneControls::COMMENTS, &CHazardInfo::m_comments},
        {"person", AssessColumn::PERSON, PaneControls::PERSON, &CHazardInfo::m_personResponsible},
        {"hyperlink", AssessColumn::HYPERLINK, PaneControls::HYPERLINK, &CHazardInfo::m_hyperlink},
    };
    QApplication::clipboard()->setText(u" café ΑΒΓ"_s);
    for (const auto &f : fields) {
        SCOPED_TRACE(f.label);
        CDetailsPaneDlg *pane = MoveTo(f.column);
        ASSERT_NE(pane, nullptr);
        // The panes use both multi-line and single-line edits. A lookup with the wrong type gives
        // null, so the second type is tried before the control counts as missing.
        QWidget *edit = FindControl<QPlainTextEdit>(pane, f.control);
        if (!edit)
            edit = FindControl<QLineEdit>(pane, f.control);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
        // Selects the whole text, so that the first letter typed replaces it and the expected
        // result does not depend on what the sample holds.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        const int told = balloons.Shown();
        TypeText(edit, u"Łódź"_s);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Typing "Łódź" leaves "ód", because Ł and ź are refused, and pasting " café ΑΒΓ" adds "
        // café " with both blanks, because the three Greek letters are refused. Together that
        // makes "ód café ".
        EXPECT_EQ(Hazard().*f.field, u"ód café "_s);
        EXPECT_EQ(page.Core().GetCellText(1, f.column), u"ód café "_s);
        // The typing and the paste both lose letters, yet the count goes up by one, and the text
        // by then names the letters refused in both steps.
        EXPECT_EQ(balloons.Shown(), told + 1);
        EXPECT_TRUE(balloons.Text().contains(u"Ł ź Α Β Γ"_s)) << balloons.Text().toStdString();
        // The notice must not take the focus, or the user's next key would miss the edit.
        EXPECT_EQ(QApplication::focusWidget(), edit);
    }
    EXPECT_TRUE(prompt->GetShown().isEmpty());
}

// A hyperlink from a file of a system of another language holds letters this code page lacks: edited
// here, it keeps them (the file stores it whole), and only a typed letter the code page lacks is refused.
TEST_F(DetailsPanes, AnEditedHyperlinkKeepsItsForeignLettersAndRefusesTypedOnes)
{
    CBalloonWatch balloons;
    const QString link = u"C:\\Dokumenty\\Łódź\\Instrukcja żółć.pdf"_s;
    MoveTo(AssessColumn::STATUS);
    // Written straight to the record while another column is current. The pane reads it when the
    // move to the Hyperlink column loads it.
    Hazard().m_hyperlink = link;
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::HYPERLINK);
    ASSERT_NE(pane, nullptr);
    auto *edit = FindControl<QPlainTextEdit>(pane, PaneControls::HYPERLINK);
    ASSERT_NE(edit, nullptr);
    // Loading must not filter: the letters that the typed input would lose have to arrive here
    // whole, or the first edit would save a damaged link.
    ASSERT_EQ(edit->toPlainText(), link);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    TypeText(edit, u"ś2"_s);
    // Of the typed "ś2" the first letter is refused and the second kept, so the link grows by "2"
    // and the foreign letters before it stay.
    EXPECT_EQ(Hazard().m_hyperlink, link + u"2"_s);
    EXPECT_EQ(page.Core().GetCellText(1, AssessColumn::HYPERLINK), link + u"2"_s);
    EXPECT_EQ(balloons.Shown(), 1);
    EXPECT_TRUE(balloons.Text().contains(u"ś"_s)) << balloons.Text().toStdString();
    EXPECT_TRUE(prompt->GetShown().isEmpty());
}

TEST_F(DetailsPanes, GridEditsShowInTheShownPane)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::REFERENCE);
    auto *reference = FindControl<QPlainTextEdit>(pane, PaneControls::REFERENCE);
    ASSERT_NE(reference, nullptr);
    // Goes the other way from the pane tests: the change is reported as if made in the grid, and
    // must reach the hazard and then the pane that is already shown. The column comes before the
    // row in this call.
    page.Core().OnCellChanged(u"EN 12100"_s, page.Core().FindColumn(AssessColumn::REFERENCE), 1, false);
    EXPECT_EQ(Hazard().m_reference, u"EN 12100"_s);
    EXPECT_EQ(reference->toPlainText(), u"EN 12100"_s);
}

TEST_F(DetailsPanes, NavigationButtonsMoveTheCurrentCellAndFollowTheirSetting)
{
    CNavigationPane &navigation = page.NavigationPane();
    auto *nextRow = FindControl<QWidget>(&navigation, PaneControls::NEXT_ROW);
    auto *nextColumn = FindControl<QWidget>(&navigation, PaneControls::NEXT_COLUMN);
    ASSERT_TRUE(nextRow && nextColumn);
    EXPECT_TRUE(nextRow->isVisible());
    MoveTo(AssessColumn::STATUS);
    QTest::mouseClick(nextRow, Qt::LeftButton);
    EXPECT_EQ(page.Core().GetCurrentCell().row, 2);
    const int col = page.Core().GetCurrentCell().col;
    QTest::mouseClick(nextColumn, Qt::LeftButton);
    // Asks for any column further on, not the very next one, so the test holds when a column
    // between them is passed over.
    EXPECT_GT(page.Core().GetCurrentCell().col, col);

    const int off = 0;
    // The value is stored before the change is broadcast, so that a page asking for the setting in
    // answer to the broadcast finds the new one.
    GetSettingsStore().SetValue(56, &off, nullptr);
    BroadcastChange(ChangeKinds::NAVIGATION_PANE);
    EXPECT_FALSE(nextRow->isVisible());
    EXPECT_FALSE(nextColumn->isVisible());
}

TEST_F(DetailsPanes, ARowWithoutHazardDisablesTheHazardFormsEdits)
{
    // The first task loses its hazards: its row has none.
    Hazard().GetParent()->DeleteChildren();
    // The grid was filled from the hazards just deleted, so it is refilled before anything reads a
    // row's record again.
    ASSERT_TRUE(page.RefreshGrid(false, true));
    CGridCore &grid = page.GridView().Grid();
    int emptyRow = 0;
    // Rows count from 1 up to and including the row count, which leaves 0 free to mean not found
    // yet and to end the search at the first hit.
    for (int row = 1; row <= grid.GetRowCount() && emptyRow == 0; ++row) {
        if (!page.Core().GetRowRecord(row)->hazard)
            emptyRow = row;
    }
    ASSERT_GT(emptyRow, 0);
    MoveTo(AssessColumn::STATUS, emptyRow);
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::HAZARD, emptyRow);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(FindControl<QWidget>(pane, PaneControls::CAUSE)->isEnabled());
    EXPECT_FALSE(FindControl<QWidget>(pane, PaneControls::ADD_PHOTOS)->isEnabled());
    // The name has to be cleared too, or the disabled form would go on showing the hazard loaded
    // before.
    EXPECT_TRUE(FindControl<QLineEdit>(pane, PaneControls::HAZARD)->text().isEmpty());
}

// Tab from the grid goes on through the details pane and the navigation pane beside it, the status
// pane's date and the hazard form's photo links among them, and Shift+Tab back from the grid to the
// zoom and filter buttons; each control takes the focus with its frame showing.
TEST_F(DetailsPanes, TabGoesFromTheGridThroughThePaneAndTheButtonsBesideIt)
{
    // Set before the pane is loaded. TBD is a status that shows the date control, and a day count
    // other than 0 gives it a date, as the test expects both its check box and its date edit to
    // take the focus.
    Hazard().m_status = CHazardInfo::STATUS_TBD;
    Hazard().m_statusDate = 45000;
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    CGridView &grid = page.GridView();
    const QList<int> navigation{PaneControls::PREVIOUS_ROW,
        PaneControls::PREVIOUS_COLUMN,
        PaneControls::NEXT_COLUMN,
        PaneControls::NEXT_ROW,
        PaneControls::VIEW_RISK_SCORING};
    // For the Person column the expected stops are the status, the check box and the edit of the
    // date, the person and the five buttons, nine in all. The hazard form makes nine as well, with
    // its cause, its three photo links and the same buttons.
    const std::pair<int, QList<int>> panes[] = {
        {AssessColumn::PERSON, {PaneControls::STATUS, PaneControls::DATE, PaneControls::PERSON}},
        {AssessColumn::HAZARD,
            {PaneControls::CAUSE, PaneControls::WORK_WITH_PHOTOS, PaneControls::VIEW_PHOTOS, PaneControls::ADD_PHOTOS}},
    };
    for (const auto &[column, ids] : panes) {
        SCOPED_TRACE(column);
        CDetailsPaneDlg *pane = MoveTo(column);
        ASSERT_NE(pane, nullptr);
        grid.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&grid] { return grid.hasFocus(); }));
        QList<QWidget *> reached;
        // Ends when the focus is back in the grid. The limit of 20 keeps a chain that never
        // returns there from looping for ever.
        for (int k = 0; k < 20 && (reached.isEmpty() || reached.last() != &grid); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            // Focus that has left the page ends the walk, as controls further on are no part of
            // this chain.
            if (!focus || !page.isAncestorOf(focus))
                break;
            EXPECT_TRUE(focus->hasFocus());
            reached << focus;
        }
        QList<QWidget *> expected;
        for (const int id : ids) {
            QWidget *control = FindControl<QWidget>(pane, id);
            // The date control is one id but two stops, so it is replaced by its check box and its
            // date edit, in that order.
            if (auto *date = qobject_cast<CCheckedDateEdit *>(control))
                expected << date->CheckBox() << date->DateEdit();
            else
                expected << control;
        }
        for (const int id : navigation)
            expected << FindControl<QWidget>(&page, id);
        // Each control must come later in the walk than the one before, while other stops in
        // between are allowed. Starting at -1 lets the first be at position 0, and a control never
        // reached also gets -1 and so fails.
        qsizetype previous = -1;
        for (QWidget *control : expected) {
            ASSERT_NE(control, nullptr);
            const qsizetype at = reached.indexOf(control);
            EXPECT_GT(at, previous) << qPrintable(control->property("id").toString()) << " not reached in order";
            // A missing control has the position -1. Taking the larger value keeps the last good
            // position, so one gap does not make the order check too lenient for those that
            // follow.
            previous = std::max(previous, at);
        }
        // Qt sets this attribute on the window when the focus moves by keyboard, and styles go by
        // it when they draw the focus frame.
        EXPECT_TRUE(sheet.testAttribute(Qt::WA_KeyboardFocusChange)) << "no focus frame shows";
    }

    grid.setFocus();
    // Shift+Tab arrives in Qt as a key of its own, Backtab, with Shift held.
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), FindControl<QWidget>(&page, CAssessmentPage::IDC_ZOOM_MENU));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), FindControl<QWidget>(&page, CAssessmentPage::IDC_FILTER_MENU));
}

// The status pane's access keys reach its fields: the labels of the status list, the date and the
// person.
TEST_F(DetailsPanes, TheStatusPanesAccessKeysReachItsFields)
{
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::STATUS);
    Hazard().m_status = CHazardInfo::STATUS_TBD;
    // The status was changed behind the shown pane, so it is loaded again by hand. Otherwise it
    // could still show the labels of the former status.
    pane->LoadFromItem(&Hazard());
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    auto *date = FindControl<CCheckedDateEdit>(pane, PaneControls::DATE);
    ASSERT_NE(date, nullptr);
    // An access key works through a visible label, so with the target date label hidden the check
    // of the date's key would fail for the wrong reason.
    ASSERT_TRUE(FindControl<QLabel>(pane, PaneControls::TARGET_DATE_LABEL)->isVisible());
    const bool checked = date->CheckBox()->isChecked();
    for (const auto &[letter, field] : {std::pair{Qt::Key_D, static_cast<QWidget *>(date->CheckBox())},
             {Qt::Key_T, FindControl<QWidget>(pane, PaneControls::STATUS)},
             {Qt::Key_P, FindControl<QWidget>(pane, PaneControls::PERSON)}}) {
        // Goes back to the grid before each letter, so that every key has to bring the focus into
        // the pane by itself.
        page.GridView().setFocus();
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 1000)) << int(letter);
    }
    // The access key only takes the focus there: the date stays as it was.
    EXPECT_EQ(date->CheckBox()->isChecked(), checked);
}

namespace {

// Attachments in which every picture number is taken.
class CFullAttachments final : public IPhotoAttachments
{
public:
    // Answers that the attachment is found whatever name is asked for, so a search for a free
    // picture number comes to its end without one.
    int FindAttachment(const QString &) const override { return 0; }
    bool AddAttachmentCopy(const QString &, const QString &) override
    {
        // Counted so that the test can tell a refusal made before any copying from one made after
        // it.
        ++adds;
        return true;
    }
    void RemoveAttachment(const QString &) override { }
    int adds = 0;
};

// Adds the file through the hazard form's Add Photos link and the file dialog it opens.
void AddPhotoThroughTheForm(CDetailsPaneDlg &form, const QString &file)
{
    bool chosen = false;
    // Set up before the click, because the dialog runs an event loop of its own and the code after
    // the click would not get to answer it.
    OnNextModal<QFileDialog>([file, &chosen](QFileDialog *dialog) {
        dialog->selectFile(file);
        chosen = true;
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    auto *link = FindControl<QWidget>(&form, PaneControls::ADD_PHOTOS);
    // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isEnabled());
    // Aims just inside the left edge at half the height. Without a point the click would go to the
    // middle of the widget, which the link's text need not reach.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&chosen] { return chosen; }));
    // Gives the work that follows the accepted dialog a chance to finish before the caller looks
    // at the sets.
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(DetailsPanes, PhotosForAHazardWhoseSetIsGoneMakeANewSet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"guard.jpg"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\xFF\xD8\xFF\xD9");
    // Closed so that the bytes are written out before the form reads the file.
    out.close();

    CDetailsPaneDlg *form = MoveTo(AssessColumn::HAZARD);
    ASSERT_NE(form, nullptr);
    CPhotoSetList &sets = doc.GetAnalysisInfo()->GetPhotoSets();
    const int setsBefore = sets.GetSize();
    // An id that no set of the analysis has, put in after the form was loaded, as if the hazard's
    // set had been removed.
    Hazard().m_photos.SetId(987654);
    AddPhotoThroughTheForm(*form, file);
    EXPECT_EQ(sets.GetSize(), setsBefore + 1);
    EXPECT_NE(Hazard().m_photos.GetId(), 987654);
    // The hazard must end up with the id of a set that is really in the list. Adding the photo
    // while keeping the old id would leave it out of the hazard's reach.
    EXPECT_NE(sets.FindObjectById(Hazard().m_photos.GetId()), nullptr);
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    EXPECT_EQ(FindControl<QLineEdit>(form, PaneControls::PHOTOS)->text(), Hazard().m_photos.GetCaption());
}

TEST_F(DetailsPanes, PhotosWithoutAFreePictureNumberAreNotAddedAndSaySo)
{
    CFullAttachments full;
    // Returns the attachments used so far, which have to be put back, because the installed object
    // is a local of this test.
    IPhotoAttachments *previous = InstallPhotoAttachments(&full);
    CDetailsPaneDlg *form = MoveTo(AssessColumn::HAZARD);
    ASSERT_NE(form, nullptr);
    CPhotoSetList &sets = doc.GetAnalysisInfo()->GetPhotoSets();
    const int setsBefore = sets.GetSize();
    const int photosBefore = sets.GetPhotoCount();
    const qint32 setBefore = Hazard().m_photos.GetId();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"press.jpg"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\xFF\xD8\xFF\xD9");
    out.close();
    AddPhotoThroughTheForm(*form, file);
    // Put back before the checks, so that a failed ASSERT below cannot leave a pointer to the
    // local object installed for the tests after this one.
    InstallPhotoAttachments(previous);

    EXPECT_EQ(full.adds, 0);
    // A refused photo must leave nothing half done: no empty set, no photo entry, and the hazard
    // still pointing to the set it had.
    EXPECT_EQ(sets.GetSize(), setsBefore);
    EXPECT_EQ(sets.GetPhotoCount(), photosBefore);
    EXPECT_EQ(Hazard().m_photos.GetId(), setBefore);
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_TRUE(prompt->GetShown().first().text.contains(u"999"_s));
    // The message has to name the file, so that the user can tell which photo was left out.
    EXPECT_TRUE(prompt->GetShown().first().text.contains(file));
}

// View Photos of a hazard whose set the analysis no longer has says that it has none.
TEST_F(DetailsPanes, ViewPhotosOfAHazardWithoutASetSaysSo)
{
    CDetailsPaneDlg *form = MoveTo(AssessColumn::HAZARD);
    ASSERT_NE(form, nullptr);
    // Changed after the form was loaded, so the link is still enabled and the missing set comes to
    // light only when it is clicked.
    Hazard().m_photos.SetId(987654);
    auto *link = FindControl<QWidget>(form, PaneControls::VIEW_PHOTOS);
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isEnabled());
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompt->GetShown().isEmpty(); }, 1000));
    EXPECT_EQ(prompt->GetShown().first().text, u"There is no photo set associated with this hazard."_s);
}

namespace {

// Replaces what has the pasted name.
class CReplacingAsker final : public IPasteAsker
{
public:
    // One answer covers all later conflicts of the same paste, so the number of items with the
    // same name does not matter.
    int ConfirmReplace(const QString &) override { return YES_TO_ALL; }
    bool ConfirmReplaceChild(const QString &) override { return true; }
    // Gives no name, so the paste can succeed by replacing but not by renaming.
    std::optional<QString> AskNewName(int) override { return std::nullopt; }
};

} // namespace

// A hazard pasted from another analysis brings its control system along, and the paste tells no page
// of it: back on this page, the Control System list offers the new control system and the hazard's cell
// shows it.
TEST_F(DetailsPanes, TheControlSystemListFollowsAPasteThatBringsAControlSystem)
{
    // Declared before the document, so it is destroyed after it and the folder is not removed
    // while the document is still using its file.
    QTemporaryDir otherFolder;
    CQuillestraDoc other;
    ASSERT_TRUE(other.OnOpenDocument(CopyOfTheSample(otherFolder)));
    auto system = std::make_unique<CCSAInfo>();
    system->SetName(u"Light curtain"_s);
    system->SetId(4321);
    // The list takes the ownership and returns a pointer to the stored item, which stays usable
    // here while the raw system pointer has been moved away.
    const CCSAInfo &curtain = *other.GetAnalysisInfo()->GetControlSystems().Append(std::move(system));
    CHazardInfo *copied = nullptr;
    ForEachHazard(*other.GetAnalysisInfo(), [&copied](CHazardInfo &hazard) {
        // Keeps the first hazard visited and passes over the rest, since the walk goes on through
        // the whole analysis.
        if (!copied)
            copied = &hazard;
    });
    ASSERT_NE(copied, nullptr);
    copied->m_assignedCSAId = 0;
    // Removes what the sample had assigned, so that Light curtain is the one control system the
    // hazard can bring along.
    copied->m_controlSystems.RemoveAll();
    copied->m_controlSystems.AddCopy(curtain, false);
    CMemoryClipboard clipboard;
    ASSERT_TRUE(CopyAnalysisItem(*copied, clipboard));

    CAnalysisInfo &analysis = *doc.GetAnalysisInfo();
    const qsizetype systemsBefore = analysis.GetControlSystems().GetSize();
    // Leaves the assessment page before the paste, so that it is not the current page while the
    // analysis changes. Coming back to it below is what has to bring it up to date.
    sheet.setCurrentIndex(0);
    CReplacingAsker asker;
    // Pasted into the parent of the first row's hazard, in the analysis of the shown document. The
    // result's changed flag tells that the paste did something.
    ASSERT_TRUE(PasteAnalysisItem({*Hazard().GetParent(), analysis, doc.GetRiskModel()}, clipboard, asker).changed);
    ASSERT_EQ(analysis.GetControlSystems().GetSize(), systemsBefore + 1);
    sheet.setCurrentIndex(1);

    CGridCore &grid = page.GridView().Grid();
    const int col = page.Core().FindColumn(AssessColumn::CONTROL_SYSTEM);
    ASSERT_GT(col, 0);
    // The list holds two fixed entries and then the names, each ended by a line feed. A style
    // without a choice list gives an empty text, so the comparison fails instead of reading a
    // missing value.
    EXPECT_EQ(grid.GetBaseComposedStyle(1, col).choiceList.value_or(QString()),
        u"> Work with Control Systems...\nNot Applicable\nLight curtain\n"_s);
    int pastedRow = 0;
    for (int row = 1; row <= grid.GetRowCount(); ++row) {
        const AssessRowRecord *record = page.Core().GetRowRecord(row);
        // A row may have no record or no hazard, so both are checked before the hazard's control
        // systems are counted.
        if (record && record->hazard && record->hazard->m_controlSystems.GetSize() > 0)
            pastedRow = row;
    }
    ASSERT_GT(pastedRow, 0);
    EXPECT_EQ(grid.GetShownText(pastedRow, col), u"Light curtain"_s);
}

TEST_F(DetailsPanes, TheDetailsAreaFollowsItsSwitch)
{
    QWidget *area = FindControl<QWidget>(&page, CAssessmentPage::IDC_DETAILS_AREA);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(page.IsDetailsPaneVisible());
    EXPECT_TRUE(area->isVisible());
    EXPECT_TRUE(page.NavigationPane().isVisible());

    // Switched off, a page shows no details area and its grid takes the room.
    const int off = 0;
    // Set before the second page is made, as the test looks at how a new page starts. The first
    // page stays as it was and serves for comparison.
    GetSettingsStore().SetValue(57, &off, nullptr);
    CQuillestraPropertySheet other{GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage};
    auto &hidden = *static_cast<CAssessmentPage *>(other.GetSheetPage(1));
    hidden.ResetView(&doc);
    // Both sheets get the same size; otherwise the comparison of the grid heights at the end would
    // say nothing about the details area.
    other.resize(sheet.size());
    other.setCurrentIndex(1);
    other.show();
    // The heights are settled only once the window has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    EXPECT_FALSE(hidden.IsDetailsPaneVisible());
    EXPECT_FALSE(FindControl<QWidget>(&hidden, CAssessmentPage::IDC_DETAILS_AREA)->isVisible());
    EXPECT_FALSE(hidden.NavigationPane().isVisible());
    EXPECT_GT(hidden.GridView().height(), page.GridView().height());
}

TEST_F(DetailsPanes, CtrlTabInAPaneSwitchesTheSheetsPage)
{
    // A multi-line edit, which would otherwise keep the key.
    CDetailsPaneDlg *pane = MoveTo(AssessColumn::COMMENTS);
    auto *comments = FindControl<QPlainTextEdit>(pane, PaneControls::COMMENTS);
    ASSERT_NE(comments, nullptr);
    comments->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([comments] { return comments->hasFocus(); }));
    QTest::keyClick(comments, Qt::Key_Tab, Qt::ControlModifier);
    // The assessment page is at index 1 of the sheet, so any other index shows that the key got
    // past the edit.
    EXPECT_NE(sheet.currentIndex(), 1);
    EXPECT_FALSE(comments->toPlainText().contains(u'\t'));
}
