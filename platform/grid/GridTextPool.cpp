#include "platform/grid/GridTextPool.h"

#include <cstdlib>
#include <cstring>

#include "platform/grid/GridBlockMemory.h"

namespace {

// A hash of the text's bytes for the table of recent texts: each eight bytes multiplied by a
// constant of their own and summed, so that no product waits on the one before, then mixed once. The
// general string hash, made to resist chosen keys, costs several times as much, and a collision here
// costs only a comparison.
quint32 RecentHash(QStringView text)
{
    constexpr size_t kHashedEnds = 32; // bytes at either end of a long text
    constexpr quint64 kMultiplier = 0xff51afd7ed558ccdull;
    constexpr quint64 kStep = 0x9e3779b97f4a7c16ull; // even: every word's constant stays odd
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const size_t size = size_t(text.size()) * sizeof(char16_t);
    auto load = [](const unsigned char *from, auto word) {
        std::memcpy(&word, from, sizeof(word));
        return quint64(word);
    };
    quint64 hash = size * kMultiplier;
    quint64 factor = kMultiplier;
    auto add = [&hash, &factor](quint64 word) {
        hash += word * factor;
        factor += kStep;
    };
    const unsigned char *end = bytes + size;
    if (size > kHashedEnds * 2) {
        // A long text is hashed by its two ends and its length: texts alike in all three only
        // meet in the comparison.
        for (size_t at = 0; at < kHashedEnds; at += 8) {
            add(load(bytes + at, quint64()));
            add(load(end - kHashedEnds + at, quint64()));
        }
    } else if (size >= 8) {
        for (const unsigned char *at = bytes; at + 8 < end; at += 8)
            add(load(at, quint64()));
        // The last eight bytes, whichever of them were added already.
        add(load(end - 8, quint64()));
    } else if (size >= 4) {
        add(load(bytes, quint32()) | load(end - 4, quint32()) << 32);
    } else if (size > 0) {
        add(load(bytes, quint16()));
    }
    hash ^= hash >> 29;
    hash *= kMultiplier;
    hash ^= hash >> 32;
    return quint32(hash);
}

} // namespace

CGridTextPool::CGridTextPool()
{
    NewEntry(QString());
}

void CGridTextPool::SBlockDeleter::operator()(SEntry *entries) const
{
    std::destroy_n(entries, count);
    FreeGridBlock(entries, count * sizeof(SEntry));
}

quint32 CGridTextPool::NewEntry(const QString &text)
{
    quint32 id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = m_used++;
        if (id == m_capacity) {
            const size_t count = SizeOf(m_blocks.size());
            auto *entries = static_cast<SEntry *>(AllocateGridBlock(count * sizeof(SEntry)));
            std::uninitialized_default_construct_n(entries, count);
            m_blocks.push_back(Block(entries, SBlockDeleter{count}));
            m_capacity += quint32(count);
        }
    }
    if (id >= kLargeFrom)
        ++m_largeHeld;
    SEntry &entry = Entry(id);
    entry.text = text;
    entry.holders = 1;
    entry.context = 0;
    return id;
}

void CGridTextPool::ForgetMeasuredHeights()
{
    for (quint32 id = 0; id < m_used; ++id)
        Entry(id).context = 0;
}

quint32 CGridTextPool::Acquire(const QString &text)
{
    if (text.isEmpty())
        return kEmpty;
    const quint32 hash = RecentHash(text);
    SRecent &recent = m_recent[hash & (m_recent.size() - 1)];
    const quint32 now = ++m_lookups;
    // A text met long ago has most likely left the cache, its entry and its characters both: making
    // a new entry costs less than fetching them to compare, and a text that keeps coming is met
    // again soon enough to be shared.
    if (recent.id != kEmpty && recent.hash == hash && now - recent.used <= kRecentLookups) {
        SEntry &entry = Entry(recent.id);
        // The same buffer (a name copied from one record into many rows) needs no comparing.
        const bool same = entry.text.size() == text.size()
            && (entry.text.constData() == text.constData() || QStringView(entry.text) == QStringView(text));
        if (entry.holders > 0 && same) {
            ++entry.holders;
            recent.used = now;
            return recent.id;
        }
    }
    recent = {NewEntry(text), hash, now};
    return recent.id;
}

void CGridTextPool::Release(quint32 id)
{
    if (id == kEmpty)
        return;
    SEntry &entry = Entry(id);
    if (--entry.holders > 0)
        return;
    entry.text = QString();
    m_free.push_back(id);
    if (id >= kLargeFrom && --m_largeHeld == 0)
        DropLargeBlocks();
}

void CGridTextPool::DropLargeBlocks()
{
    // A grid emptied of a large fill's texts gives the large blocks back, instead of holding that
    // memory for as long as it lives. The table of recent texts must not name their ids.
    for (SRecent &recent : m_recent) {
        if (recent.id >= kLargeFrom)
            recent = {};
    }
    m_blocks.erase(m_blocks.begin() + kSmallBlocks, m_blocks.end());
    std::erase_if(m_free, [](quint32 id) { return id >= kLargeFrom; });
    m_free.shrink_to_fit();
    m_used = m_capacity = kLargeFrom;
}
