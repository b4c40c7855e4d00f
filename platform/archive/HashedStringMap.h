#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

// Bucket of a key in the framework's string maps: h = h * 33 + c over the key's ANSI bytes (signed),
// up to the first NUL, modulo the table size.
quint32 HashStringKey(const QString &key, quint32 bucketCount);

// A map from text keys (exact, case-sensitive) to values that iterates in the order of the
// framework's hash maps with their default 17-bucket table: bucket 0 to 16, and within a bucket
// the most recently inserted key first. Stored collections are written in that order, so keeping
// it is what makes rewritten files byte-identical. Most maps are the attribute bags of records and
// hold a handful of keys, which a scan finds faster than a hash and without its allocations; a map
// that grows past INDEX_THRESHOLD keys gets a QHash index, so crafted files with many keys cost no
// more than ordinary ones.
template <class T>
class CHashedStringMap
{
public:
    static constexpr quint32 BUCKET_COUNT = 17;
    static constexpr size_t INDEX_THRESHOLD = 16;

    CHashedStringMap() = default;
    CHashedStringMap(CHashedStringMap &&) = default;
    CHashedStringMap &operator=(CHashedStringMap &&) = default;
    CHashedStringMap(const CHashedStringMap &) = default;
    CHashedStringMap &operator=(const CHashedStringMap &) = default;

    qsizetype size() const { return qsizetype(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.empty(); }
    void Reserve(size_t count) { m_nodes.reserve(count); }

    T *Find(const QString &key)
    {
        const size_t position = Position(key);
        return position == NOT_FOUND ? nullptr : &m_nodes[position].value;
    }
    const T *Find(const QString &key) const { return const_cast<CHashedStringMap *>(this)->Find(key); }

    // A new key becomes the newest of its bucket; an existing key keeps its place.
    void SetAt(const QString &key, T value)
    {
        if (T *existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        m_nodes.push_back({key, std::move(value), HashStringKey(key, BUCKET_COUNT), m_nextSequence++});
        if (!m_index.isEmpty())
            m_index.insert(key, m_nodes.size() - 1);
        else if (m_nodes.size() > INDEX_THRESHOLD)
            BuildIndex();
    }

    bool Remove(const QString &key)
    {
        const size_t position = Position(key);
        if (position == NOT_FOUND)
            return false;
        const bool indexed = !m_index.isEmpty();
        if (indexed)
            m_index.remove(key);
        if (position + 1 != m_nodes.size()) {
            m_nodes[position] = std::move(m_nodes.back());
            if (indexed)
                m_index[m_nodes[position].key] = position;
        }
        m_nodes.pop_back();
        return true;
    }

    void Clear()
    {
        m_nodes.clear();
        m_index.clear();
        m_nextSequence = 0;
    }

    // Calls f(key, value) for every entry in the framework's iteration order.
    template <class F>
    void ForEach(F &&f) const
    {
        // Small maps sort on the stack: storing a record's bag then allocates nothing.
        std::array<const Node *, INDEX_THRESHOLD> small;
        std::vector<const Node *> large;
        const Node **order = small.data();
        if (m_nodes.size() > small.size()) {
            large.resize(m_nodes.size());
            order = large.data();
        }
        for (size_t i = 0; i < m_nodes.size(); ++i)
            order[i] = &m_nodes[i];
        std::sort(order, order + m_nodes.size(), [](const Node *a, const Node *b) {
            return a->bucket != b->bucket ? a->bucket < b->bucket : a->sequence > b->sequence;
        });
        for (size_t i = 0; i < m_nodes.size(); ++i)
            f(order[i]->key, order[i]->value);
    }

private:
    static constexpr size_t NOT_FOUND = size_t(-1);

    struct Node
    {
        QString key;
        T value;
        quint32 bucket;
        quint64 sequence;
    };

    size_t Position(const QString &key) const
    {
        if (!m_index.isEmpty()) {
            const auto found = m_index.constFind(key);
            return found == m_index.cend() ? NOT_FOUND : *found;
        }
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i].key == key)
                return i;
        }
        return NOT_FOUND;
    }

    void BuildIndex()
    {
        m_index.reserve(qsizetype(m_nodes.size()));
        for (size_t i = 0; i < m_nodes.size(); ++i)
            m_index.insert(m_nodes[i].key, i);
    }

    std::vector<Node> m_nodes;
    // Empty until the map first grows past INDEX_THRESHOLD keys; from then on it indexes every key.
    QHash<QString, size_t> m_index;
    quint64 m_nextSequence = 0;
};

// The framework's map of texts to texts.
using CMapStringToString = CHashedStringMap<QString>;
