#pragma once

// The object archive: a sequential byte stream of primitives, texts, counts and object graphs in
// the application framework's archive format, byte for byte, because analysis files are shared
// with other installations.
//
// - A CArchive works over any QIODevice (file, buffer, storage stream) in store or load mode, with
//   its own buffer, so primitives never call the device per byte.
// - Objects derive from CObject and register their run-time class with DECLARE_SERIAL /
//   IMPLEMENT_SERIAL. WriteObject writes a class record (or tag) and the object's data once, and a
//   back-reference for every later pointer to it; ReadObject creates objects by class name.
// - Objects created while loading belong to the archive until a caller takes them (TakeObject or
//   ReadOwnedObject); the archive deletes whatever nobody took when it is destroyed, so an exception
//   in the middle of a load leaks nothing.
// - Everything read is outside input: truncated streams, unknown classes, bad indexes and counts or
//   lengths beyond the end raise CArchiveException before anything is allocated for them.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/archive/Object.h"

class QIODevice;

class CArchive final
{
public:
    enum Mode
    {
        store = 0,
        load = 1
    };

    static constexpr int DEFAULT_BUFFER_SIZE = 4096;
    // How deeply objects may nest inside each other's data while loading. Analyses nest a handful of
    // levels; the limit keeps a crafted stream from exhausting the stack.
    static constexpr int MAX_NESTING = 256;

    CArchive(QIODevice *device, Mode mode, int bufferSize = DEFAULT_BUFFER_SIZE);
    // Store mode: writes what is still buffered (unless an exception is unwinding it; a failure to
    // write is then only logged: call Close to have it thrown). Load mode: deletes the objects nobody
    // took.
    ~CArchive();
    CArchive(const CArchive &) = delete;
    CArchive &operator=(const CArchive &) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    QIODevice *GetFile() const { return m_device; }
    // The device's file name (or object name), given to the exceptions this archive raises.
    QString GetFileName() const;

    // Store mode: writes the buffer to the device. Load mode: nothing.
    void Flush();
    // Flush; afterwards the archive must not be used.
    void Close();

    // Little-endian primitives.
    CArchive &operator<<(quint8 value) { return WritePrimitive(value); }
    CArchive &operator<<(qint8 value) { return WritePrimitive(value); }
    CArchive &operator<<(quint16 value) { return WritePrimitive(value); }
    CArchive &operator<<(qint16 value) { return WritePrimitive(value); }
    CArchive &operator<<(quint32 value) { return WritePrimitive(value); }
    CArchive &operator<<(qint32 value) { return WritePrimitive(value); }
    CArchive &operator<<(quint64 value) { return WritePrimitive(value); }
    CArchive &operator<<(qint64 value) { return WritePrimitive(value); }
    CArchive &operator<<(float value);
    CArchive &operator<<(double value);
    // Length-prefixed text in the ANSI code page.
    CArchive &operator<<(const QString &text);

    CArchive &operator>>(quint8 &value) { return ReadPrimitive(value); }
    CArchive &operator>>(qint8 &value) { return ReadPrimitive(value); }
    CArchive &operator>>(quint16 &value) { return ReadPrimitive(value); }
    CArchive &operator>>(qint16 &value) { return ReadPrimitive(value); }
    CArchive &operator>>(quint32 &value) { return ReadPrimitive(value); }
    CArchive &operator>>(qint32 &value) { return ReadPrimitive(value); }
    CArchive &operator>>(quint64 &value) { return ReadPrimitive(value); }
    CArchive &operator>>(qint64 &value) { return ReadPrimitive(value); }
    CArchive &operator>>(float &value);
    CArchive &operator>>(double &value);
    CArchive &operator>>(QString &text);
    // Reads a text that many records of a file repeat (a category, a name picked from a list): equal
    // short texts read this way share one copy in memory.
    void ReadSharedText(QString &text);

    void Write(const void *data, qint64 size);
    void Write(const QByteArray &bytes) { Write(bytes.constData(), bytes.size()); }
    // Reads up to size bytes; fewer only at the end of the stream.
    qint64 Read(void *data, qint64 size);
    // Reads exactly size bytes, or throws endOfFile having allocated no more than the stream held.
    QByteArray ReadBytes(qint64 size);

    // Element counts of collections: a word, or 0xFFFF and a 32-bit count.
    void WriteCount(quint32 count);
    // Throws endOfFile when count elements of at least minBytesPerElement bytes cannot fit in what
    // remains of the stream (checked where the device knows its size).
    quint32 ReadCount(qint64 minBytesPerElement = 1);

    // Bytes left to read, buffered ones included; -1 when the device cannot tell (sequential).
    qint64 BytesRemaining() const;
    // Whether a load has consumed every byte of the device.
    bool AtEnd();

    void WriteObject(const CObject *object);
    // Reads an object reference: null, an object read earlier in this stream (the same pointer), or
    // a new object created by class name and read. Throws badClass unless the object is a
    // requiredClass (when given). A new object stays owned by the archive until taken; the address
    // given for an object already taken is only as good as its owner (compare it, don't use it).
    CObject *ReadObject(const CRuntimeClass *requiredClass);
    // Hands over an object this archive created and still owns; empty for null, for an object
    // already taken (a second reference) and for an object whose own data is still being read (a
    // reference to an enclosing object).
    std::unique_ptr<CObject> TakeObject(CObject *object);

    // Class records of base parts and embedded records: store writes the record or tag of
    // runtimeClass; load reads one, requires it to be a runtimeClass and makes its schema the
    // object schema.
    void SerializeClass(const CRuntimeClass *runtimeClass);
    void WriteClass(const CRuntimeClass *runtimeClass);
    const CRuntimeClass *ReadClass(const CRuntimeClass *requiredClass = nullptr);

    // The schema of the class record read most recently, handed out once: -1 on a second request
    // until another class record is read.
    int GetObjectSchema();
    void SetObjectSchema(int schema) { m_objectSchema = schema; }

private:
    enum class EntryKind : quint8
    {
        Class,
        Reading, // owned by the archive, its data being read
        Held, // owned by the archive
        Taken // owned by whoever took it; the pointer is kept for identity only
    };
    struct LoadEntry
    {
        CObject *object;
        const CRuntimeClass *runtimeClass;
        int schema;
        EntryKind kind;
    };

    template <class T>
    CArchive &WritePrimitive(T value)
    {
        if (m_writeEnd - m_writeCur < qptrdiff(sizeof(T)))
            FlushBuffer();
        qToLittleEndian(value, m_writeCur);
        m_writeCur += sizeof(T);
        return *this;
    }
    template <class T>
    CArchive &ReadPrimitive(T &value)
    {
        if (m_end - m_cur < qptrdiff(sizeof(T)))
            FillBuffer(qptrdiff(sizeof(T)));
        value = qFromLittleEndian<T>(m_cur);
        m_cur += sizeof(T);
        return *this;
    }

    void RequireMode(Mode mode) const;
    void FlushBuffer();
    void FillBuffer(qptrdiff needed);
    qint64 ReadFromDevice(char *data, qint64 size);
    [[noreturn]] void Throw(int cause) const;

    void WriteStringLength(quint64 length);
    quint64 ReadStringLength(bool &wide);
    // The characters of a text whose length prefix was just read.
    void ReadStringBody(QString &text, quint64 length, bool wide);
    // A class record or tag (returns the class and its schema) or an object reference (returns null
    // and the index in objectIndex).
    const CRuntimeClass *ReadClassOrReference(const CRuntimeClass *requiredClass, int &schema, quint32 &objectIndex);
    quint32 NextIndex();

    QIODevice *m_device;
    Mode m_mode;
    std::unique_ptr<char[]> m_buffer;
    int m_bufferSize;
    // Load mode reads between m_cur and m_end, store mode writes between m_writeCur and m_writeEnd;
    // the other pair stays empty, so a primitive in the wrong direction reaches the mode check.
    char *m_cur;
    char *m_end;
    char *m_writeCur = nullptr;
    char *m_writeEnd = nullptr;
    qint64 m_deviceSize = -1; // load mode, random-access devices
    qint64 m_devicePos = 0;
    bool m_closed = false;
    int m_uncaughtAtStart;

    quint32 m_mapCount = 1; // the stream's one index counter; 0 is the null reference
    int m_objectSchema = -1;
    int m_nesting = 0;
    quint64 m_storeSerial = 0; // store mode: the number objects written here are marked with
    // Store mode: the classes written so far with their indexes. A stream holds a few dozen classes at
    // most, and a class tag is written for nearly every object: a short scan beats hashing.
    std::vector<std::pair<const CRuntimeClass *, quint32>> m_storeClasses;
    std::vector<LoadEntry> m_loadMap;
    quint32 m_lastReadIndex = 0;
    // The texts read shared so far, by their stored bytes: a repeated text is found before it is
    // decoded, so it costs neither a decoding nor an allocation.
    struct SBytesHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };
    std::unordered_map<std::string, QString, SBytesHash, std::equal_to<>> m_sharedTexts;
};

// Reads an object reference whose object the caller will own: empty for a null reference and for
// a second reference to an object already handed out (the first holder keeps it).
template <class T>
std::unique_ptr<T> ReadOwnedObject(CArchive &ar)
{
    std::unique_ptr<CObject> object = ar.TakeObject(ar.ReadObject(T::GetThisClass()));
    return std::unique_ptr<T>(static_cast<T *>(object.release()));
}
