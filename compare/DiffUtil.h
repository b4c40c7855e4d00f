#pragma once

#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "compare/BigBuffer.h"

class QString;

// The small services the line comparison rests on: a line reader, line hashing, blank tests and a
// table of hashes. Lines are compared as bytes: the texts compared are renderings in the ANSI code page.

// A 32-bit hash of length bytes. With ignoreBlanks, spaces and tabs are skipped, so texts that differ
// only in them hash alike.
quint32 hash_string(const char *text, qint64 length, bool ignoreBlanks);

// Whether the text holds nothing but white space (an empty text is blank).
bool utils_isblank(const char *text, qint64 length);

// Reads a file line by line through a buffer. "\n" and "\r\n" end a line and are not part of it; a
// line may be of any length and may hold NUL bytes; a last line without an end is returned too.
class CLineReader
{
public:
    // Opens path for reading; IsOpen() tells whether that worked.
    explicit CLineReader(const QString &path);
    CLineReader(const CLineReader &) = delete;
    CLineReader &operator=(const CLineReader &) = delete;

    bool IsOpen() const { return m_file.isOpen(); }

    // The next line and its length, valid until the next call; nullptr at the end of the file or on a
    // read error (Failed() tells which).
    const char *Next(qint64 *length);
    bool Failed() const { return m_failed; }

private:
    bool Fill();

    QFile m_file;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_start = 0; // first unread byte of the buffer
    qint64 m_end = 0; // end of the bytes in the buffer
    std::vector<char> m_carry; // a line that runs over the end of the buffer
    bool m_eof = false;
    bool m_failed = false;
};

// Which hashes occur exactly once among a set of lines, and where: what decides whether a line is
// unique. A line is stored by its position in the set, so a slot takes 8 bytes and more of a large
// table stays in the cache. Open addressing over one array that is kept between uses, so building many
// small tables costs no allocation.
class CHashTree
{
public:
    // Positions go up to this; longer sets of lines do not fit in memory anyway.
    static constexpr quint32 MAX_POSITION = 0xFFFFFFFDu;

    CHashTree() = default;
    ~CHashTree() { Release(); }
    CHashTree(const CHashTree &) = delete;
    CHashTree &operator=(const CHashTree &) = delete;

    // Empties the table for about expected keys. A large table is cleared in parts, calling poll
    // between them, so that a stop requested meanwhile is not kept waiting.
    template <typename Poll>
    void Reset(qsizetype expected, Poll poll)
    {
        qsizetype capacity = 16;
        while (capacity < expected * 2)
            capacity *= 2;
        if (m_capacity < capacity) {
            Release();
            m_slots = CBigAllocator<Slot>().allocate(size_t(capacity));
            m_capacity = capacity;
        }
        constexpr qsizetype PART = 64 * 1024;
        for (qsizetype start = 0; start < capacity; start += PART) {
            poll();
            std::fill_n(m_slots + start, std::min(PART, capacity - start), Slot{EMPTY, EMPTY});
        }
        m_mask = quint32(capacity - 1);
    }

    // Records one more line with this hash at position (at most MAX_POSITION).
    void Update(quint32 key, quint32 position)
    {
        Slot &slot = Locate(key);
        if (slot.position == EMPTY) {
            slot.key = key;
            slot.position = position;
        } else {
            slot.position = MANY;
        }
    }

    // The position of the one line with this hash; nullopt when there is none or more than one.
    std::optional<quint32> FindUnique(quint32 key) const
    {
        const quint32 position = const_cast<CHashTree *>(this)->Locate(key).position;
        return position <= MAX_POSITION ? std::optional<quint32>(position) : std::nullopt;
    }

private:
    static constexpr quint32 EMPTY = 0xFFFFFFFFu;
    static constexpr quint32 MANY = 0xFFFFFFFEu;

    struct Slot
    {
        quint32 key;
        quint32 position;
    };

    void Release()
    {
        if (m_slots)
            CBigAllocator<Slot>().deallocate(m_slots, size_t(m_capacity));
        m_slots = nullptr;
        m_capacity = 0;
    }

    Slot &Locate(quint32 key)
    {
        // Hashes of similar lines share low bits often enough to spread them once more.
        quint32 index = quint32((quint64(key) * 0x9E3779B97F4A7C15ull) >> 32);
        for (;; ++index) {
            Slot &slot = m_slots[index & m_mask];
            if (slot.position == EMPTY || slot.key == key)
                return slot;
        }
    }

    Slot *m_slots = nullptr;
    qsizetype m_capacity = 0;
    quint32 m_mask = 0;
};
