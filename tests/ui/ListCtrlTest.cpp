/*
 * Tests the list controls from the item model up to check boxes, selection, tool tips and row
 * moves. SShownList builds a shown list of a given control type, and its CheckBoxOf() and
 * LabelOf() give viewport points that Click() or QTest then press. Results are read back through
 * the control's own getters or a QSignalSpy. Checks exist at two levels: CCheckListCtrl holds the
 * visible state, while CEmptyTextListCtrl also records it, and SyncChecks() compares the two.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/ImageListManager.h"
#include "ui/KeepSelListCtrl.h"
#include "ui/ListHelpers.h"
#include "ui/TipListCtrl.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Selects the image list that SShownList installs for the row state images.
constexpr int CHECK_IMAGES = 2;

// One plain click: sent as press and release events, so that quick clicks at different places are
// never taken for a double click.
void Click(QWidget *widget, const QPoint &point, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF local(point);
    const QPointF global = widget->mapToGlobal(local);
    // A mouse event's button set describes the state after the event: left is down on the press
    // and nothing is down on the release. sendEvent() delivers directly, so the effects are in
    // place when Click() returns.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &release);
}

// A shown check list of rows "Row 0".."Row n-1", every row unchecked, with the check-box images.
template <typename List>
struct SShownList
{
    explicit SShownList(int rows)
    {
        // The number that SelectionMayHaveChanged passes on to its receivers.
        list.setProperty("id", 1042);
        list.resize(300, 400);
        // The two columns take 150 + 100 = 250 of the 300 pixels, which leaves a strip on the
        // right that belongs to no column; x = 280 lies in it.
        list.InsertColumn(0, u"Name"_s, LVCFMT_LEFT, 150);
        list.InsertColumn(1, u"Value"_s, LVCFMT_RIGHT, 100);
        list.SetImageList(GetImageListManager().GetImageList(CHECK_IMAGES), LVSIL_STATE);
        for (int row = 0; row < rows; ++row) {
            list.InsertItem(row, u"Row %1"_s.arg(row));
            list.SetItemText(row, 1, QString::number(row));
            // Written to the model directly, so the SetCheck() of the list type under test is not
            // involved and CEmptyTextListCtrl records nothing yet.
            list.GetModel()->SetStateImage(row, CHECK_UNCHECKED);
        }
        list.show();
        list.setFocus();
    }

    // x = 4 falls on the check box and x = 60 on the label, both within the 150 wide first column.
    QPoint CheckBoxOf(int row) const { return QPoint(4, list.GetRowRect(row).center().y()); }
    QPoint LabelOf(int row) const { return QPoint(60, list.GetRowRect(row).center().y()); }

    List list;
};

} // namespace

TEST(ListItemModel, KeepsItemModelContract)
{
    CListItemModel model;
    // The tester listens to the model's signals and checks its consistency at each change, logging
    // what it finds as Qt warnings. It has to be attached before the first change.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.InsertColumn(0, u"Name"_s, LVCFMT_LEFT, 100);
    model.InsertItem(0, u"b"_s);
    // Inserted in front, so the rows are "a", "b" and the text set at (1, 1) below belongs to "b".
    model.InsertItem(0, u"a"_s);
    // Adds a column while rows exist, which a model has to announce differently from adding rows.
    model.InsertColumn(1, u"Value"_s, LVCFMT_CENTER, 50);
    model.SetItemText(1, 1, u"x"_s);
    model.SetStateImages({0, 1}, CHECK_CHECKED);
    model.DeleteItem(0);
    model.DeleteAllItems();
    EXPECT_EQ(model.GetItemCount(), 0);
}

TEST(ListCtrlOD, RowsHoldTwoLinesOfTheFirstColumn)
{
    CListCtrlOD twoLines;
    twoLines.InsertColumn(0, u"Name"_s, LVCFMT_LEFT, 120);
    twoLines.InsertItem(0, u"A hazard whose description is far wider than its column"_s);
    CEmptyTextListCtrl oneLine;
    oneLine.InsertColumn(0, u"Name"_s, LVCFMT_LEFT, 120);
    oneLine.InsertItem(0, u"Guard"_s);
    const QFontMetrics metrics(twoLines.font());
    // Two text lines plus 2 pixels: with a font height of 15 and a leading of 1 that is 2 * 16 + 2
    // = 34.
    EXPECT_EQ(twoLines.sizeHintForRow(0), 2 * (metrics.height() + metrics.leading()) + 2);
    EXPECT_LT(oneLine.sizeHintForRow(0), twoLines.sizeHintForRow(0));
}

TEST(ListCtrlEx, EmptySpaceKeepsARowSelected)
{
    SShownList<CListCtrlEx> shown(3);
    CListCtrlEx &list = shown.list;
    // Row 2 is the last one, so 40 pixels below its bottom there is no row.
    const QPoint below(60, list.GetRowRect(2).bottom() + 40);

    // Nothing selected before: a click on empty space selects nothing (not every row).
    Click(list.viewport(), below);
    EXPECT_EQ(list.GetSelectedCount(), 0);

    Click(list.viewport(), shown.LabelOf(1));
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});
    // With a row selected, the same click leaves both the selection and the focused row as they
    // were.
    Click(list.viewport(), below);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});
    EXPECT_EQ(list.GetFocusedItem(), 1);

    // Right of the last column, the row under the click is selected.
    Click(list.viewport(), QPoint(280, list.GetRowRect(2).center().y()));
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{2});
}

TEST(ListCtrlOD, ReportsKeysAndClicksAndEditsLabelsOnAltClick)
{
    SShownList<CListCtrlEx> shown(3);
    CListCtrlEx &list = shown.list;
    list.SetEditLabels(true);
    QSignalSpy notices(&list, &CListCtrlOD::SelectionMayHaveChanged);
    Click(list.viewport(), shown.LabelOf(0));
    QTest::keyClick(&list, Qt::Key_Down);
    // One notice for the click and one for the Down key, which moved the selection from row 0 to
    // row 1.
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices[0].at(0).toInt(), 1042);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});

    // An Alt click edits the label under the pointer without selecting it: the editor opens on row
    // 2 while row 1 stays selected.
    Click(list.viewport(), shown.LabelOf(2), Qt::AltModifier);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});
    EXPECT_NE(list.indexWidget(list.GetModel()->index(2, 0)), nullptr); // an editor over the label
    EXPECT_TRUE(list.findChild<QLineEdit *>() != nullptr);
}

TEST(CheckListCtrl, SpaceTogglesEverySelectedRowWithOneNotice)
{
    SShownList<CCheckListCtrl> shown(5);
    CCheckListCtrl &list = shown.list;
    // Makes the selection mixed. Space flips each selected row by itself instead of giving them
    // one common state, so rows 1 and 2 become checked and row 3 unchecked.
    list.SetCheck(3, CHECK_CHECKED);
    for (int row : {1, 2, 3})
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    QSignalSpy toggled(&list, &CCheckListCtrl::CheckToggled);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(list.GetCheck(1), CHECK_CHECKED);
    EXPECT_EQ(list.GetCheck(2), CHECK_CHECKED);
    EXPECT_EQ(list.GetCheck(3), CHECK_UNCHECKED);
    EXPECT_EQ(list.GetCheck(0), CHECK_UNCHECKED);
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 2, 3}));
    // A row out of range is reported by the return value: -1 from GetCheck() and false from
    // ToggleCheck().
    EXPECT_EQ(list.GetCheck(99), -1);
    EXPECT_FALSE(list.ToggleCheck(99));
}

TEST(CheckListCtrl, ClickOnTheBoxTogglesAndDraggingOffCancels)
{
    SShownList<CCheckListCtrl> shown(3);
    CCheckListCtrl &list = shown.list;
    QSignalSpy toggled(&list, &CCheckListCtrl::CheckToggled);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, shown.CheckBoxOf(0));
    // The press just shows the pressed image; the toggle and its notice come with the release on
    // the same box.
    EXPECT_EQ(list.GetCheck(0), CHECK_UNCHECKED_PRESSED);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, shown.CheckBoxOf(0));
    EXPECT_EQ(list.GetCheck(0), CHECK_CHECKED);
    EXPECT_EQ(toggled.count(), 1);

    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, shown.CheckBoxOf(1));
    // A move has no button of its own, hence NoButton, but the left button is still held and has
    // to be in the button set for this to be a drag.
    QMouseEvent move(QEvent::MouseMove,
        QPointF(shown.LabelOf(2)),
        list.viewport()->mapToGlobal(QPointF(shown.LabelOf(2))),
        Qt::NoButton,
        Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    // Row 1 drops the pressed image as soon as the pointer leaves its box, before the release, and
    // no toggle is reported.
    EXPECT_EQ(list.GetCheck(1), CHECK_UNCHECKED);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, shown.LabelOf(2));
    EXPECT_EQ(list.GetCheck(1), CHECK_UNCHECKED);
    EXPECT_EQ(toggled.count(), 1);
}

TEST(EmptyTextListCtrl, SyncChecksSelectsExactlyTheChangedRows)
{
    SShownList<CEmptyTextListCtrl> shown(6);
    CEmptyTextListCtrl &list = shown.list;
    // Row -1 addresses the whole list, so each row is recorded as unchecked before the changes.
    list.SetCheck(-1, CHECK_UNCHECKED);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // The qualified call skips CEmptyTextListCtrl's recording, so the visible check and the
    // recorded one now differ.
    list.CCheckListCtrl::SetCheck(2, CHECK_CHECKED); // the user checks two rows
    list.CCheckListCtrl::SetCheck(4, CHECK_CHECKED);
    // Three cases meet here: row 0 is selected but unchanged and gets deselected, row 2 is changed
    // and gets selected, row 4 is both and stays selected.
    list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(list.SyncChecks());
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{2, 4}));
    EXPECT_TRUE(list.SyncChecks()); // recorded: nothing changed any more
    EXPECT_TRUE(list.GetSelectedRows().empty());
}

TEST(EmptyTextListCtrl, RowsWithTheSameTextShareOneRecordedCheck)
{
    CEmptyTextListCtrl list;
    list.InsertColumn(0, u"Name"_s);
    list.InsertItem(0, u"Guard"_s);
    list.InsertItem(1, u"Guard"_s);
    list.SetCheck(0, CHECK_CHECKED);
    // Row 1 now looks changed, but with checkByText on its record is the one that row 0 already
    // set for "Guard".
    list.CCheckListCtrl::SetCheck(1, CHECK_CHECKED);
    list.SyncChecks();
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{}); // the text was already recorded as checked

    // With checkByText off the record is kept in the row's own item data, where checked is stored
    // as 1.
    list.checkByText = false;
    list.SetCheck(1, CHECK_CHECKED);
    EXPECT_EQ(list.GetItemData(1), 1u);

    CEmptyTextListCtrl empty;
    // Addressing all rows of an empty list succeeds and adds no row.
    EXPECT_TRUE(empty.SetCheck(-1, CHECK_CHECKED));
    EXPECT_EQ(empty.GetItemCount(), 0);
}

TEST(EmptyTextListCtrl, PaintsItsMessageWhileEmpty)
{
    CEmptyTextListCtrl list;
    list.InsertColumn(0, u"Name"_s);
    list.resize(240, 160);
    list.emptyText = u"There are no items to show."_s;
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QImage enabled = list.grab().toImage();
    list.setEnabled(false);
    const QImage disabled = list.grab().toImage();
    // grab() covers the whole control with its frame and header, so the viewport's offset is added
    // to reach a point 3 pixels inside it, on the background.
    const QPoint corner(list.viewport()->x() + 3, list.viewport()->y() + 3);
    EXPECT_EQ(QColor(enabled.pixel(corner)), list.palette().color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(QColor(disabled.pixel(corner)), list.palette().color(QPalette::Disabled, QPalette::Button));
}

namespace {

// A tip provider that logs the rows it is asked for, refuses row 1 and gives the others a long
// text with markup in it.
class CRowTips final : public ITipTextProvider
{
public:
    bool GetTipText(int row, QString &text) override
    {
        // Logged before the refusal, so a refused row counts as asked too.
        asked.append(row);
        if (row == 1)
            return false;
        text = u"<b>Row</b> %1 "_s.arg(row) + QString(600, u'x');
        return true;
    }
    QList<int> asked;
};

} // namespace

TEST(TipListCtrl, AsksTheProviderForTheRowUnderThePointer)
{
    SShownList<CTipListCtrl> shown(3);
    CRowTips tips;
    shown.list.provider = &tips;
    EXPECT_EQ(shown.list.TipRowAt(shown.LabelOf(2)), 2);
    EXPECT_EQ(shown.list.TipRowAt(QPoint(60, shown.list.GetRowRect(2).bottom() + 30)), -1);
    const QString tip = shown.list.TipTextAt(shown.LabelOf(2));
    // One entry although two calls came before: TipRowAt() finds the row by itself, and
    // TipTextAt() is what asks the provider.
    EXPECT_EQ(tips.asked, QList<int>{2});
    EXPECT_TRUE(tip.contains(u"&lt;b&gt;Row&lt;/b&gt;"_s)); // shown as written, and whole
    EXPECT_EQ(tip.count(u'x'), 600);
    // A provider that answers false leaves the tip empty.
    EXPECT_TRUE(shown.list.TipTextAt(shown.LabelOf(1)).isEmpty());
}

TEST(ListHelpers, MoveItemKeepsEverythingOfTheRow)
{
    SShownList<CEmptyTextListCtrl> shown(4);
    CEmptyTextListCtrl &list = shown.list;
    const QString longText(300, u'y');
    list.SetItemText(0, 1, longText);
    list.SetItemData(0, 77);
    list.SetItemImage(0, 3);
    list.CCheckListCtrl::SetCheck(0, CHECK_CHECKED);
    // The order goes from 0, 1, 2, 3 to 1, 2, 0, 3, so "Row 0" is read at index 2 and "Row 1" at
    // index 0.
    ListCtrlMoveItem(&list, 0, 2);
    EXPECT_EQ(list.GetItemText(2, 0), u"Row 0"_s);
    EXPECT_EQ(list.GetItemText(2, 1), longText);
    EXPECT_EQ(ListCtrlGetItemData(&list, 2), 77u);
    EXPECT_EQ(ListCtrlGetItemImage(&list, 2), 3);
    EXPECT_EQ(list.GetCheck(2), CHECK_CHECKED);
    EXPECT_EQ(list.GetItemText(0, 0), u"Row 1"_s);
    EXPECT_EQ(ListCtrlGetColumnText(&list, 1), u"Value"_s);
    // A column that does not exist gives an empty string, and a null list gives 0 below.
    EXPECT_EQ(ListCtrlGetColumnText(&list, 2), QString());
    EXPECT_EQ(ListCtrlGetItemData(nullptr, 0), 0u);
}
