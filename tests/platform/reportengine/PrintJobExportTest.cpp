// The text exports of a print job: the report's head as the pages show it, and line breaks in cells.
#include "platform/reportengine/PrintJob.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <unzip.h>

#include "tests/platform/reportengine/TestTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A title, a caption from the analysis and a literal one, and a band whose rows break their text with
// CR, LF and CRLF.
const QByteArray kTemplate = R"(<report>
  <title text="Hazards"/>
  <caption label="Analysis:" table="0" column="Name"/>
  <caption label="Company:" table="0" column="Company"/>
  <caption label="Report:" text="Hazard list"/>
  <band table="1">
    <column name="Hazard" title="Hazard"/>
  </band>
</report>)";

// Binds one parsed template to two small tables, then lets each test export the job to a file and
// check its content.
class PrintJobExport : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test exports a job that is
        // only partly bound.
        ASSERT_TRUE(ParseReportTemplate(kTemplate, m_layout, nullptr));
        m_job = std::make_unique<CPrintJob>(m_layout);
        ASSERT_TRUE(m_job->BindTable(0, &m_info, nullptr));
        ASSERT_TRUE(m_job->BindTable(1, &m_rows, nullptr));
    }

    QByteArray Read(const QString &path)
    {
        QFile file(path);
        // ASSERT_TRUE needs a void function, so a failed open is only recorded here and the caller
        // goes on with empty bytes.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // The document part of an ODF package.
    static QByteArray OdfContent(const QString &path)
    {
        QByteArray content;
        // Failing to open the package or find its entry gives empty content, which the caller's
        // search for the title then reports.
        unzFile zip = unzOpen64(QFile::encodeName(path).constData());
        if (!zip)
            return content;
        if (unzLocateFile(zip, "content.xml", 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
            char buffer[4096];
            // Reads in pieces until the count is 0 at the end or negative on an error; what was
            // read before an error is kept.
            for (int read; (read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
                content.append(buffer, read);
            unzCloseCurrentFile(zip);
        }
        unzClose(zip);
        return content;
    }

    SReportTemplate m_layout;
    // The tables stand before m_job because members are destroyed in reverse order: the job goes
    // first, while the tables it was given pointers to still exist. The comma in the company name
    // makes the CSV export quote that field.
    const CTestTable m_info{{u"Name"_s, u"Company"_s}, {{u"Press line"_s, u"Acme, Inc."_s}}};
    const CTestTable m_rows{{u"Hazard"_s}, {{u"Cut\rby the blade"_s}, {u"Crush\nat the gate"_s}, {u"Noise\r\nnear"_s}}};
    std::unique_ptr<CPrintJob> m_job;
    QTemporaryDir m_folder;
};

// The text export puts each row on one line whatever line breaks its cells hold.
TEST_F(PrintJobExport, TextStartsWithTheCaptionsAndKeepsEachRowOnOneLine)
{
    const QString path = m_folder.filePath(u"report.txt"_s);
    ASSERT_TRUE(m_job->ExportText(path, nullptr));
    // Label and text are parted by a tab and lines end in LF. CRLF inside a cell counts as one
    // break: "Noise\r\nnear" becomes "Noise near" with a single space.
    EXPECT_EQ(Read(path),
        QByteArray("Hazards\n"
                   "Analysis:\tPress line\nCompany:\tAcme, Inc.\nReport:\tHazard list\n"
                   "Hazard\nCut by the blade\nCrush at the gate\nNoise near\n"));
}

TEST_F(PrintJobExport, CsvStartsWithTheCaptions)
{
    const QString path = m_folder.filePath(u"report.csv"_s);
    ASSERT_TRUE(m_job->ExportCsv(path, nullptr));
    // Records end in CRLF. A field holding a comma, CR or LF is quoted and keeps its breaks
    // unchanged, while "Press line" stays bare.
    EXPECT_EQ(Read(path),
        QByteArray("Hazards\r\n"
                   "Analysis:,Press line\r\nCompany:,\"Acme, Inc.\"\r\nReport:,Hazard list\r\n"
                   "Hazard\r\n\"Cut\rby the blade\"\r\n\"Crush\nat the gate\"\r\n\"Noise\r\nnear\"\r\n"));
}

// HTML and ODT: the captions, label and text, between the title and the first band.
TEST_F(PrintJobExport, HtmlAndOdtShowTheCaptionsBeforeTheBands)
{
    const QString html = m_folder.filePath(u"report.html"_s);
    ASSERT_TRUE(m_job->ExportHtml(html, nullptr));
    const QByteArray markup = Read(html);
    const qsizetype title = markup.indexOf("<h1>Hazards</h1>");
    const qsizetype band = markup.indexOf("<th>Hazard</th>");
    ASSERT_GE(title, 0);
    // Each search starts at the match before it, so the captions must come in template order. One
    // not found gives -1, which fails the check, and std::max then keeps the last good position
    // for the next search.
    qsizetype at = title;
    for (const char *expected : {"<th align=\"left\">Analysis:</th><td>Press line</td>",
             "<th align=\"left\">Company:</th><td>Acme, Inc.</td>",
             "<th align=\"left\">Report:</th><td>Hazard list</td>"}) {
        const qsizetype found = markup.indexOf(expected, at);
        EXPECT_GT(found, at) << expected;
        at = std::max(at, found);
    }
    // The last caption found must precede the column header; a missing header leaves band at -1
    // and fails here too.
    EXPECT_LT(at, band);

    const QString odt = m_folder.filePath(u"report.odt"_s);
    ASSERT_TRUE(m_job->ExportOdt(odt, nullptr));
    const QByteArray content = OdfContent(odt);
    at = content.indexOf(">Hazards<");
    ASSERT_GE(at, 0) << content.toStdString();
    // The same ordered search goes on into the band. The angle brackets keep ">Hazard<" from
    // matching the title or "Hazard list", and ">Cut" is left open because a line break follows in
    // that cell.
    for (const char *expected : {">Analysis:<",
             ">Press line<",
             ">Company:<",
             ">Acme, Inc.<",
             ">Report:<",
             ">Hazard list<",
             ">Hazard<",
             ">Cut"}) {
        const qsizetype found = content.indexOf(expected, at);
        EXPECT_GT(found, at) << expected;
        at = std::max(at, found);
    }
}

} // namespace
