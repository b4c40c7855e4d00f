#pragma once

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include "bench/AnalysisBenchSupport.h"

// What the benchmarks that show windows share: an application on the offscreen platform, made once,
// and the generated analysis of the run's size.

inline void EnsureOffscreenApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// The analysis file of state.range(0) hazards, the application made; empty, and the run skipped, when
// it could not be generated.
inline QString AnalysisOrSkip(benchmark::State &state)
{
    EnsureOffscreenApplication();
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    if (path.isEmpty())
        state.SkipWithError("the analysis could not be generated");
    return path;
}
