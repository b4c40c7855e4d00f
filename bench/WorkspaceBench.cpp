// The workspace's share of showing a large analysis, each against reading its file and computing the
// file's CRC-32 (the BM_ReadAndCrcBaseline row of the same run): the item order step alone (checklist
// entries for every item, then the displayed order), and the Identify Hazards page made ready to paint
// (the order step, the tree built, the first pane and one paint of what shows).

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AnalysisBenchSupport.h"
#include "bench/GuiBenchSupport.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemOrder.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A fresh open for each run: the order step meets records and a checklist that have not seen it.
std::unique_ptr<SOpened> OpenFresh(const QString &path)
{
    GetActiveChecklist().DropTemporaryEntries();
    auto opened = std::make_unique<SOpened>(path);
    if (!opened->ok || !opened->doc.GetAnalysisInfo())
        return nullptr;
    return opened;
}

} // namespace

static void BM_ReadAndCrcBaseline(benchmark::State &state)
{
    const QString path = AnalysisOrSkip(state);
    if (path.isEmpty())
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndCrc(path));
}
BENCHMARK(BM_ReadAndCrcBaseline)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ItemOrderStep(benchmark::State &state)
{
    const QString path = AnalysisOrSkip(state);
    if (path.isEmpty())
        return;
    const double baseline = BaselineSeconds(path);
    double measured = 0;
    for (auto _ : state) {
        const std::unique_ptr<SOpened> opened = OpenFresh(path);
        if (!opened) {
            state.SkipWithError("the analysis could not be opened");
            return;
        }
        const auto start = BenchClock::now();
        ArrangeAnalysisItems(*opened->doc.GetAnalysisInfo(), GetActiveChecklist());
        const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
        state.SetIterationTime(seconds);
        measured += seconds;
    }
    if (baseline > 0 && state.iterations() > 0)
        state.counters["x_baseline"] = measured / double(state.iterations()) / baseline;
}
BENCHMARK(BM_ItemOrderStep)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_IdentifyPageReady(benchmark::State &state)
{
    const QString path = AnalysisOrSkip(state);
    if (path.isEmpty())
        return;
    const double baseline = BaselineSeconds(path);
    QMainWindow window;
    window.resize(1000, 700);
    auto *view = new CQuillestraView(nullptr, GetActiveChecklist(), &window);
    window.setCentralWidget(view);
    window.show();
    QApplication::processEvents();
    CAnalysisPropertyPage &page = view->GetSheet().GetAnalysisPage();
    QImage canvas(page.size(), QImage::Format_ARGB32_Premultiplied);
    double measured = 0;
    for (auto _ : state) {
        view->OnDocumentChanged(nullptr);
        const std::unique_ptr<SOpened> opened = OpenFresh(path);
        if (!opened) {
            state.SkipWithError("the analysis could not be opened");
            return;
        }
        const auto start = BenchClock::now();
        view->OnDocumentChanged(&opened->doc);
        {
            QPainter painter(&canvas);
            page.render(&painter);
        }
        const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
        state.SetIterationTime(seconds);
        measured += seconds;
        view->OnDocumentChanged(nullptr);
    }
    if (baseline > 0 && state.iterations() > 0)
        state.counters["x_baseline"] = measured / double(state.iterations()) / baseline;
}
BENCHMARK(BM_IdentifyPageReady)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
