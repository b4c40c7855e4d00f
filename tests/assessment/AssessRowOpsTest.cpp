/*
 * Checks sorting, row copy and paste, text paste, and undo after a sort on a grid of four rows.
 * SetUp() fills the analysis, shows it, creates the CAssessRowOps and routes the grid's header
 * sort through the CAssessmentGrid to it. Sorting moves rows, so the tests find a hazard's row
 * with RowOf() and compare orders by name; a plain row number stands for a given hazard only while
 * the fill order holds.
 */
#include "AssessGridFixture.h"

#include <QStringList>

#include "assessment/AssessRowOps.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows in fill order: Load/Crushing, Load/Burn, Clean (a task without hazards), Adjust/Shearing.
class AssessRowOpsTest : public AssessGridFixture
{
protected:
    void SetUp() override
    {
        CQVInfo *user = analysis.User(*analysis.root, u"Operator"_s);
        CQVInfo *load = analysis.Task(*user, u"Load"_s);
        crushing = analysis.Hazard(*load, u"Mechanical"_s, u"Crushing"_s);
        burn = analysis.Hazard(*load, u"Thermal"_s, u"Burn"_s);
        analysis.Task(*user, u"Clean"_s);
        shearing = analysis.Hazard(*analysis.Task(*user, u"Adjust"_s), u"Mechanical"_s, u"Shearing"_s);
        Show();
        // Show() creates *assess, so this has to follow it.
        ops = std::make_unique<CAssessRowOps>(grid, *assess, registry);
        assess->SetHeaderSortHandler([this](int row, int col) { return ops->OnHeaderSort(row, col); });
    }

    // The hazard names of the rows from the top ("-" for a row without a hazard).
    QStringList Order() const
    {
        QStringList names;
        for (int row = 1; row <= grid.GetRowCount(); ++row) {
            // A task without hazards has a record too, but its hazard is null.
            const AssessRowRecord *record = assess->GetRowRecord(row);
            names.append(record && record->hazard ? record->hazard->GetName() : u"-"_s);
        }
        return names;
    }
    // Searches anew on each call, so the answer is right after a sort; 0 means not found. A null
    // hazard would find the row of Clean.
    int RowOf(const CHazardInfo *hazard) const
    {
        for (int row = 1; row <= grid.GetRowCount(); ++row) {
            if (assess->GetRowRecord(row)->hazard == hazard)
                return row;
        }
        return 0;
    }

    CHazardInfo *crushing = nullptr;
    CHazardInfo *burn = nullptr;
    CHazardInfo *shearing = nullptr;
    std::unique_ptr<CAssessRowOps> ops;
};

// The "-" is Clean, row 3.
const QStringList kFillOrder{u"Crushing"_s, u"Burn"_s, u"-"_s, u"Shearing"_s};

TEST_F(AssessRowOpsTest, ItemIdKeysKeepTheFillOrderBeyondFiveDigits)
{
    const int itemId = Col(AssessColumn::ITEM_ID);
    ASSERT_GT(itemId, 0);
    // Keys are compared as text, where a plain "10" would come before "9" and "100000" before
    // "99999". The pairs cross such a change of length, or of the leading digit at equal length.
    const int numbers[][2] = {{1, 2}, {9, 10}, {99999, 100000}, {199999, 200000}};
    for (const auto &[before, after] : numbers) {
        // Overwrites the keys of two existing rows, which avoids filling a grid with 200000 rows.
        assess->GetRowRecord(1)->sortKey = CAssessSortKey(before);
        assess->GetRowRecord(2)->sortKey = CAssessSortKey(after);
        QString first;
        QString second;
        grid.Listener().GetSortKey(1, itemId, first);
        grid.Listener().GetSortKey(2, itemId, second);
        EXPECT_LT(first.compare(second, Qt::CaseInsensitive), 0) << before << " before " << after;
    }
}

TEST_F(AssessRowOpsTest, SortsByAColumnAndResetsToTheFillOrder)
{
    ASSERT_EQ(Order(), kFillOrder);
    EXPECT_TRUE(ops->IsDefaultOrder());
    // False sorts downwards: Load, Load, Clean, Adjust. That equals the fill order, so
    // IsDefaultOrder() has to go by more than the order of the rows. The two Load rows keep their
    // order.
    ops->SortGrid(false, true, Col(AssessColumn::TASK));
    EXPECT_EQ(Order(), (QStringList{u"Crushing"_s, u"Burn"_s, u"-"_s, u"Shearing"_s}));
    EXPECT_EQ(ops->GetSortColumnId(), AssessColumn::TASK);
    EXPECT_FALSE(ops->IsDefaultOrder());
    // An empty hazard name sorts first when ascending.
    ops->SortGrid(true, true, Col(AssessColumn::HAZARD));
    EXPECT_EQ(Order(), (QStringList{u"-"_s, u"Burn"_s, u"Crushing"_s, u"Shearing"_s}));
    ops->ResetToDefaultOrdering();
    EXPECT_EQ(Order(), kFillOrder);
    EXPECT_TRUE(ops->IsDefaultOrder());
    // Neither sorting nor resetting leaves an undo step.
    EXPECT_FALSE(grid.CanUndo());
}

TEST_F(AssessRowOpsTest, HeaderDoubleClicksAlternateTheDirection)
{
    const int col = Col(AssessColumn::HAZARD);
    const QStringList ascending{u"-"_s, u"Burn"_s, u"Crushing"_s, u"Shearing"_s};
    const QStringList descending{u"Shearing"_s, u"Crushing"_s, u"Burn"_s, u"-"_s};
    // The first double click on a column sorts upwards, and each further one on the same column
    // turns the direction.
    for (const QStringList &expected : {ascending, descending, ascending}) {
        EXPECT_TRUE(grid.Listener().OnHeaderSort(0, col, 0, 0, 0));
        EXPECT_EQ(Order(), expected);
    }
    // Only row 0, the header, sorts, and column 0 holds the row headers, so both calls are
    // refused.
    EXPECT_FALSE(grid.Listener().OnHeaderSort(1, col, 0, 0, 0));
    EXPECT_FALSE(grid.Listener().OnHeaderSort(0, 0, 0, 0, 0));
}

TEST_F(AssessRowOpsTest, TheCurrentHazardStaysCurrentAndHiddenRowsStayHidden)
{
    const int col = Col(AssessColumn::COMMENTS);
    ASSERT_TRUE(grid.SetCurrentCell(RowOf(shearing), col));
    grid.SetRowsHidden(RowOf(burn), RowOf(burn), true);
    ops->SortGrid(true, true, Col(AssessColumn::HAZARD));
    int row = 0;
    int current = 0;
    ASSERT_TRUE(grid.GetCurrentCell(&row, &current));
    EXPECT_EQ(row, RowOf(shearing));
    EXPECT_EQ(current, col);
    EXPECT_TRUE(grid.IsRowHidden(RowOf(burn)));
    EXPECT_FALSE(grid.IsRowHidden(RowOf(crushing)));
}

TEST_F(AssessRowOpsTest, CopyRowAndPasteRowCarryTheAssessmentSpan)
{
    const int comments = Col(AssessColumn::COMMENTS);
    ASSERT_GT(comments, 0);
    // The list has three places although this system has two factors; here they choose levels 1
    // and 0.
    ASSERT_TRUE(Set(AssessField::INITIAL_FACTORS, QVariantList{1, 0, 0}, RowOf(crushing), AssessSource::PANE));
    ASSERT_TRUE(Set(AssessField::COMMENTS, u"Guard it"_s, RowOf(crushing), AssessSource::PANE));

    grid.SetCurrentCell(RowOf(burn), comments);
    EXPECT_FALSE(ops->CanPasteRow()) << "nothing copied yet";
    // Row 3 is Clean; nothing in this test sorts, so the number holds.
    grid.SetCurrentCell(3, comments);
    EXPECT_FALSE(ops->CanCopyRow()) << "a task without hazards";

    grid.SetCurrentCell(RowOf(crushing), comments);
    ASSERT_TRUE(ops->CanCopyRow());
    const auto clip = ops->CopyRow();
    ASSERT_TRUE(clip);
    EXPECT_TRUE(grid.GetSelectedRanges().isEmpty());

    // A row was copied by now, so the refusal comes from the missing hazard.
    grid.SetCurrentCell(3, comments);
    EXPECT_FALSE(ops->CanPasteRow());
    for (CHazardInfo *target : {burn, shearing}) {
        grid.SetCurrentCell(RowOf(target), comments);
        ASSERT_TRUE(ops->CanPasteRow());
        // The clip is not used up: the same one is pasted into both hazards.
        EXPECT_TRUE(ops->PasteRow(*clip));
        EXPECT_EQ(target->m_comments, u"Guard it"_s);
        // The risk level follows from the copied factors, so equal cells show that the factors
        // came along with the comment.
        EXPECT_EQ(Cell(RowOf(target), AssessColumn::INITIAL_RISK_LEVEL),
            Cell(RowOf(crushing), AssessColumn::INITIAL_RISK_LEVEL));
        int row = 0;
        int col = 0;
        grid.GetCurrentCell(&row, &col);
        EXPECT_EQ(row, RowOf(target));
        EXPECT_EQ(col, comments);
    }

    // A copy of one cell is no row to paste.
    grid.SetCurrentCell(RowOf(crushing), comments);
    // An ordinary copy takes the place of the copied row, so a row paste is no longer offered.
    grid.Copy();
    grid.SetCurrentCell(RowOf(burn), comments);
    EXPECT_FALSE(ops->CanPasteRow());
}

TEST_F(AssessRowOpsTest, PasteChangesOnlyEditableCellsOfHazardRows)
{
    const int comments = Col(AssessColumn::COMMENTS);
    const int hazard = Col(AssessColumn::HAZARD);
    struct SCase
    {
        const char *label;
        SGridRange range;
        bool editable;
    };
    // One cell that cannot be edited refuses the whole range: row 2 alone would do, but row 3 has
    // no hazard.
    const SCase cases[] = {
        {"hazard_rows_comments", {1, comments, 2, comments}, true},
        {"read_only_hazard_column", {1, hazard, 1, hazard}, false},
        {"row_without_hazard", {2, comments, 3, comments}, false},
        {"row_header", {1, 0, 1, comments}, false},
    };
    for (const SCase &c : cases) {
        // Starts each case from an empty selection, so that an earlier range cannot decide the
        // answer.
        grid.ClearSelection();
        grid.SelectRange(c.range);
        EXPECT_EQ(ops->CanEditSelection(), c.editable) << c.label;
    }

    // A paste over Crushing and Burn, Burn hidden: only Crushing's comment changes.
    grid.SetRowsHidden(2, 2, true);
    grid.ClearSelection();
    grid.SelectRange({1, comments, 2, comments});
    // One text fills the visible rows of the selection; the paste succeeds although the hidden row
    // is left out.
    ASSERT_TRUE(ops->Paste({u"Fence"_s, false}));
    EXPECT_EQ(crushing->m_comments, u"Fence"_s);
    EXPECT_TRUE(burn->m_comments.isEmpty());

    grid.ClearSelection();
    grid.SelectRange({1, hazard, 1, hazard});
    EXPECT_FALSE(ops->Paste({u"Renamed"_s, false}));
    EXPECT_EQ(crushing->GetName(), u"Crushing"_s);
}

TEST_F(AssessRowOpsTest, UndoAfterASortRestoresTheEditedHazard)
{
    Edit(RowOf(crushing), AssessColumn::COMMENTS, u"Guard it"_s, u"Guard it"_s);
    ASSERT_EQ(crushing->m_comments, u"Guard it"_s);
    // Descending order is Shearing, Crushing, Burn, "-", which moves Crushing from row 1 to 2.
    ops->SortGrid(false, true, Col(AssessColumn::HAZARD));
    // If Crushing were still in row 1, an undo by the old row number would pass as well.
    ASSERT_NE(RowOf(crushing), 1);
    // The edit was made in row 1, which now shows Shearing; the undo has to follow the hazard to
    // row 2, and so does the redo below.
    ASSERT_TRUE(grid.Undo());
    EXPECT_TRUE(crushing->m_comments.isEmpty());
    EXPECT_TRUE(Cell(RowOf(crushing), AssessColumn::COMMENTS).isEmpty());
    EXPECT_TRUE(Cell(1, AssessColumn::COMMENTS).isEmpty());
    ASSERT_TRUE(grid.Redo());
    EXPECT_EQ(crushing->m_comments, u"Guard it"_s);
    EXPECT_TRUE(shearing->m_comments.isEmpty());
}

} // namespace
