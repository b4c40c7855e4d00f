#pragma once

#include <QList>

#include <algorithm>
#include <utility>

// Values kept in ascending order of an unsigned 8-bit key; a key equal to ones already there goes
// after them.
template <typename T>
class CSortedByteMap final
{
public:
    // Inserts before the first greater key; returns the index.
    qsizetype Insert(quint8 key, T value)
    {
        const qsizetype index = std::upper_bound(m_keys.cbegin(), m_keys.cend(), key) - m_keys.cbegin();
        m_keys.insert(index, key);
        m_values.insert(index, std::move(value));
        return index;
    }

    qsizetype GetCount() const { return m_keys.size(); }
    quint8 GetKey(qsizetype index) const { return m_keys.at(index); }
    const T &GetValue(qsizetype index) const { return m_values.at(index); }

    void RemoveAll()
    {
        m_keys.clear();
        m_values.clear();
    }

private:
    QList<quint8> m_keys;
    QList<T> m_values;
};
