#include "core/util/SortedStringMap.h"

#include <algorithm>

#include "base/LanguageText.h"

void CSortedStringMapBase::AppendString(const QString &text)
{
    if (!m_preferences.contains(text) && m_names.contains(text))
        m_sorted = false;
    m_preferences.append(text);
}

int CSortedStringMapBase::Compare(const QString &a, const QString &b) const
{
    const qsizetype pa = m_preferences.indexOf(a);
    const qsizetype pb = m_preferences.indexOf(b);
    if (pa >= 0 && pb >= 0)
        return pa < pb ? -1 : (pa > pb ? 1 : 0);
    if (pa >= 0)
        return -1;
    if (pb >= 0)
        return 1;
    return CompareText(a, b);
}

qsizetype CSortedStringMapBase::InsertName(const QString &name)
{
    const auto sortsAfterName = [&](const QString &entry) { return Compare(entry, name) > 0; };
    auto position = m_names.cend();
    if (m_sorted) {
        position = std::partition_point(
            m_names.cbegin(), m_names.cend(), [&](const QString &entry) { return !sortsAfterName(entry); });
    } else {
        position = std::find_if(m_names.cbegin(), m_names.cend(), sortsAfterName);
    }
    const qsizetype index = position - m_names.cbegin();
    m_names.insert(index, name);
    return index;
}

void CSortedStringMapBase::RemoveAllNames()
{
    m_names.clear();
    m_sorted = true;
}
