// Opening an analysis of 200,000 hazards, showing it on the Assess and Reduce Risk page, closing it and
// opening it again, as a user reopens a file in one session: the second open against the first
// ("again_x_first"), and what stays held after the close (the heap in use and the grids' large blocks,
// beyond what was held before the first open) against the open's peak ("held_x_open_peak"). Each
// iteration makes its page anew, so that its first open follows a page that is gone and its second
// one a page that showed the closed analysis.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

#include "assessment/AssessmentPage.h"
#include "bench/AnalysisBenchSupport.h"
#include "bench/GuiBenchSupport.h"
#include "core/document/QLXDocTemplate.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "platform/grid/GridBlockMemory.h"
#include "workspace/QuillestraPropertySheet.h"

namespace {

double Since(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

double HeldBytes()
{
    return HeapInUseBytes() + double(GridBlocksMappedBytes());
}

// The template of documents opened without frames, as the benchmark of the open uses.
CQLXDocTemplate &HiddenTemplate()
{
    static CQLXDocTemplate documentTemplate([] { return std::make_unique<CQuillestraDoc>(); });
    documentTemplate.SetMakeVisible(false);
    return documentTemplate;
}

// The program reads its active checklist again on the next open, into the same object: the sheet
// built on it keeps working with it.
void ReadChecklistAgain()
{
    GetActiveChecklist().SetReloadPending();
}

// An open as the program's: the active checklist read again, then the analysis.
double OpenSeconds(CQuillestraDoc &doc, const QString &path, benchmark::State &state)
{
    ReadChecklistAgain();
    const auto start = BenchClock::now();
    if (!doc.OnOpenDocument(path))
        state.SkipWithError("open failed");
    return Since(start);
}

// The main window's Close: the analysis goes, then the sheet hears it has none.
void Close(CQuillestraDoc &doc, CQuillestraPropertySheet &sheet)
{
    doc.OnNewDocument();
    sheet.OnDocumentChanged(nullptr);
}

void BM_OpenCloseOpen(benchmark::State &state)
{
    const QString path = AnalysisOrSkip(state);
    if (path.isEmpty())
        return;
    const double openPeak = OpenPeakBytes(path);
    double first = 0;
    double again = 0;
    double held = 0;
    for (auto _ : state) {
        CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
        sheet.resize(1100, 560);
        auto &page = *static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
        CQuillestraDoc doc;
        doc.SetDocTemplate(&HiddenTemplate());
        ReadChecklistAgain();
        const double before = HeldBytes();
        const double opened = OpenSeconds(doc, path, state);
        doc.ComputeChecksum();
        sheet.OnDocumentChanged(&doc);
        page.RefreshGrid(false, false);
        Close(doc, sheet);
        ReadChecklistAgain();
        held += HeldBytes() - before;
        const double reopened = OpenSeconds(doc, path, state);
        Close(doc, sheet);
        state.SetIterationTime(opened + reopened);
        first += opened;
        again += reopened;
    }
    if (state.iterations() > 0 && first > 0) {
        state.counters["first_open_ms"] = first / double(state.iterations()) * 1e3;
        state.counters["again_x_first"] = again / first;
    }
    if (state.iterations() > 0 && openPeak > 0)
        state.counters["held_x_open_peak"] = held / double(state.iterations()) / openPeak;
}

// The median of five repetitions: one busy moment of the machine moves a few opens a long way.
BENCHMARK(BM_OpenCloseOpen)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
