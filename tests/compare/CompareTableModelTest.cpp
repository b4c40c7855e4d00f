/*
 * Checks the item model that shows a CCompareView in a table. Changes to the view go through
 * Update, which runs a function on the view and passes on its result, so the model can tell its
 * listeners about the new rows. The tests then read row counts, cell texts, colours and column
 * widths back from the model. The view is declared first because the model keeps working on it
 * through a pointer.
 */
#include "compare/ui/CompareTableModel.h"

#include <QAbstractItemModelTester>
#include <QColor>

#include <gtest/gtest.h>

#include "compare/CompareView.h"
#include "tests/compare/CompareFixture.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CompareTableModelTest : public CompareFixture
{
};

TEST_F(CompareTableModelTest, KeepsItemModelContractThroughViewChanges)
{
    CCompareView view;
    CCompareTableModel model(&view);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.Update([&](CCompareView &v) {
        v.SetList(BuildCompareList(Write(u"left.txt"_s, "a\nb\tc\nd\n"), Write(u"right.txt"_s, "a\nd\ne\n")));
    });
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.Update([](CCompareView &v) { return v.ExpandRow(0); }));
    // "a" and "d" are on both sides, "b\tc" is left only and "e" right only: 4 rows. The filter
    // below drops "b\tc" and leaves 3, and comparing again keeps that filter.
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 2);
    model.Update([](CCompareView &v) { return v.ChangeFilter(CCompareView::OTHER_FILE_ONLY, 0); });
    EXPECT_EQ(model.rowCount(), 3);
    model.Update([](CCompareView &v) { return v.Recompare(false, 0); });
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(CompareTableModelTest, RowsInColoursOfTheirState)
{
    CCompareView view;
    CCompareTableModel model(&view);
    // Rows: b moved (right side), a same, "x\ty" left only, b moved (left side), "z" right only.
    model.Update([&](CCompareView &v) {
        v.SetList(BuildCompareList(Write(u"left.txt"_s, "a1\na2\nx\ty\nb\n"), Write(u"right.txt"_s, "b\na1\na2\nz\n")));
        return v.ExpandRow(0);
    });
    ASSERT_EQ(model.rowCount(), 6);
    const QColor yellow(255, 255, 0), silver(192, 192, 192);
    // An invalid QColor() stands for a role without a colour, as in the row found on both sides.
    // Rows tagged (1) are yellow and rows tagged (2) silver; the text colour sets moved lines
    // apart from the black one-sided ones. The tab in "x\ty" runs to column 8, so 7 blanks follow
    // the "x".
    const struct
    {
        int row;
        QString tag, text;
        QColor foreground, background;
    } rows[] = {
        {0, u"(2)"_s, u"b"_s, QColor(0, 0, 255), silver},
        {1, u" "_s, u"a1"_s, QColor(), QColor()},
        {3, u"(1)"_s, u"x       y"_s, QColor(0, 0, 0), yellow},
        {4, u"(1)"_s, u"b"_s, QColor(0, 0, 128), yellow},
        {5, u"(2)"_s, u"z"_s, QColor(0, 0, 0), silver},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(model.index(r.row, 0).data().toString(), r.tag);
        EXPECT_EQ(model.index(r.row, 1).data().toString(), r.text);
        EXPECT_EQ(model.index(r.row, 1).data(Qt::ForegroundRole).value<QColor>(), r.foreground);
        EXPECT_EQ(model.index(r.row, 0).data(Qt::BackgroundRole).value<QColor>(), r.background);
    }
    EXPECT_EQ(model.GetColumnWidth(CCompareView::TAG_COLUMN), 6);
    // The longest text, "x\ty" with its tab expanded, has 9 characters, and the column is one
    // wider.
    EXPECT_EQ(model.GetColumnWidth(CCompareView::TEXT_COLUMN), 10);
}

TEST_F(CompareTableModelTest, PairOfDifferentSizesInRed)
{
    CCompareView view;
    CCompareTableModel model(&view);
    model.Update([&](CCompareView &v) {
        v.SetList(BuildCompareList(Write(u"left.txt"_s, "a\n"), Write(u"right.txt"_s, "ab\n")));
    });
    EXPECT_EQ(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    // The row is not expanded, so its first cell holds the pair's name, "./left.txt :
    // ./right.txt", which has 24 characters.
    EXPECT_EQ(model.GetColumnWidth(CCompareView::TAG_COLUMN), 24 + 1 + 1);
}

} // namespace
