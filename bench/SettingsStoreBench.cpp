/*
 * Times single reads and writes of the settings store, backed by files in a temporary folder. Each
 * benchmark makes its own fixture, so settings written by one do not reach another. Values to be
 * read are put in place before the loop.
 */
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/settings/QSettingsRegistry.h"
#include "core/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

// Grids and panes read options while they paint, so reads must stay cheap; writes come from dialogs.

namespace {

struct SSettingsFixture
{
    // Members are built in this order and destroyed in reverse: the registry needs the folder's
    // path, the store needs the registry, and the folder must go last.
    QTemporaryDir folder;
    CQSettingsRegistry registry{folder.filePath(u"user.ini"_s), folder.filePath(u"machine.ini"_s)};
    CSettingsStore store{registry};
};

void BM_ReadStoredNumber(benchmark::State &state)
{
    SSettingsFixture f;
    const int minutes = 20;
    f.store.SetValue(17, &minutes, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store.GetNumber(17));
}
BENCHMARK(BM_ReadStoredNumber);

void BM_ReadDefaultNumber(benchmark::State &state)
{
    SSettingsFixture f;
    // Nothing was stored under 40 in this new fixture.
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store.GetNumber(40));
}
BENCHMARK(BM_ReadDefaultNumber);

void BM_ReadMachineText(benchmark::State &state)
{
    SSettingsFixture f;
    f.registry.WriteText(RegistryRoot::LocalMachine,
        u"Software\\Tarrowmere\\quillestra\\9.0\\Library"_s,
        u"Local Path"_s,
        u"/srv/quillestra/library"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store.GetText(100));
}
BENCHMARK(BM_ReadMachineText);

void BM_ReadOverride(benchmark::State &state)
{
    SSettingsFixture f;
    const QString name = u"Active.qvd"_s;
    f.store.SetValue(103, nullptr, &name, -1, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store.GetText(103));
}
BENCHMARK(BM_ReadOverride);

void BM_WriteNumber(benchmark::State &state)
{
    SSettingsFixture f;
    int width = 0;
    for (auto _ : state) {
        ++width;
        // The last argument cycles through 0 to 39 while width keeps growing: write 41 uses 1
        // again, but with the value 41 instead of 1.
        f.store.SetValue(132, &width, nullptr, width % 40);
    }
}
BENCHMARK(BM_WriteNumber);

} // namespace
