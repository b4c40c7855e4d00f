/*
 * Checks how template XML becomes an SReportTemplate, and how bad input is turned down.
 * ParseReportTemplate works on bytes and LoadReportTemplate on a path; both return false on
 * failure and put the cause in a string, which the parser lets callers omit by passing null. The
 * tests go from a full template read field by field, through damaged and oversized ones, to the
 * limits of a column's width and a file that does not exist.
 */
#include "platform/reportengine/ReportTemplate.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(ReportTemplate, ReadsBandsGroupsAndColumns)
{
    const QByteArray xml = R"(<report orientation="landscape">
  <title text="Risk Assessment"/>
  <caption label="Analysis:" table="0" column="Name"/>
  <band table="1" sort="SortKey">
    <group column="UserID" label="User:" join-table="3" join-id="UserID" join-name="User"/>
    <column name="FailureMode" title="Cause" width="3" background="Reserved3"/>
    <column name="FeasData" title="Feasible" wrap="false" letters="ab"/>
  </band>
</report>)";
    SReportTemplate layout;
    QString reason;
    // ASSERT, because the checks below index into lists that a failed parse may leave empty.
    ASSERT_TRUE(ParseReportTemplate(xml, layout, &reason)) << reason.toStdString();
    EXPECT_EQ(layout.orientation, 2);
    EXPECT_EQ(layout.title, u"Risk Assessment"_s);
    ASSERT_EQ(layout.bands.size(), 1);
    const SReportBand &band = layout.bands[0];
    EXPECT_EQ(band.sort, u"SortKey"_s);
    ASSERT_EQ(band.groups.size(), 1);
    EXPECT_EQ(band.groups[0].joinTable, 3);
    ASSERT_EQ(band.columns.size(), 2);
    EXPECT_EQ(band.columns[0].width, 3.0);
    EXPECT_FALSE(band.columns[1].wrap);
    EXPECT_EQ(band.columns[1].letters, u"ab"_s);
    // Joins count as well: the caption uses table 0 and the band 1, but the group joins 3. The
    // numbers may have gaps, as table 2 is not named here.
    EXPECT_EQ(layout.HighestTable(), 3);
}

TEST(ReportTemplate, RefusesDamagedTemplates)
{
    // The label is printed through SCOPED_TRACE when a case fails. Some cases are broken as XML,
    // such as the unclosed one, while others are well formed and break a rule of the template,
    // such as a table number too big for 32 bits.
    const struct
    {
        const char *label;
        QByteArray xml;
    } cases[] = {
        {"empty", QByteArray()},
        {"not_xml", "garbage"},
        {"wrong_root", "<rapport/>"},
        {"unknown_element", "<report><script/></report>"},
        {"unclosed", "<report><band table=\"1\">"},
        {"bad_table", "<report><band table=\"-1\"/></report>"},
        {"huge_table", "<report><band table=\"99999999999\"/></report>"},
        {"column_without_name", "<report><band table=\"1\"><column title=\"x\"/></band></report>"},
        {"bad_width", "<report><band table=\"1\"><column name=\"a\" width=\"0\"/></band></report>"},
        {"entity_declaration", "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><report/>"},
        {"too_deep",
            "<report><band table=\"1\"><column name=\"a\"><x><x><x><x><x><x><x></x></x></x></x></x></x></x>"
            "</column></band></report>"},
        {"too_large", "<report>" + QByteArray(2 * 1024 * 1024, ' ') + "</report>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for each case, so a reason left by an earlier one cannot satisfy the check.
        SReportTemplate layout;
        QString reason;
        EXPECT_FALSE(ParseReportTemplate(c.xml, layout, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
    // An element with more attributes than a column has costs the XML reader time that grows with
    // the square of their number: it is refused before the reader sees it.
    QByteArray crowded = "<report><band table=\"1\"><column name=\"a\"";
    // With name already there, these 16 make 17 attributes, one over the limit. Their names differ
    // because a repeated attribute is an XML error in itself and could be reported instead.
    for (int i = 0; i < 16; ++i)
        crowded += " x" + QByteArray::number(i) + "=\"\"";
    crowded += "/></band></report>";
    QString reason;
    SReportTemplate crowdedLayout;
    EXPECT_FALSE(ParseReportTemplate(crowded, crowdedLayout, &reason));
    EXPECT_EQ(reason, u"an element has more than 16 attributes"_s);

    QByteArray many = "<report><band table=\"1\">";
    // Each element is 18 bytes, so this comes to about 90 kB, far less than the too_large case:
    // the number of columns is what gets refused.
    for (int i = 0; i < 5000; ++i)
        many += "<column name=\"a\"/>";
    many += "</band></report>";
    SReportTemplate layout;
    EXPECT_FALSE(ParseReportTemplate(many, layout, nullptr));
}

TEST(ReportTemplate, ColumnWidthIsAShareFromAHundredthToAHundred)
{
    // Both ends of the range are accepted. NaN needs its own cases because it compares false with
    // every bound, so a test for "too small or too large" would let it through. An empty width is
    // refused too, although leaving the attribute out is fine.
    const struct
    {
        const char *width;
        bool accepted;
    } cases[] = {
        {"0.01", true},
        {"1", true},
        {"2.5", true},
        {"100", true},
        {"nan", false},
        {"NaN", false},
        {"inf", false},
        {"-inf", false},
        {"-1", false},
        {"0", false},
        {"-0", false},
        {"0.001", false},
        {"1e-300", false},
        {"100.5", false},
        {"1e308", false},
        {"", false},
        {"wide", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        const QByteArray xml =
            QByteArray(R"(<report><band table="1"><column name="Hazard" width=")") + c.width + R"("/></band></report>)";
        SReportTemplate layout;
        QString reason;
        EXPECT_EQ(ParseReportTemplate(xml, layout, &reason), c.accepted) << reason.toStdString();
        if (c.accepted) {
            // value(0) gives a default band when the list is empty, so a lost band fails this
            // check instead of indexing out of range.
            ASSERT_EQ(layout.bands.value(0).columns.size(), 1);
            // Exact comparison works because both sides convert the same text; 0.01 has no exact
            // double but rounds the same way each time.
            EXPECT_EQ(layout.bands[0].columns[0].width, QByteArray(c.width).toDouble());
        } else {
            // The reason quotes the width as written, so 1e308 must appear as width "1e308" and
            // not as a reformatted number.
            EXPECT_TRUE(reason.contains(u"width \"%1\""_s.arg(QLatin1StringView(c.width)))) << reason.toStdString();
        }
    }
}

TEST(ReportTemplate, MissingFileNamesThePath)
{
    SReportTemplate layout;
    QString reason;
    EXPECT_FALSE(LoadReportTemplate(u"/nonexistent/quillps.RPT"_s, layout, &reason));
    // The path comes first, then a colon and the cause, so the message says which file could not
    // be read.
    EXPECT_TRUE(reason.startsWith(u"/nonexistent/quillps.RPT: "_s));
}
