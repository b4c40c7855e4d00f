#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/HazardInfo.h"
#include "core/ProductAnalysisInfo.h"
#include "core/QuillestraDoc.h"
#include "core/ScopedSettingsStore.h"
#include "core/ScriptedPrompt.h"
#include "core/TaskInfo.h"
#include "core/UserInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int USERS = 20;
constexpr int TASKS_PER_USER = 10;
constexpr int HAZARDS_PER_TASK = 100; // 20,000 hazards in all

// A product analysis of 20,000 hazards with texts and levels set, as a large real analysis has them.
std::unique_ptr<CAnalysisInfo> LargeAnalysis()
{
    auto root = std::make_unique<CProductAnalysisInfo>();
    root->SetName(u"Assembly line"_s);
    for (int u = 0; u < USERS; ++u) {
        CQVInfo *user = root->AddChild(std::make_unique<CUserInfo>(u"User %1"_s.arg(u), 0), false);
        for (int t = 0; t < TASKS_PER_USER; ++t) {
            CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Task %1"_s.arg(t), 0), false);
            for (int h = 0; h < HAZARDS_PER_TASK; ++h) {
                auto hazard = std::make_unique<CHazardInfo>(
                    u"Hazard %1"_s.arg(h), u"Cause of hazard %1 in task %2"_s.arg(h).arg(t), u"Mechanical"_s, 0);
                hazard->m_initialLevels = {h % 4, h % 3, h % 5};
                hazard->m_finalLevels = {0, h % 2, 1};
                task->AddChild(std::move(hazard), false);
            }
        }
    }
    return root;
}

struct SFixture
{
    SFixture()
    {
        doc.OnNewDocument();
        doc.SetAnalysisInfo(LargeAnalysis());
        path = dir.filePath(u"large.qlx"_s);
    }

    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    QTemporaryDir dir;
    CQuillestraDoc doc;
    QString path;
};

void BM_ComputeChecksum(benchmark::State &state)
{
    SFixture f;
    int length = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.doc.ComputeChecksum(&length));
    state.counters["bytes"] = length;
}
BENCHMARK(BM_ComputeChecksum)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    SFixture f;
    for (auto _ : state) {
        if (!f.doc.DoSave(f.path))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State &state)
{
    SFixture f;
    if (!f.doc.DoSave(f.path)) {
        state.SkipWithError("save failed");
        return;
    }
    f.doc.OnCloseDocument();
    for (auto _ : state) {
        CQuillestraDoc opened;
        if (!opened.OnOpenDocument(f.path))
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

} // namespace
