#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/util/FileUtils.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SCountingProgress : ICopyProgress
{
    void SetRange(int, int) override { }
    void SetPosition(int position) override { benchmark::DoNotOptimize(position); }
};

} // namespace

// Updates and attachments are copied with the callers' 2048-byte chunks: the copy must still run at
// disk speed, with progress reported on every chunk.
static void BM_CopyFileWithProgress(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"source.bin"_s);
    const QString target = dir.filePath(u"target.bin"_s);
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1 << 20, 'q');
        for (int i = 0; i < 32; ++i)
            file.write(block);
    }
    SCountingProgress progress;
    for (auto _ : state) {
        if (CopyFileWithProgress(source, target, &progress, state.range(0), nullptr) != COPY_SUCCEEDED)
            state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(state.iterations() * (qint64(32) << 20));
}
BENCHMARK(BM_CopyFileWithProgress)->Arg(2048)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

// Library folders hold thousands of files; a pattern look-up reads the folder once.
static void BM_FileExistsPattern(benchmark::State &state)
{
    QTemporaryDir dir;
    for (int i = 0; i < state.range(0); ++i) {
        QFile file(dir.filePath(u"checklist%1.qvd"_s.arg(i)));
        file.open(QIODevice::WriteOnly);
    }
    const QString pattern = dir.filePath(u"*.rmd"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(FileExists(pattern));
}
BENCHMARK(BM_FileExistsPattern)->Arg(10000)->Unit(benchmark::kMillisecond);
