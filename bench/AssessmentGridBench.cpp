// The assessment grid of the Assess and Reduce Risk page at 1,000 and 200,000 hazards, each against
// the read-and-CRC baseline of the same analysis file in the same run ("x_baseline"): building the
// columns and filling one row per hazard until the first screenful is painted, repainting a screenful
// in the middle of the grid, scrolling down by a page, and one initial factor edit (risk recomputed, linked final
// factor filled), and moving the current cell down 1,000 rows with the status pane following it. The fill also reports
// the memory the filled grid holds as a multiple of the open analysis's peak, and the time freeing the grid takes as
// its own multiple of the baseline. Applying a filter that hides half the rows, and sorting every row
// by a text column, are timed on their own and held against the open of the same analysis; so is Copy
// Row with Paste Row of one hazard against the same at 1,000.

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessRowOps.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/GridFilter.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/StatusPane.h"
#include "bench/AnalysisBenchSupport.h"
#include "core/records/AnalysisInfo.h"
#include "platform/grid/GridBlockMemory.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"

namespace {

// The widgets need an application; offscreen when no display is named.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_assessment_grid";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

// An open analysis shown in the assessment grid, in a view the size of the page's grid.
struct SShownAnalysis
{
    explicit SShownAnalysis(SOpened &opened)
        : assess(grid, &guide, registry)
    {
        EnsureApplication();
        view = std::make_unique<CGridView>(grid);
        view->resize(1200, 700);
        grid.SetListener(&assess);
        assess.SetAnalysis(opened.doc.GetAnalysisInfo(), opened.doc.GetRiskModel());
        assess.BuildColumns();
        assess.FillRows();
        view->grab();
    }
    ~SShownAnalysis() { grid.SetListener(nullptr); }

    CAssessColumnRegistry registry;
    CGridCore grid;
    CGridCore guide;
    CAssessmentGrid assess;
    std::unique_ptr<CGridView> view;
};

void BM_ReadAndCrcBaseline(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    if (path.isEmpty())
        return state.SkipWithError("the analysis could not be generated");
    RunAgainstBaseline(state, path, [&path] { benchmark::DoNotOptimize(ReadAndCrc(path)); });
}

void BM_AssessGridFillAndPaint(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    // Only making the grid ready to paint is timed: freeing it again is reported on its own, as
    // "free_x_baseline", since showing an analysis does not include closing it; nor does starting the
    // application, which the first iteration would otherwise pay for.
    EnsureApplication();
    const double baseline = BaselineSeconds(path);
    double showSeconds = 0;
    double freeSeconds = 0;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        auto shown = std::make_unique<SShownAnalysis>(opened);
        const auto ready = BenchClock::now();
        shown.reset();
        const auto freed = BenchClock::now();
        state.SetIterationTime(std::chrono::duration<double>(ready - start).count());
        showSeconds += std::chrono::duration<double>(ready - start).count();
        freeSeconds += std::chrono::duration<double>(freed - ready).count();
    }
    if (state.iterations() > 0 && baseline > 0) {
        state.counters["x_baseline"] = showSeconds / double(state.iterations()) / baseline;
        state.counters["free_x_baseline"] = freeSeconds / double(state.iterations()) / baseline;
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    const double openPeak = OpenPeakBytes(path);
    // The heap and the grid's large blocks, which are mapped apart from it.
    const double before = HeapInUseBytes() + double(GridBlocksMappedBytes());
    const SShownAnalysis shown(opened);
    const double held = HeapInUseBytes() + double(GridBlocksMappedBytes()) - before;
    if (openPeak > 0)
        state.counters["assess_grid_mem_x_open_peak"] = held / openPeak;
}

void BM_AssessGridRepaintScreen(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SShownAnalysis shown(opened);
    const int middle = shown.grid.GetRowCount() / 2;
    int step = 0;
    RunAgainstBaseline(state, path, [&] {
        // Two screenfuls in turn, so that every repaint shows new rows.
        shown.view->scrollTo(
            shown.view->Model().IndexOfCell(middle + (step++ % 2) * 40, 1), QAbstractItemView::PositionAtTop);
        benchmark::DoNotOptimize(shown.view->viewport()->grab());
    });
}

void BM_AssessGridScrollPage(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SShownAnalysis shown(opened);
    QScrollBar *bar = shown.view->verticalScrollBar();
    // From the middle down page by page, back to the middle at the end, as a user paging through.
    const int middle = bar->maximum() / 2;
    bar->setValue(middle);
    RunAgainstBaseline(state, path, [&] {
        if (bar->value() == bar->maximum())
            bar->setValue(middle);
        else
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        benchmark::DoNotOptimize(shown.view->viewport()->grab());
    });
}

void BM_AssessGridFactorEdit(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SShownAnalysis shown(opened);
    const int row = shown.grid.GetRowCount() / 2;
    const int col = shown.assess.FindColumn(AssessColumn::INITIAL_FACTOR_1);
    int position = 0;
    bool written = true;
    RunAgainstBaseline(state, path, [&] {
        written =
            shown.assess.SetCellValue(AssessSource::GRID, AssessField::INITIAL_FACTOR_1, position, col, row) && written;
        position = 1 - position;
    });
    if (!written)
        state.SkipWithError("the edit did not reach the hazard");
}

// What a pane asks of the page, answered by the grid alone.
class CGridOwner final : public IDetailsPaneOwner
{
public:
    explicit CGridOwner(CAssessmentGrid &grid)
        : m_grid(grid)
    {
    }
    bool SetCellValue(int source, int fieldCode, const QVariant &value, int col, int row) override
    {
        return m_grid.SetCellValue(source, fieldCode, value, col, row);
    }
    void PostRequest(int, int) override { }
    void MoveCurrentCell(int) override { }
    void ShowRiskScoringWindow(int) override { }
    CAssessmentGrid &GetAssessmentGrid() override { return m_grid; }

private:
    CAssessmentGrid &m_grid;
};

void BM_AssessGridPaneFollowsRows(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SShownAnalysis shown(opened);
    QWidget area;
    CGridOwner owner(shown.assess);
    CDetailsPaneHost panes(shown.assess, shown.registry, area);
    panes.AddPane(std::make_unique<CStatusPane>(owner));
    shown.assess.SetDetailsPanes(&panes);
    area.resize(900, 220);
    area.show();
    const int col = shown.assess.FindColumn(AssessColumn::STATUS);
    const int start = shown.grid.GetRowCount() / 2 - 500;
    bool followed = true;
    RunAgainstBaseline(state, path, [&] {
        for (int row = start; row < start + 1000; ++row)
            shown.grid.SetCurrentCell(row, col);
        followed = followed && panes.GetShownPaneGroup() == 8;
        benchmark::DoNotOptimize(area.grab());
    });
    shown.assess.SetDetailsPanes(nullptr);
    if (!followed)
        state.SkipWithError("the status pane did not follow the current cell");
}

// The criterion of those tried that hides nearest to half the rows.
CGridFilterCriteria HalfHidingCriterion(CGridFilter &filter, CGridCore &grid, double &hiddenFraction)
{
    std::vector<CGridFilterCriteria> candidates;
    for (const QString &mark : {QStringLiteral("Yes"), QStringLiteral("No")}) {
        candidates.emplace_back().SetText(GridFilterKind::ALT_METHOD, mark);
    }
    filter.GatherValues();
    for (const SFilterCategory &category : filter.GetValues().categories)
        candidates.emplace_back().SetText(GridFilterKind::CATEGORY, category.name);
    for (const QString &user : filter.GetValues().users)
        candidates.emplace_back().SetText(GridFilterKind::USER, user);
    for (int value = 0; value <= 10; ++value) {
        candidates.emplace_back().SetValue(GridFilterKind::INITIAL_LEVEL, value);
        candidates.emplace_back().SetValue(GridFilterKind::STATUS, value);
    }
    CGridFilterCriteria best;
    double bestDistance = 2;
    for (const CGridFilterCriteria &candidate : candidates) {
        filter.Apply(candidate);
        int hidden = 0;
        for (int row = 1; row <= grid.GetRowCount(); ++row)
            hidden += grid.IsRowHidden(row) ? 1 : 0;
        const double fraction = double(hidden) / double(std::max(1, grid.GetRowCount()));
        if (std::abs(fraction - 0.5) < bestDistance) {
            bestDistance = std::abs(fraction - 0.5);
            best = candidate;
            hiddenFraction = fraction;
        }
    }
    filter.Apply(CGridFilterCriteria());
    return best;
}

// Applying a filter that hides about half the rows to a grid showing them all, and painting the
// screenful it leaves; only that is timed, showing every row again is not.
void BM_AssessGridFilterHalf(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SShownAnalysis shown(opened);
    CGridFilter filter(shown.assess, shown.grid, &shown.guide);
    double hiddenFraction = 0;
    const CGridFilterCriteria half = HalfHidingCriterion(filter, shown.grid, hiddenFraction);
    for (auto _ : state) {
        const auto start = BenchClock::now();
        filter.Apply(half);
        benchmark::DoNotOptimize(shown.view->viewport()->grab());
        state.SetIterationTime(std::chrono::duration<double>(BenchClock::now() - start).count());
        filter.Apply(CGridFilterCriteria());
    }
    state.counters["hidden_fraction"] = hiddenFraction;
}

// Every row sorted by the Hazard column's texts, ascending and descending in turn, the rows fitted to
// their texts again and the current row kept, as a double click on the column's header sorts them.
void BM_AssessGridSortText(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SShownAnalysis shown(opened);
    CAssessRowOps rows(shown.grid, shown.assess, shown.registry);
    const int col = shown.assess.FindColumn(AssessColumn::HAZARD);
    shown.grid.SetCurrentCell(shown.grid.GetRowCount() / 2, col);
    bool ascending = false;
    RunAgainstBaseline(state, path, [&] {
        rows.SortGrid(ascending, true, col);
        ascending = !ascending;
    });
    if (shown.grid.GetLastSort().col != col)
        state.SkipWithError("the rows were not sorted");
}

// Copy Row of a hazard in the middle of the grid, then Paste Row into the next hazard's row.
void BM_AssessGridCopyPasteRow(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    SShownAnalysis shown(opened);
    CAssessRowOps rows(shown.grid, shown.assess, shown.registry);
    const auto hazardRowFrom = [&shown](int row) {
        while (row <= shown.grid.GetRowCount() && !shown.assess.GetRowRecord(row)->hazard)
            ++row;
        return row;
    };
    const int from = hazardRowFrom(shown.grid.GetRowCount() / 2);
    const int to = hazardRowFrom(from + 1);
    const int col = shown.assess.FindColumn(AssessColumn::COMMENTS);
    if (to > shown.grid.GetRowCount())
        return state.SkipWithError("no two hazard rows");
    bool pasted = true;
    RunAgainstBaseline(state, path, [&] {
        shown.grid.SetCurrentCell(from, col);
        const std::optional<CGridCore::SClipboardText> clip = rows.CopyRow();
        shown.grid.SetCurrentCell(to, col);
        pasted = clip && rows.PasteRow(*clip) && pasted;
    });
    if (!pasted)
        state.SkipWithError("the row was not pasted");
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ReadAndCrcBaseline)->Apply(Sizes);
BENCHMARK(BM_AssessGridFillAndPaint)
    ->Arg(1000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_AssessGridRepaintScreen)->Apply(Sizes);
BENCHMARK(BM_AssessGridScrollPage)->Apply(Sizes);
// An edit takes a few hundred nanoseconds, and one run of the same build gave 200 or 400 from one
// start to the next: the median of five is reported.
BENCHMARK(BM_AssessGridFactorEdit)->Apply(Sizes)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AssessGridPaneFollowsRows)->Apply(Sizes);
// The filter, the sort and the row copy are held to targets: medians of five, like the open they are
// measured against.
BENCHMARK(BM_AssessGridFilterHalf)
    ->Arg(1000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AssessGridSortText)->Apply(Sizes)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AssessGridCopyPasteRow)->Apply(Sizes)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
