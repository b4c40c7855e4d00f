#include "platform/grid/GridTextPool.h"

#include <QHashFunctions>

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

quint32 CGridTextPool::NewEntry(const QString &text)
{
    quint32 id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = m_used++;
        if ((id >> kBlockBits) >= m_blocks.size())
            m_blocks.push_back(std::make_unique<SEntry[]>(kBlockSize));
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
