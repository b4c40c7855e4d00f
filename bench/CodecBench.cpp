#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include "base/Codec.h"

// Every stored text passes the codec: decoding must stay a table look-up per byte.
static void BM_DecodeAnsi(benchmark::State &state)
{
    QByteArray bytes(state.range(0), 'a');
    for (qsizetype i = 0; i < bytes.size(); i += 7)
        bytes[i] = char(0x80 + i % 32);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeAnsi(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeAnsi)->Arg(64)->Arg(1 << 20);

static void BM_EncodeAnsi(benchmark::State &state)
{
    const QString text = DecodeAnsi(QByteArray(state.range(0), 'a')) + QString(QChar(0x20AC));
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeAnsi(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeAnsi)->Arg(64)->Arg(1 << 20);
