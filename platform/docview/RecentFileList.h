#pragma once

#include <QString>
#include <QStringList>

// Where the recent-file list is kept between runs; the program plugs in its settings.
class IRecentFileStore
{
public:
    virtual ~IRecentFileStore() = default;
    virtual QStringList LoadRecentFiles(int maxCount) = 0;
    virtual void SaveRecentFiles(const QStringList &paths) = 0;
};

// The most recently opened or saved documents, newest first, without duplicates, saved to its store
// after every change.
class CRecentFileList
{
public:
    static constexpr int DEFAULT_SIZE = 8;

    explicit CRecentFileList(int size = DEFAULT_SIZE)
        : m_size(size)
    {
    }

    // Reads the list from store and keeps it as the place to save to (not owned; may be null).
    void Load(IRecentFileStore *store);

    void Add(const QString &path);
    void Remove(int index);
    int GetSize() const { return m_size; }
    const QStringList &GetPaths() const { return m_paths; }

private:
    void Save();

    int m_size;
    QStringList m_paths;
    IRecentFileStore *m_store = nullptr;
};
