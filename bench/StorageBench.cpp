/*
 * Measures how fast documents are checksummed, saved and opened, with a plain file round trip as
 * the yardstick for the compound file. Each benchmark prepares its input before the timed loop, so
 * generating bytes or records is not counted, and derives its byte rate from the iterations and
 * the size of one pass. Results go through DoNotOptimize so that the compiler cannot drop the
 * timed work.
 */
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/document/ChecksumFile.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"
#include "platform/storage/StorageFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype CONTENTS_SIZE = 50 << 20;

// The bytes are the same on every run. The product alone repeats every 256 bytes; adding i / 977
// shifts the sequence by one every 977 bytes, so bytes 0 and 256 are both 0 while byte 1024 is 1.
QByteArray Payload(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 131 + i / 977);
    return bytes;
}

// An analysis-sized record: many short texts and numbers, as the item tree writes them.
class CLargeRecord : public CObject
{
    DECLARE_SERIAL(CLargeRecord)

public:
    void Serialize(CArchive &ar) override
    {
        SerializeStringArray(ar, texts);
        SerializeDWordArray(ar, numbers);
    }

    QStringList texts;
    QList<quint32> numbers;
};
IMPLEMENT_SERIAL(CLargeRecord, CObject, 1);

// Raw CRC throughput through the archive's 4096-byte writes.
void BM_ChecksumFileWrite(benchmark::State &state)
{
    // The size must stay a multiple of the buffer size, since the loop passes a full buffer each
    // time: with 4096 bytes, 16 MiB makes 4096 writes.
    const QByteArray data = Payload(16 << 20);
    for (auto _ : state) {
        CChecksumFile file(u"Checksum"_s, QIODevice::WriteOnly);
        for (qsizetype at = 0; at < data.size(); at += CArchive::DEFAULT_BUFFER_SIZE)
            file.write(data.constData() + at, CArchive::DEFAULT_BUFFER_SIZE);
        benchmark::DoNotOptimize(file.GetCrc());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ChecksumFileWrite)->Unit(benchmark::kMillisecond);

// The document's modified check: serialize a large record into the checksum file.
void BM_ComputeObjectChecksum(benchmark::State &state)
{
    CLargeRecord record;
    for (int i = 0; i < 200000; ++i) {
        record.texts.append(u"Hazard %1: crushing between press tool and guard"_s.arg(i));
        record.numbers.append(quint32(i));
    }
    int length = 0;
    // An untimed pass that fetches the stream length for the byte rate and the counter.
    ComputeObjectChecksum(&record, &length);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeObjectChecksum(&record));
    state.SetBytesProcessed(state.iterations() * length);
    state.counters["stream_MB"] = double(length) / (1 << 20);
}
BENCHMARK(BM_ComputeObjectChecksum)->Unit(benchmark::kMillisecond);

// A save and an open of a document whose "Contents" stream is 50 MB.
void BM_CompoundWriteRead50MB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"large.qlx"_s);
    CStorage root;
    root.WriteStream(u"Contents"_s, Payload(CONTENTS_SIZE));
    for (auto _ : state) {
        if (!WriteCompoundFile(root, path))
            state.SkipWithError("write failed");
        CStorage read;
        if (!ReadCompoundFile(path, read))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read.GetStream(u"Contents"_s));
    }
    // A round trip counts the contents once, as in the plain file baseline, so the two rates
    // compare directly.
    state.SetBytesProcessed(state.iterations() * CONTENTS_SIZE);
}
BENCHMARK(BM_CompoundWriteRead50MB)->Unit(benchmark::kMillisecond);

// The baseline: writing the same bytes as a plain file and reading them back.
void BM_RawFileWriteRead50MB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"large.bin"_s);
    const QByteArray data = Payload(CONTENTS_SIZE);
    for (auto _ : state) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
            state.SkipWithError("write failed");
        // Closing flushes what QFile still buffers, so the reader opened next sees the whole file.
        out.close();
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(in.readAll());
    }
    state.SetBytesProcessed(state.iterations() * CONTENTS_SIZE);
}
BENCHMARK(BM_RawFileWriteRead50MB)->Unit(benchmark::kMillisecond);

} // namespace
