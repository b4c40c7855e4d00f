#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

class IZipProgress;

// The one object through which zip archives are written and read: mobile project packages (a
// folder zipped flat) and update packages, from which single entries are extracted by name.
// At most one reader or writer is open at a time. Entry names are written with "\" between folder
// names, as other installations expect; "\" and "/" are both recognised when reading.
//
// Extraction never trusts an entry name as a path: only its file name part is used, entries whose
// names are absolute, carry a drive or a ".." part are refused, and every file lands inside the
// given folder. Entries stored as symbolic links are refused. An entry is written to a temporary file that replaces the
// target only once its checksum proved good (or, as scratch output, to a new file removed when it
// fails), so a damaged entry leaves no partial file behind.
class CZipArchive
{
public:
    // Bytes one opening may extract in all, against archives made to fill the disk.
    static constexpr qint64 DEFAULT_EXTRACT_LIMIT = qint64(4) << 30;

    CZipArchive();
    ~CZipArchive();
    CZipArchive(const CZipArchive &) = delete;
    CZipArchive &operator=(const CZipArchive &) = delete;

    // Closes what is open and opens path (the last path when empty) for reading or writing. A new
    // archive is written next to path and replaces it at Close, so a failed write keeps the old one;
    // append adds to a copy of the existing archive. With deleteAfterClose, Close deletes the archive.
    bool Open(const QString &path, bool forWriting, bool append = false, bool deleteAfterClose = false);

    // 0, or the library's negative code when finishing the archive failed, or -1 when it could not be
    // put in place or deleted. 0 when nothing was open.
    int Close();
    // Ends a writer without putting its archive in place: the archive at the path stays as it was.
    void Discard();

    // Adds the files of a folder that match a pattern ("/data/photos/*.jpg"), under entryPrefix
    // ("prefix\name"), entering matching sub-folders when recursive. Returns the number of files added.
    int AddFolder(const QString &searchPath, const QString &entryPrefix, bool recursive);

    // Adds one file, deflated, under entryName (its file name when empty), with its modification time.
    bool AddFile(const QString &filePath, const QString &entryName = {});

    // Makes the entry with exactly this name current ("\" and "/" alike); the current entry is kept
    // when there is none.
    bool FindEntry(const QString &name, bool caseSensitive);

    // FindEntry ignoring case, then ExtractCurrent; -1 when the entry is not there.
    int ExtractFile(const QString &entryName,
        const QString &folder,
        const QString &targetName = {},
        IZipProgress *progress = nullptr,
        int progressFrom = 0,
        int progressTo = 100);

    // Writes the current entry into folder under targetName (the entry's file name when empty); with
    // no folder, targetName is a full path. The folder is created when missing. The file gets the
    // entry's date and time. 0 on success, negative on failure (the library's code or -1).
    int ExtractCurrent(const QString &folder,
        const QString &targetName = {},
        IZipProgress *progress = nullptr,
        int progressFrom = 0,
        int progressTo = 100);

    // Extracts every file entry whose name begins with prefix (all when empty) into folder, flat.
    // With progress, a counter starting at counterStart goes up by one per entry and is reported
    // whenever it is a multiple of reportEvery. Returns the number of entries extracted.
    int ExtractAll(const QString &prefix,
        const QString &folder,
        bool caseSensitive,
        IZipProgress *progress = nullptr,
        int counterStart = 0,
        int reportEvery = 1);

    void SetExtractLimit(qint64 bytes);
    // Extracted files are written straight into new files, never replacing one, and are not forced to
    // the disk: for a private folder that goes when its work is done (an extraction fails where the
    // file exists; a file that fails is removed). Otherwise each file reaches the disk before it
    // replaces the target.
    void SetScratchOutput(bool scratch);

    // One entry as the archive's directory declares it, for checking a package before extracting it.
    struct SEntry
    {
        QString name;
        quint64 size = 0; // uncompressed, as declared
        bool link = false; // a symbolic link made on a Unix system; never extracted
        // Where the directory holds the entry, for going back to it without a search.
        quint64 directoryOffset = 0;
        quint64 index = 0;
    };
    // Every entry of the open reader in stored order; nothing when no reader is open or its directory
    // cannot be read.
    std::optional<std::vector<SEntry>> ListEntries();
    // Makes an entry that ListEntries gave current, reading only its own record of the directory.
    bool GoToEntry(const SEntry &entry);

    // How many records of archive directories have been read in this process: a search reads one
    // for each entry it passes, going to a listed entry one.
    static qint64 DirectoryReadCount();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
