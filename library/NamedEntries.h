#pragma once

#include <QHash>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <utility>
#include <vector>

#include "base/LanguageText.h"

namespace NamedEntriesDetail {

// Room on the stack for folding a name for a look-up; a longer name spills onto the heap.
using FoldBuffer = QVarLengthArray<char16_t, 128>;

// The form of name compared ignoring case, as the system's language reads it (TextKey), for one
// look-up. A plain-ASCII name (nearly every name) folds A-Z to a-z, written into buffer and looked at in
// place, so looking up a name allocates nothing; other names, and a capital I where the language folds it
// to the dotless ı, take the full key. The answer may point into buffer: it lives no longer than buffer.
inline QString FoldedForLookup(const QString &name, FoldBuffer &buffer)
{
    const qsizetype size = name.size();
    const char16_t *source = reinterpret_cast<const char16_t *>(name.constData());
    const bool turkic = HasTurkicCase();
    bool hasUpper = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = source[i];
        if (c >= 0x80 || (turkic && c == u'I'))
            return TextKey(name, Qt::CaseInsensitive);
        hasUpper = hasUpper || (c >= u'A' && c <= u'Z');
    }
    if (!hasUpper)
        return name;
    buffer.resize(size);
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = source[i];
        buffer[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return QString::fromRawData(reinterpret_cast<const QChar *>(buffer.constData()), size);
}

} // namespace NamedEntriesDetail

// An ordered array of owned entries that are found by name ignoring case (a name typed in another form
// of the same letters is the same name). Checklists hold lists of
// thousands of entries and every addition first looks its name up, so look-ups go through a hash of
// the case-folded names, rebuilt only after an entry was removed, moved or renamed.
// T provides GetName(). Names need not be unique: a look-up finds the first entry of that name.
template <class T>
class CNamedEntries
{
public:
    CNamedEntries() = default;
    CNamedEntries(const CNamedEntries &other) { *this = other; }
    CNamedEntries &operator=(const CNamedEntries &other)
    {
        if (this == &other)
            return *this;
        m_entries.clear();
        m_entries.reserve(other.m_entries.size());
        for (const auto &entry : other.m_entries)
            m_entries.push_back(std::make_unique<T>(*entry));
        Invalidate();
        return *this;
    }

    int Count() const { return int(m_entries.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    T &At(int index) { return *m_entries[size_t(index)]; }
    const T &At(int index) const { return *m_entries[size_t(index)]; }

    // Index of the first entry of that name, -1 when there is none.
    int Find(const QString &name) const
    {
        if (!m_indexValid) {
            m_index.clear();
            m_index.reserve(qsizetype(m_entries.size()));
            for (int i = Count() - 1; i >= 0; --i)
                m_index.insert(TextKey(m_entries[size_t(i)]->GetName(), Qt::CaseInsensitive), i);
            m_indexValid = true;
        }
        NamedEntriesDetail::FoldBuffer buffer;
        return m_index.value(NamedEntriesDetail::FoldedForLookup(name, buffer), -1);
    }

    int Append(std::unique_ptr<T> entry)
    {
        const int index = Count();
        if (m_indexValid) {
            const QString key = TextKey(entry->GetName(), Qt::CaseInsensitive);
            if (!m_index.contains(key)) // an earlier entry of the name stays the one found
                m_index.insert(key, index);
        }
        m_entries.push_back(std::move(entry));
        return index;
    }

    void RemoveAt(int index)
    {
        m_entries.erase(m_entries.begin() + index);
        Invalidate();
    }

    void Swap(int a, int b)
    {
        std::swap(m_entries[size_t(a)], m_entries[size_t(b)]);
        Invalidate();
    }

    // Removes the entries for which remove(entry) answers true, keeping the order of the rest.
    template <class Predicate>
    void RemoveIf(Predicate remove)
    {
        const auto oldSize = m_entries.size();
        std::erase_if(m_entries, [&remove](const std::unique_ptr<T> &entry) { return remove(*entry); });
        if (m_entries.size() != oldSize)
            Invalidate();
    }

    void Clear()
    {
        m_entries.clear();
        Invalidate();
    }

    // To be called after an entry's name changed.
    void Invalidate() { m_indexValid = false; }

private:
    std::vector<std::unique_ptr<T>> m_entries;
    mutable QHash<QString, int> m_index;
    mutable bool m_indexValid = true;
};
