/*
 * Times reading and rewriting a generated checklist file of 200 sections with 100 numbered keys
 * each. The file lives in a temporary folder that is removed with its QTemporaryDir, so each
 * benchmark holds that object until its loop is done. One benchmark loads and reads the file in
 * each iteration, one loads it before timing starts, and one replaces the sections and saves. Item
 * counts are in keys, so the rates of the rows can be compared.
 */
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "platform/profile/ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Keep this a multiple of 100: the loops handle kKeys / 100 sections of 100 keys, while the item
// counts use kKeys itself. 20050 would still give 200 sections but count 50 keys too many.
constexpr int kKeys = 20000;

// A checklist-sized file: hazard categories of 100 keys each, read key by key as the loader does.
QString MakeChecklist(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"big.qvd"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (int c = 1; c <= kKeys / 100; ++c) {
        file.write("[HazardCategory" + QByteArray::number(c) + "]\r\nName=Category " + QByteArray::number(c) + "\r\n");
        for (int k = 1; k <= 100; ++k)
            file.write("Hazard" + QByteArray::number(k) + "=Crushing between moving parts " + QByteArray::number(k)
                + "|Details=Cell 4, line 2\r\n");
    }
    // The local QFile closes as the function returns, so its buffered bytes are written out before
    // the caller loads the path.
    return path;
}

void ReadEveryKey(const CProfileFile &file, benchmark::State &state)
{
    for (int c = 1; c <= kKeys / 100; ++c) {
        const QString section = u"HazardCategory"_s + QString::number(c);
        for (int k = 1; k <= 100; ++k) {
            const QString value = file.GetString(section, u"Hazard"_s + QString::number(k), QString(), 512);
            // The generated values all have text, so an empty one means the look-up failed.
            if (value.isEmpty())
                state.SkipWithError("key not found");
            benchmark::DoNotOptimize(value);
        }
    }
}

} // namespace

// Load once, then 20,000 look-ups: what opening a large checklist costs.
static void BM_LoadAndRead20000Keys(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = MakeChecklist(dir);
    for (auto _ : state) {
        CProfileFile file;
        file.Load(path);
        ReadEveryKey(file, state);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_LoadAndRead20000Keys)->Unit(benchmark::kMillisecond);

// The look-ups alone, on a file already loaded.
static void BM_Read20000Keys(benchmark::State &state)
{
    QTemporaryDir dir;
    CProfileFile file;
    file.Load(MakeChecklist(dir));
    for (auto _ : state)
        ReadEveryKey(file, state);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Read20000Keys)->Unit(benchmark::kMillisecond);

// Rewriting every key and saving: what a checklist save costs.
static void BM_Rewrite20000KeysAndSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = MakeChecklist(dir);
    for (auto _ : state) {
        CProfileFile file;
        file.Load(path);
        for (int c = 1; c <= kKeys / 100; ++c) {
            const QString section = u"HazardCategory"_s + QString::number(c);
            // The section goes first, so that its keys are written anew rather than over the
            // loaded ones.
            file.DeleteSection(section);
            for (int k = 1; k <= 100; ++k)
                file.WriteString(section, u"Hazard"_s + QString::number(k), u"Entanglement "_s + QString::number(k));
        }
        if (!file.Save())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Rewrite20000KeysAndSave)->Unit(benchmark::kMillisecond);
