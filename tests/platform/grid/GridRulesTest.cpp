/*
 * Checks the plain functions behind cell values and clipboard text, without building a grid. List
 * entries and dates are converted between the stored value and the shown text, and clipboard text
 * is split into rows of cells and joined again. Where two functions undo each other, the output of
 * one is fed to the other and must come back unchanged.
 */
#include <gtest/gtest.h>

#include "platform/grid/GridCellRules.h"
#include "platform/grid/GridClipboardText.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// An entry's position, counted from 0, is the value a cell stores: 4 is "Action Item" and 5 is
// already past the end.
const QStringList kStatus{u"Complete"_s, u"On-going"_s, u"In-process"_s, u"TBD"_s, u"Action Item"_s};

TEST(GridCellRules, ChoiceIndexOfText)
{
    const struct
    {
        const char *label;
        QString text;
        int index;
    } cases[] = {
        {"empty", QString(), -1},
        {"equal_ignoring_case", u"tbd"_s, 3},
        {"prefix", u"on"_s, 1},
        {"equal_before_prefix", u"in-process"_s, 2},
        {"no_match", u"Done"_s, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ChoiceIndexOfText(kStatus, c.text), c.index);
        // Empty text names no entry and gives -1, yet it is valid, since a list cell may be left
        // empty.
        EXPECT_EQ(IsValidChoiceText(kStatus, c.text), c.index >= 0 || c.text.isEmpty());
    }
    EXPECT_EQ(ChoiceIndexOfText({}, u"on"_s), -1);
    EXPECT_FALSE(IsValidChoiceText({}, u"x"_s));
    EXPECT_EQ(ChoiceTextOfValue(kStatus, u"4"_s), u"Action Item"_s);
    EXPECT_EQ(ChoiceTextOfValue(kStatus, u"5"_s), QString());
    // This is the largest unsigned 32-bit number, which would turn into -1 if squeezed into a
    // signed one; it must give no text.
    EXPECT_EQ(ChoiceTextOfValue(kStatus, u"4294967295"_s), QString());
}

TEST(GridCellRules, DayNumbers)
{
    // Day 1 fixes the scale: 1899-12-30 would be day 0, which stands for no date and is shown as
    // empty text.
    EXPECT_EQ(DayNumberOfDate(QDate(1899, 12, 31)), 1);
    EXPECT_EQ(DayNumberOfDate(QDate(2024, 3, 1)), 45352);
    EXPECT_EQ(ParseDayNumber(QString()), 0);
    EXPECT_EQ(ParseDayNumber(u"2024-03-01"_s), 45352);
    EXPECT_EQ(DateTextOfValue(u"0"_s), QString());
    EXPECT_EQ(DateOfDayNumber(45352), QDate(2024, 3, 1));

    // A date is shown with its four-digit year and read back as the same day.
    const QString shown = DateTextOfValue(u"45352"_s);
    EXPECT_TRUE(shown.contains(u"2024"_s)) << shown.toStdString();
    EXPECT_EQ(ParseDayNumber(shown), 45352);
    EXPECT_EQ(ParseDayNumber(u" "_s + shown + u" "_s), 45352);
    EXPECT_TRUE(DateFormText().contains(u"YYYY"_s)) << DateFormText().toStdString();
    // Only a complete date: no bare number, no text after it, no short year, no day before day 1.
    for (const QString &text : {u"45352"_s,
             u"1"_s,
             u"45352.75"_s,
             u"soon"_s,
             u"2024-03-01x"_s,
             u"24-03-01"_s,
             shown + u"x"_s,
             shown.left(shown.size() - 2),
             u"1899-12-30"_s,
             u"1800-01-01"_s}) {
        EXPECT_FALSE(ParseDayNumber(text)) << text.toStdString();
    }
}

TEST(GridCellRules, DateFormatsGetFourDigitYears)
{
    // Both a lone y and yy widen to yyyy, and a year that already has four letters stays as it is.
    const std::pair<QString, QString> formats[] = {
        {u"M/d/yy"_s, u"M/d/yyyy"_s},
        {u"dd.MM.yy"_s, u"dd.MM.yyyy"_s},
        {u"yy/M/d"_s, u"yyyy/M/d"_s},
        {u"dd/MM/yyyy"_s, u"dd/MM/yyyy"_s},
        {u"d MMM yyyy"_s, u"d MMM yyyy"_s},
        {u"d 'yy' M y"_s, u"d 'yy' M yyyy"_s}, // quoted letters are text
    };
    for (const auto &[format, wide] : formats)
        EXPECT_EQ(FourDigitYearDateFormat(format), wide) << format.toStdString();
}

TEST(GridClipboardText, QuotingRoundTrips)
{
    const QList<QList<QStringList>> tables{
        {{u"a"_s, u"b"_s}, {u"c"_s, QString()}},
        {{u"two\nlines"_s, u"tab\there"_s}},
        {{u"\"quoted\""_s, u"in \"the\" middle"_s}},
        {{u"crlf\r\nend"_s}},
        {{QString(), QString()}},
        {{u"a"_s}, {QString()}}, // one column whose last cell is empty
        {{QString()}, {QString()}},
        {{QString()}},
    };
    for (const QList<QStringList> &table : tables) {
        const QString text = JoinClipboardCells(table);
        SCOPED_TRACE(text.toStdString());
        // Comparing whole tables checks the shape as well as the texts: two rows of one empty cell
        // must not come back as one row, nor a row of two empty cells as a single cell.
        EXPECT_EQ(SplitQuotedClipboardText(text), table);
    }
    // A stray quote is plain text.
    EXPECT_EQ(SplitQuotedClipboardText(u"\"open\tx"_s), (QList<QStringList>{{u"\"open"_s, u"x"_s}}));
}

TEST(GridClipboardText, PlainTextSplitsByTabsAndLines)
{
    // CRLF, a lone CR and a lone LF each end a row, and the last one adds no empty row. Rows may
    // differ in length.
    EXPECT_EQ(SplitPlainClipboardText(u"a\tb\r\nc\rd\n"_s), (QList<QStringList>{{u"a"_s, u"b"_s}, {u"c"_s}, {u"d"_s}}));
    // The NUL and everything after it are dropped.
    EXPECT_EQ(ClipboardTextBeforeNul(u"ab"_s + QChar(0) + u"cd"_s), u"ab"_s);
}

} // namespace
