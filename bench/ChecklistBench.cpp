#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/settings/ScopedSettingsStore.h"
#include "library/DynamicChecklist.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEntries = 20000;
constexpr int kUsers = 100; // each with a task section of 20 tasks
constexpr int kTasksPerUser = 20;
constexpr int kHazardsPerCategory = 100;
constexpr int kCategories = (kEntries - kUsers - kUsers * kTasksPerUser) / kHazardsPerCategory;

// A checklist of 20,000 entries: users with their tasks, and hazard categories whose hazards carry a
// description (encoded values with escaped bars).
QString MakeChecklist(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"big.qvd"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("[General]\r\nDescription=Benchmark checklist\r\n[Users]\r\n");
    for (int u = 1; u <= kUsers; ++u)
        file.write("User" + QByteArray::number(u) + "=User " + QByteArray::number(u) + "\r\n");
    file.write("[Tasks]\r\nTask1=Start up\r\n");
    for (int u = 1; u <= kUsers; ++u) {
        file.write("[User " + QByteArray::number(u) + "\\Tasks]\r\n");
        for (int t = 1; t <= kTasksPerUser; ++t)
            file.write("Task" + QByteArray::number(t) + "=Task " + QByteArray::number(t) + "\r\n");
    }
    for (int c = 1; c <= kCategories; ++c) {
        file.write("[HazardCategory" + QByteArray::number(c) + "]\r\nName=Category " + QByteArray::number(c) + "\r\n");
        for (int h = 1; h <= kHazardsPerCategory; ++h)
            file.write("Hazard" + QByteArray::number(h) + "=Crushing||shearing " + QByteArray::number(h)
                + "|description=Between the moving parts of the press, line 2\r\n");
    }
    return path;
}

void BM_LoadChecklist(benchmark::State &state)
{
    CScopedSettingsStore settings;
    QTemporaryDir dir;
    const QString path = MakeChecklist(dir);
    for (auto _ : state) {
        CDynamicChecklist checklist;
        checklist.Load(3, path);
        if (checklist.GetItemCount(ChecklistLists::HAZARDS) != kCategories)
            state.SkipWithError("checklist not read");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadChecklist)->Unit(benchmark::kMillisecond);

// Saving every list: each section is rewritten whole, then the file is written atomically.
void BM_SaveChecklist(benchmark::State &state)
{
    CScopedSettingsStore settings;
    QTemporaryDir dir;
    const QString path = MakeChecklist(dir);
    CDynamicChecklist checklist;
    checklist.Load(3, path);
    for (auto _ : state) {
        for (int list = 0; list < ChecklistLists::COUNT; ++list)
            checklist.NotifyChange(ChecklistChange::ADDED, list, false, false);
        if (!checklist.Save())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SaveChecklist)->Unit(benchmark::kMillisecond);

// What an opened analysis does to a loaded checklist: look every hazard up, add a few temporary ones,
// then a load of the unchanged checklist drops them again without reading the file.
void BM_ReloadUnchangedChecklist(benchmark::State &state)
{
    CScopedSettingsStore settings;
    QTemporaryDir dir;
    const QString path = MakeChecklist(dir);
    CDynamicChecklist checklist;
    checklist.Load(3, path);
    for (auto _ : state) {
        for (int c = 1; c <= kCategories; ++c) {
            const QString category = u"Category "_s + QString::number(c);
            for (int h = 1; h <= kHazardsPerCategory; h += 10)
                benchmark::DoNotOptimize(checklist.FindSubItem(
                    ChecklistLists::HAZARDS, category, u"crushing|SHEARING "_s + QString::number(h)));
            checklist.AddSubItem(ChecklistLists::HAZARDS, category, u"Temporary"_s, true);
        }
        checklist.Load(3, path);
    }
}
BENCHMARK(BM_ReloadUnchangedChecklist)->Unit(benchmark::kMillisecond);

} // namespace
