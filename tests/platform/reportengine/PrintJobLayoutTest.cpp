// How pages are laid out: columns sized from their content, nothing drawn outside its box, group
// headings repeated and kept with their rows, rows sorted within groups, and the columns a template
// shows or leaves out.

#include "platform/reportengine/PrintJob.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/reportengine/ColumnWidths.h"
#include "tests/platform/reportengine/TestTable.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::unique_ptr<CPrintJob> Open(const QByteArray &xml)
{
    SReportTemplate layout;
    QString reason;
    EXPECT_TRUE(ParseReportTemplate(xml, layout, &reason)) << reason.toStdString();
    return std::make_unique<CPrintJob>(layout);
}

// Every text of every page, as painted.
std::vector<SDrawnText> DrawnTexts(CPrintJob &job)
{
    std::vector<SDrawnText> texts;
    job.SetDrawnTextLog([&texts](const SDrawnText &text) { texts.push_back(text); });
    const QSizeF size = job.GetPageLayout().fullRect(QPageLayout::Point).size();
    QImage image(size.toSize(), QImage::Format_RGB32);
    for (int page = 0; page < job.GetPageCount(); ++page) {
        QPainter painter(&image);
        job.PaintPage(painter, page);
    }
    job.SetDrawnTextLog({});
    return texts;
}

void ExpectInsideTheirBoxes(const std::vector<SDrawnText> &texts)
{
    for (const SDrawnText &text : texts) {
        EXPECT_TRUE(text.box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text.drawn))
            << text.text.toStdString() << " on page " << text.page + 1 << ": " << text.drawn.x() << ","
            << text.drawn.y() << " " << text.drawn.width() << "x" << text.drawn.height() << " in " << text.box.x()
            << "," << text.box.y() << " " << text.box.width() << "x" << text.box.height();
    }
}

QStringList PdfWords(CPrintJob &job);

QByteArray TextExport(CPrintJob &job)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"report.txt"_s);
    EXPECT_TRUE(job.ExportText(path, nullptr));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(ColumnWidths, ColumnsGetTheirShareOrAtLeastTheirMinimum)
{
    const struct
    {
        std::vector<double> shares, minimums;
        double total;
        std::vector<double> widths;
    } cases[] = {
        {{1, 1}, {10, 10}, 100, {50, 50}},
        // The narrow column takes its minimum from the wide one.
        {{1, 4}, {40, 10}, 100, {40, 60}},
        // Fixing one column pushes another below its minimum in turn.
        {{1, 1, 8}, {30, 20, 0}, 100, {30, 20, 50}},
        // More needed than there is: the widest give way first.
        {{1, 1}, {150, 50}, 100, {50, 50}},
        {{1, 1, 1}, {300, 20, 200}, 100, {40, 20, 40}},
    };
    for (const auto &c : cases) {
        const std::vector<double> widths = FitColumnWidths(c.shares, c.minimums, c.total);
        ASSERT_EQ(widths.size(), c.widths.size());
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_DOUBLE_EQ(widths[i], c.widths[i]) << i;
    }
}

// Narrow columns of item numbers, dates and level names beside a wide one, a word wider than the
// page, a long group name and header sections that cannot share their line: every text stays in its
// box, the short words whole.
TEST(PrintJob, NoTextIsDrawnOutsideItsBox)
{
    auto job = Open(R"(<report>
  <title text="Risk Assessment"/>
  <caption label="Analysis:" table="0" column="Name"/>
  <band table="1">
    <group column="Task" label="Task:"/>
    <column name="No" title="No." width="0.2"/>
    <column name="Date" title="Date" width="0.2"/>
    <column name="Level" title="Severity" width="0.2"/>
    <column name="Risk" title="Exposure" width="0.2" wrap="false"/>
    <column name="Text" title="Risk Reduction Measures" width="20"/>
  </band>
</report>)");
    const QString longSection = u"Acme Works, "_s.repeated(25);
    const CTestTable info({u"Name"_s, u"HeaderLeft"_s, u"HeaderMid"_s, u"HeaderRight"_s, u"FooterRight"_s},
        {{u"Press "_s.repeated(80), longSection, longSection, longSection, u"Page &[Page]"_s}});
    QList<QList<QVariant>> rows;
    for (int i = 0; i < 300; ++i) {
        rows.append({u"Cleaning of the "_s.repeated(20) + QString::number(i / 100),
            u"1-1-%1"_s.arg(i + 1),
            u"10/1/2020"_s,
            u"Medium"_s,
            u"Intolerable risk, stop the line. "_s.repeated(10),
            i == 5 ? u"W"_s.repeated(400) : u"Fixed guard"_s});
    }
    const CTestTable table({u"Task"_s, u"No"_s, u"Date"_s, u"Level"_s, u"Risk"_s, u"Text"_s}, rows);
    ASSERT_TRUE(job->BindTable(0, &info, nullptr));
    ASSERT_TRUE(job->BindTable(1, &table, nullptr));
    const std::vector<SDrawnText> texts = DrawnTexts(*job);
    ExpectInsideTheirBoxes(texts);

    auto drawn = [&texts](const QString &text) {
        return std::count_if(texts.begin(), texts.end(), [&](const SDrawnText &t) { return t.text == text; });
    };
    EXPECT_EQ(drawn(u"1-1-277"_s), 1);
    EXPECT_EQ(drawn(u"10/1/2020"_s), 300);
    EXPECT_EQ(drawn(u"Medium"_s), 300);
    EXPECT_GT(drawn(u"Severity"_s), 1);
    // Whole words sit on one line: a one-line box holds them.
    const double line = QFontMetricsF(QFont(u"DejaVu Sans"_s, 8)).lineSpacing();
    for (const SDrawnText &text : texts) {
        if (text.text == u"1-1-277"_s || text.text == u"10/1/2020"_s || text.text == u"Medium"_s) {
            EXPECT_LT(text.drawn.height(), line * 1.5) << text.text.toStdString();
        }
    }
    // What must stay on one line ends in "...", and the header sections do not overlap.
    std::vector<QRectF> header;
    for (const SDrawnText &text : texts) {
        if (text.page == 0 && text.text.startsWith(u"Acme Works"_s)) {
            EXPECT_TRUE(text.text.endsWith(u"..."_s));
            header.push_back(text.drawn);
        }
    }
    ASSERT_EQ(header.size(), 3u);
    EXPECT_LE(header[0].right(), header[1].left());
    EXPECT_LE(header[1].right(), header[2].left());
    EXPECT_EQ(std::count_if(texts.begin(),
                  texts.end(),
                  [](const SDrawnText &t) { return t.text.startsWith(u"Intolerable"_s) && t.text.endsWith(u"..."_s); }),
        300);
}

// A band whose words do not fit a portrait page side by side prints the page smaller, every word
// whole on one line and every text on the paper; one that would need less than 70% prints at 70%,
// its widest words broken; a single word wider than a quarter of the page makes it no smaller.
TEST(PrintJob, ABandTooWideForThePagePrintsSmallerWithWordsWhole)
{
    const struct
    {
        const char *name;
        int columns;
        QString longWord; // in the first cell
        double lowest, highest; // the page's scale
        bool whole; // every title
    } cases[] = {{"sixteen columns", 16, QString(), 0.71, 0.95, true},
        {"forty columns", 40, QString(), 0.69, 0.71, false},
        {"a word wider than a quarter of the page", 4, u"W"_s.repeated(100), 0.99, 1.01, true}};
    const QStringList titles{u"Severity"_s, u"Exposure"_s, u"Avoidance"_s, u"Category"_s, u"Responsible"_s};
    // A line of the cells' text at full size: the report's body font is 8 units high.
    QFont body(u"DejaVu Sans"_s);
    body.setPixelSize(8);
    const double line = QFontMetricsF(body).ascent() + QFontMetricsF(body).descent();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray xml = "<report><band table=\"1\">";
        QStringList names;
        QList<QVariant> row;
        for (int i = 0; i < c.columns; ++i) {
            names.append(u"C%1"_s.arg(i));
            xml += "<column name=\"C" + QByteArray::number(i) + "\" title=\"" + titles[i % titles.size()].toUtf8()
                + "\"/>";
            row.append(i == 0 && !c.longWord.isEmpty() ? c.longWord : u"S%1"_s.arg(i));
        }
        xml += "</band></report>";
        auto job = Open(xml);
        const CTestTable table(names, {row});
        ASSERT_TRUE(job->BindTable(1, &table, nullptr));
        const std::vector<SDrawnText> texts = DrawnTexts(*job);
        ExpectInsideTheirBoxes(texts);
        const QRectF area = job->GetPageLayout().paintRect(QPageLayout::Point);
        int oneLine = 0;
        int cellsOnOneLine = 0;
        for (const SDrawnText &text : texts) {
            EXPECT_TRUE(area.contains(text.drawn)) << text.text.toStdString();
            oneLine += text.drawn.height() < line * 1.5;
            // The cells that take one line take it at the page's scale.
            if (text.row && text.drawn.height() < line * 1.01) {
                ++cellsOnOneLine;
                EXPECT_GE(text.drawn.height() / line, c.lowest) << text.text.toStdString();
                EXPECT_LE(text.drawn.height() / line, c.highest) << text.text.toStdString();
            }
        }
        EXPECT_GT(cellsOnOneLine, 0);
        const QStringList words = PdfWords(*job);
        bool whole = true;
        for (int i = 0; i < c.columns; ++i)
            whole = whole && words.count(titles[i % titles.size()]) > 0;
        EXPECT_EQ(whole, c.whole);
        if (c.whole) {
            // Every title and short cell on one line; the long word goes on over lines.
            const int broken = c.longWord.isEmpty() ? 0 : 1;
            EXPECT_EQ(oneLine, 2 * c.columns - broken);
            for (int i = broken; i < c.columns; ++i)
                EXPECT_EQ(words.count(u"S%1"_s.arg(i)), 1) << i;
            for (int i = 0; i < titles.size(); ++i)
                EXPECT_EQ(words.count(titles[i]), (c.columns - i + titles.size() - 1) / titles.size()) << i;
        }
    }
}

// A page that goes on with a group starts with its headings again, and a heading always has a row
// under it on its page.
TEST(PrintJob, GroupHeadingsRepeatAndStayWithTheirRows)
{
    auto job = Open(R"(<report>
  <band table="1">
    <group column="User" label="User:"/>
    <group column="Task" label="Task:"/>
    <column name="Hazard" title="Hazard"/>
  </band>
</report>)");
    QList<QList<QVariant>> rows;
    for (int i = 0; i < 400; ++i)
        rows.append({u"Operator"_s, u"Task %1"_s.arg(i / 7), u"Hazard %1"_s.arg(i)});
    const CTestTable table({u"User"_s, u"Task"_s, u"Hazard"_s}, rows);
    ASSERT_TRUE(job->BindTable(1, &table, nullptr));
    const std::vector<SDrawnText> texts = DrawnTexts(*job);
    const int pages = job->GetPageCount();
    ASSERT_GT(pages, 3);
    for (int page = 1; page < pages; ++page) {
        std::vector<QString> onPage;
        for (const SDrawnText &text : texts) {
            if (text.page == page)
                onPage.push_back(text.text);
        }
        SCOPED_TRACE(page);
        ASSERT_GE(onPage.size(), 3u);
        EXPECT_EQ(onPage[0], u"Hazard"_s); // the column header
        EXPECT_EQ(onPage[1], u"User: Operator (continued)"_s);
        EXPECT_TRUE(onPage[2].startsWith(u"Task: Task "_s)) << onPage[2].toStdString();
        EXPECT_TRUE(onPage.back().startsWith(u"Hazard "_s)) << onPage.back().toStdString();
    }
}

// Within each group rows go by the sort column (descending here); groups keep the order of their
// first rows, and rows of equal keys keep the table's order.
TEST(PrintJob, RowsSortWithinTheirGroupsAndKeepTheOrderOfEqualKeys)
{
    auto job = Open(R"(<report>
  <band table="1" sort="Key" sort-order="descending">
    <group column="Machine"/>
    <column name="Machine" title="Machine"/>
    <column name="Name" title="Name"/>
  </band>
</report>)");
    const CTestTable table({u"Machine"_s, u"Name"_s, u"Key"_s},
        {{u"Press"_s, u"a"_s, u"B"_s},
            {u"Oven"_s, u"b"_s, u"D"_s},
            {u"Press"_s, u"c"_s, u"C"_s},
            {u"Press"_s, u"d"_s, u"B"_s},
            {u"Oven"_s, u"e"_s, u"A"_s},
            {u"Press"_s, u"f"_s, u"C"_s}});
    ASSERT_TRUE(job->BindTable(1, &table, nullptr));
    EXPECT_EQ(TextExport(*job),
        QByteArray("Machine\tName\nPress\nPress\tc\nPress\tf\nPress\ta\nPress\td\nOven\nOven\tb\nOven\te\n"));
}

// Titles from table 0 that shift when a test cell is empty, columns left out without a title or
// without content, and a cell that goes on in further columns.
TEST(PrintJob, ColumnsFollowTheirTitlesAndContent)
{
    auto job = Open(R"(<report>
  <band table="1">
    <column name="A" title-column="T2" title-when-empty="T1 T3" hide-untitled="true"/>
    <column name="B" title-column="T3" title-when-empty="T1 T4" hide-untitled="true"/>
    <column name="C" title-column="T4" title-when-empty="T1" hide-untitled="true"/>
    <column name="D" title="Unused" hide-when-empty="true"/>
    <column name="E" title="Measures" continued-by="E2 E3"/>
  </band>
</report>)");
    const QStringList columns{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"E2"_s, u"E3"_s};
    const CTestTable rows(columns, {{u"S1"_s, u"P2"_s, u""_s, u""_s, u"Guard"_s, u", fence"_s, u" and mat"_s}});
    const QStringList titles{u"T1"_s, u"T2"_s, u"T3"_s, u"T4"_s};
    const CTestTable threeFactors(titles, {{u"Initial"_s, u"Severity"_s, u"Probability"_s, u"Avoidance"_s}});
    ASSERT_TRUE(job->BindTable(1, &rows, nullptr));
    ASSERT_TRUE(job->BindTable(0, &threeFactors, nullptr));
    EXPECT_EQ(
        TextExport(*job), QByteArray("Severity\tProbability\tAvoidance\tMeasures\nS1\tP2\t\tGuard, fence and mat\n"));

    const CTestTable twoFactors(titles, {{u""_s, u"Initial"_s, u"Severity"_s, u"Probability"_s}});
    ASSERT_TRUE(job->BindTable(0, &twoFactors, nullptr));
    EXPECT_EQ(TextExport(*job), QByteArray("Severity\tProbability\tMeasures\nS1\tP2\tGuard, fence and mat\n"));

    const CTestTable oneFactor(titles, {{u"Initial"_s, u"Severity"_s, u""_s, u""_s}});
    ASSERT_TRUE(job->BindTable(0, &oneFactor, nullptr));
    EXPECT_EQ(TextExport(*job), QByteArray("Severity\tMeasures\nS1\tGuard, fence and mat\n"));
}

// A group's heading shows its total and its last row is followed by its footer, both from the joined
// table; a band without a header goes on as more lines of the band before it.
TEST(PrintJob, GroupsShowTotalsAndFooters)
{
    auto job = Open(R"(<report>
  <band table="1">
    <group column="TypeID" join-table="2" join-id="TypeID" join-name="Name" details="Total" footer="Footer"/>
    <column name="Line" title="Line"/>
  </band>
  <band table="1" header="false">
    <column name="Line" title="Line"/>
  </band>
</report>)");
    const CTestTable rows({u"TypeID"_s, u"Line"_s}, {{1.0, u"a"_s}, {1.0, u"b"_s}, {2.0, u"c"_s}});
    const CTestTable types({u"TypeID"_s, u"Name"_s, u"Total"_s, u"Footer"_s},
        {{1.0, u"Users"_s, u"2"_s, u"(by user)"_s}, {2.0, u"Tasks"_s, u""_s, u""_s}});
    ASSERT_TRUE(job->BindTable(1, &rows, nullptr));
    ASSERT_TRUE(job->BindTable(2, &types, nullptr));
    QStringList shown;
    for (const SDrawnText &text : DrawnTexts(*job))
        shown.append(text.text);
    EXPECT_EQ(shown,
        QStringList(
            {u"Line"_s, u"Users: 2"_s, u"a"_s, u"b"_s, u"(by user)"_s, u"Tasks"_s, u"c"_s, u"a"_s, u"b"_s, u"c"_s}));
    // The exports mark the groups as the pages do.
    EXPECT_EQ(TextExport(*job), QByteArray("Line\nUsers: 2\na\nb\n(by user)\nTasks\nc\na\nb\nc\n"));
}

namespace {

// The words of a PDF's text, as a reader extracts them.
QStringList PdfWords(CPrintJob &job)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"report.pdf"_s);
    EXPECT_TRUE(job.ExportPdf(pdf, nullptr));
    QProcess process;
    process.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput()).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
}

// "w1 w2 ... wN": words a reader finds one by one.
QString NumberedWords(int first, int count)
{
    QStringList words;
    for (int i = first; i < first + count; ++i)
        words.append(u"w%1"_s.arg(i));
    return words.join(u' ');
}

} // namespace

// A row taller than what is left of a page, or than whole pages, goes on over the next pages at a
// line boundary: every word printed once, nothing under the footer, and no page without a row on it
// (the first page keeps the start of a row that does not fit below the title). Each page it goes on
// over starts with the band's header and the headings of its groups marked "(continued)"; a group
// footer with no room left under the row's last part goes on the next page under those headings,
// which is then a page without a row.
TEST(PrintJob, TallRowsContinueOnTheNextPagesWithNoWordLost)
{
    const QString footer = u"Risk levels depend on the risk scoring system. "_s.repeated(60).trimmed();
    const struct
    {
        const char *name;
        QByteArray xml;
        std::vector<int> words; // the words of each row
        int pages; // at least
        QStringList pageStart; // the texts every page after the first starts with
    } cases[] = {
        {"a row in a group longer than two pages, beside a one-line cell",
            R"(<report><title text="Assessment"/><band table="1"><group column="Task" label="Task:"/>
               <column name="No" title="No." width="1" wrap="false"/><column name="Text" title="Measures" width="2"/></band></report>)",
            {3, 3000, 3},
            4,
            {u"No."_s, u"Measures"_s, u"Task: Set-up (continued)"_s}},
        {"a first row that only fits a fresh page",
            R"(<report><title text="Assessment"/><caption label="Analysis:" table="0" column="Name"/>
               <band table="1"><column name="No" title="No." width="1"/><column name="Text" title="Measures" width="20"/></band></report>)",
            {1240, 3},
            2,
            {u"No."_s, u"Measures"_s}},
        {"a form line longer than a page",
            R"(<report><title text="Answers"/><band table="1" form="true" heading="Review">
               <column name="No" title="No."/><column name="Text" title="Describe:"/></band></report>)",
            {2, 2500},
            2,
            {u"Review"_s}},
        {"a group's last row whose last part leaves no room for the group's footer",
            R"(<report><title text="Summary"/><band table="1"><group column="Task" label="Task:" footer="Note"/>
               <column name="No" title="No." width="1" wrap="false"/><column name="Text" title="Measures" width="2"/></band></report>)",
            {3, 1600},
            3,
            {u"No."_s, u"Measures"_s, u"Task: Set-up (continued)"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto job = Open(c.xml);
        // Where a row's last part ends depends on the paper.
        job->SetPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point));
        // A caption that takes a good part of the first page.
        const CTestTable info({u"Name"_s, u"FooterLeft"_s}, {{u"Press line "_s.repeated(150), u"Footer text"_s}});
        QList<QList<QVariant>> rows;
        int first = 1;
        for (int count : c.words) {
            rows.append({u"Set-up"_s, u"n%1"_s.arg(rows.size()), NumberedWords(first, count), footer});
            first += count;
        }
        const CTestTable table({u"Task"_s, u"No"_s, u"Text"_s, u"Note"_s}, rows);
        ASSERT_TRUE(job->BindTable(0, &info, nullptr));
        ASSERT_TRUE(job->BindTable(1, &table, nullptr));

        const std::vector<SDrawnText> texts = DrawnTexts(*job);
        ExpectInsideTheirBoxes(texts);
        const int pages = job->GetPageCount();
        EXPECT_GE(pages, c.pages);
        std::vector<double> footerTop(size_t(pages), 1e9);
        std::vector<bool> bodyOnPage(size_t(pages), false);
        std::vector<QStringList> onPage{size_t(pages)}; // each text's start
        int lastRowPage = -1;
        int groupFooterPage = -1;
        for (const SDrawnText &text : texts) {
            if (text.text == u"Footer text"_s) {
                footerTop[size_t(text.page)] = text.drawn.top();
                continue;
            }
            onPage[size_t(text.page)].append(text.text.left(40));
            if (text.row)
                lastRowPage = text.page;
            if (text.text == footer)
                groupFooterPage = text.page;
            bodyOnPage[size_t(text.page)] = bodyOnPage[size_t(text.page)] || text.row || text.text == footer;
        }
        const QRectF area = job->GetPageLayout().paintRect(QPageLayout::Point);
        for (const SDrawnText &text : texts) {
            EXPECT_TRUE(area.contains(text.drawn)) << text.text.left(20).toStdString() << " on page " << text.page + 1;
            if (text.text != u"Footer text"_s) {
                EXPECT_LE(text.drawn.bottom(), footerTop[size_t(text.page)])
                    << text.text.left(20).toStdString() << " on page " << text.page + 1;
            }
        }
        for (int page = 0; page < pages; ++page) {
            EXPECT_TRUE(bodyOnPage[size_t(page)]) << "page " << page + 1 << " has no row";
            if (page > 0) {
                EXPECT_EQ(onPage[size_t(page)].mid(0, c.pageStart.size()), c.pageStart) << "page " << page + 1;
            }
        }
        if (c.xml.contains("footer=")) {
            EXPECT_EQ(groupFooterPage, lastRowPage + 1);
        }

        const QStringList words = PdfWords(*job);
        for (int i = 1; i < first; ++i)
            EXPECT_EQ(words.count(u"w%1"_s.arg(i)), 1) << "w" << i;
        for (qsizetype r = 0; r < rows.size(); ++r)
            EXPECT_EQ(words.count(u"n%1"_s.arg(r)), 1) << "n" << r;
    }
}
