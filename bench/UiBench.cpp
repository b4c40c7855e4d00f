// The shared lists and the analysis tree cost what is visible. Each ratio is measured in the same run:
// a screenful of a list of 20,000 rows against one of 200 rows, SyncChecks on 20,000 rows against
// 2,000, and building and painting the tree of a generated analysis of 200,000 hazards against reading
// its file and computing the file's CRC-32 (the BM_ReadAndCrcBaseline row).

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/RecordClasses.h"
#include "bench/AnalysisBenchSupport.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "ui/AnalysisTreeModel.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/ImageListManager.h"
#include "ui/ObjectTreeCtrl.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_ui";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

std::unique_ptr<CEmptyTextListCtrl> MakeList(int rows)
{
    auto list = std::make_unique<CEmptyTextListCtrl>();
    list->InsertColumn(0, u"Hazard"_s, LVCFMT_LEFT, 200);
    list->InsertColumn(1, u"Risk"_s, LVCFMT_CENTER, 80);
    list->SetImageList(GetImageListManager().GetImageList(2), LVSIL_STATE);
    for (int row = 0; row < rows; ++row) {
        list->InsertItem(row, u"Hazard %1 between the moving table and the fixed frame"_s.arg(row));
        list->SetItemText(row, 1, row % 3 ? u"Low"_s : u"High"_s);
        list->CCheckListCtrl::SetCheck(row, row % 2 ? CHECK_CHECKED : CHECK_UNCHECKED);
    }
    list->resize(400, 600);
    list->show();
    QApplication::processEvents();
    return list;
}

// Seconds for one paint of the list's visible rows.
double PaintSeconds(CEmptyTextListCtrl &list, QImage &canvas, int repeats)
{
    const auto start = Clock::now();
    for (int k = 0; k < repeats; ++k) {
        QPainter painter(&canvas);
        list.viewport()->render(&painter);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / repeats;
}

// Seconds for SyncChecks after every other row changed its check.
double SyncSeconds(CEmptyTextListCtrl &list)
{
    for (int row = 0; row < list.GetItemCount(); row += 2)
        list.CCheckListCtrl::ToggleCheck(row);
    const auto start = Clock::now();
    list.SyncChecks();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

// A screenful of a long list costs what a short one does.
static void BM_ListScreenfulPaint(benchmark::State &state)
{
    EnsureApplication();
    const auto reference = MakeList(200);
    const auto list = MakeList(int(state.range(0)));
    list->EnsureVisible(list->GetItemCount() / 2);
    QImage canvas(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    double measured = 0;
    double referenced = 0;
    for (auto _ : state) {
        measured += PaintSeconds(*list, canvas, 5);
        referenced += PaintSeconds(*reference, canvas, 5);
    }
    if (referenced > 0)
        state.counters["x_200_rows"] = measured / referenced;
}
BENCHMARK(BM_ListScreenfulPaint)->Arg(20000)->Unit(benchmark::kMillisecond);

// SyncChecks grows with the rows, not with their square.
static void BM_SyncChecks(benchmark::State &state)
{
    EnsureApplication();
    const auto reference = MakeList(2000);
    const auto list = MakeList(int(state.range(0)));
    double measured = 0;
    double referenced = 0;
    for (auto _ : state) {
        measured += SyncSeconds(*list);
        referenced += SyncSeconds(*reference);
    }
    if (referenced > 0)
        state.counters["x_2000_rows"] = measured / referenced;
}
BENCHMARK(BM_SyncChecks)->Arg(20000)->Unit(benchmark::kMillisecond);

static void BM_ReadAndCrcBaseline(benchmark::State &state)
{
    EnsureApplication();
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the analysis could not be generated");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndCrc(path));
}
BENCHMARK(BM_ReadAndCrcBaseline)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The navigation tree of a large analysis: nodes built from the records, then one paint of what shows.
// Its time is the build and the paint alone, to set against the BM_ReadAndCrcBaseline row; x_baseline
// sets it against the fastest of three reads and CRCs of the same file taken just before.
static void BM_AnalysisTreeBuildAndPaint(benchmark::State &state)
{
    EnsureApplication();
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    CScopedScriptedPrompt prompt;
    CQuillestraDoc doc;
    if (path.isEmpty() || GetRecordClasses().empty() || !doc.OnOpenDocument(path) || !doc.GetAnalysisInfo()) {
        state.SkipWithError("the analysis could not be opened");
        return;
    }
    double baseline = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ReadAndCrc(path));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        baseline = run == 0 ? seconds : std::min(baseline, seconds);
    }
    CObjectTreeCtrl tree;
    tree.resize(360, 600);
    tree.SetNumbering(true);
    tree.show();
    QApplication::processEvents();
    QImage canvas(tree.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    double measured = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        CAnalysisTreeModel model;
        model.SetRoot(doc.GetAnalysisInfo());
        tree.setModel(&model);
        const QModelIndex root = model.index(0, 0);
        tree.expand(root);
        for (int row = 0; row < model.rowCount(root); ++row)
            tree.expand(model.index(row, 0, root));
        {
            QPainter painter(&canvas);
            tree.viewport()->render(&painter);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        measured += seconds;
        tree.setModel(nullptr);
    }
    if (baseline > 0 && state.iterations() > 0)
        state.counters["x_baseline"] = measured / double(state.iterations()) / baseline;
}
BENCHMARK(BM_AnalysisTreeBuildAndPaint)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime();
