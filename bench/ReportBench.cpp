// The Quillestra Report of generated analyses of 2,000 and 20,000 hazards, against the open of the
// same analysis in the same run ("x_open"): building its tables, laying out and painting page 1, and
// writing the whole PDF. The table build also reports its cost per hazard ("us_per_hazard"), so the
// growth from 2,000 to 20,000 hazards reads off the two rows. Its time is the build alone: making the
// job before and freeing its tables after are left out, as the open is timed without the close.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AnalysisBenchSupport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "reports/ReportJob.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportRequest.h"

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
        if (!job->GetPrintJob()->Export({ReportExportFormat::Pdf, target}))
            state.SkipWithError("export failed");
        seconds += Since(start);
    }
    Report(state, seconds, open);
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
}

} // namespace

// A build of the tables takes milliseconds, so a busy moment of the machine shows in one run: the
// median of five is reported.
BENCHMARK(BM_ReportTables)->Apply(Sizes)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportFirstPage)->Apply(Sizes)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReportPdf)->Apply(Sizes)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
