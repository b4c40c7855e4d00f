/*
 * Runs the real print engine over the reports and checks what lands on disk. The fixture builds an
 * analysis and a checklist, a job from the cache is prepared with templates found through a
 * temporary program folder, and its export or print file is read back as text, CSV rows, ODF rows
 * or PDF text. Most expectations compare with stored texts or look for the values the fixture
 * typed in. Every test runs twice, for a process and for a product analysis. A program folder has
 * to exist before a job is prepared, because it decides where the templates are looked up.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <unzip.h>

#include <algorithm>
#include <csignal>

#include "base/Codec.h"
#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/services/MemoryChecklist.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportEngine.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportRequest.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/CjkPdfText.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Answers with whatever choice holds; left unset, it acts as a user who cancels.
class CFileChooser final : public IReportExportChooser
{
public:
    std::optional<SReportExportChoice> ChooseExport() override { return choice; }
    std::optional<SReportExportChoice> choice;
};

// What a prepared report exports in format to path; empty, with a failure, when the export fails.
QByteArray Exported(CReportJob &job, ReportExportFormat format, const QString &path)
{
    CFileChooser chooser;
    chooser.choice = SReportExportChoice{format, path};
    QFile file(path);
    // The file is opened only after a successful export. A failure is added without ending the
    // test, since ASSERT cannot be used in a function that returns a value, and callers go on with
    // empty bytes.
    if (!job.Export(chooser) || !file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no export to " << path.toStdString();
        return {};
    }
    return file.readAll();
}

// A program folder whose "Reports" holds the templates of the source tree (or the given ones).
class CProgramFolder
{
public:
    // Links the template folder into a temporary home instead of copying it, so files a test
    // writes to the given folder later are seen as well. The catalog is destroyed after the
    // variable is set, so that the next use builds it for this home.
    explicit CProgramFolder(const QString &templates = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/reports"))
    {
        QFile::link(QDir(templates).absolutePath(), m_folder.filePath(u"Reports"_s));
        qputenv("QUILLESTRA_HOME", m_folder.path().toLocal8Bit());
        DestroyReportCatalog();
    }
    ~CProgramFolder()
    {
        // Drops the catalog made for this folder before the variable goes, so that a later test
        // does not inherit it. The temporary folder itself is removed after this body, as a
        // member.
        DestroyReportCatalog();
        qunsetenv("QUILLESTRA_HOME");
    }

private:
    QTemporaryDir m_folder;
};

// An analysis with something for every report, a checklist with every list, and our engine.
class ReportOutputTest : public testing::TestWithParam<bool>
{
protected:
    // Runs once per analysis kind, with GetParam() true for a process. The engine member is
    // declared before m_previousEngine, so it is complete when its address is installed.
    ReportOutputTest()
        : analysis(GetParam())
        , m_previousEngine(InstallReportPrintEngine(&engine))
    {
        CMemoryChecklist &c = checklist.Get();
        c.SetFirstName(u"Tasks"_s);
        c.AddItem(ChecklistLists::USERS, QString(), false);
        c.AddSubItem(ChecklistLists::USERS, QString(), u"Operator"_s, false);
        c.AddItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, false);
        c.AddSubItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, u"Run"_s, false);
        c.AddItem(ChecklistLists::HAZARDS, u"Mechanical"_s, false);
        c.AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Crushing"_s, false);
        c.AddItem(4, u"Guards"_s, false);
        c.AddSubItem(4, u"Guards"_s, u"Fixed guard"_s, false);
        c.AddItem(ChecklistLists::SUB_PROCESSES, QString(), false);
        c.AddSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Press"_s, false);

        // In a product analysis the user hangs directly from the root; in a process analysis a
        // sub-process comes between. This extra level is what makes reference numbers and columns
        // differ between the two sets of expected files.
        CQVInfo *level = analysis.root.get();
        if (GetParam())
            level = analysis.SubProcess(u"Press"_s);
        CQVInfo *user = analysis.User(*level, u"Operator"_s);
        CQVInfo *task = analysis.Task(*user, u"Run"_s);
        static_cast<CTaskInfo *>(task)->SetSelected(1);
        CHazardInfo *hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Crushing"_s);
        // Holds angle brackets, an ampersand and quotes, the characters that HTML, XML and CSV
        // have to escape, so an export that escapes wrongly or twice shows up in the text.
        hazard->m_cause = u"Ram <descends> & \"closes\""_s;
        hazard->m_initialLevels = hazard->m_finalLevels = {0, 0, 0};
        hazard->m_measures = u"Fixed guard, two-hand control"_s;
        analysis.root->SetControlSystemMethod(2);
        CCSAInfo *guard = analysis.root->GetControlSystems().AddNew(nullptr);
        guard->SetName(u"Guard interlock"_s);
        guard->m_factor1 = guard->m_factor2 = guard->m_factor3 = 0;
        analysis.reportSettings.m_colorOption = 1;
        analysis.reportSettings.m_name = u"Press line 4"_s;
        analysis.reportSettings.m_reportName = u"Quarterly review"_s;
        analysis.reportSettings.m_headerLeft = u"Acme Works"_s;
        analysis.reportSettings.m_footerRight = u"Page &[Page]"_s;
    }
    ~ReportOutputTest() override
    {
        // The jobs go before the engine they were opened with, which is a member and dies after
        // this body.
        DestroyReportJobCache();
        InstallReportPrintEngine(m_previousEngine);
    }

    // Asks the cache for a job with the current report settings and the sort mode the catalog
    // gives for this report. The settings are copied here, so a test has to change them before it
    // calls this.
    CReportJob *Job(int reportId)
    {
        auto settings = std::make_unique<CReportSettings>(analysis.reportSettings);
        unsigned variant = 0;
        GetReportCatalog().GetVariant(reportId, variant);
        settings->m_sortMode = int(variant);
        // The stamp is the report id, so it does not tell the cache that data or templates have
        // changed. A test that needs a fresh job for the same request has to empty the cache
        // first, as TemplateErrorsAreFourAndSix does.
        return GetReportJobCache().GetJob(reportId,
            std::make_unique<CReportFilter>(),
            std::move(settings),
            BuildOptions(reportId, true, 1),
            quint32(reportId));
    }

    // The paths of report 14's PDFs, exported and printed to a file in folder.
    QStringList ExportedAndPrintedPdfs(const QTemporaryDir &folder)
    {
        // The printer state is a local object, so the previous one is put back before the function
        // returns.
        CPrinterState state;
        state.printer = CPrinterSetup{QStringView(PDF_PRINTER_NAME).toString()};
        state.printer->outputFile = folder.filePath(u"printed.pdf"_s);
        CPrinterState *previous = InstallPrinterState(&state);
        CReportJob *job = Job(14);
        const QString exported = folder.filePath(u"exported.pdf"_s);
        // 0x0F includes formatting for the printer, needed for the print, but leaves out the
        // printer check of bit 0x10.
        const bool prepared = job->Prepare(0x0F);
        EXPECT_TRUE(prepared);
        if (prepared) {
            Exported(*job, ReportExportFormat::Pdf, exported);
            EXPECT_TRUE(job->Print(1));
        }
        InstallPrinterState(previous);
        // Both paths are returned even when preparing failed; the caller then reads no text from
        // them and its own expectations fail too.
        return {exported, state.printer->outputFile};
    }

    CReportTestAnalysis analysis;
    CScopedMemoryChecklist checklist;
    CReportPrintEngine engine;

private:
    IReportPrintEngine *m_previousEngine;
};

// The text of a PDF as pdftotext reads it, every run of white space made one space.
QString PdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    // A missing tool, a run of more than 30 seconds and an error exit all come back as text, so
    // the comparison that follows fails and shows the reason.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return u"pdftotext failed: "_s + QString::fromUtf8(pdftotext.readAllStandardError());
    // Taken as it stands: the text layer gives back the letters drawn, ligatures and the Han letters
    // that share a glyph with a radical included.
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// Compares text with the expected file of tests/fixtures/reports; with QUILL_REGENERATE_REPORT_TEXTS
// set (see regenerate.sh there) it writes the file instead, for a change made on purpose.
void ExpectText(const QString &name, const QString &text)
{
    const QString path = QStringLiteral(QUILL_FIXTURES_DIR "/reports/") + name;
    QFile file(path);
    if (qEnvironmentVariableIsSet("QUILL_REGENERATE_REPORT_TEXTS")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        // The line end added here is the one that chopped(1) takes off again below. Neither open
        // uses text mode, so the \r\n of a CSV file is kept byte for byte.
        file.write(text.toUtf8() + '\n');
        return;
    }
    // Leaves only this function; the calling test goes on with its next report.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(file.readAll()).chopped(1), text) << path.toStdString();
}

// The rows of the tables of an ODF package's content.xml, each row as the texts of its cells.
std::vector<QStringList> OdfTableRows(const QString &path)
{
    QByteArray content;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return {};
    if (unzLocateFile(zip, "content.xml", 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        // The read gives the number of bytes, 0 at the end and a negative number on an error, so
        // the loop ends in both cases.
        for (int read; (read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
            content.append(buffer, read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    std::vector<QStringList> rows;
    QXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        xml.readNext();
        // name() is the element name without its namespace prefix, so table:table-row matches. A
        // row starts a new list, a cell adds an empty string to it, and text is appended to the
        // latest cell, which joins the pieces of a cell that is split into several runs.
        if (xml.isStartElement() && xml.name() == u"table-row"_s)
            rows.emplace_back();
        else if (xml.isStartElement() && xml.name() == u"table-cell"_s && !rows.empty())
            rows.back() << QString();
        else if (xml.isCharacters() && !xml.isWhitespace() && !rows.empty() && !rows.back().isEmpty())
            rows.back().back() += xml.text();
    }
    return rows;
}

QString Kind(bool process)
{
    return process ? u"process"_s : u"product"_s;
}

} // namespace

TEST_P(ReportOutputTest, EveryReportExportsAsPdf)
{
    CProgramFolder program;
    QTemporaryDir output;
    const CReportCatalog &catalog = GetReportCatalog();
    for (int position = 0; position < catalog.GetCount(); ++position) {
        const int id = catalog.GetIdAt(position);
        SCOPED_TRACE(id);
        // Some reports exist only for a process analysis; for a product they are skipped, and no
        // expected file is needed.
        if (CheckProcessOnlyReport(id, analysis.root.get()) != 0)
            continue;
        CReportJob *job = Job(id);
        QString message;
        // Mask 0x07 stops short of the printer steps, so exporting works on a machine without a
        // printer. The comma expression runs only on failure: it fetches the message first and
        // then streams it.
        ASSERT_TRUE(job->Prepare(0x07)) << (job->GetErrorMessage(message), message.toStdString());
        CFileChooser chooser;
        const QString path = output.filePath(QString::number(id) + u".pdf"_s);
        chooser.choice = SReportExportChoice{ReportExportFormat::Pdf, path};
        ASSERT_TRUE(job->Export(chooser));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
        // The expected files are kept per kind, as in process/22.txt and product/22.txt.
        ExpectText(Kind(GetParam()) + u"/"_s + QString::number(id) + u".txt"_s, PdfText(path));
    }
}

TEST_P(ReportOutputTest, RawDataAsCsvKeepsTextPlain)
{
    CProgramFolder program;
    QTemporaryDir output;
    CReportJob *job = Job(22);
    ASSERT_TRUE(job->Prepare(0x07));
    const QByteArray csv = Exported(*job, ReportExportFormat::Csv, output.filePath(u"raw.csv"_s));
    // CSV puts the field in quotes and doubles the quotes inside it, while < and & stay as typed.
    EXPECT_TRUE(csv.contains("\"Ram <descends> & \"\"closes\"\"\"")) << csv.constData();
    ExpectText(Kind(GetParam()) + u"/raw-data.csv"_s, QString::fromUtf8(csv));
    // The leading \r\n ties the match to the start of a row. The reference has one number per
    // level: 1-1-1-1 for sub-process, user, task and hazard, and 1-1-1 without the sub-process.
    EXPECT_TRUE(csv.contains(GetParam() ? "\r\nPress,Operator,Run,1-1-1-1,Mechanical,Crushing,"
                                        : "\r\nOperator,Run,1-1-1,Mechanical,Crushing,"))
        << csv.constData();
}

// The text exports mark each group's block with its heading, as the pages do: the Control System
// Assessment Report lists every control system under "All Control Systems", then each group's under
// its name.
TEST_P(ReportOutputTest, TextExportsHeadEachGroupsBlock)
{
    CProgramFolder program;
    QTemporaryDir output;
    CCSAInfo *guard = analysis.root->GetControlSystems().FindByName(u"Guard interlock"_s);
    ASSERT_NE(guard, nullptr);
    // The group has to be in place before the tables are built by Prepare below. It holds the
    // control system by its id.
    analysis.root->GetControlSystemGroups().AddNamed(u"Press guarding"_s)->GetMembers().Add(quint32(guard->GetId()));
    CReportJob *job = Job(23);
    ASSERT_TRUE(job->Prepare(0x07));
    for (const auto &[format, name] : {std::pair{ReportExportFormat::Text, u"csa.txt"_s},
             std::pair{ReportExportFormat::Html, u"csa.html"_s},
             std::pair{ReportExportFormat::Csv, u"csa.csv"_s}}) {
        SCOPED_TRACE(name.toStdString());
        const QString text = QString::fromUtf8(Exported(*job, format, output.filePath(name)));
        const qsizetype all = text.indexOf(u"All Control Systems"_s);
        const qsizetype first = text.indexOf(u"Guard interlock"_s);
        const qsizetype group = text.indexOf(u"Press guarding"_s);
        // The last occurrence has to lie after the group heading. As indexOf gives -1 for a
        // missing text, the chain all < first < group < second, with all at least 0, also proves
        // that each text is there and that the control system is listed twice.
        const qsizetype second = text.lastIndexOf(u"Guard interlock"_s);
        EXPECT_GE(all, 0) << qPrintable(text);
        EXPECT_LT(all, first);
        EXPECT_LT(first, group);
        EXPECT_LT(group, second);
    }
}

// The pages set "Initial Assessment" and "Final Assessment" over the factors and risk of each phase; the
// text, CSV and ODT exports name them in the titles, so that no two titles of the header read the same.
TEST_P(ReportOutputTest, ExportsNameTheColumnGroupsOfThePages)
{
    CProgramFolder program;
    QTemporaryDir output;
    CReportJob *job = Job(0);
    ASSERT_TRUE(job->Prepare(0x07));
    // Finds the title line by its first column, so lines above the table do not matter, and gives
    // an empty list when there is none. Splitting at the bare separator is enough for titles that
    // contain no separator themselves.
    const auto header = [](const QStringList &lines, const QString &separator) {
        for (const QString &line : lines) {
            if (line.startsWith(u"No."_s + separator))
                return line.split(separator);
        }
        return QStringList();
    };
    const QString text = QString::fromUtf8(Exported(*job, ReportExportFormat::Text, output.filePath(u"r.txt"_s)));
    const QString csv = QString::fromUtf8(Exported(*job, ReportExportFormat::Csv, output.filePath(u"r.csv"_s)));
    const QString odtPath = output.filePath(u"r.odt"_s);
    Exported(*job, ReportExportFormat::Odt, odtPath);
    QStringList odt;
    QStringList odtRows;
    for (const QStringList &row : OdfTableRows(odtPath)) {
        odtRows << row.join(u" | "_s);
        // value(0) gives an empty string for a row without cells, where indexing would be out of
        // range.
        if (row.value(0) == u"No."_s)
            odt = row;
    }
    EXPECT_FALSE(odt.isEmpty()) << odtRows.join(u'\n').toStdString();
    for (const auto &[format, titles] : {std::pair{"text", header(text.split(u'\n'), u"\t"_s)},
             std::pair{"csv", header(csv.split(u"\r\n"_s), u","_s)},
             std::pair{"odt", odt}}) {
        SCOPED_TRACE(format);
        // Ends the test on a missing or short header, since the uniqueness check below would hold
        // trivially for an empty list.
        ASSERT_GT(titles.size(), 8) << titles.join(u" | "_s).toStdString();
        // A set drops repeated titles, so equal sizes mean that no two columns share a name. Two
        // columns both called Severity would make it one smaller.
        EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size())
            << titles.join(u" | "_s).toStdString();
        for (const QString &group : {u"Initial Assessment: "_s, u"Final Assessment: "_s}) {
            const auto named = std::count_if(
                titles.begin(), titles.end(), [&group](const QString &title) { return title.startsWith(group); });
            EXPECT_GE(named, 2) << group.toStdString() << " in " << titles.join(u" | "_s).toStdString();
        }
        EXPECT_TRUE(titles.contains(u"Initial Assessment: Severity"_s)) << titles.join(u" | "_s).toStdString();
        // The cause belongs to neither phase, so its title has no prefix.
        EXPECT_TRUE(titles.contains(u"Cause / Failure Mode"_s));
    }
}

TEST_P(ReportOutputTest, TemplateErrorsAreFourAndSix)
{
    // Declared before the program folder that links to it, so it is removed last. It starts empty,
    // which makes the first job fail for want of a template.
    QTemporaryDir templates;
    CProgramFolder program(templates.path());
    CReportJob *missing = Job(14);
    EXPECT_FALSE(missing->Prepare(0x07));
    EXPECT_EQ(missing->GetErrorCode(), CReportJob::ERROR_OPEN_TEMPLATE);

    QFile damaged(templates.filePath(u"catp.RPT"_s));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The closing report tag is left out, so the file is found but is not well-formed XML; this
    // gives the same error as a missing one.
    damaged.write("<report><band table=\"1\"><column name=\"Category\"/></band>");
    damaged.close();
    EXPECT_FALSE(Job(17)->Prepare(0x07));
    // The second call gets the failed job back from the cache, with its error code.
    EXPECT_EQ(Job(17)->GetErrorCode(), CReportJob::ERROR_OPEN_TEMPLATE);

    QFile wrongColumn(templates.filePath(u"USERP.rpt"_s));
    ASSERT_TRUE(wrongColumn.open(QIODevice::WriteOnly));
    // Well-formed, so the template opens; the failure comes one step later, when its column
    // Nickname is looked for in the report's table.
    wrongColumn.write("<report><band table=\"1\"><column name=\"Nickname\"/></band></report>");
    wrongColumn.close();
    // Without this the request would return the job that failed above. Pointers taken earlier are
    // invalid from here on, so the job is fetched again.
    DestroyReportJobCache();
    CReportJob *job = Job(14);
    EXPECT_FALSE(job->Prepare(0x07));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_ATTACH);

    QFile extraSlot(templates.filePath(u"USERP.rpt"_s));
    ASSERT_TRUE(extraSlot.open(QIODevice::WriteOnly));
    // Here it is the band's table number that cannot be attached. Opening for writing truncates
    // the file, so nothing of the previous template is left in it.
    extraSlot.write("<report><band table=\"5\"><column name=\"User1\"/></band></report>");
    extraSlot.close();
    DestroyReportJobCache();
    job = Job(14);
    EXPECT_FALSE(job->Prepare(0x07));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_ATTACH);
}

TEST_P(ReportOutputTest, ACancelledExportIsQuietAndAFailedOneKeepsTheOldFile)
{
    CProgramFolder program;
    QTemporaryDir output;
    CReportJob *job = Job(14);
    ASSERT_TRUE(job->Prepare(0x07));
    CFileChooser chooser;
    // The choice is still unset, which is a cancel: success, no error code and nothing written to
    // the folder.
    EXPECT_TRUE(job->Export(chooser));
    EXPECT_EQ(job->GetErrorCode(), 0);
    EXPECT_TRUE(QDir(output.path()).isEmpty());

    // Every format, each cut off after 10 bytes (the file size limit stands in for a full disk).
    const QString path = output.filePath(u"old"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old report");
    old.close();
    for (ReportExportFormat format : {ReportExportFormat::Pdf,
             ReportExportFormat::Html,
             ReportExportFormat::Odt,
             ReportExportFormat::Text,
             ReportExportFormat::Csv}) {
        SCOPED_TRACE(int(format));
        chooser.choice = SReportExportChoice{format, path};
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        // Only the soft limit is lowered, because a process may raise it back up to the hard limit
        // without special rights.
        small.rlim_cur = 10;
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error the export can report. It is set before the limit and
        // restored after it, so the default action never meets the small limit.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const bool exported = job->Export(chooser);
        // Restored before the expectations, since the limit holds for the whole process and would
        // also cut off test output that goes to a file.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(exported);
        EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_OUTPUT);
        QString message;
        ASSERT_TRUE(job->GetErrorMessage(message));
        EXPECT_TRUE(message.startsWith(path + u": "_s)) << message.toStdString();
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        // The old text is 14 bytes, more than the 10 allowed, so it can only have survived if the
        // export left the file alone until its own output was complete.
        EXPECT_EQ(old.readAll(), "the old report");
        old.close();
        // The old file is the only one in the folder, so a failed export leaves no partial file
        // beside it.
        EXPECT_EQ(QDir(output.path()).entryList(QDir::Files), QStringList{u"old"_s});
    }
}

TEST_P(ReportOutputTest, AFailedPrintIsErrorFiveWithThePrinterName)
{
    CProgramFolder program;
    CPrinterState state;
    state.printer = CPrinterSetup{u"No Such Printer"_s, 1, 9, 1, false};
    CPrinterState *previous = InstallPrinterState(&state);
    CReportJob *job = Job(14);
    // Bit 0x10 is left out, as the printer check would already object to a printer that is not
    // installed. Preparing succeeds and the failure appears only in Print.
    ASSERT_TRUE(job->Prepare(0x0F));
    EXPECT_FALSE(job->Print(2));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_OUTPUT);
    QString message;
    ASSERT_TRUE(job->GetErrorMessage(message));
    EXPECT_TRUE(message.startsWith(u"No Such Printer: "_s)) << message.toStdString();
    InstallPrinterState(previous);
}

// A report's PDF, exported or printed to a file, reads back as the texts typed in Chinese, Japanese
// and Korean, Han letters whose glyph a radical shares (风 U+2EDB, 工 U+2F2F) and letters beyond the
// first 65,536 code points (𠮷) among them.
TEST_P(ReportOutputTest, PdfReadsBackTheLettersTyped)
{
    QStringList texts = CjkTexts();
    // Without such a font the PDF could not show the shared-glyph case at all, so the test is
    // skipped and does not pass without having checked it.
    if (LettersNamedByAnother(texts.join(QString()), QFont()).isEmpty())
        GTEST_SKIP() << "no font here draws a Han letter with a glyph a radical shares (fonts-noto-cjk does)";
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    CProgramFolder program;
    QTemporaryDir output;
    analysis.reportSettings.m_name = texts[0];
    analysis.reportSettings.m_reportName = texts[1];
    analysis.reportSettings.m_headerLeft = texts[2];
    // The letters beyond the first 65,536 code points are checked only where a font draws them;
    // the other texts are checked either way.
    if (DrawsEveryLetter(SupplementaryCjkText(), QFont())) {
        texts << SupplementaryCjkText();
        analysis.reportSettings.m_headerMid = texts.back();
    }
    for (const QString &path : ExportedAndPrintedPdfs(output)) {
        SCOPED_TRACE(path.toStdString());
        // A PDF that cannot be read counts as empty text, so each typed text is then reported as
        // missing.
        const QString text = PdfTextOf(path).value_or(QString());
        for (const QString &typed : texts)
            EXPECT_TRUE(text.contains(typed)) << typed.toStdString() << " in " << text.toStdString();
    }
}

// A report's PDF, exported and printed to a file under each language whose script a Windows code page
// holds, reads back as the texts typed in its title and headers, in the report's font and the fonts the
// system gives each script: Thai marks and SARA AM, Vietnamese combining tone marks, Arabic, Hebrew,
// Greek and Cyrillic letters, and Chinese, Japanese and Korean letters with their punctuation.
TEST_P(ReportOutputTest, PdfReadsBackEveryScriptTyped)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    CProgramFolder program;
    QTemporaryDir output;
    // A copy of the current default, which the loop replaces for the whole process; it is put back
    // once the loop is done.
    const QLocale previousLocale;
    QStringList leftOut;
    for (const SScriptText &script : ScriptTexts()) {
        SCOPED_TRACE(script.locale);
        // A script the fonts cannot draw is noted and passed over, so the remaining ones are still
        // checked; the skip at the end names those left out.
        if (!DrawsEveryLetter(script.text, QFont(u"DejaVu Sans"_s))) {
            leftOut << QString::fromLatin1(script.locale);
            continue;
        }
        QLocale::setDefault(QLocale(QString::fromLatin1(script.locale)));
        // Lasts for one pass of the loop, so the code page and the locale of a script are in force
        // together while its report is prepared, exported and printed.
        const CScopedAnsiCodePage codePage(script.codePage);
        // As typed: Vietnamese with the combining tone marks its keyboard gives.
        const QString &typed = script.text;
        analysis.reportSettings.m_name = typed;
        analysis.reportSettings.m_headerLeft = typed;
        // Each script writes to the same two file names, so the files are read here, before the
        // next script replaces them.
        for (const QString &path : ExportedAndPrintedPdfs(output)) {
            SCOPED_TRACE(path.toStdString());
            const QString text = PdfTextOf(path, true).value_or(QString());
            EXPECT_TRUE(ReadsBack(text, typed)) << typed.toStdString() << " in " << text.toStdString();
        }
    }
    QLocale::setDefault(previousLocale);
    if (!leftOut.isEmpty())
        GTEST_SKIP() << "no font here draws the lines of " << leftOut.join(u", "_s).toStdString()
                     << " (scripts/install-deps.sh installs them)";
}

// Names the two runs Process and Product instead of 0 and 1. gtest combines tests and parameters
// when it starts up, so the test defined below is run for both kinds as well.
INSTANTIATE_TEST_SUITE_P(Kinds, ReportOutputTest, testing::Values(true, false), [](const auto &info) {
    return std::string(info.param ? "Process" : "Product");
});

// Each statement of the alternative-method report answers from its own letter of the pane's code.
TEST_P(ReportOutputTest, AlternativeMethodStatementsAnswerByTheirLetters)
{
    CProgramFolder program;
    QTemporaryDir output;
    CAltMethodInfo &am = analysis.root->GetAltMethod();
    // Letters count from a at 0, so index 13 is n and, below, index 5 is f. Only one letter is set
    // in each code, so an answer taken from a neighbouring letter would put Yes on the wrong
    // statement.
    am.Justification[13] = 1; // letter n, fourth on its pane
    am.Exclusivity[5] = 1; // letter f
    am.RiskAssessmentSeparate = 1;
    am.ReviewedByQualifiedPerson = 1;
    am.QualifiedPerson = u"J. Smith, PE"_s;
    CReportJob *job = Job(24);
    ASSERT_TRUE(job->Prepare(0x07));
    const QStringList lines =
        QString::fromUtf8(Exported(*job, ReportExportFormat::Text, output.filePath(u"am.txt"_s))).split(u'\n');
    // Statements that were not set are listed with an empty answer, so the test also catches a Yes
    // that appears where it should not.
    const struct
    {
        QString label;
        QString answer;
    } cases[] = {
        {u"The Alternative Method reduces reliance on human factors in eliminating hazards."_s, u"Yes"_s},
        {u"The Alternative Method reduces the risk of existing hazards"_s, QString()},
        {u"Enabling devices or hold to run controls are used"_s, u"Yes"_s},
        {u"The work eliminates the possibility of a restart"_s, QString()},
        {u"Use the quillestra risk assessment associated with this file"_s, QString()},
        {u"The risk assessment for this Alternative Method is documented separately"_s, u"Yes"_s},
        {u"The alternative method has been reviewed by a qualified person"_s, u"Yes"_s},
        {u"Enter the name or qualifications of the Qualified Person."_s, u"J. Smith, PE"_s},
        {u"External documentation of the person(s) qualifications, biography or resume are attached"_s, QString()},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(lines.contains(c.label + u'\t' + c.answer)) << c.label.toStdString();
}
