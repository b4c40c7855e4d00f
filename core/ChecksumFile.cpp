/*
 * Computes a CRC over an object's archived form without keeping the data. An archive writes into a
 * write-only device, which folds each written block into a running CRC and then drops it. Seeks
 * are folded in too, so the result depends on where the data went as well as on its bytes.
 */
#include "core/ChecksumFile.h"

#include <array>

#include "core/Exceptions.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Entry i is the remainder of the single byte i, worked from the most significant bit: for i = 1,
// seven shifts reach 0x80000000 and the eighth gives 0x04C11DB7.
constexpr std::array<quint32, 256> MakeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<quint32, 256> kCrcTable = MakeCrcTable();

} // namespace

CChecksumFile::CChecksumFile(const QString &fileName, OpenMode mode)
{
    if (!(mode & WriteOnly))
        throw CFileException(CFileException::accessDenied, fileName);
    setObjectName(fileName);
    open(mode | WriteOnly);
}

quint32 CChecksumFile::Update(quint32 crc, const char *data, qint64 count)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    for (qint64 i = 0; i < count; ++i)
        crc = (crc << 8) ^ kCrcTable[(crc >> 24) ^ bytes[i]];
    return crc;
}

void CChecksumFile::FoldWord(quint32 value)
{
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    m_crc = Update(m_crc, bytes, 4);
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
    // The base class is named explicitly because this class's own seek would fold the position a
    // second time. A negative target moves nothing, though its offset and origin are already in
    // the CRC.
    if (target >= 0)
        QIODevice::seek(target);
    return GetPosition();
}

bool CChecksumFile::seek(qint64 pos)
{
    if (pos < 0)
        return false;
    FoldWord(quint32(pos));
    // The zero takes the place of the origin, so the CRC changes just as in Seek(pos, 0).
    FoldWord(0);
    return QIODevice::seek(pos);
}

qint64 CChecksumFile::readData(char *, qint64)
{
    return 0;
}

// Overwriting inside the data keeps the length: at length 10, 3 bytes written at position 4 end at
// 7, and it stays 10.
qint64 CChecksumFile::writeData(const char *data, qint64 count)
{
    m_crc = Update(m_crc, data, count);
    // QIODevice advances pos() by the count returned; the length follows the furthest position.
    m_length = std::max(m_length, quint64(pos() + count));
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
        // A CRC can itself be 0xFFFFFFFF, so the length of -1 is what marks a failure.
        if (length)
            *length = -1;
        return quint32(-1);
    }
}
