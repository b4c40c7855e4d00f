#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"
#include "update/HistoryView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::vector<SHistoryEntry> Runs(std::initializer_list<qint32> results)
{
    std::vector<SHistoryEntry> entries;
    int n = 0;
    for (const qint32 result : results) {
        SHistoryEntry entry;
        entry.date = u"run %1"_s.arg(++n);
        entry.result = result;
        entries.push_back(entry);
    }
    return entries;
}

QStringList Dates(const std::vector<SHistoryRow> &rows)
{
    QStringList dates;
    for (const SHistoryRow &row : rows)
        dates.append(row.date + (row.newest ? u"*"_s : QString()));
    return dates;
}

} // namespace

TEST(HistoryView, ShowsTheViewsRunsNewestFirst)
{
    const std::vector<SHistoryEntry> entries = Runs({0, -8, 1, 0});
    EXPECT_EQ(
        Dates(HistoryRows(entries, HistoryView::All)), (QStringList{u"run 4*"_s, u"run 3"_s, u"run 2"_s, u"run 1"_s}));
    EXPECT_EQ(Dates(HistoryRows(entries, HistoryView::Successful)), (QStringList{u"run 4*"_s, u"run 1"_s}));
    // The newest run succeeded: the failed view selects nothing.
    EXPECT_EQ(Dates(HistoryRows(entries, HistoryView::Failed)), (QStringList{u"run 3"_s, u"run 2"_s}));
    EXPECT_TRUE(HistoryRows({}, HistoryView::All).empty());
}

TEST(HistoryView, ResultTexts)
{
    EXPECT_EQ(HistoryResultText(0), u"Completed Successfully"_s);
    EXPECT_EQ(HistoryResultText(1), QString());
    EXPECT_EQ(HistoryResultText(-8), u"Completed In Error (-8)"_s);
    EXPECT_EQ(HistoryResultText(-14), u"Completed In Error (-14)"_s);
}
