/*
 * Checks how the table of industries is put together from fixed rows and an optional
 * IndustryCfg.ini. The tests that need a configuration write it into the fixture's library folder
 * and build the table from that path, while the first builds without one. Rows from the
 * configuration follow the built-in ones, so the built-in count serves as the index of the first
 * configured row. The rest of the checks cover the limits on row count, list length and text
 * length.
 */
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include "library/Industry.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows from the configuration start at this index: with Count=2 they are rows 9 and 10 of a table
// of 11.
constexpr int BUILT_IN_ROWS = 9;

class IndustryTest : public LibraryTest
{
protected:
    // Writes and reads back the same file name, so a test may call it repeatedly and each table
    // reflects the text of its own call.
    CIndustryTable BuildFrom(const char *lines)
    {
        WriteFile(u"IndustryCfg.ini"_s, Crlf(lines));
        return CIndustryTable::Build(LibraryFile(u"IndustryCfg.ini"_s));
    }
};

QStringList Names(const CIndustryTable &table)
{
    QStringList names;
    for (int k = 0; k < table.GetSize(); ++k)
        names.append(table.GetAt(k).m_name);
    return names;
}

} // namespace

TEST_F(IndustryTest, WithoutConfigurationHoldsTheNineBuiltInRowsNonePreselected)
{
    const CIndustryTable table = CIndustryTable::Build(LibraryFile(u"IndustryCfg.ini"_s));
    EXPECT_EQ(Names(table),
        QStringList({u"All Industries"_s,
            u"Military"_s,
            u"Robotics"_s,
            u"Packaging"_s,
            u"General industry"_s,
            u"Food"_s,
            u"Construction"_s,
            u"Semiconductor"_s,
            u"Other"_s}));
    for (int k = 0; k < table.GetSize(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(table.GetAt(k).m_preselected);
        // The marker for all industries belongs to row 0 alone; k == 0 makes the other eight rows
        // check that it is unset.
        EXPECT_EQ(table.GetAt(k).m_allIndustries, k == 0);
    }
    const CIndustry &military = table.GetAt(1);
    EXPECT_EQ(military.m_defaultChecklist, u"MilitaryNavy"_s);
    EXPECT_EQ(military.m_defaultRiskSystem, u"MIL STD 882 "_s); // the trailing blank is part of the name
    EXPECT_EQ(military.m_recommendedChecklists.size(), 5);
    EXPECT_EQ(table.GetAt(2).m_recommendedRiskSystems.size(), 7);
    EXPECT_EQ(table.GetAt(6).m_recommendedRiskSystems.last(), u"NFPA 70E"_s);
    EXPECT_TRUE(table.GetAt(0).m_recommendedChecklists.isEmpty());
}

TEST_F(IndustryTest, ReadsRowsListsAndSelectionFromTheConfiguration)
{
    // The section numbers and the item keys count from 1. Selection entries name rows by their
    // text, and can mark a row from this file (Mining) as well as a built-in one (Food).
    const CIndustryTable table = BuildFrom("[Industries]\n"
                                           "Count=2\n"
                                           "[Industry1]\n"
                                           "Name=Mining\n"
                                           "ActiveDC=Mines\n"
                                           "DefaultRSS=Mine Risk\n"
                                           "DCItem1=Mines\n"
                                           "DCItem2=*\n"
                                           "RSSItem1=\n"
                                           "RSSItem2=Never Read\n"
                                           "[IndustrySelection]\n"
                                           "Selection1=Mining\n"
                                           "Selection2=other\n"
                                           "Selection3=Food\n");
    // Count alone decides how many rows are added: 9 + 2 = 11, although just one section is
    // present.
    ASSERT_EQ(table.GetSize(), BUILT_IN_ROWS + 2);
    const CIndustry &mining = table.GetAt(BUILT_IN_ROWS);
    EXPECT_EQ(mining.m_name, u"Mining"_s);
    EXPECT_EQ(mining.m_defaultChecklist, u"Mines"_s);
    EXPECT_EQ(mining.m_defaultRiskSystem, u"Mine Risk"_s);
    EXPECT_EQ(mining.m_recommendedChecklists, QStringList({u"Mines"_s, u"*"_s}));
    // The first empty key ends the list: the second is never read.
    EXPECT_TRUE(mining.m_recommendedRiskSystems.isEmpty());
    EXPECT_FALSE(mining.m_allIndustries);
    EXPECT_TRUE(mining.m_preselected);

    // Count 2 with one section: the second row is there, empty.
    const CIndustry &missing = table.GetAt(BUILT_IN_ROWS + 1);
    EXPECT_TRUE(missing.m_name.isEmpty());
    EXPECT_TRUE(missing.m_recommendedChecklists.isEmpty());

    // Names must match exactly: "other" does not preselect "Other"; "Food" does.
    EXPECT_FALSE(table.GetAt(8).m_preselected);
    EXPECT_TRUE(table.GetAt(5).m_preselected);
}

TEST_F(IndustryTest, BadOrHostileLinesGiveBoundedRows)
{
    struct SCase
    {
        const char *label;
        const char *lines;
        // Rows expected beyond the built-in nine; 0 means the configuration adds nothing and the
        // built-in rows stay.
        int extraRows;
    };
    const SCase cases[] = {
        {"negative count", "[Industries]\nCount=-3\n[Industry1]\nName=A\n", 0},
        {"count not a number", "[Industries]\nCount=many\n[Industry1]\nName=A\n", 0},
        {"no industries section", "[Industry1]\nName=A\n", 0},
        {"hostile count", "[Industries]\nCount=100000\n", CIndustryTable::MAX_FILE_ROWS},
        {"garbage and an unclosed section", "\x01\x02[\xff\xfe]\nCount\n=\n[Industries\nCount=1\n", 0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Optional, because the warning is expected just for the row count that gets cut. It is
        // declared before the build so that it is in place when the message comes.
        std::optional<CExpectWarning> cut;
        if (c.extraRows == CIndustryTable::MAX_FILE_ROWS)
            cut.emplace(u"is cut to"_s);
        EXPECT_EQ(BuildFrom(c.lines).GetSize(), BUILT_IN_ROWS + c.extraRows);
    }
}

TEST_F(IndustryTest, ListsStopAfterNineteenNamesAndLongValuesAreCut)
{
    // One more DCItem than a list takes: 20 are written, List 19 is the last one kept. The name
    // and the risk system of 400 characters are cut at different lengths, 254 and 259.
    QByteArray lines = "[Industries]\nCount=1\n[Industry1]\nName=" + QByteArray(400, 'N') + "\n";
    for (int k = 1; k <= 20; ++k)
        lines += "DCItem" + QByteArray::number(k) + "=List " + QByteArray::number(k) + "\n";
    lines += "RSSItem1=" + QByteArray(400, 'R') + "\n";
    const CIndustryTable table = BuildFrom(lines.constData());
    const CIndustry &row = table.GetAt(BUILT_IN_ROWS);
    EXPECT_EQ(row.m_name.size(), 254);
    EXPECT_EQ(row.m_recommendedChecklists.size(), 19);
    EXPECT_EQ(row.m_recommendedChecklists.last(), u"List 19"_s);
    EXPECT_EQ(row.m_recommendedRiskSystems.first().size(), 259);
}
