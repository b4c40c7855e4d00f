#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The program's private folders in the temporary folder (copies of attachments, settings of a tool's
// run). Each is named "qlx" and six characters and carries a lock file as the program's mark: it tells
// the folders of this program from anything else in the temporary folder, and whether the run that
// made a folder is still alive. A run that is killed or crashes leaves its folders behind; the next
// start removes them.

// Marks folder as held by this run for as long as the returned lock lives; null when the mark cannot
// be written.
std::unique_ptr<QLockFile> MarkTempFolder(const QString &folder);

// Removes the folders that runs of this user left in tempFolder when they ended without removing
// them (killed, crashed): folders named as the program names them, owned by this user, with the
// program's mark, and held by no running instance. Anything else stays. Returns how many folders were
// removed.
int RemoveAbandonedTempFolders(const QString &tempFolder);

// A marked folder of its own in the system's temporary folder, removed with this object.
class CMarkedTempFolder
{
public:
    CMarkedTempFolder();
    ~CMarkedTempFolder();
    CMarkedTempFolder(const CMarkedTempFolder &) = delete;
    CMarkedTempFolder &operator=(const CMarkedTempFolder &) = delete;

    // False when no folder could be made.
    bool IsValid() const { return !m_path.isEmpty(); }
    QString GetPath() const { return m_path; }
    QString FilePath(const QString &name) const { return m_path + u'/' + name; }
    // Keeps the folder when this object goes; it is then the caller's to remove.
    void Keep() { m_keep = true; }

private:
    QString m_path;
    bool m_keep = false;
    std::unique_ptr<QLockFile> m_mark;
};
