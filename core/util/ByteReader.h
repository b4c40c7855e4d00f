#pragma once

#include <optional>

#include <QByteArrayView>
#include <QtEndian>

// Reads fixed-size integers out of untrusted bytes: every read is checked against the end of the
// buffer, so a corrupt offset or size in a file gives "nothing there" instead of a read past the end.
class CByteReader
{
public:
    explicit CByteReader(QByteArrayView bytes, bool bigEndian = false)
        : m_bytes(bytes)
        , m_bigEndian(bigEndian)
    {
    }

    qint64 Size() const { return m_bytes.size(); }

    // Whether length bytes starting at offset lie inside the buffer (overflow-safe).
    bool Contains(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= Size() && length <= Size() - offset;
    }

    QByteArrayView Slice(qint64 offset, qint64 length) const
    {
        return Contains(offset, length) ? m_bytes.sliced(offset, length) : QByteArrayView();
    }

    std::optional<quint8> U8(qint64 offset) const { return Read<quint8>(offset); }
    std::optional<quint16> U16(qint64 offset) const { return Read<quint16>(offset); }
    std::optional<quint32> U32(qint64 offset) const { return Read<quint32>(offset); }
    std::optional<quint64> U64(qint64 offset) const { return Read<quint64>(offset); }

private:
    template <typename T>
    std::optional<T> Read(qint64 offset) const
    {
        if (!Contains(offset, sizeof(T)))
            return std::nullopt;
        const void *at = m_bytes.data() + offset;
        return m_bigEndian ? qFromBigEndian<T>(at) : qFromLittleEndian<T>(at);
    }

    QByteArrayView m_bytes;
    bool m_bigEndian;
};
