#include "platform/docview/RecentFileList.h"

#include <QFileInfo>

void CRecentFileList::Load(IRecentFileStore *store)
{
    m_store = store;
    m_paths.clear();
    if (!store)
        return;
    for (const QString &path : store->LoadRecentFiles(m_size)) {
        if (!path.isEmpty() && !m_paths.contains(path) && m_paths.size() < m_size)
            m_paths.append(path);
    }
}

void CRecentFileList::Add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > m_size)
        m_paths.removeLast();
    Save();
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    m_paths.removeAt(index);
    Save();
}

void CRecentFileList::Save()
{
    if (m_store)
        m_store->SaveRecentFiles(m_paths);
}
