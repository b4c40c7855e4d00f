#pragma once

#include <QFile>
#include <QString>

#include <functional>

// The private folder of one updater run in the temporary folder ("qlx" and a unique part), made with
// mkdtemp so that nobody else can have made or entered it first (mode 0700). It holds a mark that
// tells it from other folders of that name, so that one left by a run that was killed can be found
// and removed later. The mark also notes the file the run is writing elsewhere (a new file beside its
// target until it is complete), so that what a killed run left half-written can go too, wherever it
// lies. It is removed with all it holds when the object goes, and only a folder this object made is
// ever removed.
class CWorkFolder
{
public:
    CWorkFolder() = default;
    ~CWorkFolder();
    CWorkFolder(const CWorkFolder &) = delete;
    CWorkFolder &operator=(const CWorkFolder &) = delete;

    // Makes the folder in parent; false when it cannot be made.
    bool Create(const QString &parent);
    void Remove();

    const QString &Path() const { return m_path; }
    QString FilePath(const QString &name) const;

    // Notes in the mark that the run is about to write the file at path (absolute), in place of the one
    // noted before; false when the mark cannot be written. The mark stays open from Create on, so that
    // a note can be written while the run acts with another user's file identity, which cannot enter
    // this folder.
    bool NoteWriting(const QString &path);

private:
    QString m_path;
    QFile m_mark;
};

// Removes the work folders that earlier runs left in tempFolder (a run that was killed leaves its
// own): only real folders of this user's that hold the mark, never keep (the caller's own). A folder
// whose mark notes a file being written goes only with removeNoted, which is given that file's path
// first (what it removes is its own business); without it, the folder stays for a caller that can.
// Call it only while no updater runs. Returns how many went.
using NotedFileRemoval = std::function<void(const QString &path)>;
int RemoveStaleWorkFolders(
    const QString &tempFolder, const QString &keep = {}, const NotedFileRemoval &removeNoted = {});
