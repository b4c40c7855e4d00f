#include "platform/grid/GridTextPool.h"

#include <QHashFunctions>

#include <cstdlib>

#include "platform/grid/GridBlockMemory.h"

namespace {

// Texts up to this length are looked for among the recent ones: the repeated texts of a grid are
// short (levels, dates, names, categories, stock comments), and a long text costs more to hash than
// sharing it would save.
constexpr qsizetype kSharedLength = 64;

} // namespace

CGridTextPool::CGridTextPool()
{
    NewEntry(QString());
}

void CGridTextPool::SBlockDeleter::operator()(SEntry *entries) const
{
    std::destroy_n(entries, count);
    std::free(entries);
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
    SEntry &entry = Entry(id);
    entry.text = text;
    entry.holders = 1;
    return id;
}

quint32 CGridTextPool::Acquire(const QString &text)
{
    if (text.isEmpty())
        return kEmpty;
    if (text.size() > kSharedLength)
        return NewEntry(text);
    const size_t hash = qHash(QStringView(text));
    SRecent &recent = m_recent[hash & (m_recent.size() - 1)];
    if (recent.id != kEmpty && recent.hash == quint32(hash)) {
        SEntry &entry = Entry(recent.id);
        // The same buffer (a name copied from one record into many rows) needs no comparing.
        const bool same = entry.text.size() == text.size()
            && (entry.text.constData() == text.constData() || QStringView(entry.text) == QStringView(text));
        if (entry.holders > 0 && same) {
            ++entry.holders;
            return recent.id;
        }
    }
    recent = {NewEntry(text), quint32(hash)};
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
}
