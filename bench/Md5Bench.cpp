/*
 * Times ComputeFileMD5 over a 64 MiB file and, as its yardstick, a bare read of the same file.
 * PackagePath writes the file on its first call, ahead of the timed loop. Both benchmarks use
 * chunks of 2048 and 65536 bytes, so rows of equal argument compare directly.
 */
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/crypto/Md5.h"

namespace {

constexpr qint64 FILE_SIZE = 64 << 20;

// A 64 MiB update package, written once for all runs.
const QString &PackagePath()
{
    // Declared before path, whose initializer needs the folder; its destructor removes the package
    // at exit.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("package.bin"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        // The first term alone repeats every 256 bytes; i / 977 shifts it by one every 977 bytes.
        for (qsizetype i = 0; i < chunk.size(); ++i)
            chunk[i] = char(i * 131 + i / 977);
        for (qint64 written = 0; written < FILE_SIZE; written += chunk.size())
            file.write(chunk);
        return p;
    }();
    return path;
}

} // namespace

// The digest of a downloaded package should cost little more than reading it.
static void BM_ComputeFileMD5(benchmark::State &state)
{
    const QString &path = PackagePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeFileMD5(path, state.range(0)));
    state.SetBytesProcessed(state.iterations() * FILE_SIZE);
}
BENCHMARK(BM_ComputeFileMD5)->Arg(2048)->Arg(1 << 16)->Unit(benchmark::kMillisecond);

static void BM_PlainRead(benchmark::State &state)
{
    const QString &path = PackagePath();
    QByteArray chunk(state.range(0), Qt::Uninitialized);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the package");
        // read returns 0 at the end and -1 on an error; either ends the pass.
        while (file.read(chunk.data(), chunk.size()) > 0)
            benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FILE_SIZE);
}
BENCHMARK(BM_PlainRead)->Arg(2048)->Arg(1 << 16)->Unit(benchmark::kMillisecond);
