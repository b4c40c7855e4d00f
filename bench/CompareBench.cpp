// The version compare on the text renderings of generated analyses of 3,300 and 33,000 hazards (about
// 100,000 and 1,000,000 lines), each against a copy with 1,000 seeded edits and against a copy with
// every 10th line changed. The renderings are made as the program makes them: genanalysis writes the
// analysis, the program's "--PrintText" renders it. Each benchmark times the whole comparison (list,
// matching, composite and expanded rows) against a baseline taken in the same run, our reader reading
// both files into lines ("x_baseline"); the 1,000,000-line comparison with edits also reports its cost
// against the 100,000-line one ("x_100k"). Each ratio is taken between the fastest of several runs.
//
// Two more rows: texts made so that each pass of the matching over the whole files links just two more
// lines (15,000 and 120,000 lines, "x_15k" the cost of the larger against the smaller, near 8 when the
// cost grows linearly); and Compare Versions on two 200,000-hazard analyses that differ in 1% of their
// hazards, from the command to the first rows shown (both renderings and the comparison to its expanded
// rows) against rendering both with "--PrintText" alone, medians of 5 repetitions. The command renders
// the open analysis from memory; here both renderings are "--PrintText" runs, which also open the file,
// so the command's figure is an upper bound.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "bench/AnalysisBenchSupport.h"
#include "compare/CompareList.h"
#include "compare/CompareView.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/services/ScriptedPrompt.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

enum Variant
{
    SEEDED_EDITS = 0,
    EVERY_TENTH_CHANGED = 1,
};

QList<QByteArray> SplitLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray JoinLines(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + '\n';
    return text;
}

// 1,000 edits at seeded places, in turn: a line changed, a line deleted, a line inserted, a block of 30
// lines moved elsewhere.
QList<QByteArray> WithSeededEdits(QList<QByteArray> lines)
{
    QRandomGenerator random(1);
    for (int edit = 0; edit < 1000; ++edit) {
        const int at = random.bounded(int(lines.size()) - 31);
        switch (edit % 4) {
        case 0:
            lines[at] += " (edited)";
            break;
        case 1:
            lines.removeAt(at);
            break;
        case 2:
            lines.insert(at, "Inserted line " + QByteArray::number(edit));
            break;
        default: {
            const QList<QByteArray> block = lines.mid(at, 30);
            lines.remove(at, 30);
            const int to = random.bounded(int(lines.size()) + 1);
            for (int i = 0; i < 30; ++i)
                lines.insert(to + i, block[i]);
        }
        }
    }
    return lines;
}

QList<QByteArray> WithEveryTenthChanged(QList<QByteArray> lines)
{
    for (qsizetype i = 9; i < lines.size(); i += 10)
        lines[i] += " (changed)";
    return lines;
}

// The renderings and their edited copies, made on first use in a folder of their own.
class CCompareEnvironment
{
public:
    static CCompareEnvironment &Get()
    {
        static CCompareEnvironment environment;
        return environment;
    }

    // The rendering of an analysis of hazards hazards; empty when it could not be made.
    QString Rendering(int hazards)
    {
        auto found = m_renderings.find(hazards);
        if (found != m_renderings.end())
            return found->second;
        const QString analysis = m_dir.filePath(u"analysis-%1.qlx"_s.arg(hazards));
        QString text = m_dir.filePath(u"analysis-%1.txt"_s.arg(hazards));
        if (!Run(QString::fromUtf8(GENANALYSIS_PATH), {u"--hazards"_s, QString::number(hazards), analysis})
            || !Run(QString::fromUtf8(QUILLESTRA_PATH), {u"--PrintText"_s, analysis, text}))
            text.clear();
        m_renderings.emplace(hazards, text);
        return text;
    }

    // The edited copy of a rendering; empty when it could not be made.
    QString EditedCopy(int hazards, Variant variant)
    {
        const QString rendering = Rendering(hazards);
        if (rendering.isEmpty())
            return {};
        const QString path = m_dir.filePath(u"edited-%1-%2.txt"_s.arg(hazards).arg(int(variant)));
        if (QFile::exists(path))
            return path;
        QFile in(rendering), out(path);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return {};
        const QList<QByteArray> lines = SplitLines(in.readAll());
        out.write(JoinLines(variant == SEEDED_EDITS ? WithSeededEdits(lines) : WithEveryTenthChanged(lines)));
        return out.error() == QFileDevice::NoError ? path : QString();
    }

    // Renders analysis into output as the program does; false when that failed.
    bool Render(const QString &analysis, const QString &output) const
    {
        return Run(QString::fromUtf8(QUILLESTRA_PATH), {u"--PrintText"_s, u"--"_s, analysis, output});
    }
    QString ScratchFile(const QString &name) const { return m_dir.filePath(name); }

private:
    CCompareEnvironment() { QDir(m_dir.path()).mkpath(u"home"_s); }

    // Runs one of the project's programs with a home of its own and no window system.
    bool Run(const QString &program, const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        const QString home = m_dir.filePath(u"home"_s);
        environment.insert(u"HOME"_s, home);
        environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
        environment.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
        environment.insert(u"QUILLESTRA_RUNTIME_DIR"_s, home + u"/runtime"_s);
        environment.insert(u"QUILLESTRA_HOME"_s, home + u"/program"_s);
        environment.insert(u"LC_ALL"_s, u"C"_s);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        return process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    std::map<int, QString> m_renderings;
};

// The baseline: our reader reading both files into lines.
qint64 ReadBoth(const QString &left, const QString &right)
{
    auto list = BuildCompareList(left, right);
    if (!list || list->pairs.empty())
        return -1;
    ComparePair &pair = *list->pairs.front();
    const auto *leftLines = FileData_GetLines(*pair.left, {});
    const auto *rightLines = FileData_GetLines(*pair.right, {});
    return leftLines && rightLines ? qint64(leftLines->size() + rightLines->size()) : -1;
}

// What the viewer does for two files: the list, the matching, the composite and the expanded rows.
qsizetype CompareAndExpand(const QString &left, const QString &right)
{
    CCompareView view;
    view.SetList(BuildCompareList(left, right));
    return view.ExpandRow(0) ? view.GetRowCount() : -1;
}

template <typename Body>
double BestSeconds(int runs, Body body)
{
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        body();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

void BM_CompareReadBaseline(benchmark::State &state)
{
    const int hazards = int(state.range(0));
    const QString left = CCompareEnvironment::Get().Rendering(hazards);
    const QString right = CCompareEnvironment::Get().EditedCopy(hazards, Variant(state.range(1)));
    if (left.isEmpty() || right.isEmpty())
        return state.SkipWithError("the renderings could not be made");
    qint64 lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = ReadBoth(left, right));
    state.counters["lines"] = double(lines);
}

void BM_Compare(benchmark::State &state)
{
    const int hazards = int(state.range(0));
    const Variant variant = Variant(state.range(1));
    const QString left = CCompareEnvironment::Get().Rendering(hazards);
    const QString right = CCompareEnvironment::Get().EditedCopy(hazards, variant);
    if (left.isEmpty() || right.isEmpty())
        return state.SkipWithError("the renderings could not be made");

    // Both sides of each ratio are the fastest of several runs, which a busy machine disturbs least.
    qsizetype rows = 0;
    double best = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(rows = CompareAndExpand(left, right));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = best == 0 ? seconds : std::min(best, seconds);
    }
    if (rows < 0)
        return state.SkipWithError("the comparison gave no rows");
    const double baseline = BestSeconds(5, [&] { benchmark::DoNotOptimize(ReadBoth(left, right)); });
    state.counters["rows"] = double(rows);
    state.counters["best_ms"] = best * 1e3;
    state.counters["baseline_ms"] = baseline * 1e3;
    state.counters["x_baseline"] = best / baseline;

    if (hazards == 33000 && variant == SEEDED_EDITS) {
        const QString smallLeft = CCompareEnvironment::Get().Rendering(3300);
        const QString smallRight = CCompareEnvironment::Get().EditedCopy(3300, SEEDED_EDITS);
        const double small = BestSeconds(5, [&] { benchmark::DoNotOptimize(CompareAndExpand(smallLeft, smallRight)); });
        state.counters["x_100k"] = best / small;
    }
}

// How long a comparison takes to return once it is asked to stop while it matches.
void BM_CompareStop(benchmark::State &state)
{
    const QString left = CCompareEnvironment::Get().Rendering(33000);
    const QString right = CCompareEnvironment::Get().EditedCopy(33000, EVERY_TENTH_CHANGED);
    if (left.isEmpty() || right.isEmpty())
        return state.SkipWithError("the renderings could not be made");
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = BuildCompareList(left, right);
        ComparePair &pair = *list->pairs.front();
        FileData_GetLines(*pair.left, {});
        FileData_GetLines(*pair.right, {});
        std::stop_source stop;
        std::atomic<bool> matching = false;
        Clock::time_point asked;
        std::thread worker([&] {
            matching = true;
            matching.notify_one();
            ComparePair_Compare(pair, CompareOptions{true, stop.get_token()});
        });
        matching.wait(false);
        // Let the matching get well under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        asked = Clock::now();
        stop.request_stop();
        worker.join();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        state.ResumeTiming();
    }
    state.counters["stop_ms_worst"] = worst;
}

// Lines t0, then the pairs (t0 t1), (t1 t2) ... on the left, and the same pairs in the opposite order
// on the right, then t0: only the last token is unique at first, and each pass over the whole files
// links the two lines that make the next token unique.
void WriteChainTexts(int lines, const QString &left, const QString &right)
{
    const int pairs = (lines - 1) / 2;
    QByteArray leftText = "t0\n", rightText;
    for (int k = 1; k <= pairs; ++k)
        leftText += "t" + QByteArray::number(k - 1) + "\nt" + QByteArray::number(k) + '\n';
    for (int k = pairs; k >= 1; --k)
        rightText += "t" + QByteArray::number(k - 1) + "\nt" + QByteArray::number(k) + '\n';
    rightText += "t0\n";
    for (const auto &[path, text] : {std::pair{left, leftText}, {right, rightText}}) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
}

void BM_CompareChainedPasses(benchmark::State &state)
{
    const auto chainSeconds = [](int lines) {
        const QString left = CCompareEnvironment::Get().ScratchFile(u"chain-%1-left.txt"_s.arg(lines));
        const QString right = CCompareEnvironment::Get().ScratchFile(u"chain-%1-right.txt"_s.arg(lines));
        if (!QFile::exists(left))
            WriteChainTexts(lines, left, right);
        return BestSeconds(3, [&] { benchmark::DoNotOptimize(CompareAndExpand(left, right)); });
    };
    const int lines = int(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        seconds = chainSeconds(lines);
        state.SetIterationTime(seconds);
    }
    state.counters["lines"] = double(lines);
    if (lines > 15000)
        state.counters["x_15k"] = seconds / chainSeconds(15000);
}

// Two analyses of 200,000 hazards, the second with every 100th hazard renamed.
struct SAnalysisPair
{
    QString current, other;
};

const SAnalysisPair &AnalysesOnePercentApart()
{
    static const SAnalysisPair pair = [] {
        SAnalysisPair made;
        const QString generated = CEnvironment::Get().AnalysisFile(200000);
        if (generated.isEmpty())
            return made;
        SOpened opened(generated);
        if (!opened.ok || !opened.doc.GetAnalysisInfo())
            return made;
        int seen = 0;
        std::function<void(CQVInfo &)> visit = [&](CQVInfo &item) {
            for (int k = 0; k < item.GetChildren().GetSize(); ++k) {
                CQVInfo *child = item.GetChildren().GetAt(k);
                if (auto *hazard = dynamic_cast<CHazardInfo *>(child)) {
                    if (seen++ % 100 == 0)
                        hazard->SetName(hazard->GetName() + u" (revised)"_s);
                } else if (child) {
                    visit(*child);
                }
            }
        };
        visit(*opened.doc.GetAnalysisInfo());
        const QString other = CEnvironment::Get().ScratchFile(u"analysis-200000-revised.qlx"_s);
        if (!opened.doc.DoSave(other))
            return made;
        made = {generated, other};
        return made;
    }();
    return pair;
}

void BM_CompareVersions(benchmark::State &state)
{
    const SAnalysisPair &analyses = AnalysesOnePercentApart();
    if (analyses.current.isEmpty())
        return state.SkipWithError("the analyses could not be made");
    const CCompareEnvironment &environment = CCompareEnvironment::Get();
    const QString left = environment.ScratchFile(u"versions-current.txt"_s);
    const QString right = environment.ScratchFile(u"versions-other.txt"_s);
    double render = 0, command = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!environment.Render(analyses.current, left) || !environment.Render(analyses.other, right))
            return state.SkipWithError("the renderings could not be made");
        render = std::chrono::duration<double>(Clock::now() - start).count();
        if (CompareAndExpand(left, right) <= 0)
            return state.SkipWithError("the comparison gave no rows");
        command = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(command);
    }
    state.counters["render_both_ms"] = render * 1e3;
    state.counters["command_ms"] = command * 1e3;
    state.counters["x_render"] = command / render;
}

} // namespace

BENCHMARK(BM_CompareChainedPasses)->Arg(15000)->Arg(120000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareVersions)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareReadBaseline)
    ->ArgsProduct({{3300, 33000}, {SEEDED_EDITS, EVERY_TENTH_CHANGED}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Compare)
    ->ArgsProduct({{3300, 33000}, {SEEDED_EDITS, EVERY_TENTH_CHANGED}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CompareStop)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
