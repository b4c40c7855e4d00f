#include "compare/CompareView.h"

#include <gtest/gtest.h>

#include "tests/compare/CompareFixture.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A (5 lines) then B (3 lines) on the left, B then A on the right: rows 0-2 B moved (right side),
// rows 3-7 A, rows 8-10 B moved (left side).
const QByteArray kSwappedLeft = "a1\na2\na3\na4\na5\nb1\nb2\nb3\n";
const QByteArray kSwappedRight = "b1\nb2\nb3\na1\na2\na3\na4\na5\n";

struct SRow
{
    int state;
    QString tag, text;
    qint64 left, right;
    bool operator==(const SRow &) const = default;
};
void PrintTo(const SRow &row, std::ostream *os)
{
    *os << row.state << " '" << row.tag.toStdString() << "' '" << row.text.toStdString() << "' " << row.left << " "
        << row.right;
}

class CompareViewTest : public CompareFixture
{
protected:
    // A view of the two texts, expanded.
    void Open(const QByteArray &left, const QByteArray &right)
    {
        m_view.SetList(BuildCompareList(Write(u"left.txt"_s, left), Write(u"right.txt"_s, right)));
        ASSERT_TRUE(m_view.ExpandRow(0));
    }

    std::vector<SRow> Rows() const
    {
        std::vector<SRow> rows;
        for (qsizetype i = 0; i < m_view.GetRowCount(); ++i)
            rows.push_back(Row(i));
        return rows;
    }

    SRow Row(qsizetype i) const
    {
        return {m_view.GetRowState(i),
            m_view.GetCellText(i, CCompareView::TAG_COLUMN),
            m_view.GetCellText(i, CCompareView::TEXT_COLUMN),
            m_view.GetLeftNumber(i),
            m_view.GetRightNumber(i)};
    }

    CCompareView m_view;
};

TEST_F(CompareViewTest, ExpandedRowsOfMovedBlock)
{
    Open(kSwappedLeft, kSwappedRight);
    const std::vector<SRow> expected = {
        {10, u"(2)"_s, u"b1"_s, -6, 1},
        {10, u"(2)"_s, u"b2"_s, -7, 2},
        {10, u"(2)"_s, u"b3"_s, -8, 3},
        {1, u" "_s, u"a1"_s, 1, 4},
        {1, u" "_s, u"a2"_s, 2, 5},
        {1, u" "_s, u"a3"_s, 3, 6},
        {1, u" "_s, u"a4"_s, 4, 7},
        {1, u" "_s, u"a5"_s, 5, 8},
        {9, u"(1)"_s, u"b1"_s, 6, -1},
        {9, u"(1)"_s, u"b2"_s, 7, -2},
        {9, u"(1)"_s, u"b3"_s, 8, -3},
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(m_view.GetTagWidth(), 5);
    EXPECT_EQ(m_view.GetTextWidth(), 2);
}

TEST_F(CompareViewTest, RowsWithoutPlaceInAFileKeepZeroThere)
{
    Open("a\nz\n", "a\nx\ny\nw\nz\n");
    ASSERT_EQ(m_view.GetRowCount(), 5);
    for (qsizetype row = 1; row <= 3; ++row) {
        EXPECT_EQ(m_view.GetRowState(row), SectionStates::RIGHT_ONLY);
        EXPECT_EQ(m_view.GetLeftNumber(row), 0);
        EXPECT_EQ(m_view.GetRightNumber(row), row + 1);
    }
}

// The two sides may absorb different blank lines into one matched block: each row still shows the
// line's true number on both sides, each left line at most once and in order.
TEST_F(CompareViewTest, RowsShowTrueNumbersWhereBlankLinesDiffer)
{
    const struct
    {
        const char *label;
        QByteArray left, right;
        std::vector<SRow> rows;
    } cases[] = {
        {"blank only on the right",
            "c\nc\n",
            "\nc\n",
            {{1, u" "_s, u""_s, 0, 1}, {1, u" "_s, u"c"_s, 1, 2}, {7, u"(1)"_s, u"c"_s, 2, 0}}},
        // Growth steps over the blank lines of either side.
        {"blanks skipped while growing",
            "a\n\nb\nc\n",
            "a\nb\n\n\nc\n",
            {{1, u" "_s, u"a"_s, 1, 1},
                {1, u" "_s, u"b"_s, 3, 2},
                {1, u" "_s, u""_s, 0, 3},
                {1, u" "_s, u""_s, 0, 4},
                {1, u" "_s, u"c"_s, 4, 5}}},
        // Unlinked blank lines of both sides side by side share a row.
        {"blank run at the end",
            "a\n\n\n\n",
            "a\n\n\n",
            {{1, u" "_s, u"a"_s, 1, 1}, {1, u" "_s, u""_s, 2, 2}, {1, u" "_s, u""_s, 3, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CCompareView view;
        view.SetList(BuildCompareList(Write(u"left.txt"_s, c.left), Write(u"right.txt"_s, c.right)));
        ASSERT_TRUE(view.ExpandRow(0));
        std::vector<SRow> rows;
        for (qsizetype i = 0; i < view.GetRowCount(); ++i) {
            rows.push_back({view.GetRowState(i),
                view.GetCellText(i, CCompareView::TAG_COLUMN),
                view.GetCellText(i, CCompareView::TEXT_COLUMN),
                view.GetLeftNumber(i),
                view.GetRightNumber(i)});
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// A filter change with a line of the other file only at the top keeps the reading position by that
// line's number in the other file.
TEST_F(CompareViewTest, ReadingPositionOfRightOnlyTopRow)
{
    Open("a\nb\nc\n", "a\nX\nY\nb\nc\n");
    ASSERT_EQ(m_view.GetRowState(1), SectionStates::RIGHT_ONLY);
    qsizetype row = m_view.ChangeFilter(CCompareView::CURRENT_FILE_ONLY, 1);
    ASSERT_EQ(m_view.GetRowCount(), 3);
    EXPECT_EQ(row, 1); // "b", the first line at or after the right file's line 2
    EXPECT_EQ(m_view.GetCellText(row, CCompareView::TEXT_COLUMN), u"b"_s);
    row = m_view.ChangeFilter(CCompareView::BOTH_FILES, row);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(m_view.GetCellText(row, CCompareView::TEXT_COLUMN), u"b"_s);
}

TEST_F(CompareViewTest, MovedCounterpartBothWays)
{
    Open(kSwappedLeft, kSwappedRight);
    EXPECT_EQ(m_view.FindMovedCounterpart(0), 8);
    EXPECT_EQ(m_view.FindMovedCounterpart(2), 10);
    EXPECT_EQ(m_view.FindMovedCounterpart(8), 0);
    EXPECT_EQ(m_view.FindMovedCounterpart(9), 1);
    EXPECT_EQ(m_view.FindMovedCounterpart(4), -1);
}

TEST_F(CompareViewTest, FindChangeForwardAndBackward)
{
    Open(kSwappedLeft, kSwappedRight);
    const struct
    {
        qsizetype from;
        bool forward;
        qsizetype found;
    } cases[] = {
        {0, true, 8}, // from inside a change to the next one
        {4, true, 8},
        {8, true, -1}, // the last change
        {11, true, -1}, // no such row
        {10, false, 2}, // to the last row of the change before
        {5, false, 2},
        {2, false, -1}, // the first change
        {0, false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.forward ? " forward" : " backward"));
        EXPECT_EQ(m_view.FindChange(c.from, c.forward), c.found);
    }
}

TEST_F(CompareViewTest, IdenticalFilesHaveNoChange)
{
    Open("a\nb\n", "a\nb\n");
    ASSERT_EQ(m_view.GetRowCount(), 2);
    EXPECT_EQ(m_view.GetCellText(0, CCompareView::TAG_COLUMN), u" "_s);
    EXPECT_EQ(m_view.FindChange(0, true), -1);
    EXPECT_EQ(m_view.FindChange(1, false), -1);
}

TEST_F(CompareViewTest, FilterSwitchKeepsTopLine)
{
    Open(kSwappedLeft, kSwappedRight);
    const SRow top = Row(4);
    qsizetype row = m_view.ChangeFilter(CCompareView::CURRENT_FILE_ONLY, 4);
    EXPECT_EQ(m_view.GetRowCount(), 8);
    ASSERT_EQ(row, 1);
    EXPECT_EQ(Row(row), top);

    row = m_view.ChangeFilter(CCompareView::OTHER_FILE_ONLY, row);
    for (const SRow &shown : Rows())
        EXPECT_NE(shown.tag, u"(1)"_s);
    EXPECT_EQ(m_view.GetRowCount(), 8);
    EXPECT_EQ(Row(row), top);

    row = m_view.ChangeFilter(CCompareView::BOTH_FILES, row);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(m_view.GetRowCount(), 11);
}

TEST_F(CompareViewTest, IgnoreBlanksToggledTwiceGivesFirstRows)
{
    Open("x\na b\nc\n\nd\n", "x\nab\nc\nd \n");
    const std::vector<SRow> first = Rows();
    EXPECT_EQ(first.size(), 4u);
    qsizetype row = m_view.Recompare(false, 2);
    EXPECT_FALSE(m_view.GetIgnoreBlanks());
    EXPECT_NE(Rows(), first);
    row = m_view.Recompare(true, row);
    EXPECT_EQ(Rows(), first);
    EXPECT_EQ(row, 2);
}

TEST_F(CompareViewTest, UnreadableFileStaysInOutline)
{
    m_view.SetList(BuildCompareList(Write(u"left.txt"_s, "a\n"), Write(u"right.txt"_s, "ab\n")));
    ASSERT_TRUE(QFile::remove(m_dir.filePath(u"left.txt"_s)));
    EXPECT_FALSE(m_view.ExpandRow(0));
    EXPECT_FALSE(m_view.IsExpanded());
    ASSERT_EQ(m_view.GetRowCount(), 1);
    EXPECT_EQ(Row(0), (SRow{PairStates::DIFFERENT, u"./left.txt : ./right.txt"_s, u"different sizes"_s, 0, 0}));
    EXPECT_EQ(m_view.FindChange(0, true), 0);
    EXPECT_EQ(m_view.GetTagWidth(), 24);
    EXPECT_EQ(m_view.GetTextWidth(), 15);
}

} // namespace
