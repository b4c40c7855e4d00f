/*
 * Drives the assessment page's menu commands in a running program and checks their effect on the
 * panes, the grid and the sheet. Each test starts from a fresh fixture: the program is started, a
 * private copy of the sample is opened, the sheet is turned to page 1, and the grid has rows and
 * the keyboard focus. A test fetches a command through its menu, checks its enabled or checked
 * state, triggers it and then reads the result from the page, the grid or the settings store.
 */
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/dialogs/ZoomDlg.h"
#include "assessment/panes/NavigationPane.h"
#include "core/records/QVInfo.h"
#include "core/settings/SettingsStore.h"
#include "platform/grid/GridView.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");
// Key of the number in the settings store that the navigation pane command flips between zero and
// non-zero.
constexpr int SHOW_GRID_NAV_PANE = 56;

// The assessment page's commands as the main window's menus offer them.
class AssessmentMenuTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        const QString sample = m_folder.filePath(u"press.qlx"_s);
        ASSERT_TRUE(QFile::copy(kSample, sample));
        // QFile::copy carries the source's permissions over, so a read-only sample would give a
        // read-only copy without this.
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_app->OpenDocumentFile(sample));
        Frame()->resize(1200, 800);
        sheet = &Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
        sheet->setCurrentIndex(1);
        // The cast is unchecked: page 1 of the sheet has to be the assessment page.
        page = static_cast<CAssessmentPage *>(sheet->GetSheetPage(1));
        // Waiting runs the event loop, so rows that are filled in by queued events still count;
        // the tests index rows from 1 and need at least one.
        ASSERT_TRUE(QTest::qWaitFor([this] { return page->GridView().Grid().GetRowCount() > 0; }));
        page->GridView().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return page->GridView().hasFocus(); }));
    }

    // The command as its menu shows it; fails the test when no menu of the given title holds it.
    QAction *Command(int id, const QString &menuTitle)
    {
        QString title;
        QAction *action = OpenMenuCommand(*Frame(), id, &title);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a function
        // that returns a value. Callers therefore check the pointer themselves before using it.
        EXPECT_NE(action, nullptr) << id;
        EXPECT_EQ(title, menuTitle) << id;
        return action;
    }

    CQuillestraPropertySheet *sheet = nullptr;
    CAssessmentPage *page = nullptr;
};

} // namespace

TEST_F(AssessmentMenuTest, TheViewMenuSwitchesTheDetailsAndNavigationPanes)
{
    ASSERT_TRUE(page->IsDetailsPaneVisible());
    QAction *details = Command(DETAILS_PANE, u"&View"_s);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isEnabled());
    EXPECT_TRUE(details->isChecked());
    // The starting value is read, not assumed, so the test holds whichever way the setting begins.
    const int navigationShown = GetSettingsStore().GetNumber(SHOW_GRID_NAV_PANE);
    QAction *navigation = Command(NAVIGATION_PANE, u"&View"_s);
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(navigation->isEnabled());
    EXPECT_EQ(navigation->isChecked(), navigationShown != 0);

    // Hiding the details row hides the navigation pane with it: its command goes grey.
    details->trigger();
    EXPECT_FALSE(page->IsDetailsPaneVisible());
    EXPECT_FALSE(page->NavigationPane().isVisible());
    // The menu is opened again before each check so that the state read is the one it shows now;
    // the action pointer fetched earlier is still the one examined.
    Command(DETAILS_PANE, u"&View"_s);
    EXPECT_FALSE(details->isChecked());
    Command(NAVIGATION_PANE, u"&View"_s);
    EXPECT_FALSE(navigation->isEnabled());
    EXPECT_FALSE(navigation->isChecked());

    details->trigger();
    EXPECT_TRUE(page->IsDetailsPaneVisible());
    Command(NAVIGATION_PANE, u"&View"_s);
    ASSERT_TRUE(navigation->isEnabled());
    navigation->trigger();
    // A start of 1 must become 0, and a start of 0 must become 1.
    EXPECT_EQ(GetSettingsStore().GetNumber(SHOW_GRID_NAV_PANE), navigationShown != 0 ? 0 : 1);
    Command(NAVIGATION_PANE, u"&View"_s);
    EXPECT_EQ(navigation->isChecked(), navigationShown == 0);
}

TEST_F(AssessmentMenuTest, TheGridFilterMenuFiltersByTheCurrentCell)
{
    CGridCore &grid = page->GridView().Grid();
    const int category = page->Core().FindColumn(AssessColumn::CATEGORY);
    ASSERT_TRUE(grid.SetCurrentCell(1, category));
    const QString value = grid.GetValue(1, category);
    QAction *clear = Command(CLEAR_FILTER, u"&View"_s);
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isEnabled());
    QAction *filter = Command(FILTER_BY_SELECTED, u"&View"_s);
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isEnabled());
    filter->trigger();
    int hidden = 0;
    // Rows count from 1 to GetRowCount() inclusive, and hidden rows are visited too.
    for (int row = 1; row <= grid.GetRowCount(); ++row) {
        EXPECT_EQ(grid.IsRowHidden(row), grid.GetValue(row, category) != value) << row;
        hidden += grid.IsRowHidden(row) ? 1 : 0;
    }
    // Without this, a sample whose rows all share one category would pass the loop with nothing
    // filtered.
    EXPECT_GT(hidden, 0);

    Command(CLEAR_FILTER, u"&View"_s);
    ASSERT_TRUE(clear->isEnabled());
    clear->trigger();
    for (int row = 1; row <= grid.GetRowCount(); ++row)
        EXPECT_FALSE(grid.IsRowHidden(row)) << row;
}

TEST_F(AssessmentMenuTest, ZoomRunsTheZoomDialog)
{
    QAction *zoom = Command(GRID_ZOOM, u"&View"_s);
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(zoom->isEnabled());
    // Registered before the trigger, since a modal dialog holds up trigger() until something
    // closes it.
    OnNextModal<CZoomDlg>([](CZoomDlg *dialog) {
        FindControl<QRadioButton>(dialog, CZoomDlg::IDC_ZOOM_150)->click();
        dialog->accept();
    });
    zoom->trigger();
    EXPECT_EQ(page->GetZoom(), 150);
    EXPECT_EQ(page->GridView().Grid().GetZoom(), 150);
}

TEST_F(AssessmentMenuTest, LocateSelectedItemShowsTheRowsItemOnTheIdentifyPage)
{
    CGridCore &grid = page->GridView().Grid();
    int row = 1;
    // The bound is tested first, so no record is fetched past the end. With 5 rows and no hazard,
    // row stops at 6 and the assertion below fails.
    while (row <= grid.GetRowCount() && !page->Core().GetRowRecord(row)->hazard)
        ++row;
    ASSERT_LE(row, grid.GetRowCount());
    ASSERT_TRUE(grid.SetCurrentCell(row, page->Core().FindColumn(AssessColumn::HAZARD)));
    // The current cell is in the hazard column, but the item expected to be selected is the row's
    // task. Its name is read before the command switches the sheet to page 0.
    const QString task = page->Core().GetCellText(row, AssessColumn::TASK);
    QAction *locate = Command(LOCATE_SELECTED, u"&Edit"_s);
    ASSERT_NE(locate, nullptr);
    ASSERT_TRUE(locate->isEnabled());
    EXPECT_EQ(locate->text(), u"&Locate Selected Item In Analysis\tCtrl+L"_s);
    locate->trigger();
    EXPECT_EQ(sheet->currentIndex(), 0);
    const CQVInfo *selected = sheet->GetAnalysisPage().GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetName(), task);
}
