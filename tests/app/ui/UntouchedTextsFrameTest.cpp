/*
 * Checks that texts with CR LF line breaks survive the windows that show them, although
 * QPlainTextEdit hands its text back with plain LF. CrLfAnalysis writes such texts into the
 * records, saves, closes and reopens the file, so the tests begin with an unmodified document.
 * UntouchedTexts runs one visit from kVisits and compares every text with what was stored, while
 * EditedTexts types one character into a field from kTyped and expects nothing else to change.
 */
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "analysisinfo/InfoTabSheet.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/AssessmentPage.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/RiskReductionPane.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/app/ui/OpenEditorsFrame.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/CheckListCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/dialogs/EditCausesDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Multi-line texts as a file written on another system holds them.
const QString kCause = u"Guard open\r\nValve stuck"_s;
// Two line breaks in a row, so an empty line has to survive as well.
const QString kShockCause = u"Cable cut\r\n\r\nWet floor"_s;
const QString kMeasures = u"Interlock\r\nTwo-hand control"_s;
const QString kComments = u"Seen at start-up\r\nand at shift change"_s;
const QString kLimits = u"Press only\r\nNot the feeder"_s;
const QString kSources = u"Manual\r\nOperators"_s;
const QString kFeasibility = u"Energy needed\r\nto jog the ram"_s;

// Looks the hazard up below Operator and Load parts. Operator must exist in the analysis; a
// missing task or hazard, or a child that is no hazard, gives null.
CHazardInfo *Hazard(CQuillestraDoc &document, const QString &name)
{
    CQVInfo *task = document.GetAnalysisInfo()->FindChildByName(u"Operator"_s)->FindChildByName(u"Load parts"_s);
    return dynamic_cast<CHazardInfo *>(task ? task->FindChildByName(name) : nullptr);
}

// Writes straight into the records and not through a window, so no text control can change the
// line breaks on the way in.
void Store(CQuillestraDoc &document)
{
    CHazardInfo *crushing = Hazard(document, u"Crushing"_s);
    crushing->m_cause = kCause;
    crushing->m_measures = kMeasures;
    crushing->m_comments = kComments;
    Hazard(document, u"Shock"_s)->m_cause = kShockCause;
    CAnalysisInfo &analysis = *document.GetAnalysisInfo();
    analysis.SetLimits(kLimits);
    analysis.SetSources(kSources);
    analysis.GetAltMethod().Feasibility[0] = 1;
    analysis.GetAltMethod().FeasibilityText[0] = kFeasibility;
}

// The order must match that of Texts, because the two lists are compared entry by entry.
QStringList Stored()
{
    return {kCause, kMeasures, kComments, kShockCause, kLimits, kSources, kFeasibility};
}

QStringList Texts(CQuillestraDoc &document)
{
    const CHazardInfo *crushing = Hazard(document, u"Crushing"_s);
    const CAnalysisInfo &analysis = *document.GetAnalysisInfo();
    return {crushing->m_cause,
        crushing->m_measures,
        crushing->m_comments,
        Hazard(document, u"Shock"_s)->m_cause,
        analysis.GetLimits(),
        analysis.GetSources(),
        analysis.GetAltMethod().FeasibilityText[0]};
}

// Chooses the command id of the popup menu that opens next; whether it was there and enabled.
void ChooseFromNextMenu(int id, bool &chosen)
{
    // Call this before the menu is opened: the timer fires from the event loop, also from the one
    // a menu runs while it is open. The flag is captured by reference and must live until then.
    QTimer::singleShot(0, [id, &chosen] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, 2000));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (QAction *action : menu->actions()) {
            if (action->data().toInt() == id && action->isEnabled()) {
                chosen = true;
                action->trigger();
            }
        }
        // Closes the menu even when the command was not found, so a menu waiting for a choice does
        // not hold up the test; the flag then stays as the caller set it.
        menu->close();
    });
}

// A window that shows the texts, opened, visited and closed as a user does, typing nothing.
struct SVisit
{
    const char *label;
    // A failed ASSERT inside it ends only this function, so the test has to look for failures
    // after the call.
    std::function<void(OpenEditorsFrame &)> run;
};

const SVisit kVisits[] = {
    {"edit_causes_back_next_close",
        [](OpenEditorsFrame &t) {
            t.Select(u"Operator"_s, u"Load parts"_s);
            auto *pane = dynamic_cast<CHazardsPane *>(t.Page().GetDetailsPane());
            ASSERT_NE(pane, nullptr);
            auto *list = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_HAZARDS);
            const int row = CChecklistPane::FindRow(list, u"Crushing"_s);
            ASSERT_GE(row, 0);
            CChecklistPane::SelectRow(list, row);
            int visited = 0;
            OnNextModal<CEditCausesDlg>([&visited](CEditCausesDlg *dialog) {
                // Moves back and forth so that the dialog shows and leaves its texts several times
                // before it is closed.
                for (int id : {CEditCausesDlg::IDC_BACK, CEditCausesDlg::IDC_NEXT, CEditCausesDlg::IDC_NEXT}) {
                    FindControl<QPushButton>(dialog, id)->click();
                    ++visited;
                }
                FindControl<QPushButton>(dialog, 1)->click();
            });
            bool chosen = false;
            // The handlers for the menu and for the dialog must both be in place before the next
            // line asks for the menu.
            ChooseFromNextMenu(CHazardsPane::ID_EDIT_CAUSES, chosen);
            // Emits the signal a right click would cause, with the centre of the row in the
            // viewport's coordinates.
            Q_EMIT list->customContextMenuRequested(list->visualRect(list->GetModel()->index(row, 0)).center());
            ASSERT_TRUE(chosen) << "Edit failure mode... is on the hazard's menu";
            // One count for each button clicked. Without this check the visit would pass even if
            // the dialog had never opened.
            EXPECT_EQ(visited, 3);
        }},
    {"hazard_cause_cell_enter",
        [](OpenEditorsFrame &t) {
            t.Select(u"Operator"_s, u"Load parts"_s);
            auto *pane = dynamic_cast<CHazardsPane *>(t.Page().GetDetailsPane());
            ASSERT_NE(pane, nullptr);
            auto *list = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_HAZARDS);
            CChecklistPane::SelectRow(list, CChecklistPane::FindRow(list, u"Crushing"_s));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F2);
            QWidget *editor = nullptr;
            // The editor is recognised by the focus and its id property, as it may appear only
            // after some events have been processed.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                editor = QApplication::focusWidget();
                return editor && editor->property("id").toInt() == CHazardsPane::IDC_CAUSE_EDIT;
            }));
            // Return ends the edit with the text unchanged, the moment at which a text with
            // converted line breaks could be written back.
            QTest::keyClick(editor, Qt::Key_Return);
        }},
    {"assessment_cause_cell_f2_enter",
        [](OpenEditorsFrame &t) {
            CAssessmentPage &page = t.ShowAssessmentPage();
            CGridView &view = page.GridView();
            // F2 edits the current cell, so the cause cell of the Crushing row has to be made
            // current first.
            ASSERT_TRUE(view.Grid().SetCurrentCell(
                OpenEditorsFrame::CrushingRow(page), page.Core().FindColumn(AssessColumn::CAUSE)));
            view.setFocus();
            QTest::keyClick(&view, Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&view] { return view.Delegate().GetActiveEditor() != nullptr; }));
            // The key goes to the widget with the focus, which is the open editor and not the
            // grid.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Going back to the first page makes leaving the assessment page part of the visit.
            t.Sheet().setCurrentIndex(0);
        }},
    {"analysis_properties_every_tab_ok",
        [](OpenEditorsFrame &t) {
            int pages = 0;
            OnNextModal<CHelpPropertySheet>([&pages](CHelpPropertySheet *sheet) {
                // Shows each page in turn, so that accepting the sheet also covers pages a user
                // would have had to click. Only pages that could be activated are counted.
                for (int page = 0; page < sheet->GetPageCount(); ++page)
                    pages += sheet->SetActivePage(page) ? 1 : 0;
                sheet->accept();
            });
            t.RunMenuCommand(FrameCommands::PROPERTIES);
            EXPECT_GT(pages, 3) << "the Limits and Sources tabs were shown";
        }},
    {"assessment_details_panes",
        [](OpenEditorsFrame &t) {
            CAssessmentPage &page = t.ShowAssessmentPage();
            CGridView &view = page.GridView();
            const int row = OpenEditorsFrame::CrushingRow(page);
            for (int column : {AssessColumn::CAUSE, AssessColumn::MEASURES, AssessColumn::COMMENTS}) {
                // AssessColumn names a kind of column; FindColumn turns it into the grid's own
                // column position.
                const QModelIndex index = view.Model().IndexOfCell(row, page.Core().FindColumn(column));
                // The cell has to be scrolled into view first, or the click at its centre could
                // fall outside the viewport.
                view.scrollTo(index);
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
                CDetailsPaneDlg *pane = page.DetailsPanes().GetShownPane();
                ASSERT_NE(pane, nullptr);
                // Into the pane's text field and out again.
                for (QPlainTextEdit *edit : pane->findChildren<QPlainTextEdit *>())
                    edit->setFocus();
                // Takes the focus out of the last text field before the next cell is clicked, so
                // each field gets its focus-out event.
                view.setFocus();
            }
            t.Sheet().setCurrentIndex(0);
        }},
    {"alternative_method_page",
        [](OpenEditorsFrame &t) {
            t.Sheet().setCurrentIndex(3);
            // The cast is unchecked and relies on the sheet's page at index 3 being the
            // alternative method page.
            auto *page = static_cast<CAltMethodPropertyPage *>(t.Sheet().GetSheetPage(3));
            page->SelectNode(AM_NODE_FEASIBILITY);
            // The pane is not expected to be there at once after the node is selected, so the
            // visit waits up to two seconds for it.
            ASSERT_TRUE(QTest::qWaitFor([page] { return page->GetCurrentPane() != nullptr; }, 2000));
            auto *edit = FindControl<QPlainTextEdit>(page->GetCurrentPane(), 1969);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            // Leaves the node while its text field has the focus, as a user clicking on the next
            // entry would.
            page->SelectNode(AM_NODE_FEASIBILITY + 1);
            t.Sheet().setCurrentIndex(0);
        }},
};

// A pane's text field that stores each change as it is typed: "!" typed at the end of its text.
struct STyped
{
    const char *label;
    // Returns null when the field cannot be reached. ASSERT macros cannot be used in a function
    // that returns a value, so the test checks the result instead.
    std::function<QPlainTextEdit *(OpenEditorsFrame &)> open;
    // Reads the text from the document and not from the control, so it shows what was really
    // stored.
    std::function<QString(CQuillestraDoc &)> field;
    // The text before typing; the test expects exactly this with one character added.
    QString stored;
};

const STyped kTyped[] = {
    {"assessment_measures_pane",
        [](OpenEditorsFrame &t) -> QPlainTextEdit * {
            CAssessmentPage &page = t.ShowAssessmentPage();
            CGridView &view = page.GridView();
            const QModelIndex index = view.Model().IndexOfCell(
                OpenEditorsFrame::CrushingRow(page), page.Core().FindColumn(AssessColumn::MEASURES));
            view.scrollTo(index);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
            CDetailsPaneDlg *pane = page.DetailsPanes().GetShownPane();
            return pane ? FindControl<QPlainTextEdit>(pane, CRiskReductionPane::IDC_MEASURES) : nullptr;
        },
        [](CQuillestraDoc &d) { return Hazard(d, u"Crushing"_s)->m_measures; },
        kMeasures},
    {"alternative_method_field",
        [](OpenEditorsFrame &t) -> QPlainTextEdit * {
            t.Sheet().setCurrentIndex(3);
            auto *page = static_cast<CAltMethodPropertyPage *>(t.Sheet().GetSheetPage(3));
            page->SelectNode(AM_NODE_FEASIBILITY);
            if (!QTest::qWaitFor([page] { return page->GetCurrentPane() != nullptr; }, 2000))
                return nullptr;
            return FindControl<QPlainTextEdit>(page->GetCurrentPane(), 1969);
        },
        [](CQuillestraDoc &d) { return d.GetAnalysisInfo()->GetAltMethod().FeasibilityText[0]; },
        kFeasibility},
};

// The test framework finds this by the argument's type and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const STyped &typed, std::ostream *os)
{
    *os << typed.label;
}

void PrintTo(const SVisit &visit, std::ostream *os)
{
    *os << visit.label;
}

class CrLfAnalysis : public OpenEditorsFrame
{
protected:
    // The analysis reopened from a file whose multi-line texts have CR LF line breaks.
    void SetUp() override
    {
        OpenEditorsFrame::SetUp();
        // A failed ASSERT in the base class returns only from its own SetUp, and without the check
        // this one would go on with no document.
        if (HasFatalFailure())
            return;
        Store(*Document());
        RunMenuCommand(FrameCommands::SAVE);
        RunMenuCommand(FrameCommands::CLOSE);
        // Closing straight after the save must bring no question; one here would mean the save had
        // left the document modified.
        ASSERT_EQ(m_fileDialogs->askedToSave, QStringList());
        ASSERT_TRUE(m_app->OpenDocumentFile(m_path));
        ASSERT_NE(Document(), nullptr);
        // Proves that saving and loading keep the line breaks, so a later difference comes from a
        // window.
        ASSERT_EQ(Texts(*Document()), Stored()) << "the file keeps CR LF";
        ASSERT_FALSE(Document()->IsModified());
        // Only questions asked during the test itself may count in its final check.
        m_fileDialogs->askedToSave.clear();
    }
};

template <typename T>
std::string LabelOf(const testing::TestParamInfo<T> &info)
{
    // Used as the last part of the test's name, where only letters, digits and underscores are
    // allowed and each label must be unique within its table.
    return info.param.label;
}

class UntouchedTexts : public CrLfAnalysis, public testing::WithParamInterface<SVisit>
{
};

class EditedTexts : public CrLfAnalysis, public testing::WithParamInterface<STyped>
{
};

} // namespace

// Opened, visited and closed without typing, no window changes a text or makes the analysis modified:
// File > Close asks nothing.
TEST_P(UntouchedTexts, NoWindowChangesThemAndCloseAsksNothing)
{
    GetParam().run(*this);
    // Stops after any failure in the visit, since the checks below would say little if the window
    // had not been shown.
    ASSERT_FALSE(HasFailure());
    // The document is examined before the close command, after which it is no longer there to be
    // read.
    EXPECT_EQ(Texts(*Document()), Stored());
    EXPECT_FALSE(Document()->IsModified());
    RunMenuCommand(FrameCommands::CLOSE);
    EXPECT_EQ(m_fileDialogs->askedToSave, QStringList());
}

// A letter typed into a text with CR LF line breaks changes nothing else of it.
TEST_P(EditedTexts, KeepTheirLineBreaks)
{
    const STyped &typed = GetParam();
    QPlainTextEdit *edit = typed.open(*this);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Moves the cursor to the end, so that the typed character comes after the whole text, as the
    // expected value has it.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, u"!"_s);
    const QString expected = typed.stored + u"!"_s;
    // The field may reach the document a little after the key press, so the comparison is repeated
    // for up to two seconds. For the measures, "Interlock", CR LF, "Two-hand control" must become
    // the same text ending in "control!".
    EXPECT_TRUE(QTest::qWaitFor([&] { return typed.field(*Document()) == expected; }, 2000))
        << typed.field(*Document()).toStdString();
}

// Each table entry becomes a test of its own, such as
// Panes/EditedTexts.KeepTheirLineBreaks/assessment_measures_pane.
INSTANTIATE_TEST_SUITE_P(Panes, EditedTexts, testing::ValuesIn(kTyped), LabelOf<STyped>);

// A new window is covered by adding an entry to kVisits; it needs no new test body.
INSTANTIATE_TEST_SUITE_P(Windows, UntouchedTexts, testing::ValuesIn(kVisits), LabelOf<SVisit>);
