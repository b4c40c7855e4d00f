// The Quillestra Report of generated analyses of 2,000 and 20,000 hazards, against the open of the
// same analysis in the same run ("x_open"): building its tables, laying out and painting page 1, and
// writing the whole PDF. The table build also reports its cost per hazard ("us_per_hazard"), so the
// growth from 2,000 to 20,000 hazards reads off the two rows.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#include "bench/AnalysisGenerator.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "reports/ReportJob.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportRequest.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class CEnvironment
{
public:
    static CEnvironment &Get()
    {
        static CEnvironment environment;
        return environment;
    }

    QString AnalysisFile(int hazards)
    {
        auto found = m_files.find(hazards);
        if (found != m_files.end())
            return found->second;
        QString path = m_dir.filePath(u"analysis-%1.qlx"_s.arg(hazards));
        CQuillestraDoc doc;
        QString error;
        SGeneratorOptions options;
        options.hazards = hazards;
        if (!doc.OnNewDocument() || !GenerateAnalysis(doc, options, &error) || !doc.DoSave(path))
            path.clear();
        m_files.emplace(hazards, path);
        return path;
    }

    QString ScratchFile(const QString &name) const { return m_dir.filePath(name); }

private:
    CEnvironment()
    {
        qputenv("QUILLESTRA_HOME", QUILL_RESOURCES_DIR);
        InstallReportPrintEngine(&m_engine);
    }

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    QTemporaryDir m_dir;
    std::map<int, QString> m_files;
    CReportPrintEngine m_engine;
};

// The open of the analysis, best of three, in seconds.
double OpenSeconds(const QString &path)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        CQuillestraDoc doc;
        const auto start = Clock::now();
        doc.OnOpenDocument(path);
        const double seconds = Since(start);
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

struct SOpened
{
    explicit SOpened(const QString &path)
    {
        ok = doc.OnOpenDocument(path);
        if (auto *model = dynamic_cast<CRiskModel *>(doc.GetRiskModel()))
            GetRiskModelList().SetCurrent(model, true, doc.GetDocumentCreator());
    }
    ~SOpened() { GetRiskModelList().SetCurrent(nullptr, true, 0); }

    CQuillestraDoc doc;
    bool ok = false;
};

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
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    const double open = OpenSeconds(path);
    double seconds = 0;
    for (auto _ : state) {
        auto job = NewJob(opened.doc);
        const auto start = Clock::now();
        if (!job->BuildTables())
            state.SkipWithError("no tables");
        seconds += Since(start);
    }
    Report(state, seconds, open);
    if (state.iterations() > 0)
        state.counters["us_per_hazard"] = seconds / double(state.iterations()) / double(state.range(0)) * 1e6;
}

void BM_ReportFirstPage(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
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
        const auto start = Clock::now();
        page.fill(Qt::white);
        QPainter painter(&page);
        job->GetPrintJob()->PaintPage(painter, 0);
        seconds += Since(start);
    }
    Report(state, seconds, open);
}

void BM_ReportPdf(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    const double open = OpenSeconds(path);
    auto job = NewJob(opened.doc);
    if (!job->Prepare(0x07))
        return state.SkipWithError("the report could not be prepared");
    const QString target = CEnvironment::Get().ScratchFile(u"report.pdf"_s);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!job->GetPrintJob()->Export({ReportExportFormat::Pdf, target}))
            state.SkipWithError("export failed");
        seconds += Since(start);
    }
    Report(state, seconds, open);
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_ReportTables)->Apply(Sizes);
BENCHMARK(BM_ReportFirstPage)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_ReportPdf)->Apply(Sizes)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
