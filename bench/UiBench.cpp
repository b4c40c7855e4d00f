// The shared lists and the analysis tree cost what is visible. Each ratio is measured in the same run:
// a screenful of a list of 20,000 rows against one of 200 rows, SyncChecks on 20,000 rows against
// 2,000, and building and painting the tree of a generated analysis of 200,000 hazards against reading
// its file and computing the file's CRC-32 (the BM_ReadAndCrcBaseline row). The risk scoring system
// editor opens within a multiple of reading its system's file.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/RecordClasses.h"
#include "bench/AnalysisBenchSupport.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/ui/RiskModelEditDlg.h"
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

namespace {

// A map system of three factors with levels levels each and five risk levels, as an .rmd file.
QString WriteThreeFactorSystem(const QString &folder, int levels)
{
    QString text = u"[General]\r\nSchema=3\r\nDescription=Three factors\r\nLastModifiedLow=1\r\nLastModifiedHigh=1\r\n"
                   "[Details]\r\nFactors=3\r\nOrder=0\r\n[RiskMap]\r\n"_s;
    const int cells = levels * levels * levels;
    for (int first = 0, line = 1; first < cells; first += 10, ++line) {
        QStringList values;
        for (int cell = first; cell < std::min(cells, first + 10); ++cell)
            values.append(QString::number(cell % 5));
        text += u"Data%1=%2\r\n"_s.arg(line).arg(values.join(u", "_s));
    }
    for (int k = 1; k <= 3; ++k) {
        text += u"[Factor%1]\r\nTitle=Factor %1\r\nLevels=%2\r\n"_s.arg(k).arg(levels);
        for (int n = 1; n <= levels; ++n)
            text +=
                u"Name%1=Level %1 of factor %2\r\nDescription%1=What level %1 means for the machine\r\nValue%1=%3\r\n"_s
                    .arg(n)
                    .arg(k)
                    .arg(n * 100);
    }
    text += u"[Risk]\r\nTitle=Risk Level\r\nDescriptionTitle=Description\r\nLevels=5\r\n"_s;
    for (int n = 1; n <= 5; ++n)
        text += u"Name%1=Risk %1\r\nDescription%1=Risk level %1\r\nValue%1=%2\r\n"_s.arg(n).arg((n - 1) * 100);
    const QString path = folder + u"/Three.rmd"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toLatin1());
    return path;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// Opening the risk scoring system editor on a system of three factors of ten levels (the file read,
// the grid filled and laid out, the window shown) against reading and parsing that .rmd file alone:
// the medians of five of each, so that one busy moment of the machine does not decide the ratio.
static void BM_RiskModelEditorOpen(benchmark::State &state)
{
    EnsureApplication();
    CScopedScriptedPrompt prompt;
    QTemporaryDir library;
    if (WriteThreeFactorSystem(library.path(), int(state.range(0))).isEmpty())
        return state.SkipWithError("the system could not be written");
    const QString path = library.filePath(u"Three.rmd"_s);
    for (auto _ : state) {
        std::vector<double> parse;
        std::vector<double> open;
        for (int k = 0; k < 5; ++k) {
            const auto start = Clock::now();
            CRiskModel model(path);
            benchmark::DoNotOptimize(model.IsLoaded());
            parse.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        for (int k = 0; k < 5; ++k) {
            const auto start = Clock::now();
            CRiskModelEditDlg dialog(RiskModelEditor::Mode::Edit);
            dialog.SetLibraryFile(library.path(), u"Three"_s);
            dialog.show();
            QApplication::processEvents();
            open.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            if (!dialog.IsSystemLoaded())
                return state.SkipWithError("the editor did not load the system");
        }
        state.counters["parse_ms"] = Median(parse) * 1000;
        state.counters["open_ms"] = Median(open) * 1000;
        state.counters["x_parse"] = Median(open) / Median(parse);
    }
}
BENCHMARK(BM_RiskModelEditorOpen)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
