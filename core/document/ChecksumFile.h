#pragma once

#include <QIODevice>
#include <QString>

#include <deque>
#include <future>
#include <memory>
#include <vector>

class CObject;

// A write-only pseudo file that stores nothing: every byte written is folded into a CRC-32 (polynomial
// 0x04C11DB7, most significant bit first, initial register 0, no final exclusive-or), so an archive in
// store mode attached to it yields the checksum of an object's serialized form without touching the
// disk. The analysis document decides "modified" by comparing these checksums.
//
// Writes are gathered into blocks, and a full block's CRC is taken on a thread of its own while the
// writer goes on: archiving an analysis and folding its bytes then overlap. GetCrc waits for them.
class CChecksumFile final : public QIODevice
{
public:
    // Opens at once; throws CFileException (accessDenied) when mode lacks write access, since nothing
    // can ever be read back.
    CChecksumFile(const QString &fileName, OpenMode mode);
    ~CChecksumFile() override;

    quint32 GetCrc();
    quint64 GetLength() const { return m_length; }
    quint64 GetPosition() const { return quint64(pos()); }
    QString GetFileName() const { return objectName(); }

    // Moves the position from origin 0 (begin), 1 (current) or 2 (end), folding offset and origin into
    // the CRC first, so seeks leave their trace in the checksum; returns the new position.
    quint64 Seek(qint64 offset, int origin);

    bool seek(qint64 pos) override;
    qint64 size() const override { return qint64(m_length); }

    static quint32 Update(quint32 crc, const char *data, qint64 count);
    // The CRC of data from an empty register, the same as Update(0, ...); large buffers are shared
    // out to several threads.
    static quint32 Compute(const char *data, qint64 count);
    // The CRC of two parts one after the other, from the CRC of each and the second one's length.
    static quint32 Combine(quint32 first, quint32 second, quint64 secondLength);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 count) override;

private:
    struct SBlock
    {
        std::unique_ptr<char[]> bytes;
        qint64 size = 0;
        // Declared last, so that a block still being folded is waited for before its bytes go.
        std::future<quint32> crc;
    };

    void FoldWord(quint32 value);
    void SubmitBlock();
    // Folds every block in turn into m_crc, waiting for those still on their threads.
    void Drain();

    quint32 m_crc = 0;
    quint64 m_length = 0;
    SBlock m_filling;
    std::deque<SBlock> m_folding;
    std::vector<std::unique_ptr<char[]>> m_spareBlocks;
};

// The checksum of one object written with its class record, as an archive would store it. -1 (and
// length -1) when writing the object throws.
quint32 ComputeObjectChecksum(const CObject *object, int *length = nullptr);
