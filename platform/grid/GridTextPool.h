#pragma once

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "base/Prefetch.h"

// The texts of a grid's cells, so that a cell holds a small id instead of a string. A text that
// comes again (a level, a flag, a date, a name: what a column repeats row after row) is mostly
// kept once and shared by the cells holding it; a text is shared with the string it came from, never
// copied. Each id counts the cells holding it; the last release frees the text and its id is given
// out again.
class CGridTextPool
{
public:
    // The id of the empty text, which is never counted or freed.
    static constexpr quint32 kEmpty = 0;

    CGridTextPool();
    CGridTextPool(const CGridTextPool &) = delete;
    CGridTextPool &operator=(const CGridTextPool &) = delete;

    // The id for one more holder of text.
    quint32 Acquire(const QString &text);
    // One more holder of an id already held.
    void Hold(quint32 id)
    {
        if (id != kEmpty)
            ++Entry(id).holders;
    }
    // One holder of id lets go of it. When the last text of the large blocks goes, they go too.
    void Release(quint32 id);
    const QString &Text(quint32 id) const { return Entry(id).text; }
    // Texts are held in the large blocks, which go when the last of them does.
    bool HoldsLargeTexts() const { return m_largeHeld > 0; }
    static bool IsLarge(quint32 id) { return id >= kLargeFrom; }

    // The height a text was last measured at for the fitting of row heights, with the measuring
    // context (a column's font and width, see CGridCore) it was measured in: a text is measured
    // once while it is at hand, and the fitting of a large grid's heights need not read it again.
    // Contexts are numbered from 1 to kMeasureContexts - 1; 0 measures nothing.
    static constexpr quint32 kMeasureContexts = 1u << 20;
    // The height, or -1 when id was not measured in context.
    int MeasuredHeight(quint32 id, quint32 context) const
    {
        const SEntry &entry = Entry(id);
        return context != 0 && entry.context == context ? int(entry.height) : -1;
    }
    // Keeps height for id in context; a height too large to keep is measured again when asked.
    void SetMeasuredHeight(quint32 id, quint32 context, int height)
    {
        if (id != kEmpty && height >= 0 && height < 1 << kHeightBits) {
            SEntry &entry = Entry(id);
            entry.context = context;
            entry.height = quint32(height);
        }
    }
    // Every text is unmeasured again, so that context numbers can start over.
    void ForgetMeasuredHeights();
    // Asks the processor to fetch the start of a text soon to be read: a large grid's texts are
    // scattered over the heap, and reading them one by one waits on memory for each.
    void Prefetch(quint32 id) const
    {
        if (id == kEmpty)
            return;
        const char *data = reinterpret_cast<const char *>(Entry(id).text.constData());
        PrefetchLine(data);
        PrefetchLine(data + 64);
    }

private:
    static constexpr int kHeightBits = 12;

    struct SEntry
    {
        QString text;
        quint32 holders = 0;
        // The measured height and its context (0: none), in one word: an entry of 32 bytes rather
        // than 40.
        quint32 context : 32 - kHeightBits = 0;
        quint32 height : kHeightBits = 0;
    };

    // Entries live in blocks that never move: a vector of entries would copy every entry each time
    // it grew, and touch twice the memory a large grid's texts need. The first entries take small
    // blocks; past them the pool is large, and its blocks are large enough for huge pages.
    static constexpr int kSmallBits = 11;
    static constexpr quint32 kSmallBlocks = 32;
    static constexpr quint32 kLargeFrom = kSmallBlocks << kSmallBits; // the first id in large blocks
    static constexpr int kLargeBits = 16;

    struct SBlockDeleter
    {
        size_t count;
        void operator()(SEntry *entries) const;
    };
    using Block = std::unique_ptr<SEntry[], SBlockDeleter>;

    static size_t SizeOf(size_t block) { return size_t(1) << (block < kSmallBlocks ? kSmallBits : kLargeBits); }
    SEntry &Entry(quint32 id) { return const_cast<SEntry &>(std::as_const(*this).Entry(id)); }
    const SEntry &Entry(quint32 id) const
    {
        if (id < kLargeFrom)
            return m_blocks[id >> kSmallBits][id & ((1u << kSmallBits) - 1)];
        const quint32 rest = id - kLargeFrom;
        return m_blocks[kSmallBlocks + (rest >> kLargeBits)][rest & ((1u << kLargeBits) - 1)];
    }
    quint32 NewEntry(const QString &text);
    void DropLargeBlocks();

    // Texts met lately, by a hash of their content: a text found here is shared instead of kept
    // again. A table of recent texts rather than of all: it stays small enough to be quick, and
    // needs no upkeep when texts are freed, as a hit is checked against the entry's text. Each place
    // keeps the text's hash too, so that another text meeting it there is told apart without reading
    // the entry, which a large grid mostly has out of the cache. A text that many cells hold is so
    // kept, and measured for the fitting of heights, once.
    struct SRecent
    {
        quint32 id = kEmpty;
        quint32 hash = 0;
        quint32 used = 0; // the lookup that met the text last
    };
    static constexpr int kRecentBits = 13;
    std::array<SRecent, 1u << kRecentBits> m_recent{};
    // Lookups so far, and how many lookups ago a text may have been met last to be shared.
    quint32 m_lookups = 0;
    static constexpr quint32 kRecentLookups = 1u << 13;

    std::vector<Block> m_blocks;
    quint32 m_used = 0; // entries handed out so far, freed ones included
    quint32 m_capacity = 0; // entries in the blocks
    quint32 m_largeHeld = 0; // entries of the large blocks held
    std::vector<quint32> m_free;
};

// One hold on a text of a pool, let go of when the handle goes. Undo keeps the texts it restores so:
// restoring a cell then sets its id back, and neither reads nor looks up the text again.
class CGridHeldText
{
public:
    CGridHeldText() = default;
    CGridHeldText(CGridTextPool &pool, quint32 id)
        : m_pool(&pool)
        , m_id(id)
    {
        pool.Hold(id);
    }
    CGridHeldText(CGridHeldText &&other) noexcept
        : m_pool(std::exchange(other.m_pool, nullptr))
        , m_id(std::exchange(other.m_id, CGridTextPool::kEmpty))
    {
    }
    CGridHeldText &operator=(CGridHeldText &&other) noexcept
    {
        if (this != &other) {
            Reset();
            m_pool = std::exchange(other.m_pool, nullptr);
            m_id = std::exchange(other.m_id, CGridTextPool::kEmpty);
        }
        return *this;
    }
    ~CGridHeldText() { Reset(); }

    quint32 Id() const { return m_id; }

private:
    void Reset()
    {
        if (m_pool)
            m_pool->Release(m_id);
        m_pool = nullptr;
        m_id = CGridTextPool::kEmpty;
    }

    CGridTextPool *m_pool = nullptr;
    quint32 m_id = CGridTextPool::kEmpty;
};
