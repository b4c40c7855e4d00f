/*
 * Checks how rows of report data are written and read back. A CReportDataTable gives a
 * CReportDataObject its label and columns, keeps a current row of cells and adds it to the object
 * at each AddRow. Cells keep their value between rows until they are set again.
 */
#include <gtest/gtest.h>

#include "reports/ReportDataObject.h"
#include "reports/ReportDataTable.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(ReportDataTable, CutsLongTextsToTheirMaximumWithEllipsis)
{
    CReportDataObject object;
    // The last list gives each column's maximum text length, where 0 means no limit. A text of
    // exactly 250 is kept whole.
    CReportDataTable table(object, u"T"_s, {u"Id"_s, u"Text"_s, u"Whole"_s}, {0, 250, 0});
    table.SetText(1, QString(300, u'x'));
    table.SetText(2, QString(300, u'y'));
    table.AddRow();
    table.SetText(1, QString(250, u'z'));
    table.AddRow();
    const QString cut = object.GetCell(0, 1).toString();
    EXPECT_EQ(cut.size(), 250);
    EXPECT_EQ(cut, QString(247, u'x') + u"..."_s);
    EXPECT_EQ(object.GetCell(0, 2).toString().size(), 300);
    EXPECT_EQ(object.GetCell(1, 1).toString(), QString(250, u'z'));
}

TEST(ReportDataTable, UnsetCellsRepeatThePreviousRow)
{
    CReportDataObject object;
    CReportDataTable table(object, u"Rows"_s, {u"ReportID"_s, u"Name"_s, u"Extra"_s});
    // ReportID is set once and Extra not before the second row. A cell is unset until its first
    // value, which then carries on into the later rows.
    table.SetNumber(0, 0);
    table.SetText(1, u"first"_s);
    table.AddRow();
    table.SetText(1, u"second"_s);
    table.SetText(2, u"only here"_s);
    table.AddRow();
    table.SetText(1, u"third"_s);
    table.AddRow();
    EXPECT_EQ(object.Dump(),
        u"Rows\n"
        "ReportID | Name | Extra\n"
        "0 | first | -\n"
        "0 | second | only here\n"
        "0 | third | only here\n"_s);
    EXPECT_EQ(table.GetRowsSent(), 3);
}

TEST(ReportDataTable, ConstructionStartsTheObjectAfresh)
{
    CReportDataObject object;
    {
        CReportDataTable table(object, u"Old"_s, {u"A"_s});
        table.AddRow();
    }
    CReportDataTable table(object, u"New"_s, {u"B"_s, u"C"_s});
    EXPECT_EQ(object.GetRowCount(), 0);
    EXPECT_EQ(object.GetColumns(), QStringList({u"B"_s, u"C"_s}));
    EXPECT_EQ(object.GetLabel(), u"New"_s);
}

TEST(ReportDataTable, LongTablesReadBackRowByRow)
{
    // Enough rows and distinct values to fill several blocks of storage, and a row shorter than the
    // columns.
    CReportDataObject object;
    CReportDataTable table(object, u"Long"_s, {u"Number"_s, u"Text"_s, u"Once"_s});
    table.SetText(2, u"set once"_s);
    for (int row = 0; row < 6000; ++row) {
        table.SetNumber(0, row);
        table.SetText(1, u"row %1"_s.arg(row));
        table.AddRow();
    }
    ASSERT_EQ(object.GetRowCount(), 6000);
    // The middle rows lie on both sides of 1024 rows and, at three cells a row, around 16384
    // cells: row 5461 holds cells 16383 to 16385.
    for (int row : {0, 1, 1023, 1024, 5461, 5462, 5999}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(object.GetCell(row, 0), QVariant(double(row)));
        EXPECT_EQ(object.GetCell(row, 1), QVariant(u"row %1"_s.arg(row)));
        EXPECT_EQ(object.GetCell(row, 2), QVariant(u"set once"_s));
    }
    // This row goes straight to the object with one cell for three columns. The missing cells read
    // as invalid, since repeating earlier values is the table's work and not the object's.
    object.AddRow({object.AddNumber(1.5)});
    EXPECT_EQ(object.GetCell(6000, 0), QVariant(1.5));
    EXPECT_FALSE(object.GetCell(6000, 1).isValid());
    EXPECT_FALSE(object.GetCell(6000, 2).isValid());
}

TEST(ReportDataTable, ATextChangedInPlaceIsANewValue)
{
    // A table keeps a text that recurs once; one reused and changed between rows is still new.
    CReportDataObject object;
    CReportDataTable table(object, u"Reused"_s, {u"Text"_s});
    QString text = u"abc"_s;
    for (QChar first : {u'a', u'x', u'y'}) {
        // The text keeps its length and may keep its buffer, so its content must be compared to
        // tell it from the one before.
        text[0] = first;
        table.SetText(0, text);
        table.AddRow();
    }
    text.append(u'!');
    table.SetText(0, text);
    table.AddRow();
    EXPECT_EQ(object.Dump(), u"Reused\nText\nabc\nxbc\nybc\nybc!\n"_s);
}
