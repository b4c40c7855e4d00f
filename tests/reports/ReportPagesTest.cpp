// The printed pages of the reports as a customer gets them: every text inside its cell, whole words in
// the PDF's text, factor columns that follow the risk scoring system, rows in their order, and text
// from the analysis shown as the characters typed in every export.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include "core/document/QuillestraDoc.h"
#include "core/records/CSAInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/services/MemoryChecklist.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportRequest.h"
#include "tests/reports/ReportTestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CFileChooser final : public IReportExportChooser
{
public:
    explicit CFileChooser(SReportExportChoice choice)
        : m_choice(std::move(choice))
    {
    }
    std::optional<SReportExportChoice> ChooseExport() override { return m_choice; }

private:
    SReportExportChoice m_choice;
};

struct SDrawn
{
    int page;
    QRectF box;
    QRectF drawn;
    QString text;
    bool row;
};

// A program folder whose "Reports" holds the templates of the source tree, with our engine and a
// checklist for the List reports.
class ReportPagesTest : public testing::Test
{
protected:
    ReportPagesTest()
        : m_previousEngine(InstallReportPrintEngine(&m_engine))
        , m_previousPrinter(InstallPrinterState(&m_printer))
    {
        QFile::link(QDir(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/reports")).absolutePath(),
            m_program.filePath(u"Reports"_s));
        qputenv("QUILLESTRA_HOME", m_program.path().toLocal8Bit());
        DestroyReportCatalog();
        CMemoryChecklist &c = m_checklist.Get();
        c.SetFirstName(u"Tasks"_s);
        c.AddItem(ChecklistLists::USERS, QString(), false);
        c.AddSubItem(ChecklistLists::USERS, QString(), u"Maintenance technician (electrical)"_s, false);
        c.AddItem(ChecklistLists::TASKS, u"Maintenance technician (electrical)\\Tasks"_s, false);
        c.AddSubItem(ChecklistLists::TASKS, u"Maintenance technician (electrical)\\Tasks"_s, u"Lockout"_s, false);
        c.AddItem(ChecklistLists::HAZARDS, u"Mechanical"_s, false);
        c.AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Crushing"_s, false);
        c.AddItem(4, u"Guards"_s, false);
        c.AddSubItem(4, u"Guards"_s, u"Interlocked movable guard"_s, false);
        c.AddItem(ChecklistLists::SUB_PROCESSES, QString(), false);
        c.AddSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Press"_s, false);
    }
    ~ReportPagesTest() override
    {
        DestroyReportJobCache();
        DestroyReportCatalog();
        qunsetenv("QUILLESTRA_HOME");
        InstallPrinterState(m_previousPrinter);
        InstallReportPrintEngine(m_previousEngine);
    }

    // A prepared job of report id over the open analysis; null (with a failure) when it cannot be.
    // orientation 0 takes the report's own; 1 (portrait) or 2 (landscape) prints the report on a
    // letter-size printer in that orientation, with the program's margins.
    CReportJob *Job(int id, const CReportSettings &base, bool mayBeEmpty = false, int orientation = 0)
    {
        auto settings = std::make_unique<CReportSettings>(base);
        unsigned variant = 0;
        GetReportCatalog().GetVariant(id, variant);
        settings->m_sortMode = int(variant);
        unsigned steps = CReportJob::STEP_BUILD_TABLES | CReportJob::STEP_OPEN_JOB | CReportJob::STEP_ATTACH_TABLES;
        if (orientation != 0) {
            CPrinterSetup printer;
            printer.name = QStringView(PDF_PRINTER_NAME).toString();
            printer.orientation = orientation;
            m_printer.printer = printer;
            steps |= CReportJob::STEP_FORMAT;
        }
        CReportJob *job = GetReportJobCache().GetJob(id,
            std::make_unique<CReportFilter>(),
            std::move(settings),
            BuildOptions(id, orientation == 0, orientation),
            quint32(id));
        QString message;
        if (!job->Prepare(steps)) {
            if (mayBeEmpty && job->GetErrorCode() == CReportJob::ERROR_NO_RECORDS)
                return nullptr;
            ADD_FAILURE() << "report " << id << ": " << (job->GetErrorMessage(message), message.toStdString());
            return nullptr;
        }
        return job;
    }

    // The job exported in format to a file of the output folder, with every text its pages drew.
    QString Export(
        CReportJob &job, ReportExportFormat format, const QString &name, std::vector<SDrawn> *drawn = nullptr)
    {
        const QString path = m_output.filePath(name);
        if (drawn) {
            job.GetPrintJob()->SetDrawnTextLog(
                [drawn](int page, const QRectF &box, const QRectF &at, const QString &text, bool row) {
                    drawn->push_back({page, box, at, text, row});
                });
        }
        CFileChooser chooser({format, path});
        EXPECT_TRUE(job.Export(chooser)) << name.toStdString();
        job.GetPrintJob()->SetDrawnTextLog({});
        return path;
    }

    QTemporaryDir m_output;

private:
    QTemporaryDir m_program;
    CReportPrintEngine m_engine;
    IReportPrintEngine *m_previousEngine;
    CPrinterState m_printer;
    CPrinterState *m_previousPrinter;
    CScopedMemoryChecklist m_checklist;
};

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text laid out as on the page.
QString LayoutText(const QString &pdf)
{
    return Run(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
}

// No text drawn outside the box it belongs in, on any page; returns the number of pages drawn.
int ExpectEveryTextInItsBox(const std::vector<SDrawn> &drawn)
{
    int pages = 0;
    int outside = 0;
    for (const SDrawn &text : drawn) {
        pages = std::max(pages, text.page + 1);
        if (!text.box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text.drawn) && ++outside <= 5)
            ADD_FAILURE() << "\"" << text.text.left(60).toStdString() << "\" leaves its box on page " << text.page + 1;
    }
    EXPECT_EQ(outside, 0);
    return pages;
}

// Every text within the page's margins and clear of every other (of the footer too), and a row on
// every page of a report that has rows.
void ExpectEveryTextOnThePaper(const std::vector<SDrawn> &drawn, const QRectF &printable)
{
    const bool rows = std::any_of(drawn.begin(), drawn.end(), [](const SDrawn &text) { return text.row; });
    std::map<int, std::vector<const SDrawn *>> pages;
    for (const SDrawn &text : drawn)
        pages[text.page].push_back(&text);
    int faults = 0;
    auto fault = [&faults](const std::string &what) {
        if (++faults <= 5)
            ADD_FAILURE() << what;
    };
    const QRectF area = printable.adjusted(-0.01, -0.01, 0.01, 0.01);
    for (auto &[page, texts] : pages) {
        const std::string where = " on page " + std::to_string(page + 1);
        if (rows && std::none_of(texts.begin(), texts.end(), [](const SDrawn *text) { return text->row; }))
            fault("no row" + where);
        std::sort(texts.begin(), texts.end(), [](const SDrawn *a, const SDrawn *b) {
            return a->drawn.top() < b->drawn.top();
        });
        for (size_t i = 0; i < texts.size(); ++i) {
            const QRectF &at = texts[i]->drawn;
            if (!area.contains(at))
                fault("\"" + texts[i]->text.left(40).toStdString() + "\" outside the margins" + where);
            for (size_t j = i + 1; j < texts.size() && texts[j]->drawn.top() < at.bottom() - 0.01; ++j) {
                if (texts[j]->drawn.adjusted(0.01, 0.01, -0.01, -0.01).intersects(at))
                    fault("\"" + texts[i]->text.left(40).toStdString() + "\" under \""
                        + texts[j]->text.left(40).toStdString() + "\"" + where);
            }
        }
    }
    EXPECT_EQ(faults, 0);
}

// Page (1-based) of the PDF rendered by poppler: a picture with ink on it.
void ExpectRenderedPage(const QString &pdf, int page)
{
    const QString png = pdf + u"-"_s + QString::number(page);
    Run(u"pdftoppm"_s,
        {u"-png"_s,
            u"-r"_s,
            u"40"_s,
            u"-singlefile"_s,
            u"-f"_s,
            QString::number(page),
            u"-l"_s,
            QString::number(page),
            pdf,
            png});
    const QImage image(png + u".png"_s);
    ASSERT_FALSE(image.isNull()) << png.toStdString();
    bool ink = false;
    for (int y = 0; y < image.height() && !ink; ++y) {
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(ink) << png.toStdString();
}

// Every report of the catalogue that the analysis can have (the Raw Data Report, made for exports,
// when asked): PDF pages whose texts stay in their cells and on the paper, a row on each, the first
// and last page rendered. Returns the PDFs by report id.
std::map<int, QString> CheckEveryReport(const CAnalysisInfo *root,
    const CReportSettings &settings,
    const std::function<CReportJob *(int, const CReportSettings &)> &job,
    const std::function<QString(CReportJob &, const QString &, std::vector<SDrawn> *)> &exportPdf,
    bool withRawData = false)
{
    std::map<int, QString> pdfs;
    const CReportCatalog &catalog = GetReportCatalog();
    for (int position = 0; position < catalog.GetCount(); ++position) {
        const int id = catalog.GetIdAt(position);
        SCOPED_TRACE(id);
        if ((id == 22 && !withRawData) || CheckProcessOnlyReport(id, root) != 0)
            continue;
        CReportJob *prepared = job(id, settings);
        if (!prepared)
            continue;
        std::vector<SDrawn> drawn;
        const QString pdf = exportPdf(*prepared, QString::number(id) + u".pdf"_s, &drawn);
        const int pages = ExpectEveryTextInItsBox(drawn);
        EXPECT_GT(pages, 0);
        ExpectEveryTextOnThePaper(drawn, prepared->GetPrintJob()->GetPrintableArea());
        ExpectRenderedPage(pdf, 1);
        ExpectRenderedPage(pdf, std::max(pages, 1));
        pdfs[id] = pdf;
    }
    return pdfs;
}

} // namespace

// An analysis of 300 hazards in one task with long level names and dates: the report's numbers,
// dates and levels stay whole in every cell of every page and in the PDF's text.
TEST_F(ReportPagesTest, TheAssessmentReportKeepsNumbersDatesAndLevelsWhole)
{
    CReportTestAnalysis analysis(true);
    const QString longLevel = u"Intolerable"_s;
    ASSERT_TRUE(analysis.model.SetInfo(8, 1, 0, &longLevel, 0));
    CQVInfo *user = analysis.User(*analysis.SubProcess(u"Press"_s), u"Operator"_s);
    CQVInfo *task = analysis.Task(*user, u"Set-up"_s);
    QString date;
    for (int i = 0; i < 300; ++i) {
        CHazardInfo *hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Crushing %1"_s.arg(i));
        hazard->m_initialLevels = {0, 1, 1};
        hazard->m_finalLevels = {1, 0, 0};
        hazard->m_status = CHazardInfo::STATUS_COMPLETE;
        hazard->m_statusDate = CHazardInfo::DaysFromDate(QDate(2020, 10, 1));
        hazard->m_measures = u"Fixed guard"_s;
        hazard->FormatStatusDate(date);
    }
    for (int id : {0, 1, 8}) {
        SCOPED_TRACE(id);
        CReportJob *job = Job(id, analysis.reportSettings);
        ASSERT_TRUE(job);
        std::vector<SDrawn> drawn;
        const QString pdf = Export(*job, ReportExportFormat::Pdf, QString::number(id) + u".pdf"_s, &drawn);
        EXPECT_GT(ExpectEveryTextInItsBox(drawn), 3);
        const QString text = LayoutText(pdf);
        SCOPED_TRACE(text.left(3000).toStdString());
        for (const QString &word : {u"1-1-1-277"_s, longLevel, u"Severity"_s})
            EXPECT_TRUE(text.contains(word)) << word.toStdString();
        // The Risk Level Report leaves the status date out.
        EXPECT_EQ(text.contains(date), id != 1) << date.toStdString();
    }
}

TEST_F(ReportPagesTest, EveryReportFitsItsPagesOnTheSample)
{
    CScopedSettingsStore settings;
    QTemporaryDir folder;
    const QString copy = folder.filePath(u"sample.qlx"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx"), copy));
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(copy));
    const CurrentRiskModelSource previous = InstallCurrentRiskModelSource([&doc] { return doc.GetRiskModel(); });
    const CReportSettings reportSettings = *BuildSettings(0, doc.GetAnalysisInfo(), {}, true);
    CheckEveryReport(
        doc.GetAnalysisInfo(),
        reportSettings,
        [this](int id, const CReportSettings &s) { return Job(id, s, true); },
        [this](CReportJob &job, const QString &name, std::vector<SDrawn> *drawn) {
            return Export(job, ReportExportFormat::Pdf, name, drawn);
        });
    InstallCurrentRiskModelSource(previous);
}

// A generated analysis with long names, measures of every length and every status.
TEST_F(ReportPagesTest, EveryReportFitsItsPagesOnAGeneratedAnalysis)
{
    CReportTestAnalysis analysis(true);
    int number = 0;
    for (int s = 0; s < 3; ++s) {
        CQVInfo *machine = analysis.SubProcess(u"Hydraulic press line %1 with automatic transfer"_s.arg(s + 1));
        for (int u = 0; u < 2; ++u) {
            CQVInfo *user = analysis.User(*machine, u"Maintenance technician (electrical) %1"_s.arg(u + 1));
            for (int t = 0; t < 3; ++t) {
                CQVInfo *task = analysis.Task(*user, u"Troubleshooting of the light curtain muting %1"_s.arg(t + 1));
                for (int h = 0; h < 40; ++h, ++number) {
                    CHazardInfo *hazard = analysis.Hazard(*task,
                        u"Mechanical / crushing and shearing"_s,
                        u"Crushing between ram and bolster %1"_s.arg(h));
                    hazard->m_cause = u"Unexpected start-up during maintenance "_s.repeated(1 + number % 3);
                    hazard->m_measures = u"Interlocked movable guard, "_s.repeated(number % 17);
                    hazard->m_personResponsible = u"Maintenance supervisor"_s;
                    hazard->m_status = number % 6 - 1;
                    hazard->m_statusDate = CHazardInfo::DaysFromDate(QDate(2020, 10, 1 + number % 28));
                    if (number % 5)
                        hazard->m_initialLevels = {number % 4, number % 3, number % 2};
                    if (number % 7)
                        hazard->m_finalLevels = {0, 0, number % 2};
                }
            }
        }
    }
    analysis.root->SetControlSystemMethod(2);
    CCSAInfo *guard = analysis.root->GetControlSystems().AddNew(nullptr);
    guard->SetName(u"Light curtain with muting and override for maintenance"_s);
    guard->m_factor1 = guard->m_factor2 = guard->m_factor3 = 0;
    analysis.reportSettings.m_headerLeft = u"Acme Works, Plant 4, Building 7, Line 3 "_s.repeated(5);
    analysis.reportSettings.m_headerRight = u"Confidential"_s;
    analysis.reportSettings.m_footerRight = u"Page &[Page]"_s;
    analysis.reportSettings.m_colorOption = 1;
    CheckEveryReport(
        analysis.root.get(),
        analysis.reportSettings,
        [this](int id, const CReportSettings &s) { return Job(id, s, true); },
        [this](CReportJob &job, const QString &name, std::vector<SDrawn> *drawn) {
            return Export(job, ReportExportFormat::Pdf, name, drawn);
        });
}

namespace {

// "<prefix>0 <prefix>1 ..." up to length characters: words a reader finds one by one.
QString NumberedWords(const QString &prefix, int length)
{
    QString words;
    for (int i = 0;; ++i) {
        const QString word = prefix + QString::number(i);
        if (words.size() + 1 + word.size() > length)
            return words;
        words += (words.isEmpty() ? QString() : u" "_s) + word;
    }
}

struct SLongestTextsCase
{
    const char *name;
    bool process;
    int orientation;
};
void PrintTo(const SLongestTextsCase &c, std::ostream *os)
{
    *os << c.name;
}

// What a report shows of the analysis, by the letters of its texts (see the test): once (each row's
// cells, the title block) and anywhere (names that head groups or fill a column of every row).
struct SShownTexts
{
    int id;
    const char16_t *once;
    const char16_t *anywhere;
};
const SShownTexts kShownTexts[] = {
    {0, u"chfmpNRCLIADXS", u"sut"},
    {8, u"chfmpNRCLIADXS", u"sut"},
    {1, u"hfmpNRCLIADXS", u"sut"},
    {21, u"chfmpNRCLIADXS", u"sut"},
    {2, u"hfmpNRCLIADXS", u"sut"},
    {9, u"chfNRCLIADXS", u"sut"},
    {22, u"chfmpNR", u"sut"},
    {19, u"NRCLIADXS", u""},
};

} // namespace

class LongestTextsTest : public ReportPagesTest, public testing::WithParamInterface<SLongestTextsCase>
{
};

// An analysis with the longest texts the report tables take, everywhere: every report prints on the
// paper, in either orientation, each word of them once where it belongs (no line lost or printed
// twice where a row goes on over pages), clear of the footer, with rows on every page, the first
// included.
TEST_P(LongestTextsTest, EveryReportPrintsEveryWordOnThePaper)
{
    CReportTestAnalysis analysis(GetParam().process);
    // The words of each text, by its letter: c category, h hazard, f cause, m measures, p person
    // responsible, s machine, u user, t task; the analysis's N name, R report, C company, L location,
    // I product identifier, A analysts, D description, X limits, S sources.
    std::map<char16_t, QStringList> words;
    auto text = [&words](char16_t letter, int number, int length) {
        const QString shown = NumberedWords(QString(QChar(letter)) + QString::number(number) + u"w"_s, length);
        words[letter] += shown.split(u' ');
        return shown;
    };
    for (int s = 0; s < 2; ++s) {
        CQVInfo *user = GetParam().process ? analysis.User(*analysis.SubProcess(text(u's', s, 250)), text(u'u', s, 250))
                                           : analysis.User(*analysis.root, text(u'u', s, 250));
        CQVInfo *task = analysis.Task(*user, text(u't', s, 250));
        for (int h = 0; h < 5; ++h) {
            const int number = s * 10 + h;
            CHazardInfo *hazard = analysis.Hazard(*task, text(u'c', number, 250), text(u'h', number, 250));
            hazard->m_cause = text(u'f', number, 250);
            // The measures' longest text that is never shortened.
            hazard->m_measures = text(u'm', number, 375);
            hazard->m_personResponsible = text(u'p', number, 250);
            hazard->m_status = CHazardInfo::STATUS_IN_PROCESS;
            hazard->m_initialLevels = {h % 3, h % 2, 1};
            hazard->m_finalLevels = {0, 0, 0};
        }
    }
    CReportSettings &settings = analysis.reportSettings;
    const std::pair<char16_t, QString *> info[] = {{u'N', &settings.m_name},
        {u'C', &settings.m_company},
        {u'L', &settings.m_location},
        {u'A', &settings.m_analystNames},
        {u'D', &settings.m_description},
        {u'X', &settings.m_limits},
        {u'S', &settings.m_sources}};
    for (const auto &[letter, field] : info)
        *field = text(letter, 0, 250);
    settings.m_reportName = text(u'R', 0, 128);
    settings.m_productIdentifier = text(u'I', 0, 128);
    for (QString *field : {&settings.m_headerLeft,
             &settings.m_headerMid,
             &settings.m_headerRight,
             &settings.m_footerLeft,
             &settings.m_footerMid})
        *field = NumberedWords(u"Header"_s, 250);
    settings.m_footerRight = u"Page &[Page]"_s;
    settings.m_colorOption = 1;
    const int orientation = GetParam().orientation;
    const std::map<int, QString> pdfs = CheckEveryReport(
        analysis.root.get(),
        settings,
        [this, orientation](int id, const CReportSettings &s) { return Job(id, s, true, orientation); },
        [this](CReportJob &job, const QString &name, std::vector<SDrawn> *drawn) {
            return Export(job, ReportExportFormat::Pdf, name, drawn);
        },
        true);

    for (const SShownTexts &shown : kShownTexts) {
        SCOPED_TRACE(shown.id);
        // The Raw Data Report, made for CSV, has more columns than a portrait page holds whole words of.
        if (shown.id == 22 && orientation == 1)
            continue;
        ASSERT_TRUE(pdfs.count(shown.id));
        const QStringList read = ::Run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdfs.at(shown.id), u"-"_s})
                                     .split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
        const std::map<QString, qsizetype> counts = [&read] {
            std::map<QString, qsizetype> result;
            for (const QString &word : read)
                ++result[word];
            return result;
        }();
        auto count = [&counts](const QString &word) {
            const auto found = counts.find(word);
            return found == counts.end() ? 0 : found->second;
        };
        int faults = 0;
        for (const QChar letter : QStringView(shown.once)) {
            for (const QString &word : words[letter.unicode()]) {
                if (count(word) != 1 && ++faults <= 5)
                    ADD_FAILURE() << word.toStdString() << " printed " << count(word) << " times";
            }
        }
        for (const QChar letter : QStringView(shown.anywhere)) {
            for (const QString &word : words[letter.unicode()]) {
                if (count(word) == 0 && ++faults <= 5)
                    ADD_FAILURE() << word.toStdString() << " not printed";
            }
        }
        EXPECT_EQ(faults, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Analyses,
    LongestTextsTest,
    testing::Values(SLongestTextsCase{"ProcessPortrait", true, 1},
        SLongestTextsCase{"ProcessLandscape", true, 2},
        SLongestTextsCase{"ProductPortrait", false, 1},
        SLongestTextsCase{"ProductLandscape", false, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// The analysis reports open with what was assessed, above the first hazard, on the first page only,
// the labels in a column and the texts aligned beside them; in either orientation, for process and
// product analyses.
TEST_F(ReportPagesTest, TheFirstPageNamesWhatWasAssessed)
{
    // Each label in a column of its own, its text beside it.
    const std::pair<QString, QString> block[] = {{u"Analysis:"_s, u"Press line 3"_s},
        {u"Report:"_s, u"Quarterly review"_s},
        {u"Company:"_s, u"Acme Works"_s},
        {u"Facility Location:"_s, u"Plant 4"_s},
        {u"Product Identifier:"_s, u"PX-200"_s},
        {u"Assessment Type:"_s, u"Preliminary, Detailed"_s},
        {u"Analyst Name(s):"_s, u"J. Smith, K. Lee"_s},
        {u"Description:"_s, u"Transfer press with two robots"_s},
        {u"Limits:"_s, u"Normal operation and maintenance"_s},
        {u"Sources:"_s, u"Operators' interviews"_s}};
    for (bool process : {true, false}) {
        SCOPED_TRACE(process ? "process" : "product");
        DestroyReportJobCache();
        CReportTestAnalysis analysis(process);
        CQVInfo *user = analysis.User(process ? *analysis.SubProcess(u"Press"_s) : *analysis.root, u"Operator"_s);
        CQVInfo *task = analysis.Task(*user, u"Run"_s);
        // Enough hazards for a second page.
        for (int h = 0; h < 60; ++h) {
            CHazardInfo *hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Crushing %1"_s.arg(h));
            hazard->m_initialLevels = {1, 1, 1};
            hazard->m_measures = u"Interlocked guard, "_s.repeated(4);
        }
        analysis.root->SetControlSystemMethod(2);
        CCSAInfo *guard = analysis.root->GetControlSystems().AddNew(nullptr);
        guard->SetName(u"Light curtain"_s);
        guard->m_factor1 = guard->m_factor2 = guard->m_factor3 = 0;
        CReportSettings &settings = analysis.reportSettings;
        settings.m_name = u"Press line 3"_s;
        settings.m_reportName = u"Quarterly review"_s;
        settings.m_company = u"Acme Works"_s;
        settings.m_location = u"Plant 4"_s;
        settings.m_productIdentifier = u"PX-200"_s;
        settings.m_preliminary = 1;
        settings.m_analystNames = u"J. Smith, K. Lee"_s;
        settings.m_description = u"Transfer press with two robots"_s;
        settings.m_limits = u"Normal operation and maintenance"_s;
        settings.m_sources = u"Operators' interviews"_s;
        for (int id : {0, 1, 8, 21, 2, 20, 23, 24, 25, 9, 19}) {
            if (CheckProcessOnlyReport(id, analysis.root.get()) != 0)
                continue;
            for (int orientation : {1, 2}) {
                SCOPED_TRACE(id);
                SCOPED_TRACE(orientation == 1 ? "portrait" : "landscape");
                CReportJob *job = Job(id, settings, false, orientation);
                ASSERT_TRUE(job);
                std::vector<SDrawn> drawn;
                Export(*job, ReportExportFormat::Pdf, u"%1.pdf"_s.arg(id), &drawn);
                double firstRow = 1e9;
                int pages = 0;
                for (const SDrawn &text : drawn) {
                    if (text.page == 0 && text.row)
                        firstRow = std::min(firstRow, text.drawn.top());
                    pages = std::max(pages, text.page + 1);
                }
                // The hazards fill more than a page: the block stands on the first alone.
                if (id == 0) {
                    EXPECT_GT(pages, 1);
                }
                double valuesLeft = -1;
                for (const auto &[label, value] : block) {
                    SCOPED_TRACE(label.toStdString());
                    std::vector<const SDrawn *> labels;
                    std::vector<const SDrawn *> values;
                    for (const SDrawn &text : drawn) {
                        if (text.text == label)
                            labels.push_back(&text);
                        if (text.text == value)
                            values.push_back(&text);
                    }
                    ASSERT_EQ(labels.size(), 1u);
                    ASSERT_EQ(values.size(), 1u);
                    EXPECT_EQ(labels[0]->page, 0);
                    EXPECT_EQ(values[0]->page, 0);
                    EXPECT_LT(values[0]->drawn.bottom(), firstRow);
                    EXPECT_DOUBLE_EQ(labels[0]->drawn.top(), values[0]->drawn.top());
                    EXPECT_LE(labels[0]->drawn.right(), values[0]->drawn.left());
                    if (valuesLeft < 0)
                        valuesLeft = values[0]->drawn.left();
                    EXPECT_DOUBLE_EQ(values[0]->drawn.left(), valuesLeft);
                }
            }
        }
    }
}

// The factor columns of the analysis reports and of the Raw Data export follow the system's factors,
// under the headings of their phases, in either orientation, for process and product analyses.
TEST_F(ReportPagesTest, FactorColumnsFollowTheSystemsFactors)
{
    const struct
    {
        unsigned resource;
        QString header;
    } cases[] = {
        {1870, u"Severity,Design Specification,Risk Reduction Measures,Severity,Design Specification"_s},
        {374, u"Severity,Probability,Risk Level,Risk Reduction Measures,Severity,Probability,Risk Level"_s},
        {277, u"Severity,Exposure,Avoidance,Category,Risk Reduction Measures,Severity,Exposure,Avoidance,Category"_s},
    };
    for (const auto &c : cases) {
        for (bool process : {false, true}) {
            SCOPED_TRACE(c.resource);
            SCOPED_TRACE(process ? "process" : "product");
            DestroyReportJobCache();
            CReportTestAnalysis analysis(process, c.resource);
            CQVInfo *user = analysis.User(process ? *analysis.SubProcess(u"Press"_s) : *analysis.root, u"Operator"_s);
            analysis.Hazard(*analysis.Task(*user, u"Run"_s), u"Mechanical"_s, u"Crushing"_s)->m_initialLevels = {
                0, 0, 0};
            CReportJob *raw = Job(22, analysis.reportSettings);
            ASSERT_TRUE(raw);
            // The columns' titles follow the report's head; an export, which has no heading over them,
            // names each factor's phase in its title.
            const QStringList titles = c.header.split(u',');
            const qsizetype measures = titles.indexOf(u"Risk Reduction Measures"_s);
            QStringList exported = titles;
            for (qsizetype i = 0; i < exported.size(); ++i) {
                if (i != measures)
                    exported[i].prepend(i < measures ? u"Initial Assessment: "_s : u"Final Assessment: "_s);
            }
            QFile csv(Export(*raw, ReportExportFormat::Csv, u"raw.csv"_s));
            ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(exported.join(u','))) << c.header.toStdString();
            QFile html(Export(*raw, ReportExportFormat::Html, u"raw.html"_s));
            ASSERT_TRUE(html.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(exported.join(u"</th><th>"_s)));
            // The reports that print both phases head each phase's columns with it; the factor titles
            // of a phase stand under its heading, the measures under neither.
            for (int id : {0, 1, 8, 22}) {
                for (int orientation : {1, 2}) {
                    // The Raw Data Report, made for CSV, has more columns than a portrait page holds.
                    if (id == 22 && orientation == 1)
                        continue;
                    SCOPED_TRACE(id);
                    SCOPED_TRACE(orientation == 1 ? "portrait" : "landscape");
                    std::vector<SDrawn> drawn;
                    CReportJob *job = Job(id, analysis.reportSettings, false, orientation);
                    ASSERT_TRUE(job);
                    Export(*job, ReportExportFormat::Pdf, u"%1.pdf"_s.arg(id), &drawn);
                    QStringList shown;
                    std::vector<const SDrawn *> header;
                    for (const SDrawn &text : drawn) {
                        shown.append(text.text);
                        if (text.page == 0 && !text.row)
                            header.push_back(&text);
                    }
                    EXPECT_TRUE(shown.join(u',').contains(c.header)) << shown.join(u',').toStdString();
                    auto find = [&header](const QString &text, int occurrence) -> const SDrawn * {
                        for (const SDrawn *each : header) {
                            if (each->text == text && occurrence-- == 0)
                                return each;
                        }
                        ADD_FAILURE() << text.toStdString() << " is not drawn";
                        return nullptr;
                    };
                    const SDrawn *phases[] = {find(u"Initial Assessment"_s, 0), find(u"Final Assessment"_s, 0)};
                    ASSERT_TRUE(phases[0] && phases[1]);
                    EXPECT_EQ(shown.count(u"Initial Assessment"_s), 1);
                    EXPECT_EQ(shown.count(u"Final Assessment"_s), 1);
                    // The column titles: what the page shows from the headings down.
                    std::erase_if(
                        header, [&phases](const SDrawn *text) { return text->box.top() < phases[0]->box.top(); });
                    for (qsizetype i = 0; i < titles.size(); ++i) {
                        const SDrawn *title = find(titles[i], titles.mid(0, i).count(titles[i]));
                        ASSERT_TRUE(title);
                        const double x = title->box.center().x();
                        if (i == measures) {
                            EXPECT_GT(x, phases[0]->box.right());
                            EXPECT_LT(x, phases[1]->box.left());
                            continue;
                        }
                        const SDrawn *phase = phases[i < measures ? 0 : 1];
                        EXPECT_GE(title->box.top(), phase->box.bottom()) << titles[i].toStdString();
                        EXPECT_GT(x, phase->box.left()) << titles[i].toStdString();
                        EXPECT_LT(x, phase->box.right()) << titles[i].toStdString();
                    }
                }
            }
        }
    }
}

// The Status Report sorts by status within each machine, user and task, so each heading comes once;
// the Risk Level Report puts the highest risk first, equal risks in analysis order, and names the
// machine, user and task of each row.
TEST_F(ReportPagesTest, StatusAndRiskLevelReportsOrderTheirRows)
{
    CReportTestAnalysis analysis(true);
    const qint32 statuses[] = {CHazardInfo::STATUS_COMPLETE,
        CHazardInfo::STATUS_IN_PROCESS,
        CHazardInfo::STATUS_ACTION_ITEM,
        CHazardInfo::STATUS_IN_PROCESS};
    for (const QString &machine : {u"Press A"_s, u"Press B"_s}) {
        CQVInfo *task = analysis.Task(*analysis.User(*analysis.SubProcess(machine), u"Operator"_s), u"Run"_s);
        for (int h = 0; h < 4; ++h) {
            CHazardInfo *hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Hazard %1"_s.arg(h));
            hazard->m_status = statuses[h];
            // Scored alike before and after reduction: the order holds whichever risk the key takes.
            if (h != 2)
                hazard->m_initialLevels = hazard->m_finalLevels = {h % 2, h % 2, h == 3 ? 1 : 0};
        }
    }
    CReportJob *status = Job(8, analysis.reportSettings);
    ASSERT_TRUE(status);
    std::vector<SDrawn> drawn;
    Export(*status, ReportExportFormat::Pdf, u"status.pdf"_s, &drawn);
    QStringList numbers;
    int headings = 0;
    for (const SDrawn &text : drawn) {
        headings += text.text.startsWith(u"Machine / Sub-process: "_s);
        if (text.text.startsWith(u"1-1-1-"_s) || text.text.startsWith(u"2-1-1-"_s))
            numbers.append(text.text);
    }
    EXPECT_EQ(headings, 2);
    // In-process ("1") in analysis order, then Action Item ("2"), then Complete ("5").
    EXPECT_EQ(numbers,
        QStringList({u"1-1-1-2"_s,
            u"1-1-1-4"_s,
            u"1-1-1-3"_s,
            u"1-1-1-1"_s,
            u"2-1-1-2"_s,
            u"2-1-1-4"_s,
            u"2-1-1-3"_s,
            u"2-1-1-1"_s}));

    CReportJob *risk = Job(1, analysis.reportSettings);
    ASSERT_TRUE(risk);
    QFile csv(Export(*risk, ReportExportFormat::Csv, u"risk.csv"_s));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The rows under the columns' titles, which follow the report's head.
    QStringList lines = QString::fromUtf8(csv.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    while (!lines.isEmpty() && !lines.front().startsWith(u"Machine / Sub-process,"_s))
        lines.removeFirst();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith(u"Machine / Sub-process,User,Task,No.,"_s)) << lines[0].toStdString();
    QStringList order;
    for (const QString &line : lines.mid(1))
        order.append(line.section(u',', 0, 0) + u' ' + line.section(u',', 3, 3));
    const int high = LevelOf(analysis.model, 1, 0, lines[1].section(u',', 9, 9));
    EXPECT_GT(high, LevelOf(analysis.model, 1, 0, lines[5].section(u',', 9, 9)));
    EXPECT_EQ(order,
        QStringList({u"Press A 1-1-1-4"_s,
            u"Press B 2-1-1-4"_s,
            u"Press A 1-1-1-2"_s,
            u"Press B 2-1-1-2"_s,
            u"Press A 1-1-1-1"_s,
            u"Press B 2-1-1-1"_s,
            u"Press A 1-1-1-3"_s,
            u"Press B 2-1-1-3"_s}));
}

// Measures longer than the main cell continue from the contract's further columns; a hazard named as
// markup, or as a formula, prints as the characters typed in every format.
TEST_F(ReportPagesTest, LongMeasuresContinueAndAnalysisTextStaysPlain)
{
    CReportTestAnalysis analysis(false);
    CQVInfo *task = analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Run"_s);
    CHazardInfo *hazard = analysis.Hazard(*task, u"=cmd|' /C calc'!A0"_s, u"<b>x</b>"_s);
    QString measures;
    for (int i = 0; measures.size() < 400; ++i)
        measures += u"step%1 "_s.arg(i);
    measures = measures.left(400);
    hazard->m_measures = measures;
    hazard->m_personResponsible = u"-J. Smith"_s;
    CReportJob *raw = Job(22, analysis.reportSettings);
    ASSERT_TRUE(raw);
    QFile csv(Export(*raw, ReportExportFormat::Csv, u"raw.csv"_s));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(measures.left(375) + u"..."_s));
    EXPECT_TRUE(text.contains(u",\"'=cmd|' /C calc'!A0\",<b>x</b>,"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\"'-J. Smith\""_s));
    // The item number and a number cell stay as they are.
    EXPECT_TRUE(text.contains(u",1-1-1,"_s));

    QFile html(Export(*raw, ReportExportFormat::Html, u"raw.html"_s));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString markup = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(markup.contains(u"&lt;b&gt;x&lt;/b&gt;"_s));
    EXPECT_FALSE(markup.contains(u"<b>x"_s));
    QFile plain(Export(*raw, ReportExportFormat::Text, u"raw.txt"_s));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(plain.readAll()).contains(u"\t<b>x</b>\t"_s));

    CReportJob *report = Job(0, analysis.reportSettings);
    ASSERT_TRUE(report);
    const QString pdf = Export(*report, ReportExportFormat::Pdf, u"0.pdf"_s);
    EXPECT_TRUE(LayoutText(pdf).contains(u"<b>x</b>"_s));
}
