/*
 * Checks loading of string table entries and the filling of their markers, numbered ones such as
 * %1 as well as printf fields such as %s, first on entries made for the test and then across the
 * program's own tables.
 */
#include "core/services/StringTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// Entries 900001.. come from tests/core/services/strings/test.txt, compiled into this test only.

TEST(StringTable, LoadsEntriesWithEscapes)
{
    EXPECT_EQ(LoadResString(900001), u"Plain text"_s);
    EXPECT_EQ(LoadResString(900002), u"Two\nlines\twith tab \\ and backslash"_s);
    // This entry exists but is empty; only HasResString tells it from a missing id.
    EXPECT_TRUE(HasResString(900003));
    EXPECT_EQ(LoadResString(900003), QString());
}

TEST(StringTable, MissingIdIsEmpty)
{
    EXPECT_FALSE(HasResString(899999));
    EXPECT_EQ(LoadResString(899999), QString());
}

TEST(StringTable, FormatReplacesNumberedArgumentsOnce)
{
    // An inserted argument is not scanned again: the second one is itself %1 and stays so.
    EXPECT_EQ(FormatResString(900004, {u"a.qlx"_s, u"%1"_s}), u"File a.qlx: %1 (a.qlx)"_s);
    EXPECT_EQ(FormatResString(900004, {}), u"File %1: %2 (%1)"_s);
}

TEST(StringTable, FillsPrintfFieldsInOrder)
{
    // Fields take the arguments in turn whatever their type letter, %% becomes a single percent
    // sign, and a field with no argument left stays as it is.
    EXPECT_EQ(FillPrintfFields(u"%s-%d%% %s"_s, {u"a"_s, u"2"_s}), u"a-2% %s"_s);
}

// A message with arguments fills the fields its text has, numbered or printf-style, and so never shows
// a bare marker: every entry of every table the program carries, filled as a message is.
TEST(StringTable, EveryMarkerOfTheProgramsTablesIsFilled)
{
    // Nine arguments serve every numbered marker from %1 to %9.
    const QStringList args(9, u"x"_s);
    const QRegularExpression marker(u"%([1-9]|[-+#0-9.]*[sdiuxXcfl])"_s);
    const QDir dir(u":/strings"_s);
    const QStringList tables = dir.entryList({u"*.txt"_s}, QDir::Files, QDir::Name);
    // Guards against an empty or wrong resource folder, with which the loop would check nothing.
    ASSERT_TRUE(tables.contains(u"setupwizard.txt"_s)) << tables.join(u' ').toStdString();
    int filled = 0;
    for (const QString &table : tables) {
        QFile file(dir.filePath(table));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            bool isId = false;
            const unsigned id = line.left(tab).toUInt(&isId);
            // Without a tab, left(-1) returns the whole line, so a bare number would pass as an
            // id. Ids from 900000 belong to the tests and are left out.
            if (tab < 0 || !isId || id >= 900000)
                continue;
            // The loaded text is examined rather than the raw line, so escapes are already
            // resolved.
            if (!LoadResString(id).contains(u'%'))
                continue;
            ++filled;
            const QString text = FormatResString(id, args);
            EXPECT_FALSE(marker.match(text).hasMatch())
                << table.toStdString() << " " << id << ": " << text.toStdString();
        }
    }
    // At least one entry must have been filled, or the test would pass without checking anything.
    EXPECT_GT(filled, 0);
}

TEST(StringTable, FormatFillsPrintfFieldsOfATextWithoutNumberedOnes)
{
    EXPECT_EQ(FormatResString(900005, {u"a.qlx"_s, u"3"_s}), u"Open a.qlx (3 left)"_s);
    // An empty argument list leaves printf fields untouched, just as it does numbered markers.
    EXPECT_EQ(FormatResString(900005, {}), u"Open %s (%d left)"_s);
}
