/*
 * Drives the zoom dialog, the zoom command and menu, the review dialog that guards page 1, the
 * section bar and the measures pane through simulated clicks and keys. The page tests work on an
 * open copy of the sample with a settings store of their own, and compare what the widgets show
 * with what the store or the record holds afterwards. A modal dialog or a popup menu blocks the
 * call that opens it, so the answer is queued with OnNextModal or a timer before that call. A
 * refused entry into page 1 ends on page 0 through posted steps, so those tests wait and then
 * settle before the last check.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/dialogs/AnalysisReviewDlg.h"
#include "assessment/dialogs/ZoomDlg.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/RiskReductionPane.h"
#include "assessment/panes/SectionBar.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "workspace/QuillestraPropertySheet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// While this is 1, entering page 1 runs the review dialog first; clearing the dialog's box and
// pressing Back stores 0.
constexpr int SETTING_REVIEW_WARNING = 5;
// Holds the last custom percent accepted in the dialog, such as 130; the zoom button's menu offers
// it as an entry of its own.
constexpr int SETTING_ZOOM_CUSTOM = 58;

// The dialog alone, without a sheet or a document. The scripted prompt records messages, so a
// refused percent can be checked by its text.
class ZoomDialog : public testing::Test
{
protected:
    // Types text into the custom field as the user would.
    static void TypeCustom(CZoomDlg &dlg, const QString &text)
    {
        auto *edit = FindControl<QLineEdit>(&dlg, CZoomDlg::IDC_CUSTOM_PERCENT);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(edit, nullptr);
        // The keys must replace the percent already in the field: 180 typed beside an old 175
        // would make a longer number.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
};

// The arguments are the current zoom and the remembered custom percent, 0 for none. 130 matches no
// preset, so Custom is chosen and the field takes 130 itself; 150 has its own button, so the field
// is free to show the remembered 175.
TEST_F(ZoomDialog, OpensOnTheCurrentZoomAndTypingChoosesCustom)
{
    CZoomDlg custom(nullptr, 130, 0);
    custom.show();
    EXPECT_TRUE(FindControl<QRadioButton>(&custom, CZoomDlg::IDC_CUSTOM)->isChecked());
    EXPECT_EQ(FindControl<QLineEdit>(&custom, CZoomDlg::IDC_CUSTOM_PERCENT)->text(), u"130"_s);

    CZoomDlg preset(nullptr, 150, 175);
    preset.show();
    EXPECT_TRUE(FindControl<QRadioButton>(&preset, CZoomDlg::IDC_ZOOM_150)->isChecked());
    EXPECT_EQ(FindControl<QLineEdit>(&preset, CZoomDlg::IDC_CUSTOM_PERCENT)->text(), u"175"_s);
    // Typing alone moves the choice from 150% to Custom, so accepting gives 180 and not the
    // preset.
    TypeCustom(preset, u"180"_s);
    EXPECT_TRUE(FindControl<QRadioButton>(&preset, CZoomDlg::IDC_CUSTOM)->isChecked());
    EXPECT_FALSE(FindControl<QRadioButton>(&preset, CZoomDlg::IDC_ZOOM_150)->isChecked());
    preset.accept();
    EXPECT_EQ(preset.result(), QDialog::Accepted);
    EXPECT_EQ(preset.GetZoomPercent(), 180);
    EXPECT_TRUE(preset.IsCustomChosen());
}

// OK checks the field whichever button is chosen: 10 is below 25, so the dialog stays open
// although 100% by itself would be fine.
TEST_F(ZoomDialog, RefusesACustomPercentOutsideTheRangeEvenWithAPresetChosen)
{
    CZoomDlg dlg(nullptr, 100, 0);
    dlg.show();
    TypeCustom(dlg, u"10"_s);
    // Has to follow the typing, which switches the choice to Custom.
    FindControl<QRadioButton>(&dlg, CZoomDlg::IDC_ZOOM_100)->setChecked(true);
    // Control 1 is the OK button.
    QTest::mouseClick(FindControl<QPushButton>(&dlg, 1), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown()[0].text, u"Please enter an integer between 25 and 400."_s);
}

// The arrows beside the field (and the arrow keys in it) step only through percents OK accepts, so
// stepping down from the smallest leaves a value the dialog takes.
TEST_F(ZoomDialog, ArrowsStayWithinWhatOkAccepts)
{
    // The field starts at the remembered 26. The first step down gives 25 and the second stays
    // there, since 24 would be refused.
    CZoomDlg dlg(nullptr, 100, 26);
    dlg.show();
    auto *edit = FindControl<QLineEdit>(&dlg, CZoomDlg::IDC_CUSTOM_PERCENT);
    auto *spin = FindControl<QWidget>(&dlg, CZoomDlg::IDC_CUSTOM_SPIN);
    ASSERT_NE(spin, nullptr);
    auto *down = spin->findChild<QToolButton *>(u"SpinDown"_s);
    ASSERT_NE(down, nullptr);
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(edit->text(), u"25"_s);
    // Stepping counts as editing the field: the choice has left 100% for Custom.
    EXPECT_TRUE(FindControl<QRadioButton>(&dlg, CZoomDlg::IDC_CUSTOM)->isChecked());
    edit->setFocus();
    // The same at the upper end, by keys: 399 goes to 400, and the second Up stays at 400.
    edit->setText(u"399"_s);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), u"400"_s);
    edit->setText(u"25"_s);
    QTest::keyClick(edit, Qt::Key_Down);
    // The field still holds 25 after Down at the lower limit, and OK takes it without a message.
    QTest::mouseClick(FindControl<QPushButton>(&dlg, 1), Qt::LeftButton);
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetZoomPercent(), 25);
}

// Only opens the sample; the sheet is shown later, so a derived fixture can change settings before
// page 1 is first entered.
class AssessmentPageZoom : public CSamplePageTest
{
protected:
    // A fatal failure while opening makes googletest skip the test body, so no test runs over a
    // document that did not load.
    void SetUp() override { OpenSample(); }

    CAssessmentPage &ShowPage()
    {
        ShowSheet(560);
        return page;
    }
};

// The accepted percent must reach both the grid and the store; the second run, which is rejected,
// must leave the zoom at 130.
TEST_F(AssessmentPageZoom, TheZoomCommandRunsTheDialogAndZoomsTheGridRememberingACustomPercent)
{
    CAssessmentPage &shown = ShowPage();
    CGridCore &grid = shown.GridView().Grid();
    ASSERT_EQ(grid.GetZoom(), 100);
    // Queued first, because OnCommand returns only after the dialog has closed.
    OnNextModal<CZoomDlg>([](CZoomDlg *dlg) {
        auto *edit = FindControl<QLineEdit>(dlg, CZoomDlg::IDC_CUSTOM_PERCENT);
        edit->selectAll();
        QTest::keyClicks(edit, u"130"_s);
        // Return in the field acts as OK, without a click on the button.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(shown.OnCommand(CAssessmentPage::ID_GRID_ZOOM));
    EXPECT_EQ(grid.GetZoom(), 130);
    EXPECT_EQ(settings.Store().GetNumber(SETTING_ZOOM_CUSTOM), 130);

    // Cancel changes nothing.
    OnNextModal<CZoomDlg>([](CZoomDlg *dlg) { dlg->reject(); });
    shown.OnCommand(CAssessmentPage::ID_GRID_ZOOM);
    EXPECT_EQ(grid.GetZoom(), 130);
}

// The keys are the entries' mnemonics: 7 picks &75% and U picks C&ustom (175%), which stands below
// the plain Custom command because the store holds a percent.
TEST_F(AssessmentPageZoom, TheZoomButtonsMenuChoosesAPresetOrTheRememberedPercent)
{
    CAssessmentPage &shown = ShowPage();
    CGridCore &grid = shown.GridView().Grid();
    const int remembered = 175;
    // SetValue takes the number by address, hence the named local.
    settings.Store().SetValue(SETTING_ZOOM_CUSTOM, &remembered, nullptr);
    auto *button = FindControl<QToolButton>(&shown, CAssessmentPage::IDC_ZOOM_MENU);
    ASSERT_NE(button, nullptr);

    // The click does not return while the menu is open, so the timer is armed before it and fires
    // inside the menu's own event loop. That also keeps the items pointer valid for as long as the
    // timer's lambda needs it.
    const auto choose = [button](Qt::Key key, QStringList *items) {
        QTimer::singleShot(0, [key, items] {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup) {
                ADD_FAILURE() << "no zoom menu";
                return;
            }
            for (QAction *action : popup->actions()) {
                // Separators are left out of the list, and the checked entry gets a star, so one
                // comparison covers texts, order and check mark.
                if (!action->isSeparator())
                    items->append(action->text() + (action->isChecked() ? u" *"_s : QString()));
            }
            QTest::keyClick(popup, key);
        });
        QTest::mouseClick(button, Qt::LeftButton);
    };
    QStringList items;
    choose(Qt::Key_7, &items);
    EXPECT_EQ(grid.GetZoom(), 75);
    EXPECT_EQ(items,
        QStringList(
            {u"&200%"_s, u"15&0%"_s, u"12&5%"_s, u"&100% *"_s, u"&75%"_s, u"&Custom..."_s, u"C&ustom (175%)"_s}));
    // The list is appended to, so the first menu's entries must go before the second is read.
    items.clear();
    choose(Qt::Key_U, &items);
    EXPECT_EQ(grid.GetZoom(), 175);
    // The check mark follows the zoom: the first menu had it at 100%, this one opened at 75.
    EXPECT_TRUE(items.contains(u"&75% *"_s));
}

// Shows the sheet with the review turned on but page 1 not yet entered. Each test queues its
// answer before the change to page 1, which runs the dialog.
class AnalysisReview : public AssessmentPageZoom
{
protected:
    // Lets the sheet finish going back from a refused page (its steps are posted).
    static void Settle()
    {
        // Several passes, as a step that runs may post a further one.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }

    void SetUp() override
    {
        // googletest calls only the most derived SetUp, so the sample is opened from here;
        // ResetView below needs the loaded document.
        AssessmentPageZoom::SetUp();
        const int on = 1;
        // Set before the page is ever entered, so that the very first entry meets the review.
        settings.Store().SetValue(SETTING_REVIEW_WARNING, &on, nullptr);
        page.ResetView(&doc);
        sheet.resize(1100, 560);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    }
};

// Back refuses the entry but still saves the box: cleared here, it leaves 0 in the store.
TEST_F(AnalysisReview, BackWithTheBoxClearedStaysOnThePreviousPageAndStopsTheReminder)
{
    OnNextModal<CAnalysisReviewDlg>([](CAnalysisReviewDlg *dlg) {
        QTest::mouseClick(FindControl<QCheckBox>(dlg, CAnalysisReviewDlg::IDC_ALWAYS_SHOW), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(dlg, CAnalysisReviewDlg::IDC_BACK), Qt::LeftButton);
    });
    sheet.setCurrentIndex(1);
    // The way back to page 0 is posted, not done inside setCurrentIndex. The check is repeated
    // after Settle to make sure no late step moves the sheet off page 0 again.
    EXPECT_TRUE(QTest::qWaitFor([this] { return sheet.currentIndex() == 0; }, 2000));
    Settle();
    EXPECT_EQ(sheet.currentIndex(), 0);
    EXPECT_EQ(settings.Store().GetNumber(SETTING_REVIEW_WARNING), 0);
}

// Back leads to page 0 and not to the page the user came from, which is 2 here. The box is left
// alone, so the setting stays 1.
TEST_F(AnalysisReview, BackFromAnotherPageShowsTheIdentifyHazardsPage)
{
    // Page 2 is entered without a review, so no answer is queued for it.
    sheet.setCurrentIndex(2);
    ASSERT_EQ(sheet.currentIndex(), 2);
    OnNextModal<CAnalysisReviewDlg>([](CAnalysisReviewDlg *dlg) {
        QTest::mouseClick(FindControl<QPushButton>(dlg, CAnalysisReviewDlg::IDC_BACK), Qt::LeftButton);
    });
    sheet.setCurrentIndex(1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return sheet.currentIndex() == 0; }, 2000));
    Settle();
    EXPECT_EQ(sheet.currentIndex(), 0);
    EXPECT_EQ(settings.Store().GetNumber(SETTING_REVIEW_WARNING), 1);
}

// reject() refuses the entry as Back does, but drops the cleared box: the setting stays 1 and the
// next entry asks again.
TEST_F(AnalysisReview, ClosingTheDialogKeepsTheReminderAndContinueEntersThePage)
{
    OnNextModal<CAnalysisReviewDlg>([](CAnalysisReviewDlg *dlg) {
        QTest::mouseClick(FindControl<QCheckBox>(dlg, CAnalysisReviewDlg::IDC_ALWAYS_SHOW), Qt::LeftButton);
        dlg->reject();
    });
    sheet.setCurrentIndex(1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return sheet.currentIndex() == 0; }, 2000));
    Settle();
    EXPECT_EQ(settings.Store().GetNumber(SETTING_REVIEW_WARNING), 1);

    OnNextModal<CAnalysisReviewDlg>([](CAnalysisReviewDlg *dlg) {
        QTest::mouseClick(FindControl<QPushButton>(dlg, CAnalysisReviewDlg::IDC_CONTINUE), Qt::LeftButton);
    });
    sheet.setCurrentIndex(1);
    // No wait is needed after Continue: the dialog runs inside setCurrentIndex, and the page is
    // current when that returns.
    EXPECT_EQ(sheet.currentIndex(), 1);
    // Rows in the grid show that the entry was carried through, not just the tab changed.
    EXPECT_GT(page.GridView().Grid().GetRowCount(), 0);
    EXPECT_EQ(settings.Store().GetNumber(SETTING_REVIEW_WARNING), 1);
}

// A request declined at the review (Back) is not carried out at a later entry into the page: the grid
// neither jumps to the item asked for then, which may be gone by that time, nor filters by the value.
TEST_F(AnalysisReview, ARequestDeclinedAtTheReviewIsNotCarriedOutLater)
{
    // The button is captured by value, because the inner lambda runs after this one has returned.
    const auto answer = [](int button) {
        OnNextModal<CAnalysisReviewDlg>([button](CAnalysisReviewDlg *dlg) {
            QTest::mouseClick(FindControl<QPushButton>(dlg, button), Qt::LeftButton);
        });
    };
    const auto backToIdentify = [this] {
        EXPECT_TRUE(QTest::qWaitFor([this] { return sheet.currentIndex() == 0; }, 2000));
        Settle();
    };
    // A first, accepted entry gives the cell to compare with later, and a task and a user to ask
    // for.
    answer(CAnalysisReviewDlg::IDC_CONTINUE);
    sheet.setCurrentIndex(1);
    ASSERT_EQ(sheet.currentIndex(), 1);
    CGridCore &grid = page.GridView().Grid();
    const CAssessmentGrid::SCell entered = page.Core().GetCurrentCell();
    // Rows are numbered from 1, so the row count is also the number of the last row.
    const int last = grid.GetRowCount();
    const CHazardInfo *hazard = page.Core().GetRowRecord(last)->hazard;
    ASSERT_NE(hazard, nullptr);
    CQVInfo *task = hazard->GetParent();
    // The task must lie on another row than the current one, or a late jump to it could not be
    // seen.
    ASSERT_NE(page.Core().FindRowOfItem(*task), entered.row);
    const QString user = grid.GetValue(last, page.Core().FindColumn(AssessColumn::USER));
    sheet.setCurrentIndex(0);
    Settle();

    answer(CAnalysisReviewDlg::IDC_BACK);
    // Both requests lead into page 1 and so meet the review. Each queued answer serves one dialog,
    // so Back is queued again for the second.
    sheet.LocateInAssessment(task);
    backToIdentify();
    answer(CAnalysisReviewDlg::IDC_BACK);
    sheet.PostToAssessmentPage(int(GridFilterKind::USER), user);
    backToIdentify();

    // This entry carries no request of its own. A leftover locate would have moved the current
    // cell to the task's row, and a leftover filter would show in the criteria.
    answer(CAnalysisReviewDlg::IDC_CONTINUE);
    sheet.setCurrentIndex(1);
    ASSERT_EQ(sheet.currentIndex(), 1);
    EXPECT_EQ(page.Core().GetCurrentCell(), entered);
    EXPECT_FALSE(page.GetFilterCriteria().HasAny());
}

} // namespace

namespace {

// Follows the section bar: 0 while the details row is hidden, 1 once it shows again.
constexpr int SETTING_SHOW_DETAILS_PANE = 57;

TEST_F(AssessmentPageZoom, TheSectionBarShowsAndHidesTheDetailsRowUnderIt)
{
    CAssessmentPage &shown = ShowPage();
    auto *area = FindControl<QWidget>(&shown, CAssessmentPage::IDC_DETAILS_AREA);
    auto *toggle = FindControl<QPushButton>(&shown.SectionBar(), CSectionBar::IDC_TOGGLE);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(area->isVisible());
    // Noted while the row still shows, as the measure for the grid's growth and the bar's move.
    const int gridHeight = shown.GridView().height();
    const int barTop = shown.SectionBar().y();

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(area->isVisible());
    EXPECT_TRUE(shown.SectionBar().IsDetailsHidden());
    EXPECT_EQ(settings.Store().GetNumber(SETTING_SHOW_DETAILS_PANE), 0);
    // The grid takes the row's room; the bar moves down with the grid's bottom edge.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.GridView().height() > gridHeight; }, 1000));
    EXPECT_GT(shown.SectionBar().y(), barTop);
    // The click must not leave the focus on the toggle: the grid has it again, ready for keys.
    EXPECT_TRUE(shown.GridView().hasFocus());

    // A double click on the bar itself brings the row back, as a second click on the toggle would.
    QTest::mouseDClick(&shown.SectionBar(), Qt::LeftButton, {}, QPoint(5, shown.SectionBar().height() / 2));
    EXPECT_TRUE(area->isVisible());
    EXPECT_FALSE(shown.SectionBar().IsDetailsHidden());
    EXPECT_EQ(settings.Store().GetNumber(SETTING_SHOW_DETAILS_PANE), 1);
}

// Making the cell current brings up its pane. Record, pane and grid cell carry one text: the box
// starts with the record's, and keys typed into it reach the cell while the box is still being
// edited.
TEST_F(AssessmentPageZoom, TheMeasuresColumnShowsTheMeasuresPaneWithTheRowsText)
{
    CAssessmentPage &shown = ShowPage();
    CGridCore &grid = shown.GridView().Grid();
    ASSERT_TRUE(grid.SetCurrentCell(1, shown.Core().FindColumn(AssessColumn::MEASURES)));
    auto *pane = dynamic_cast<CRiskReductionPane *>(shown.DetailsPanes().GetShownPane());
    // The cast gives null when a different pane is shown, so this also checks which one came up.
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    auto *box = FindControl<QPlainTextEdit>(pane, CRiskReductionPane::IDC_MEASURES);
    EXPECT_EQ(box->toPlainText(), shown.Core().GetRowRecord(1)->hazard->m_measures);
    QTest::keyClicks(box, u" and a sign"_s);
    // Compared with the box and not with a fixed text, so it does not matter where in the box the
    // typing began.
    EXPECT_EQ(grid.GetValue(1, shown.Core().FindColumn(AssessColumn::MEASURES)), box->toPlainText());
}

} // namespace

namespace {

// The button drops the methods menu whether the details row under the grid shows or not: the measures
// pane it belongs to is the current column's, shown or hidden with the row.
TEST_F(AssessmentPageZoom, TheMeasuresCellsButtonInsertsAMethodFromTheMenuUnderTheCell)
{
    CDynamicChecklist &checklist = GetActiveChecklist();
    // The test's category must be the only one, because the menu is worked by the key of its first
    // entry.
    ASSERT_EQ(checklist.GetItemCount(ChecklistLists::RISK_REDUCTION), 0);
    checklist.AddItem(ChecklistLists::RISK_REDUCTION, u"Cell guards"_s, true);
    checklist.AddSubItem(ChecklistLists::RISK_REDUCTION, u"Cell guards"_s, u"Fixed guard"_s, true);
    CAssessmentPage &shown = ShowPage();
    CGridView &view = shown.GridView();
    const int col = shown.Core().FindColumn(AssessColumn::MEASURES);
    for (const bool detailsShown : {true, false}) {
        SCOPED_TRACE(detailsShown ? "details row shown" : "details row hidden");
        shown.ShowDetailsPane(detailsShown ? 1 : 0);
        ASSERT_TRUE(view.Grid().SetCurrentCell(1, col));
        // Read afresh in each round, since the second starts from the first one's result: "A"
        // becomes "A plus, Fixed guard", then "A plus, Fixed guard plus, Fixed guard".
        const QString before = shown.Core().GetRowRecord(1)->hazard->m_measures;

        const QModelIndex index = view.Model().IndexOfCell(1, col);
        view.scrollTo(index);
        view.edit(index);
        QWidget *editor = view.Delegate().GetActiveEditor();
        ASSERT_NE(editor, nullptr);
        auto *button = editor->findChild<QToolButton *>();
        ASSERT_NE(button, nullptr);
        // What was typed in the cell stays, and the method joins it.
        auto *typed = editor->findChild<QLineEdit *>();
        ASSERT_NE(typed, nullptr);
        // Drops any selection and goes to the end, so the typed text is added and does not replace
        // the cell's.
        typed->end(false);
        QTest::keyClicks(typed, u" plus"_s);
        QMenu *opened = nullptr;
        // The menu, then its first category once that has opened: each chosen by its first entry's key.
        std::function<void(int)> choose = [&](int tries) {
            // Polls at once and then every 5 ms, up to 200 times, about a second in all. tries is
            // copied because the timer fires after the call that holds it has returned.
            QTimer::singleShot(tries == 200 ? 0 : 5, [&, tries] {
                auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (popup && !opened) {
                    // Remembered to tell the category's menu from the first one, and for the
                    // position check after the click. This branch does not return, so polling goes
                    // on until the category has opened.
                    opened = popup;
                    QTest::keyClick(popup, Qt::Key_1);
                } else if (popup && popup != opened) {
                    QTest::keyClick(popup, Qt::Key_1);
                    return;
                } else if (tries == 0) {
                    ADD_FAILURE() << "the methods menu did not open its category";
                    // An open menu would keep the click below from returning.
                    if (popup)
                        popup->close();
                    return;
                }
                choose(tries - 1);
            });
        };
        // Armed before the click, which blocks while the menu is open.
        choose(200);
        // Where the cell is when its button is clicked: the method may make its row taller.
        const QRect cell = view.visualRect(index);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_NE(opened, nullptr);
        // QRect's bottom is the last pixel row inside the cell, one above the edge where a menu
        // under it starts; the tolerance of 2 takes that in.
        EXPECT_NEAR(opened->y(), view.viewport()->mapToGlobal(cell.bottomLeft()).y(), 2);
        const QString expected = before + u" plus, Fixed guard"_s;
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.Grid().GetValue(1, col) == expected; }, 1000));
        EXPECT_EQ(shown.Core().GetRowRecord(1)->hazard->m_measures, expected);
        // No cell editor is left to write its older text over the method when it closes.
        EXPECT_EQ(view.Delegate().GetActiveEditor(), nullptr);
        // Moving the focus and running the pending events is when an editor still open would write
        // its text back.
        view.setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(view.Grid().GetValue(1, col), expected);
    }
    // The checklist outlives this test, and the check for an empty list at its start must hold
    // when it is run again.
    checklist.DeleteItem(ChecklistLists::RISK_REDUCTION, u"Cell guards"_s);
}

} // namespace
