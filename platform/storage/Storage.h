#pragma once

// Structured storage in memory. A compound file (".qlx") is a tree of named storages holding named
// streams; CStorage is one storage of that tree, read whole from disk by CStorageFile and written
// back whole by it. Editing a CStorage never touches the disk, so a save can prepare a complete new
// tree and only then replace the file.
//
// - Names are compared ignoring case, as the compound-file format does; a name keeps the case it
//   was first given.
// - A name is 1 to 31 characters without "/", "\", ":" or "!": the format holds no more, and cutting
//   a name could make two elements collide, so longer names are refused.
// - Copies are deep but cheap: stream contents are shared until one side changes them.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CStorage
{
public:
    static constexpr int MAX_NAME_LENGTH = 31;

    struct SElement
    {
        QString name;
        bool isStorage;
        qint64 size; // stream bytes; 0 for a storage
    };

    CStorage();
    ~CStorage();
    CStorage(const CStorage &other);
    CStorage &operator=(const CStorage &other);
    CStorage(CStorage &&) noexcept;
    CStorage &operator=(CStorage &&) noexcept;

    static bool IsValidName(const QString &name);

    // The elements in the order they were added (or read).
    std::vector<SElement> EnumElements() const;
    bool IsEmpty() const { return m_elements.empty(); }

    bool HasStream(const QString &name) const;
    std::optional<QByteArray> ReadStream(const QString &name) const;
    // The stream's bytes in place, valid until the stream changes; null when there is none.
    const QByteArray *GetStream(const QString &name) const;
    // Creates or replaces a stream; false for an invalid name or one a storage already has.
    bool WriteStream(const QString &name, const QByteArray &data);

    CStorage *OpenStorage(const QString &name);
    const CStorage *OpenStorage(const QString &name) const;
    // The existing storage of that name, or a new empty one; null for an invalid name or one a
    // stream already has.
    CStorage *CreateStorage(const QString &name);

    // Removes a stream or a storage with everything in it; false when there is none.
    bool RemoveElement(const QString &name);
    void RemoveAll()
    {
        m_elements.clear();
        m_index.clear();
    }

private:
    struct SEntry
    {
        QString name;
        QByteArray data;
        std::unique_ptr<CStorage> storage; // set for a storage
    };

    const SEntry *Find(const QString &name) const;
    SEntry *Find(const QString &name);
    void Append(SEntry entry);
    void Reindex();

    std::vector<SEntry> m_elements;
    // Case-folded name to its place in m_elements: a file with many elements opens in linear time.
    QHash<QString, size_t> m_index;
};
