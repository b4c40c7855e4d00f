#include "core/services/StringTable.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// Entries 900001.. come from tests/core/services/strings/test.txt, compiled into this test only.

TEST(StringTable, LoadsEntriesWithEscapes)
{
    EXPECT_EQ(LoadResString(900001), u"Plain text"_s);
    EXPECT_EQ(LoadResString(900002), u"Two\nlines\twith tab \\ and backslash"_s);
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
    EXPECT_EQ(FormatResString(900004, {u"a.qlx"_s, u"%1"_s}), u"File a.qlx: %1 (a.qlx)"_s);
    EXPECT_EQ(FormatResString(900004, {}), u"File %1: %2 (%1)"_s);
}

TEST(StringTable, FillsPrintfFieldsInOrder)
{
    EXPECT_EQ(FillPrintfFields(u"%s-%d%% %s"_s, {u"a"_s, u"2"_s}), u"a-2% %s"_s);
}
