#include <benchmark/benchmark.h>

#include <QBuffer>

#include "core/records/ObjectVersions.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/MemoryChecklist.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int TASKS_PER_USER = 20;

// A checklist holding every user and the default tasks, as a loaded library checklist would.
void FillChecklist(CMemoryChecklist &checklist, int users)
{
    checklist.AddItem(ChecklistLists::USERS, QString(), false);
    for (int u = 0; u < users; ++u)
        checklist.AddSubItem(ChecklistLists::USERS, QString(), u"User %1"_s.arg(u), false);
    checklist.AddItem(ChecklistLists::TASKS, QString(), false);
    for (int t = 0; t < TASKS_PER_USER; ++t)
        checklist.AddSubItem(ChecklistLists::TASKS, QString(), u"Task %1"_s.arg(t), false);
}

std::unique_ptr<CQVInfo> BuildTree(int users)
{
    auto root = std::make_unique<CQVInfo>(u"Application"_s, 0);
    // Added in reverse so that every insertion has to be sorted into place.
    for (int u = users - 1; u >= 0; --u) {
        CQVInfo *user = root->AddChild(std::make_unique<CUserInfo>(u"User %1"_s.arg(u), 0), true);
        for (int t = TASKS_PER_USER - 1; t >= 0; --t)
            user->AddChild(std::make_unique<CTaskInfo>(u"Task %1"_s.arg(t), 0), true);
    }
    return root;
}

// Building an analysis item by item, as the identification panes and paste do: every addition sorts
// the siblings by checklist order and adds missing task groups to the checklist.
void BM_AddUsersAndTasks(benchmark::State &state)
{
    const int users = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CScopedMemoryChecklist checklist;
        FillChecklist(checklist.Get(), users);
        state.ResumeTiming();
        benchmark::DoNotOptimize(BuildTree(users));
    }
    state.SetItemsProcessed(state.iterations() * users * (TASKS_PER_USER + 1));
}
BENCHMARK(BM_AddUsersAndTasks)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// Re-sorting every user after the checklist changed (each key recomputed from the checklist).
void BM_SortUsersWithRefresh(benchmark::State &state)
{
    const int users = int(state.range(0));
    CScopedMemoryChecklist checklist;
    FillChecklist(checklist.Get(), users);
    std::unique_ptr<CQVInfo> root = BuildTree(users);
    for (auto _ : state)
        root->SortChildren(true);
    state.SetItemsProcessed(state.iterations() * users);
}
BENCHMARK(BM_SortUsersWithRefresh)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

QByteArray StoreTree(const CQVInfo &root)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ar.WriteObject(&root);
    ar.Close();
    return bytes;
}

// Writing and reading the item tree of a large analysis, as save, open and the change checksum do.
void BM_StoreTree(benchmark::State &state)
{
    CScopedMemoryChecklist checklist;
    FillChecklist(checklist.Get(), int(state.range(0)));
    const std::unique_ptr<CQVInfo> root = BuildTree(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreTree(*root));
    state.SetItemsProcessed(state.iterations() * state.range(0) * (TASKS_PER_USER + 1));
}
BENCHMARK(BM_StoreTree)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadTree(benchmark::State &state)
{
    CScopedMemoryChecklist checklist;
    FillChecklist(checklist.Get(), int(state.range(0)));
    const QByteArray bytes = StoreTree(*BuildTree(int(state.range(0))));
    for (auto _ : state) {
        GetObjectVersions().Reset(false);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        benchmark::DoNotOptimize(ReadQVInfoPointer(ar));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * (TASKS_PER_USER + 1));
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadTree)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
