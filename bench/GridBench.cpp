// The assessment grid's costs at 1,000, 20,000 and 200,000 hazards, each against the read-and-CRC
// baseline of the same analysis file in the same run ("x_baseline"): filling one row per hazard with
// 27 columns and fitting the heights and painting the first screenful, hiding every other row, a
// sort by a text column, and a one-value paste into every row with its undo. A screenful painted in
// the middle of the grid is timed on its own, to compare 200,000 rows with 1,000. The fill also
// reports the memory the filled grid holds as a multiple of the open analysis's peak; its time is held
// to the open of the same analysis (the document benchmark's BM_Open row), which waits on memory as the
// fill does.

#include <QApplication>
#include <QHash>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/AnalysisBenchSupport.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridBlockMemory.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kColumns = 27;
constexpr int kEditControl = 195;
constexpr int kListControl = 170;
constexpr int kHazardColumn = 7;
constexpr int kCauseColumn = 8;

QApplication &Application()
{
    static int argc = 1;
    static char name[] = "bench_grid";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Levels and statuses are a few small numbers, each text made once as the page's level names are;
// another number is made into other.
const QString *LevelText(qint32 level, QString &other)
{
    static const std::array<QString, 16> texts = [] {
        std::array<QString, 16> made;
        for (size_t k = 0; k < made.size(); ++k)
            made[k] = QString::number(k);
        return made;
    }();
    if (level < 0)
        return nullptr;
    if (size_t(level) < texts.size())
        return &texts[size_t(level)];
    other = QString::number(level);
    return &other;
}

// The page's fill: columns with their controls and widths, then one row per hazard, heights fitted.
void FillGrid(CGridCore &grid, CAnalysisInfo &root)
{
    const bool locked = grid.LockUpdate(true);
    const bool recording = grid.SetUndoRecording(false);
    const bool protection = grid.SetReadOnlyProtection(false);
    grid.RegisterControl(kEditControl, GridControlKind::Edit);
    grid.RegisterControl(kListControl, GridControlKind::DropDownList);
    grid.SetColCount(kColumns);
    for (int col = 1; col <= kColumns; ++col) {
        SGridStyle style;
        style.control = col < kCauseColumn ? GRID_CONTROL_STATIC : kEditControl;
        style.readOnly = col < kCauseColumn;
        style.interior = col < kCauseColumn ? 0xE0E0E0 : 0xFFFFFF;
        grid.SetColumnStyle(col, style);
        grid.SetColWidth(col, col == kHazardColumn || col == kCauseColumn ? 160 : 90);
    }
    // The rows in one walk, as the page takes them from the analysis's item order.
    std::vector<CHazardInfo *> hazards;
    ForEachHazard(root, [&hazards](CHazardInfo &hazard) { hazards.push_back(&hazard); });
    grid.SetRowCount(int(hazards.size()));
    // A date text made once per day, as the page's fill makes its dates.
    QHash<qint32, QString> dates;
    int row = 0;
    for (size_t at = 0; at < hazards.size(); ++at) {
        static const QString no = u"No"_s;
        // Records and texts fetched a few rows ahead, as the page's fill fetches them.
        PrefetchHazardsAhead(hazards, at);
        CHazardInfo &hazard = *hazards[at];
        ++row;
        const CQVInfo *task = hazard.GetParent();
        const CQVInfo *user = task ? task->GetParent() : nullptr;
        const CQVInfo *subProcess = user ? user->GetParent() : nullptr;
        QString number;
        hazard.GetNumber(number);
        auto date = dates.constFind(hazard.m_statusDate);
        if (date == dates.constEnd())
            date = dates.insert(
                hazard.m_statusDate, hazard.m_statusDate ? QString::number(hazard.m_statusDate) : QString());
        std::array<QString, 7> otherLevels;
        // The texts as the records hold them (null: an empty cell), not copied on the way.
        const std::array<const QString *, kColumns> values = {
            &number,
            subProcess ? &subProcess->GetName() : nullptr,
            user ? &user->GetName() : nullptr,
            task ? &task->GetName() : nullptr,
            &no,
            &hazard.m_category,
            &hazard.GetName(),
            &hazard.m_cause,
            nullptr,
            LevelText(hazard.m_initialLevels[0], otherLevels[0]),
            LevelText(hazard.m_initialLevels[1], otherLevels[1]),
            LevelText(hazard.m_initialLevels[2], otherLevels[2]),
            nullptr,
            nullptr,
            &hazard.m_measures,
            nullptr,
            LevelText(hazard.m_finalLevels[0], otherLevels[3]),
            LevelText(hazard.m_finalLevels[1], otherLevels[4]),
            LevelText(hazard.m_finalLevels[2], otherLevels[5]),
            nullptr,
            nullptr,
            &hazard.m_personResponsible,
            LevelText(hazard.m_status, otherLevels[6]),
            &*date,
            &hazard.m_comments,
            &hazard.m_reference,
            &hazard.m_hyperlink,
        };
        grid.SetRowValues(row, 1, values);
    }
    grid.FitRowHeights();
    grid.SetReadOnlyProtection(protection);
    grid.SetUndoRecording(recording);
    grid.LockUpdate(locked);
}

// A filled grid in a view the size of a page's grid, for the benchmarks that act on one.
struct SFilledGrid
{
    explicit SFilledGrid(CAnalysisInfo &root)
    {
        Application();
        view = std::make_unique<CGridView>(grid);
        view->resize(1200, 700);
        FillGrid(grid, root);
        view->grab();
    }

    CGridCore grid;
    std::unique_ptr<CGridView> view;
};

// Runs body once per iteration, timing only what body reports, against the baseline.
template <typename Body>
void RunTimedAgainstBaseline(benchmark::State &state, const QString &path, Body body)
{
    const double baseline = BaselineSeconds(path);
    double seconds = 0;
    for (auto _ : state) {
        const double iteration = body();
        state.SetIterationTime(iteration);
        seconds += iteration;
    }
    if (state.iterations() > 0 && baseline > 0)
        state.counters["x_baseline"] = seconds / double(state.iterations()) / baseline;
}

template <typename Work>
double Seconds(Work work)
{
    const auto start = BenchClock::now();
    work();
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

void BM_ReadAndCrcBaseline(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    if (path.isEmpty())
        return state.SkipWithError("the analysis could not be generated");
    RunAgainstBaseline(state, path, [&path] { benchmark::DoNotOptimize(ReadAndCrc(path)); });
}

void BM_GridFill(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    Application();
    CAnalysisInfo &root = *opened.doc.GetAnalysisInfo();
    RunTimedAgainstBaseline(state, path, [&root] {
        CGridCore grid;
        CGridView view(grid);
        view.resize(1200, 700);
        return Seconds([&] {
            FillGrid(grid, root);
            view.grab();
        });
    });
    // What the filled grid and its view hold beyond the open analysis, against the open's peak.
    const double openPeak = OpenPeakBytes(path);
    // The heap and the grid's large blocks, which are mapped apart from it.
    const double before = HeapInUseBytes() + double(GridBlocksMappedBytes());
    SFilledGrid filled(root);
    const double held = HeapInUseBytes() + double(GridBlocksMappedBytes()) - before;
    if (openPeak > 0)
        state.counters["grid_mem_x_open_peak"] = held / openPeak;
}

void BM_GridScrollPaint(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SFilledGrid filled(*opened.doc.GetAnalysisInfo());
    const int middle = filled.grid.GetRowCount() / 2;
    int step = 0;
    for (auto _ : state) {
        // Alternate between two screenfuls so that every iteration paints new rows.
        filled.view->scrollTo(
            filled.view->Model().IndexOfCell(middle + (step++ % 2) * 40, 1), QAbstractItemView::PositionAtTop);
        benchmark::DoNotOptimize(filled.view->viewport()->grab());
    }
}

// Times work, which returns the seconds it measured, on a grid filled from the analysis of the
// benchmark's size, against that analysis's baseline.
template <typename Work>
void RunOnFilledGrid(benchmark::State &state, Work work)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SFilledGrid filled(*opened.doc.GetAnalysisInfo());
    RunTimedAgainstBaseline(state, path, [&filled, &work] { return work(filled.grid); });
}

void BM_GridHideEveryOther(benchmark::State &state)
{
    RunOnFilledGrid(state, [](CGridCore &grid) {
        const double seconds = Seconds([&grid] {
            // As the filter does it: one call per row, painting locked.
            const bool locked = grid.LockUpdate(true);
            for (int row = 2; row <= grid.GetRowCount(); row += 2)
                grid.SetRowsHidden(row, row, true);
            grid.LockUpdate(locked);
        });
        grid.SetRowsHidden(1, grid.GetRowCount(), false);
        return seconds;
    });
}

void BM_GridSortText(benchmark::State &state)
{
    bool ascending = true;
    RunOnFilledGrid(state, [&ascending](CGridCore &grid) {
        ascending = !ascending;
        return Seconds([&] {
            const bool locked = grid.LockUpdate(true);
            grid.SortRows(kHazardColumn, ascending);
            grid.LockUpdate(locked);
        });
    });
}

// A text no cell holds: Find looks at every cell of the grid once, ignoring case.
void BM_GridFindText(benchmark::State &state)
{
    RunOnFilledGrid(state, [](CGridCore &grid) {
        return Seconds([&grid] {
            grid.SetCurrentCell(1, 1);
            benchmark::DoNotOptimize(grid.Find({u"no such text zq"_s, false, false, true}));
        });
    });
}

void BM_GridPasteUndo(benchmark::State &state)
{
    RunOnFilledGrid(state, [](CGridCore &grid) {
        return Seconds([&grid] {
            grid.SelectRange({1, kCauseColumn, grid.GetRowCount(), kCauseColumn});
            grid.Paste({u"Pinch point"_s, false});
            grid.Undo();
        });
    });
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadAndCrcBaseline)->Apply(Sizes)->UseRealTime();
// A fill is timed over a few iterations against a baseline that is the best of five reads, so one
// busy moment of the machine moves its mean a long way: the median of five repetitions is reported.
BENCHMARK(BM_GridFill)->Apply(Sizes)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
// A screenful paints in about a millisecond, so a busy moment of the machine shows in one run: the
// median of five is reported.
BENCHMARK(BM_GridScrollPaint)
    ->Arg(1000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GridHideEveryOther)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_GridSortText)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_GridFindText)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_GridPasteUndo)->Apply(Sizes)->UseManualTime();

} // namespace
