/*
 * Times adding control systems to a list, and taking control systems and sub-processes through an
 * in-memory archive and back. StoreWith runs a callback on a storing archive and returns the
 * bytes; LoadWith offers such bytes to a callback through a loading archive, so the callbacks hold
 * the part that differs by record type. The round-trip benchmarks build their data once before the
 * loop, then time storing and loading together.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>

#include <functional>

#include "bench/BenchSize.h"
#include "core/records/CSAList.h"
#include "core/records/ObjectVersions.h"
#include "core/records/SubProcessInfo.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray StoreWith(const std::function<void(CArchive &)> &f)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    f(ar);
    // Closed by hand before the return: the destructor would run after the return value is made,
    // too late for output the archive may still hold.
    ar.Close();
    return bytes;
}

void LoadWith(const QByteArray &bytes, const std::function<void(CArchive &)> &f)
{
    // The object versions are shared state, reset before each load so that an earlier iteration
    // does not affect this one.
    GetObjectVersions().Reset(true);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    f(ar);
}

void FillControlSystems(CCSAList &list, int count)
{
    list.AddNotApplicable();
    for (int i = 0; i < count; ++i) {
        CCSAInfo *record = list.AddNew(nullptr);
        record->m_description = u"Interlocked guard door %1 with dual-channel monitoring"_s.arg(i);
        // The index spreads the values: record 7 gets factor 1 and status 3.
        record->m_factor1 = i % 2;
        record->m_resultsAchieved = u"PL d"_s;
        record->m_source = u"SISTEMA"_s;
        record->m_status = i % 4;
    }
}

// Creating the control systems of a large analysis one by one (each takes a free id and name).
void BM_AddControlSystems(benchmark::State &state)
{
    for (auto _ : state) {
        // A new list per iteration, so no ids or names are taken at the start; its destruction is
        // timed too.
        CCSAList list;
        FillControlSystems(list, BenchSize(int(state.range(0))));
        benchmark::DoNotOptimize(list.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddControlSystems)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StoreAndLoadControlSystems(benchmark::State &state)
{
    CCSAList list;
    FillControlSystems(list, BenchSize(int(state.range(0))));
    for (auto _ : state) {
        const QByteArray bytes = StoreWith([&list](CArchive &ar) { list.Serialize(ar); });
        // Loading into a fresh list keeps the last iteration's records out of this one.
        CCSAList loaded;
        LoadWith(bytes, [&loaded](CArchive &ar) { loaded.Serialize(ar); });
        benchmark::DoNotOptimize(loaded.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreAndLoadControlSystems)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A process analysis of many sub-processes with lean data, stored and loaded as a document does.
void BM_StoreAndLoadSubProcesses(benchmark::State &state)
{
    const CScopedSettingsStore settings; // loading switches the lean view on in the settings
    CQVInfo root(u"Plant"_s, 0);
    const int count = BenchSize(int(state.range(0)));
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<CSubProcessInfo>(u"Station %1"_s.arg(i), 0);
        // Station 9, for example, gets type 2, completion 100 and analysis values 9 and 2.25.
        item->GetData().SetType(i % 7);
        item->GetData().SetCompletionPercent(25 * (i % 5));
        item->GetData().SetAnalysisValue(1, float(i));
        item->GetData().SetAnalysisValue(2, float(i) / 4);
        item->GetData().SetValue(u"Details"_s, u"Hydraulic press line"_s);
        // The item is moved into the call and is null afterwards, so it must be filled in before.
        root.AddChild(std::move(item), false);
    }
    for (auto _ : state) {
        const QByteArray bytes = StoreWith([&root](CArchive &ar) { ar.WriteObject(&root); });
        LoadWith(bytes, [](CArchive &ar) { benchmark::DoNotOptimize(ReadQVInfoPointer(ar)); });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreAndLoadSubProcesses)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
