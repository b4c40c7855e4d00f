/*
 * Takes CPrintJob from binding to output. Small in-memory tables go in by slot, the number a
 * template gives in table and join-table, and the job then counts pages, paints them on an image
 * or writes PDF, CSV, HTML, ODT or plain text. Several tests share one template and its helper
 * tables, while those on forms, row heights and joins bring their own. Outside the binding test,
 * all the tables a template names are bound before anything is counted, painted or exported, and
 * each table is a local that outlives the last call on its job. Exports land in a temporary folder
 * and are read back from disk.
 */
#include "platform/reportengine/PrintJob.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "tests/platform/reportengine/TestTable.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Names three slots: 0 for the caption, 1 for the band's rows and 2 for the user names joined to
// the group. Hazard has width 2 and Risk gives none, which leaves Risk a third of the line; the
// colour probe further down depends on that ratio.
const QByteArray kTemplate = R"(<report>
  <title text="Hazards"/>
  <caption label="Analysis:" table="0" column="Name"/>
  <band table="1" sort="Key">
    <group column="UserID" label="User:" join-table="2" join-id="UserID" join-name="User"/>
    <column name="Hazard" title="Hazard" width="2"/>
    <column name="Risk" title="Risk" background="Color"/>
  </band>
</report>)";

// One row, as the caption prints a single value. The template asks for Name alone, so the other
// two columns also show that a table may hold more than is asked of it.
CTestTable Info()
{
    return CTestTable({u"Name"_s, u"HeaderLeft"_s, u"FooterMid"_s}, {{u"Press line"_s, u"Left"_s, u"Page &[Page]"_s}});
}

// The ids are doubles, like those in Rows(), so that the join compares like with like. Id 0 has a
// name of its own, which lets the join test tell a missing id from a zero one.
CTestTable Users()
{
    return CTestTable({u"UserID"_s, u"User"_s}, {{0.0, u"<None>"_s}, {1.0, u"Operator"_s}, {2.0, u"Cleaner"_s}});
}

// Users alternate, so row 0 belongs to id 1, row 1 to id 2 and row 2 to id 1 again. Key counts
// down from count: three rows get 00003, 00002 and 00001. The zero padding makes text order agree
// with number order.
CTestTable Rows(int count)
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < count; ++i) {
        // The hazard text carries a tag, quotes and a comma on purpose: HTML has to escape the
        // first two, and CSV has to quote because of the last two.
        rows.append({double(i % 2 + 1),
            u"Hazard %1 <b>\"x\", y</b>"_s.arg(i),
            u"High"_s,
            // Pure red as a COLORREF: red is the low byte.
            u"255"_s,
            QString::asprintf("%05d", count - i)});
    }
    return CTestTable({u"UserID"_s, u"Hazard"_s, u"Risk"_s, u"Color"_s, u"Key"_s}, rows);
}

std::unique_ptr<CPrintJob> Job()
{
    SReportTemplate layout;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so compiles
    // only in a void function.
    EXPECT_TRUE(ParseReportTemplate(kTemplate, layout, nullptr));
    return std::make_unique<CPrintJob>(layout);
}

} // namespace

TEST(PrintJob, BindingChecksColumnsAndSlots)
{
    auto job = Job();
    const CTestTable info = Info();
    const CTestTable users = Users();
    // Lacks UserID, the band's group column. It has no rows either, so the refusal has to come
    // from the column names.
    const CTestTable wrong({u"Hazard"_s}, {});
    QString reason;
    EXPECT_TRUE(job->BindTable(0, &info, &reason));
    EXPECT_FALSE(job->BindTable(1, &wrong, &reason));
    EXPECT_TRUE(reason.contains(u"\"UserID\""_s)) << reason.toStdString();
    // Slot 0 alone is filled here. The check must go on failing after slot 1 is bound, since the
    // join still needs slot 2, and pass only with all three.
    EXPECT_FALSE(job->CheckBindings(&reason));
    const CTestTable rows = Rows(3);
    EXPECT_TRUE(job->BindTable(1, &rows, &reason));
    EXPECT_FALSE(job->CheckBindings(&reason));
    EXPECT_TRUE(job->BindTable(2, &users, &reason));
    EXPECT_TRUE(job->CheckBindings(&reason));
}

TEST(PrintJob, PagesRepeatHeadersAndPaintTheLevelColour)
{
    auto job = Job();
    // Enough rows for more than five pages, so that page index 1 exists and is filled past its
    // middle, where the probe looks.
    const CTestTable info = Info(), users = Users(), rows = Rows(400);
    ASSERT_TRUE(job->BindTable(0, &info, nullptr));
    ASSERT_TRUE(job->BindTable(1, &rows, nullptr));
    ASSERT_TRUE(job->BindTable(2, &users, nullptr));
    const int pages = job->GetPageCount();
    EXPECT_GT(pages, 5);

    const QSizeF size = job->GetPageLayout().fullRect(QPageLayout::Point).size();
    // Two pixels per point, so a Letter page of 612 by 792 points would become 1224 by 1584
    // pixels. The probe below has to scale by the same factor.
    QImage image((size * 2).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        job->PaintPage(painter, 1);
    }
    // The risk column is the right third of the paint area; its cells are filled red.
    const QRectF area = job->GetPageLayout().paintRect(QPageLayout::Point);
    // Four points, or eight pixels, in from the right edge of the paint area, which lies within
    // the last column. If the column widths in the template change, check that this spot is still
    // in Risk.
    const QPoint probe(int((area.right() - 4) * 2), int(area.center().y() * 2));
    EXPECT_EQ(QColor(image.pixel(probe)), QColor(Qt::red));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"report.pdf"_s);
    QString reason;
    ASSERT_TRUE(job->ExportPdf(pdf, &reason)) << reason.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The signature that opens a PDF file.
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST(PrintJob, ExportsKeepTextPlainAndQuoteCsv)
{
    auto job = Job();
    const CTestTable info = Info(), users = Users(), rows = Rows(2);
    ASSERT_TRUE(job->BindTable(0, &info, nullptr));
    ASSERT_TRUE(job->BindTable(1, &rows, nullptr));
    ASSERT_TRUE(job->BindTable(2, &users, nullptr));
    QTemporaryDir folder;
    QString reason;

    const QString csv = folder.filePath(u"report.csv"_s);
    ASSERT_TRUE(job->ExportCsv(csv, &reason));
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    // Each row in its own user group under its heading, the groups in table order.
    EXPECT_EQ(csvFile.readAll(),
        QByteArray("Hazards\r\nAnalysis:,Press line\r\n"
                   "Hazard,Risk\r\nUser: Operator\r\n\"Hazard 0 <b>\"\"x\"\", y</b>\",High\r\nUser: Cleaner\r\n"
                   "\"Hazard 1 <b>\"\"x\"\", y</b>\",High\r\n"));

    const QString html = folder.filePath(u"report.html"_s);
    ASSERT_TRUE(job->ExportHtml(html, &reason));
    QFile htmlFile(html);
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    const QByteArray markup = htmlFile.readAll();
    EXPECT_TRUE(markup.contains("Hazard 0 &lt;b&gt;&quot;x&quot;, y&lt;/b&gt;"));
    // Covers the whole file, so this also fails if the exporter starts using a bare b tag in its
    // own markup.
    EXPECT_FALSE(markup.contains("<b>"));

    const QString odt = folder.filePath(u"report.odt"_s);
    ASSERT_TRUE(job->ExportOdt(odt, &reason)) << reason.toStdString();
    QFile odtFile(odt);
    ASSERT_TRUE(odtFile.open(QIODevice::ReadOnly));
    // An ODT document is a ZIP archive, and those begin with PK.
    EXPECT_TRUE(odtFile.read(2) == "PK");
}

TEST(PrintJob, FailedExportLeavesTheOldFile)
{
    auto job = Job();
    const CTestTable info = Info(), users = Users(), rows = Rows(2);
    ASSERT_TRUE(job->BindTable(0, &info, nullptr));
    ASSERT_TRUE(job->BindTable(1, &rows, nullptr));
    ASSERT_TRUE(job->BindTable(2, &users, nullptr));
    QTemporaryDir folder;
    const QString path = folder.filePath(u"locked/report.csv"_s);
    // The order matters: the folder and the old file are made while writing is still allowed, and
    // only then is the folder locked. It keeps its execute bit, without which the file inside
    // could not be opened.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"locked"_s));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    // No new file can be made beside the old one.
    ASSERT_TRUE(QFile::setPermissions(folder.filePath(u"locked"_s), QFile::ReadOwner | QFile::ExeOwner));
    QString reason;
    // The result is kept and the permissions are restored before anything is checked, as an
    // assertion that returned early would leave a folder that QTemporaryDir cannot empty.
    const bool written = job->ExportCsv(path, &reason);
    QFile::setPermissions(folder.filePath(u"locked"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root is not bound by the permission bits, so the export succeeds and there is no failure to
    // examine.
    if (written)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    EXPECT_TRUE(reason.startsWith(path + u": "_s)) << reason.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old contents"));
}

// A form shows each column of a row as its own line, its title beside the cell, under the heading.
TEST(PrintJob, FormBandsShowATitleAndCellPerLine)
{
    SReportTemplate layout;
    ASSERT_TRUE(ParseReportTemplate(R"(<report>
  <title text="Answers"/>
  <band table="1" form="true" heading="Review">
    <column name="Code" letters="a" title="Reviewed"/>
    <column name="Code" letters="b" title="Attached"/>
    <column name="Text" title="Describe:"/>
  </band>
</report>)",
        layout,
        nullptr));
    CPrintJob job(layout);
    const CTestTable one({u"Code"_s, u"Text"_s}, {{u"b"_s, u"Two\nlines"_s}});
    ASSERT_TRUE(job.BindTable(1, &one, nullptr));
    QTemporaryDir folder;
    const QString text = folder.filePath(u"report.txt"_s);
    ASSERT_TRUE(job.ExportText(text, nullptr));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The code is "b", so the column with letters "a" prints its title, a tab and nothing, while
    // the one with "b" prints Yes. The line break inside Text becomes a space, which keeps each
    // cell on one line.
    EXPECT_EQ(file.readAll(), QByteArray("Answers\nReview\nReviewed\t\nAttached\tYes\nDescribe:\tTwo lines\n"));

    // Enough rows for several pages: every line is laid out, none lost at a page break.
    QList<QList<QVariant>> rows(200, QList<QVariant>{u"a"_s, u"x"_s});
    const CTestTable many({u"Code"_s, u"Text"_s}, rows);
    // Binding slot 1 again replaces the single row, and the page count must follow: 200 rows of
    // three lines make 600 lines.
    ASSERT_TRUE(job.BindTable(1, &many, nullptr));
    EXPECT_GT(job.GetPageCount(), 5);
    QImage page(612, 792, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Declared after the image so that it is destroyed first; a painter must not outlive its
    // device. Page indexes start at 0, hence the count minus one for the last page.
    QPainter painter(&page);
    job.PaintPage(painter, job.GetPageCount() - 1);
}

// A row is as tall as its tallest cell, also when the same text sits in a wide cell before it.
TEST(PrintJob, RepeatedTextsAreMeasuredAtEachWidth)
{
    // Returns the page count of 300 identical rows, which stands in for row height: the taller
    // each row, the more pages.
    auto pages = [](const QByteArray &columns) {
        SReportTemplate layout;
        EXPECT_TRUE(ParseReportTemplate("<report><band table=\"1\">" + columns + "</band></report>", layout, nullptr));
        CPrintJob job(layout);
        const QList<QList<QVariant>> rows(300, {u"Fixed guard with interlocked access door, checked every shift."_s});
        const CTestTable table({u"Measure"_s}, rows);
        EXPECT_TRUE(job.BindTable(1, &table, nullptr));
        return job.GetPageCount();
    };
    // Narrow gets 1 of 5 shares here and in the swapped layout below, so both must need the same
    // pages. A height remembered by text alone would reuse the wide cell's in the swapped case and
    // come out with fewer.
    const int narrow =
        pages(R"(<column name="Measure" title="Narrow" width="1"/><column name="Measure" title="Gap" width="4"/>)");
    EXPECT_EQ(
        pages(R"(<column name="Measure" title="Wide" width="4"/><column name="Measure" title="Narrow" width="1"/>)"),
        narrow);
    // A lone column takes the full line whatever its width, so the text wraps less and fills fewer
    // pages.
    EXPECT_GT(narrow, pages(R"(<column name="Measure" title="Wide" width="4"/>)"));
}

// Each join names an id from its own table, however many cells share the id.
TEST(PrintJob, JoinsNameIdsFromTheirOwnTables)
{
    SReportTemplate layout;
    ASSERT_TRUE(ParseReportTemplate(R"(<report>
  <band table="1">
    <column name="UserID" title="User" join-table="2" join-id="UserID" join-name="User"/>
    <column name="PlaceID" title="Place" join-table="3" join-id="PlaceID" join-name="Place"/>
  </band>
</report>)",
        layout,
        nullptr));
    CPrintJob job(layout);
    // Id 1 stands for Operator in one table and Press in the other, so a lookup shared between the
    // joins would print a wrong name. NaN equals no id.
    const CTestTable rows({u"UserID"_s, u"PlaceID"_s}, {{1.0, 1.0}, {1.0, 2.0}, {2.0, 1.0}, {qQNaN(), 2.0}});
    const CTestTable users = Users();
    const CTestTable places({u"PlaceID"_s, u"Place"_s}, {{1.0, u"Press"_s}, {2.0, u"Oven"_s}});
    ASSERT_TRUE(job.BindTable(1, &rows, nullptr));
    ASSERT_TRUE(job.BindTable(2, &users, nullptr));
    ASSERT_TRUE(job.BindTable(3, &places, nullptr));
    QTemporaryDir folder;
    const QString text = folder.filePath(u"report.txt"_s);
    ASSERT_TRUE(job.ExportText(text, nullptr));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The NaN row prints an empty user, not the "<None>" of id 0, and keeps its tab so that Oven
    // stays in the second column.
    EXPECT_EQ(file.readAll(), QByteArray("User\tPlace\nOperator\tPress\nOperator\tOven\nCleaner\tPress\n\tOven\n"));
}
