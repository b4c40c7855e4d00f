#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <vector>

// Bucket of a key in the framework's string maps: h = h * 33 + c over the key's ANSI bytes (signed),
// up to the first NUL, modulo the table size.
quint32 HashStringKey(const QString &key, quint32 bucketCount);

// A map from text keys (exact, case-sensitive) to values that iterates in the order of the
// framework's hash maps with their default 17-bucket table: bucket 0 to 16, and within a bucket
// the most recently inserted key first. Stored collections are written in that order, so keeping
// it is what makes rewritten files byte-identical. Lookups go through a QHash, so crafted files
// with many keys cost no more than ordinary ones.
template <class T>
class CHashedStringMap
{
public:
    static constexpr quint32 BUCKET_COUNT = 17;

    CHashedStringMap() = default;
    CHashedStringMap(CHashedStringMap &&) = default;
    CHashedStringMap &operator=(CHashedStringMap &&) = default;
    CHashedStringMap(const CHashedStringMap &) = default;
    CHashedStringMap &operator=(const CHashedStringMap &) = default;

    qsizetype size() const { return qsizetype(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.empty(); }

    T *Find(const QString &key)
    {
        const auto found = m_index.constFind(key);
        return found == m_index.cend() ? nullptr : &m_nodes[*found].value;
    }
    const T *Find(const QString &key) const { return const_cast<CHashedStringMap *>(this)->Find(key); }

    // A new key becomes the newest of its bucket; an existing key keeps its place.
    void SetAt(const QString &key, T value)
    {
        if (T *existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        m_index.insert(key, m_nodes.size());
        m_nodes.push_back({key, std::move(value), HashStringKey(key, BUCKET_COUNT), m_nextSequence++});
    }

    bool Remove(const QString &key)
    {
        const auto found = m_index.constFind(key);
        if (found == m_index.cend())
            return false;
        const size_t position = *found;
        m_index.erase(found);
        if (position + 1 != m_nodes.size()) {
            m_nodes[position] = std::move(m_nodes.back());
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
        std::vector<const Node *> order;
        order.reserve(m_nodes.size());
        for (const Node &node : m_nodes)
            order.push_back(&node);
        std::sort(order.begin(), order.end(), [](const Node *a, const Node *b) {
            return a->bucket != b->bucket ? a->bucket < b->bucket : a->sequence > b->sequence;
        });
        for (const Node *node : order)
            f(node->key, node->value);
    }

private:
    struct Node
    {
        QString key;
        T value;
        quint32 bucket;
        quint64 sequence;
    };

    std::vector<Node> m_nodes;
    QHash<QString, size_t> m_index;
    quint64 m_nextSequence = 0;
};

// The framework's map of texts to texts.
using CMapStringToString = CHashedStringMap<QString>;
