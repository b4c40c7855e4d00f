#include <gtest/gtest.h>

#include <QBuffer>

#include "base/Exceptions.h"
#include "core/document/ChecksumFile.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

quint32 CrcOf(const QByteArray &bytes)
{
    CChecksumFile file(u"Checksum"_s, QIODevice::WriteOnly);
    file.write(bytes);
    return file.GetCrc();
}

// An object with a list of children and a payload; Serialize can be told to fail half way.
class CChecksumSample : public CObject
{
    DECLARE_SERIAL(CChecksumSample)

public:
    void Serialize(CArchive &ar) override
    {
        ar << payload;
        if (failAfterPayload)
            throw CArchiveException(CArchiveException::genericException);
        SerializeObjectArray(ar, children);
    }

    QString payload;
    bool failAfterPayload = false;
    std::vector<std::unique_ptr<CChecksumSample>> children;
};
IMPLEMENT_SERIAL(CChecksumSample, CObject, 1);

QByteArray ArchiveBytes(const CObject *object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ar.WriteObject(object);
    ar.Close();
    return bytes;
}

} // namespace

TEST(ChecksumFile, KnownVectors)
{
    const struct
    {
        QByteArray bytes;
        quint32 crc;
    } cases[] = {
        {{}, 0},
        {"abc", 0x2C17398C},
        {"123456789", 0x89A1897F}, // the POSIX cksum polynomial without its final inversion
        {QByteArray(1, '\0'), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(CrcOf(c.bytes), c.crc);
    }
}

namespace {

// The register one bit at a time, the definition the table-driven CRC must match.
quint32 BitwiseCrc(quint32 crc, const char *data, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        crc ^= quint32(quint8(data[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

} // namespace

TEST(ChecksumFile, EveryLengthAndAlignmentMatchesTheBitwiseCrc)
{
    QByteArray data(200, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 151 + 17);
    for (int offset = 0; offset < 8; ++offset) {
        for (int length = 0; offset + length <= data.size(); ++length) {
            SCOPED_TRACE(testing::Message() << offset << '+' << length);
            const char *begin = data.constData() + offset;
            ASSERT_EQ(CChecksumFile::Update(0x1234ABCDu, begin, length), BitwiseCrc(0x1234ABCDu, begin, length));
        }
    }
}

TEST(ChecksumFile, SplitWritesGiveTheSameCrc)
{
    CChecksumFile file(u"Checksum"_s, QIODevice::WriteOnly);
    file.write("ab");
    file.write("c");
    EXPECT_EQ(file.GetCrc(), 0x2C17398Cu);
    EXPECT_EQ(file.GetLength(), 3u);
}

TEST(ChecksumFile, CombinedPartsAndLargeBuffersGiveTheSerialCrc)
{
    // Large enough to be shared out to threads, with a length no thread count divides evenly.
    QByteArray data(9 * (1 << 20) + 7, Qt::Uninitialized);
    quint32 state = 12345;
    for (char &c : data) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 16);
    }
    const quint32 serial = CChecksumFile::Update(0, data.constData(), data.size());
    EXPECT_EQ(CChecksumFile::Compute(data.constData(), data.size()), serial);
    for (const qint64 split : {qint64(0), qint64(1), qint64(4095), qint64(data.size() / 2), qint64(data.size())}) {
        SCOPED_TRACE(split);
        const quint32 first = CChecksumFile::Update(0, data.constData(), split);
        const quint32 second = CChecksumFile::Update(0, data.constData() + split, data.size() - split);
        EXPECT_EQ(CChecksumFile::Combine(first, second, quint64(data.size() - split)), serial);
    }
    EXPECT_EQ(CChecksumFile::Compute(data.constData(), 100), CChecksumFile::Update(0, data.constData(), 100));
}

// A long stream is folded in blocks on other threads: pieces of any size, a CRC asked for midway and a
// seek between the blocks still give the CRC of the bytes in the order written.
TEST(ChecksumFile, LongStreamsGiveTheSerialCrcOfTheBytesInOrder)
{
    QByteArray data(11 * (1 << 19) + 5, Qt::Uninitialized);
    quint32 state = 777;
    for (char &c : data) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 16);
    }
    const qint64 pieces[] = {1, 4095, 4096, (1 << 20) + 3, 7, 1 << 20, 65536};
    CChecksumFile file(u"Checksum"_s, QIODevice::WriteOnly);
    qint64 written = 0;
    for (size_t k = 0; written < data.size(); ++k) {
        const qint64 piece = std::min(pieces[k % std::size(pieces)], data.size() - written);
        ASSERT_EQ(file.write(data.constData() + written, piece), piece);
        written += piece;
        if (k == 5) {
            EXPECT_EQ(file.GetCrc(), CChecksumFile::Update(0, data.constData(), written));
        }
    }
    EXPECT_EQ(file.GetLength(), quint64(data.size()));

    // Seeking folds the offset and the origin, least significant byte first, after what came before.
    file.Seek(3, 0);
    file.write(data.constData(), 3 << 20);
    const char seekWords[8] = {3, 0, 0, 0, 0, 0, 0, 0};
    quint32 expected = CChecksumFile::Update(0, data.constData(), data.size());
    expected = CChecksumFile::Update(expected, seekWords, 8);
    expected = CChecksumFile::Update(expected, data.constData(), 3 << 20);
    EXPECT_EQ(file.GetCrc(), expected);
    EXPECT_EQ(file.GetLength(), quint64(data.size()));
}

TEST(ChecksumFile, SeekMovesThePositionAndLeavesATrace)
{
    CChecksumFile file(u"Checksum"_s, QIODevice::WriteOnly);
    file.write(QByteArray(10, 'x'));
    const quint32 before = file.GetCrc();
    EXPECT_EQ(file.Seek(0, 0), 0u);
    EXPECT_NE(file.GetCrc(), before);
    file.write("yz");
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(file.Seek(-3, 2), 7u);
    EXPECT_EQ(file.Seek(1, 1), 8u);
    EXPECT_EQ(file.Seek(5, 9), 8u); // unknown origin: position kept
}

TEST(ChecksumFile, ReadOnlyOpenIsRefused)
{
    try {
        CChecksumFile file(u"Checksum"_s, QIODevice::ReadOnly);
        FAIL() << "no exception";
    } catch (const CFileException &e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_fileName, u"Checksum"_s);
    }
    CChecksumFile file(u"Checksum"_s, QIODevice::WriteOnly);
    char byte;
    EXPECT_LE(file.read(&byte, 1), 0);
}

TEST(ComputeObjectChecksum, CoversExactlyTheArchivedBytes)
{
    CChecksumSample root;
    root.payload = u"root"_s;
    // Enough children to pass several 4096-byte archive buffers.
    for (int i = 0; i < 2000; ++i) {
        root.children.push_back(std::make_unique<CChecksumSample>());
        root.children.back()->payload = u"child %1"_s.arg(i);
    }
    const QByteArray bytes = ArchiveBytes(&root);
    ASSERT_GT(bytes.size(), 3 * CArchive::DEFAULT_BUFFER_SIZE);

    int length = 0;
    EXPECT_EQ(ComputeObjectChecksum(&root, &length), CrcOf(bytes));
    EXPECT_EQ(length, bytes.size());

    root.children[1234]->payload = u"changed"_s;
    EXPECT_NE(ComputeObjectChecksum(&root), CrcOf(bytes));
}

TEST(ComputeObjectChecksum, EmptyListStillCounts)
{
    CChecksumSample empty;
    EXPECT_NE(ComputeObjectChecksum(&empty), 0u);
}

TEST(ComputeObjectChecksum, FailedWriteGivesMinusOne)
{
    CChecksumSample failing;
    failing.failAfterPayload = true;
    int length = 0;
    EXPECT_EQ(ComputeObjectChecksum(&failing, &length), quint32(-1));
    EXPECT_EQ(length, -1);
}
