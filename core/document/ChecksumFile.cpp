#include "core/document/ChecksumFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <thread>

#include "base/Exceptions.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using CrcTables = std::array<std::array<quint32, 256>, 8>;

// Slicing by 8: table k holds what a byte does to the register when k zero bytes follow it, so eight
// bytes are folded with eight independent look-ups instead of a chain of eight.
constexpr CrcTables MakeCrcTables()
{
    CrcTables tables{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        tables[0][i] = value;
    }
    for (size_t k = 1; k < tables.size(); ++k) {
        for (quint32 i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    }
    return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();
constexpr quint32 POLYNOMIAL = 0x04C11DB7u;

// A block takes about as long to fold as a thread takes to start many times over; a few blocks on
// their way bound the memory while the writer is faster than the folding.
constexpr qint64 BLOCK_SIZE = qint64(1) << 20;
constexpr size_t MAX_FOLDING = 4;

// a * b modulo the polynomial, both as polynomials over GF(2) of degree below 32.
quint32 MultiplyModPolynomial(quint32 a, quint32 b)
{
    quint32 product = 0;
    for (int bit = 31; bit >= 0; --bit) {
        product = (product & 0x80000000u) ? (product << 1) ^ POLYNOMIAL : product << 1;
        if (b & (1u << bit))
            product ^= a;
    }
    return product;
}

// x^(8 * bytes) modulo the polynomial: what passing that many bytes does to the register.
quint32 ShiftFactor(quint64 bytes)
{
    quint32 factor = 1;
    quint32 power = 0x100; // x^8
    for (; bytes != 0; bytes >>= 1) {
        if (bytes & 1)
            factor = MultiplyModPolynomial(factor, power);
        power = MultiplyModPolynomial(power, power);
    }
    return factor;
}

} // namespace

CChecksumFile::CChecksumFile(const QString &fileName, OpenMode mode)
{
    if (!(mode & WriteOnly))
        throw CFileException(CFileException::accessDenied, fileName);
    setObjectName(fileName);
    open(mode | WriteOnly);
}

// Blocks still on their threads are waited for by their futures.
CChecksumFile::~CChecksumFile() = default;

quint32 CChecksumFile::GetCrc()
{
    Drain();
    return m_crc;
}

quint32 CChecksumFile::Update(quint32 crc, const char *data, qint64 count)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    const auto &t = kCrcTables;
    qint64 i = 0;
    for (; i + 8 <= count; i += 8) {
        const unsigned char *b = bytes + i;
        const quint32 high = crc ^ (quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]);
        crc = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFF] ^ t[5][(high >> 8) & 0xFF] ^ t[4][high & 0xFF] ^ t[3][b[4]]
            ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]];
    }
    for (; i < count; ++i)
        crc = (crc << 8) ^ t[0][(crc >> 24) ^ bytes[i]];
    return crc;
}

quint32 CChecksumFile::Combine(quint32 first, quint32 second, quint64 secondLength)
{
    // The register holds the remainder of everything passed so far, and the CRC is linear: the first
    // part's remainder, moved on by the second part's length, plus the second part's own remainder.
    return MultiplyModPolynomial(first, ShiftFactor(secondLength)) ^ second;
}

quint32 CChecksumFile::Compute(const char *data, qint64 count)
{
    // The table walk is bound by its chain of look-ups, not by memory: a large buffer is cut into
    // parts that run on their own threads, and their CRCs are combined.
    constexpr qint64 PART_MIN = qint64(1) << 20;
    const qint64 parts = std::min<qint64>({count / PART_MIN, qint64(std::thread::hardware_concurrency()), 8});
    if (parts < 2)
        return Update(0, data, count);
    const qint64 partLength = count / parts;
    struct SPart
    {
        std::future<quint32> crc;
        qint64 length;
    };
    std::vector<SPart> results;
    for (qint64 part = 0; part < parts; ++part) {
        const qint64 begin = part * partLength;
        // The last part takes the remainder of the division.
        const qint64 length = part + 1 == parts ? count - begin : partLength;
        results.push_back(
            {std::async(std::launch::async, [data, begin, length] { return Update(0, data + begin, length); }),
                length});
    }
    quint32 crc = 0;
    for (SPart &part : results)
        crc = Combine(crc, part.crc.get(), quint64(part.length));
    return crc;
}

void CChecksumFile::FoldWord(quint32 value)
{
    Drain();
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    m_crc = Update(m_crc, bytes, 4);
}

void CChecksumFile::SubmitBlock()
{
    if (m_folding.size() >= MAX_FOLDING) {
        SBlock &oldest = m_folding.front();
        m_crc = Combine(m_crc, oldest.crc.get(), quint64(oldest.size));
        m_spareBlocks.push_back(std::move(oldest.bytes));
        m_folding.pop_front();
    }
    const char *bytes = m_filling.bytes.get();
    const qint64 size = m_filling.size;
    try {
        m_filling.crc = std::async(std::launch::async, [bytes, size] { return Update(0, bytes, size); });
    } catch (const std::system_error &) {
        // No thread to be had: the block is folded here.
        std::promise<quint32> folded;
        folded.set_value(Update(0, bytes, size));
        m_filling.crc = folded.get_future();
    }
    m_folding.push_back(std::move(m_filling));
    m_filling = SBlock();
}

void CChecksumFile::Drain()
{
    for (SBlock &block : m_folding) {
        m_crc = Combine(m_crc, block.crc.get(), quint64(block.size));
        m_spareBlocks.push_back(std::move(block.bytes));
    }
    m_folding.clear();
    if (m_filling.size > 0) {
        m_crc = Update(m_crc, m_filling.bytes.get(), m_filling.size);
        m_filling.size = 0;
    }
}

quint64 CChecksumFile::Seek(qint64 offset, int origin)
{
    FoldWord(quint32(offset));
    FoldWord(quint32(origin));
    qint64 target = pos();
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = pos() + offset;
        break;
    case 2:
        target = qint64(m_length) + offset;
        break;
    default:
        break;
    }
    if (target >= 0)
        QIODevice::seek(target);
    return GetPosition();
}

bool CChecksumFile::seek(qint64 pos)
{
    if (pos < 0)
        return false;
    FoldWord(quint32(pos));
    FoldWord(0);
    return QIODevice::seek(pos);
}

qint64 CChecksumFile::readData(char *, qint64)
{
    return 0;
}

qint64 CChecksumFile::writeData(const char *data, qint64 count)
{
    // QIODevice advances pos() by the count returned; the length follows the furthest position.
    m_length = std::max(m_length, quint64(pos() + count));
    // The checksum of one item (a clipboard copy) is folded as it comes: only a large stream is worth
    // blocks and threads. A stream that grows past a block never goes back, so the order holds.
    if (m_length < quint64(BLOCK_SIZE)) {
        m_crc = Update(m_crc, data, count);
        return count;
    }
    for (qint64 done = 0; done < count;) {
        if (!m_filling.bytes) {
            if (m_spareBlocks.empty()) {
                // Not zeroed: every byte is written before it is read.
                m_filling.bytes.reset(new char[size_t(BLOCK_SIZE)]);
            } else {
                m_filling.bytes = std::move(m_spareBlocks.back());
                m_spareBlocks.pop_back();
            }
        }
        const qint64 part = std::min(count - done, BLOCK_SIZE - m_filling.size);
        std::memcpy(m_filling.bytes.get() + m_filling.size, data + done, size_t(part));
        m_filling.size += part;
        done += part;
        if (m_filling.size == BLOCK_SIZE)
            SubmitBlock();
    }
    return count;
}

quint32 ComputeObjectChecksum(const CObject *object, int *length)
{
    try {
        CChecksumFile file(u"Checksum"_s, QIODevice::WriteOnly);
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
        ar.Close();
        if (length)
            *length = int(file.GetLength());
        return file.GetCrc();
    } catch (const CException &) {
        if (length)
            *length = -1;
        return quint32(-1);
    }
}
