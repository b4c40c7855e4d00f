// Open, save, checksum and text rendering of generated analyses of 1,000, 20,000 and 200,000 hazards,
// each against a baseline taken in the same run: reading the file's bytes and computing a CRC-32 over
// them. Every benchmark reports its cost as a multiple of that baseline ("x_baseline"); the open also
// reports its peak memory as a multiple of the file size ("mem_x_file"). The document reaches the
// program's own services, so an open also reloads the library's active checklist and makes the
// analysis's risk scoring system the current one, as in the program.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include <malloc.h>

#include "app/DocumentServices.h"
#include "bench/AnalysisGenerator.h"
#include "core/document/ChecksumFile.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

// What every benchmark shares: default settings, nobody to ask, and one saved analysis per size, made
// on first use (the largest takes seconds to generate).
class CEnvironment
{
public:
    static CEnvironment &Get()
    {
        static CEnvironment environment;
        return environment;
    }

    // The analysis file of hazards hazards; empty when it could not be made.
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
    // A library whose active checklist has 2,000 entries: users with their tasks and hazard categories.
    CEnvironment()
    {
        const QString library = m_dir.filePath(u"Library"_s);
        QFile checklist(library + u"/Plant.qvd"_s);
        if (!QDir().mkpath(library) || !checklist.open(QIODevice::WriteOnly))
            return;
        checklist.write("[General]\r\nDescription=Benchmark checklist\r\n[Users]\r\n");
        for (int u = 1; u <= 50; ++u)
            checklist.write("User" + QByteArray::number(u) + "=User " + QByteArray::number(u) + "\r\n");
        for (int u = 1; u <= 50; ++u) {
            checklist.write("[User " + QByteArray::number(u) + "\\Tasks]\r\n");
            for (int t = 1; t <= 10; ++t)
                checklist.write("Task" + QByteArray::number(t) + "=Task " + QByteArray::number(t) + "\r\n");
        }
        for (int c = 1; c <= 14; ++c) {
            checklist.write(
                "[HazardCategory" + QByteArray::number(c) + "]\r\nName=Category " + QByteArray::number(c) + "\r\n");
            for (int h = 1; h <= 100; ++h)
                checklist.write("Hazard" + QByteArray::number(h) + "=Crushing " + QByteArray::number(h)
                    + "|description=Between the moving parts of the press\r\n");
        }
        const QString active = u"Plant.qvd"_s;
        GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &library);
        GetSettingsStore().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &active);
    }

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CDocumentServices m_documentServices;
    CScopedDocumentServices m_installServices{&m_documentServices};
    QTemporaryDir m_dir;
    std::map<int, QString> m_files;
};

quint32 ReadAndCrc(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    return CChecksumFile::Update(0, bytes.constData(), bytes.size());
}

// The baseline of one file: the fastest of a few reads with their CRC, in seconds.
double BaselineSeconds(const QString &path)
{
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ReadAndCrc(path));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// Runs body once per iteration and reports the mean wall time per iteration against the baseline.
template <typename Body>
void RunAgainstBaseline(benchmark::State &state, const QString &path, Body body)
{
    const double baseline = BaselineSeconds(path);
    const auto start = Clock::now();
    for (auto _ : state)
        body();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (state.iterations() > 0 && baseline > 0)
        state.counters["x_baseline"] = seconds / double(state.iterations()) / baseline;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

// An open analysis whose risk scoring system is the current one, as in the program.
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

qint64 ProcStatusKilobytes(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// Bytes the allocator has handed out and not yet taken back.
double HeapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// The memory an open of path needs, in bytes; -1 when the kernel does not tell. Free heap is returned
// to the system first and the peak mark reset, so the growth of resident memory counts what the open
// itself touches. A small analysis can still fit in pages that stayed resident, so the heap the open
// analysis holds counts too, whichever is larger.
double OpenPeakBytes(const QString &path)
{
    DiscardActiveChecklist();
    malloc_trim(0);
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        return -1;
    clearRefs.close();
    const qint64 before = ProcStatusKilobytes("VmRSS:");
    const double heapBefore = HeapInUseBytes();
    double held = 0;
    {
        CQuillestraDoc doc;
        const bool opened = doc.OnOpenDocument(path);
        held = HeapInUseBytes() - heapBefore;
        GetRiskModelList().SetCurrent(nullptr, true, 0);
        if (!opened)
            return -1;
    }
    const qint64 peak = ProcStatusKilobytes("VmHWM:");
    return before < 0 || peak < 0 ? -1 : std::max(double(peak - before) * 1024, held);
}

void BM_ReadAndCrcBaseline(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    if (path.isEmpty())
        return state.SkipWithError("the analysis could not be generated");
    RunAgainstBaseline(state, path, [&path] { benchmark::DoNotOptimize(ReadAndCrc(path)); });
}

void BM_Open(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    if (path.isEmpty())
        return state.SkipWithError("the analysis could not be generated");
    const double peak = OpenPeakBytes(path);
    if (peak >= 0) {
        state.counters["peak_open_MB"] = peak / 1e6;
        state.counters["mem_x_file"] = peak / double(QFileInfo(path).size());
    }
    // Only the open is timed: closing the analysis (freeing its records) is reported on its own, as
    // "close_x_baseline", since opening a file does not include closing it.
    const double baseline = BaselineSeconds(path);
    double openSeconds = 0;
    double closeSeconds = 0;
    for (auto _ : state) {
        // Each open reads the active checklist, as the first open of a session does.
        DiscardActiveChecklist();
        auto doc = std::make_unique<CQuillestraDoc>();
        const auto start = Clock::now();
        const bool opened = doc->OnOpenDocument(path);
        const auto opening = Clock::now();
        if (!GetActiveChecklist().IsLoaded() || GetRiskModelList().GetCurrent() != doc->GetRiskModel())
            state.SkipWithError("the open did not reach the checklist and risk scoring services");
        GetRiskModelList().SetCurrent(nullptr, true, 0);
        doc.reset();
        const auto closed = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(opening - start).count());
        openSeconds += std::chrono::duration<double>(opening - start).count();
        closeSeconds += std::chrono::duration<double>(closed - opening).count();
        if (!opened)
            state.SkipWithError("open failed");
    }
    if (state.iterations() > 0 && baseline > 0) {
        state.counters["x_baseline"] = openSeconds / double(state.iterations()) / baseline;
        state.counters["close_x_baseline"] = closeSeconds / double(state.iterations()) / baseline;
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_Save(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    const QString target = CEnvironment::Get().ScratchFile(u"saved.qlx"_s);
    RunAgainstBaseline(state, path, [&state, &opened, &target] {
        if (!opened.doc.DoSave(target))
            state.SkipWithError("save failed");
    });
}

void BM_ComputeChecksum(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    RunAgainstBaseline(state, path, [&opened] { benchmark::DoNotOptimize(opened.doc.ComputeChecksum()); });
}

// The text rendering as the program writes it for --PrintText: the header, the outline, then the
// detailed block of every hazard, into a file that replaces the output when complete.
void BM_PrintText(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    SOpened opened(path);
    if (!opened.ok)
        return state.SkipWithError("open failed");
    const CAnalysisInfo *root = opened.doc.GetAnalysisInfo();
    const QString target = CEnvironment::Get().ScratchFile(u"rendered.txt"_s);
    RunAgainstBaseline(state, path, [&state, root, &target] {
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return state.SkipWithError("cannot write the text");
        root->WriteSummary(file);
        root->WriteOutline(file, false);
        root->WriteOutline(file, true);
        if (!file.commit())
            state.SkipWithError("cannot write the text");
    });
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
}

void SizesRealTime(benchmark::internal::Benchmark *b)
{
    Sizes(b);
    b->UseRealTime();
}

BENCHMARK(BM_ReadAndCrcBaseline)->Apply(SizesRealTime);
BENCHMARK(BM_Open)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_Save)->Apply(SizesRealTime);
BENCHMARK(BM_ComputeChecksum)->Apply(SizesRealTime);
BENCHMARK(BM_PrintText)->Apply(SizesRealTime);

} // namespace
