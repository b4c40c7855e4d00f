#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A read-only file over a resource of type "FILE" compiled into the program (":/files/<name>", see
// FileResources.h). The resource's bytes are read in place; only a resource stored compressed is
// unpacked into memory first.
class CResourceMemFile final : public QIODevice
{
public:
    // Opens the resource of that name (found ignoring case, as the names were on Windows) or number;
    // throws CResourceException when there is none. An empty name or id 0 leaves the file closed.
    explicit CResourceMemFile(const QString &name);
    explicit CResourceMemFile(unsigned id);

    // The name the file reports; empty unless set.
    void SetFilePath(const QString &path) { m_filePath = path; }
    const QString &GetFilePath() const { return m_filePath; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    // Detaches from the resource: position and size become 0. The resource itself stays.
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_data;
    QString m_filePath;
};
