#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include "base/Codec.h"

// Every stored text passes the codec: decoding must stay a table look-up per byte (the process runs
// under the code page of its locale; 1252 under C and Western locales).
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

// A double-byte code page walks its lead bytes: Japanese text, half ASCII, half double-byte characters.
static void BM_DecodeAnsiDoubleByte(benchmark::State &state)
{
    const CScopedAnsiCodePage japanese(932);
    QString text;
    while (text.size() < state.range(0))
        text += u"Hazard \u5B89\u5168\u8A55\u4FA1 ";
    const QByteArray bytes = EncodeAnsi(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeAnsi(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeAnsiDoubleByte)->Arg(64)->Arg(1 << 20);
