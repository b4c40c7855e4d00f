#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include "core/util/SortedStringMap.h"

// Filter lists of a large analysis (hazard names, persons responsible) are rebuilt by inserting every
// name: the insert position must be found by bisection, not by walking the list.
static void BM_SortedStringMapInsert(benchmark::State &state)
{
    QStringList names;
    for (int i = 0; i < state.range(0); ++i)
        names.append(QString::number((i * 7919) % 100003) + QStringLiteral(" Crushing hazard"));
    for (auto _ : state) {
        CSortedStringMap<int> map;
        map.AppendString(QStringLiteral("Not Applicable"));
        for (int i = 0; i < names.size(); ++i)
            map.Insert(names[i], i);
        benchmark::DoNotOptimize(map.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_SortedStringMapInsert)->Arg(1000)->Arg(20000);
