/*
 * Times a built-in risk model in both directions, a million calls per iteration: from factor
 * levels to a risk level, and from a risk level with the factors left at -1. Both directions load
 * the model by resource id and give up with an error if that fails. The hazards for forward
 * scoring are drawn before the timed loop. The call results are summed and the sum handed to the
 * benchmark library, so the compiler cannot drop it as unused.
 */
#include <QString>

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kHazards = 1000000;

struct SHazardLevels
{
    int f1, f2, f3;
};

// The factor levels of a million hazards, chosen at random among the system's levels (a few not
// given, as in real analyses).
std::vector<SHazardLevels> MakeHazards(const CRiskModel &model, int phase)
{
    // The fixed seed repeats the same sequence on each run, so that timings compare like with
    // like.
    std::mt19937 random(42);
    const int factors = model.GetInfo(1, phase, 0, 0, nullptr);
    auto pick = [&](int position) {
        if (position > factors)
            return -1;
        const int count = model.GetInfo(10, phase, position, 0, nullptr);
        // The first draw lies in 0 to count. About one time in 50, count + 1 is taken off, which
        // makes the level negative: with count 4, a draw of 3 becomes -2.
        return int(random() % unsigned(count + 1)) - (random() % 50 == 0 ? count + 1 : 0);
    };
    std::vector<SHazardLevels> hazards(kHazards);
    for (SHazardLevels &h : hazards)
        h = {pick(1), pick(2), pick(3)};
    return hazards;
}

// Forward scoring of every hazard: the assessment grid's refresh of a large analysis.
void ScoreHazards(benchmark::State &state, unsigned resource, int phase)
{
    CRiskModel model;
    if (!LoadRiskModelResource(model, resource, u"Bench"_s)) {
        state.SkipWithError("built-in system missing");
        return;
    }
    const std::vector<SHazardLevels> hazards = MakeHazards(model, phase);
    for (auto _ : state) {
        long scored = 0;
        for (const SHazardLevels &h : hazards) {
            // Fresh copies per call, so nothing written to these arguments carries over to the
            // next iteration.
            int f1 = h.f1, f2 = h.f2, f3 = h.f3, risk = -1, value = 0;
            scored += model.CalcRiskLevel(phase, f1, f2, f3, risk, &value);
        }
        benchmark::DoNotOptimize(scored);
    }
    state.SetItemsProcessed(state.iterations() * kHazards);
}

// Reverse look-ups: the analyst picks risk levels directly.
void PickRiskLevels(benchmark::State &state, unsigned resource)
{
    CRiskModel model;
    if (!LoadRiskModelResource(model, resource, u"Bench"_s)) {
        state.SkipWithError("built-in system missing");
        return;
    }
    const int levels = model.GetInfo(10, 1, 0, 0, nullptr);
    for (auto _ : state) {
        long found = 0;
        for (int i = 0; i < kHazards; ++i) {
            // The remainder needs levels above zero; with 5 levels, i = 7 asks for risk level 2.
            int f1 = -1, f2 = -1, f3 = -1, risk = i % levels;
            found += model.CalcRiskLevel(1, f1, f2, f3, risk);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kHazards);
}

} // namespace

// The values after the row name go to the function: the resource id, then the phase for
// ScoreHazards.
BENCHMARK_CAPTURE(ScoreHazards, map_3_factors, 280u, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScoreHazards, map_phase2_reordered, 278u, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScoreHazards, formula_sum, 283u, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PickRiskLevels, map_300_cells, 1875u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PickRiskLevels, formula_sum, 283u)->Unit(benchmark::kMillisecond);
