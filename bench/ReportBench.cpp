// The Quillestra Report of generated analyses of 2,000 and 20,000 hazards, against the open of the
// same analysis in the same run ("x_open"): building its tables, laying out and painting page 1, and
// writing the whole PDF. The table build also reports its cost per hazard ("us_per_hazard"), so the
// growth from 2,000 to 20,000 hazards reads off the two rows. Its time is the build alone: making the
// job before and freeing its tables after are left out, as the open is timed without the close.
//
// What the user waits for in the Reports dialog, against the read-and-CRC baseline of the analysis
// file ("x_baseline"): from Export to the PDF written, and from Preview to the preview's first page on
// the screen, each from a fresh job as the dialog's buttons start; then paging in the preview, one
// page down from page 1 and from page 1 to the last page.

#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AnalysisBenchSupport.h"
#include "bench/GuiBenchSupport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "reports/ReportJob.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportRequest.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

double Since(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// The shared analyses and library, with the report templates and the print engine of the program.
CEnvironment &ReportEnvironment()
{
    static CReportPrintEngine engine;
    static CEnvironment &environment = [] () -> CEnvironment & {
        qputenv("QUILLESTRA_HOME", QUILL_RESOURCES_DIR);
        InstallReportPrintEngine(&engine);
        return CEnvironment::Get();
    }();
    return environment;
}

// The open of the analysis, best of three, in seconds.
double OpenSeconds(const QString &path)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        CQuillestraDoc doc;
        const auto start = BenchClock::now();
        doc.OnOpenDocument(path);
        const double seconds = Since(start);
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

std::unique_ptr<CReportJob> NewJob(const CQuillestraDoc &doc)
{
    return std::make_unique<CReportJob>(0,
        std::make_unique<CReportFilter>(),
        BuildSettings(0, doc.GetAnalysisInfo(), {}, true),
        BuildOptions(0, true, 1),
        0);
}

void Report(benchmark::State &state, double seconds, double openSeconds)
{
    if (state.iterations() > 0 && openSeconds > 0)
        state.counters["x_open"] = seconds / double(state.iterations()) / openSeconds;
}

void BM_ReportTables(benchmark::State &state)
{
    const QString path = ReportEnvironment().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    const double open = OpenSeconds(path);
    double seconds = 0;
    for (auto _ : state) {
        auto job = NewJob(opened.doc);
        const auto start = BenchClock::now();
        if (!job->BuildTables())
            state.SkipWithError("no tables");
        const double built = Since(start);
        state.SetIterationTime(built);
        seconds += built;
    }
    Report(state, seconds, open);
    if (state.iterations() > 0)
        state.counters["us_per_hazard"] = seconds / double(state.iterations()) / double(state.range(0)) * 1e6;
}

void BM_ReportFirstPage(benchmark::State &state)
{
    const QString path = ReportEnvironment().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    const double open = OpenSeconds(path);
    QImage page(850, 1100, QImage::Format_RGB32);
    double seconds = 0;
    for (auto _ : state) {
        auto job = NewJob(opened.doc);
        if (!job->Prepare(0x07))
            return state.SkipWithError("the report could not be prepared");
        // A fresh job each time: laying the pages out is part of what page 1 costs.
        const auto start = BenchClock::now();
        page.fill(Qt::white);
        QPainter painter(&page);
        job->GetPrintJob()->PaintPage(painter, 0);
        seconds += Since(start);
    }
    Report(state, seconds, open);
}

void BM_ReportPdf(benchmark::State &state)
{
    const QString path = ReportEnvironment().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    const double open = OpenSeconds(path);
    auto job = NewJob(opened.doc);
    if (!job->Prepare(0x07))
        return state.SkipWithError("the report could not be prepared");
    const QString target = ReportEnvironment().ScratchFile(u"report.pdf"_s);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        if (!job->GetPrintJob()->Export({ReportExportFormat::Pdf, target}, {}))
            state.SkipWithError("export failed");
        seconds += Since(start);
    }
    Report(state, seconds, open);
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
}

// The preparation the Reports dialog asks for before a preview or an export.
constexpr unsigned PREPARE_MASK = 0x07;

void BM_ExportPdfFromPress(benchmark::State &state)
{
    ReportEnvironment();
    const QString path = AnalysisOrSkip(state);
    SOpened opened(path);
    if (path.isEmpty() || !opened.ok)
        return state.SkipWithError("open failed");
    const QString target = ReportEnvironment().ScratchFile(u"press.pdf"_s);
    RunAgainstBaseline(state, path, [&] {
        auto job = NewJob(opened.doc);
        if (!job->Prepare(PREPARE_MASK) || !job->GetPrintJob()->Export({ReportExportFormat::Pdf, target}, {}))
            state.SkipWithError("export failed");
    });
}

// The preview shown and its viewport painted once: what the user sees as the first page.
void ShowPreview(CReportPreviewDlg &preview)
{
    preview.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(preview.GetPreview()->grab());
}

void BM_PreviewFirstPageFromPress(benchmark::State &state)
{
    ReportEnvironment();
    const QString path = AnalysisOrSkip(state);
    SOpened opened(path);
    if (path.isEmpty() || !opened.ok)
        return state.SkipWithError("open failed");
    RunAgainstBaseline(state, path, [&] {
        auto job = NewJob(opened.doc);
        if (!job->Prepare(PREPARE_MASK))
            return state.SkipWithError("the report could not be prepared");
        CReportPreviewDlg preview(*job, {}, nullptr);
        ShowPreview(preview);
    });
}

// Pages the shown preview with key from page 1 and paints the page reached; range(1) picks the key.
void BM_PreviewPaging(benchmark::State &state)
{
    ReportEnvironment();
    const QString path = AnalysisOrSkip(state);
    SOpened opened(path);
    if (path.isEmpty() || !opened.ok)
        return state.SkipWithError("open failed");
    auto job = NewJob(opened.doc);
    if (!job->Prepare(PREPARE_MASK))
        return state.SkipWithError("the report could not be prepared");
    CReportPreviewDlg preview(*job, {}, nullptr);
    ShowPreview(preview);
    const Qt::Key key = state.range(1) == 0 ? Qt::Key_PageDown : Qt::Key_End;
    for (auto _ : state) {
        state.PauseTiming();
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QCoreApplication::sendEvent(preview.GetPreview(), &home);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(preview.GetPreview(), &press);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(preview.GetPreview()->grab());
    }
    state.counters["page_reached"] = preview.GetCurrentPage();
}

} // namespace

// A build of the tables takes milliseconds, so a busy moment of the machine shows in one run: the
// median of five is reported.
BENCHMARK(BM_ReportTables)->Apply(Sizes)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportFirstPage)->Apply(Sizes)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReportPdf)->Apply(Sizes)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportPdfFromPress)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_PreviewFirstPageFromPress)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
// Second argument: 0 one page down, 1 to the last page.
BENCHMARK(BM_PreviewPaging)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond)->Iterations(20)
    ->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

int main(int argc, char **argv)
{
    EnsureOffscreenApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
