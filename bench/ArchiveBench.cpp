/*
 * Measures the throughput of storing and loading many small CObject records through CArchive. Both
 * benchmarks build the same records before timing starts: the write one stores them into a device
 * that only counts bytes, the read one loads them back from a byte array filled once. The bytes of
 * one pass, multiplied by the iterations, give the rate.
 */
#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchSize.h"
#include "core/records/ExObject.h"
#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"

namespace {

constexpr int kObjectCount = 1'000'000;

// A small record as the data model has them: a schema check, a number, a short name, a value.
class CBenchRecord final : public CObject
{
    DECLARE_SERIAL(CBenchRecord)

public:
    void Serialize(CArchive &ar) override
    {
        int schema = -1;
        // The check comes before the fields in both directions, and both branches take the fields
        // in the same order; a change to one side alone would misread what follows.
        CObjectVersions::CheckSchema(ar, GetRuntimeClass(), schema);
        if (ar.IsStoring())
            ar << m_id << m_name << m_value;
        else
            ar >> m_id >> m_name >> m_value;
    }

    qint32 m_id = 0;
    QString m_name;
    double m_value = 0;
};

IMPLEMENT_SERIAL(CBenchRecord, CObject, VERSIONABLE_SCHEMA | 1);

std::vector<std::unique_ptr<CBenchRecord>> MakeRecords()
{
    std::vector<std::unique_ptr<CBenchRecord>> records;
    const int count = BenchSize(kObjectCount);
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<CBenchRecord>();
        // Everything derives from the index, so each call builds equal records: index 3 gives id
        // 3, "Hazard 3" and 1.5.
        record->m_id = i;
        record->m_name = QStringLiteral("Hazard %1").arg(i);
        record->m_value = i * 0.5;
        records.push_back(std::move(record));
    }
    return records;
}

// A sink that only counts, like the checksum file: the figure is the archive's own work, not the
// page faults of a growing in-memory buffer.
class CCountingDevice final : public QIODevice
{
public:
    CCountingDevice() { open(QIODevice::WriteOnly); }
    qint64 m_written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        // Reporting the full size as written keeps QIODevice from seeing a short write.
        m_written += size;
        return size;
    }
};

void Store(QIODevice *device, std::vector<std::unique_ptr<CBenchRecord>> &records)
{
    CArchive ar(device, CArchive::store);
    SerializeObjectArray(ar, records);
    // Closed before the callers look at the device's count or bytes.
    ar.Close();
}

void BM_ArchiveWriteSmallObjects(benchmark::State &state)
{
    auto records = MakeRecords();
    qint64 bytes = 0;
    for (auto _ : state) {
        // A fresh device each pass keeps the count to one pass, as the multiplication below
        // expects.
        CCountingDevice device;
        Store(&device, records);
        bytes = device.m_written;
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["objects"] = BenchSize(kObjectCount);
}

void BM_ArchiveReadSmallObjects(benchmark::State &state)
{
    QByteArray bytes;
    {
        // The scope frees the source records before timing, leaving only their bytes.
        auto records = MakeRecords();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Store(&buffer, records);
    }
    for (auto _ : state) {
        GetObjectVersions().Reset(true);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        // Declared inside the loop, so each pass fills an empty vector and freeing the loaded
        // records is timed too.
        std::vector<std::unique_ptr<CBenchRecord>> records;
        SerializeObjectArray(ar, records);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["objects"] = BenchSize(kObjectCount);
}

} // namespace

BENCHMARK(BM_ArchiveWriteSmallObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveReadSmallObjects)->Unit(benchmark::kMillisecond);
