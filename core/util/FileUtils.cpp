/*
 * Creates, finds, deletes, copies and stamps files and folders, and reports failure through return
 * values. Most lookups go through FindEntries, which takes a plain path or a pattern in the last
 * component; callers then use the first match or keep just the visible files. Wildcards in a
 * folder part are not expanded. Names starting with a dot count as hidden and are passed over by
 * the visible-file functions.
 */
#include "core/util/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/util/WildcardMatch.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool HasWildcards(QStringView name)
{
    return name.contains(u'*') || name.contains(u'?');
}

bool MatchesPattern(const QString &name, const QString &pattern)
{
    // "*.*" is the everything-pattern of the stored masks; a plain match would skip names without a dot.
    return pattern == u"*.*" || WildcardMatch(name, pattern, false);
}

bool IsHiddenName(const QString &name)
{
    return name.startsWith(u'.');
}

// A link whose target is gone is still an entry of its folder.
bool EntryExists(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

// The entries a path or a pattern in its last component names, in name order.
QFileInfoList FindEntries(const QString &pathOrPattern)
{
    const qsizetype slash = pathOrPattern.lastIndexOf(u'/');
    const QString name = pathOrPattern.mid(slash + 1);
    // A plain name needs no folder scan. A name that really contains "*" or "?" is still treated
    // as a pattern.
    if (!HasWildcards(name)) {
        const QFileInfo info(pathOrPattern);
        return EntryExists(info) ? QFileInfoList{info} : QFileInfoList{};
    }
    QString folder = pathOrPattern.left(slash);
    if (slash < 0)
        folder = u"."_s;
    else if (slash == 0)
        folder = u"/"_s;
    // Names are matched while the folder is read; only the matches are looked at further.
    QFileInfoList matches;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (MatchesPattern(it.fileName(), name))
            matches.append(it.fileInfo());
    }
    // The iterator promises no order; sorting makes the first match, which several callers rely
    // on, the same on each run.
    std::sort(matches.begin(), matches.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName() < b.fileName();
    });
    return matches;
}

// A link whose target is gone is not a directory, so it counts as a visible file unless its name
// starts with a dot.
bool IsVisibleFile(const QFileInfo &info)
{
    return !info.isDir() && !IsHiddenName(info.fileName());
}

std::optional<QFileInfo> FirstVisibleFile(const QString &pathOrPattern)
{
    for (const QFileInfo &entry : FindEntries(pathOrPattern)) {
        if (IsVisibleFile(entry))
            return entry;
    }
    return std::nullopt;
}

// The device and inode of the file path names, links followed.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const QString &path)
{
    // Inode numbers are unique within one device only, so both values are needed.
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::pair(status.st_dev, status.st_ino);
}

bool SameFile(const QString &a, const QString &b)
{
    // Two paths that both fail stat do not count as the same file.
    const auto identity = FileIdentity(a);
    return identity && identity == FileIdentity(b);
}

} // namespace

// Tries the full path first and works upwards only when a parent is missing. For "/a/b/c" with
// just "/a" present, the first mkdir fails with ENOENT, the recursive call makes "/a/b", and the
// second mkdir makes "c". Returns 0 on success, otherwise an errno value or ERROR_ALREADY_EXISTS
// when something other than a directory has the name.
int CreateDirectoryTree(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) == 0)
        return 0;
    int error = errno;
    if (error == EEXIST)
        return QFileInfo(path).isDir() ? 0 : ERROR_ALREADY_EXISTS;
    if (error != ENOENT)
        return error;

    // Without this, the last slash of "a/b/" would be the trailing one and the parent would come
    // out as "a/b", the same folder again.
    QString parent = path;
    while (parent.endsWith(u'/'))
        parent.chop(1);
    parent.truncate(std::max<qsizetype>(parent.lastIndexOf(u'/'), 0));
    if (parent.isEmpty())
        return error;
    if (const int parentError = CreateDirectoryTree(parent))
        return parentError;
    if (::mkdir(native.constData(), 0777) == 0)
        return 0;
    error = errno;
    // Someone else may have created the folder since the first attempt; that is success too.
    if (error == EEXIST)
        return QFileInfo(path).isDir() ? 0 : ERROR_ALREADY_EXISTS;
    return error;
}

int CreateDirectoryTreeStr(const QString &path)
{
    return path.isEmpty() ? 1 : CreateDirectoryTree(path);
}

// With a pattern, the first match in name order decides.
bool IsDirectory(const QString &pathOrPattern)
{
    const QFileInfoList entries = FindEntries(pathOrPattern);
    return !entries.isEmpty() && entries.first().isDir();
}

bool FileExists(const QString &pathOrPattern)
{
    return FirstVisibleFile(pathOrPattern).has_value();
}

bool FolderContainsMatch(const QString &folder, const QString &pattern)
{
    if (folder.isEmpty() || pattern.isEmpty())
        return false;
    return FileExists(folder + u'/' + pattern);
}

bool IsDirectoryEmpty(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

bool DeleteDirectoryTree(const QString &folder, bool removeFolder)
{
    const QFileInfo info(folder);
    // A folder that is already gone counts as deleted.
    if (!EntryExists(info))
        return true;
    if (!info.isDir())
        return false;
    // The folder's write permission is what lets its entries be deleted.
    QFile::setPermissions(folder, info.permissions() | QFileDevice::WriteOwner);

    bool deletedAll = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            continue;
        // remove stands before && so that it still runs after an earlier failure; one entry that
        // cannot be deleted does not stop the others.
        deletedAll = QFile::remove(entry.filePath()) && deletedAll;
    }
    if (removeFolder)
        deletedAll = QDir().rmdir(folder) && deletedAll;
    return deletedAll;
}

bool RemoveFolder(const QString &path)
{
    // rmdir removes empty folders only, so a folder with contents stays and gives false.
    return !path.isEmpty() && QDir().rmdir(path);
}

bool DeleteFilesByMask(const QString &folder, const QString &mask)
{
    if (folder.isEmpty() || mask.isEmpty())
        return false;
    bool deletedAll = true;
    // The matches are collected before the first deletion, so deleting does not disturb the folder
    // scan. No match at all gives true.
    for (const QFileInfo &entry : FindEntries(folder + u'/' + mask)) {
        if (IsVisibleFile(entry))
            deletedAll = QFile::remove(entry.filePath()) && deletedAll;
    }
    return deletedAll;
}

quint32 GetFileSize32(const QString &path)
{
    const std::optional<QFileInfo> file = FirstVisibleFile(path);
    // Keeps the low 32 bits: a file of 5368709120 bytes reports 1073741824. A missing file gives
    // 0, just like an empty one.
    return file ? quint32(quint64(file->size()) & 0xFFFFFFFFu) : 0;
}

bool GetFileTimes(const QString &pathOrPattern, QDateTime *created, QDateTime *accessed, QDateTime *written)
{
    const QFileInfoList entries = FindEntries(pathOrPattern);
    if (entries.isEmpty())
        return false;
    const QFileInfo &entry = entries.first();
    if (created) {
        // Not every file system records a creation time; the last metadata change stands in for it
        // then.
        const QDateTime birth = entry.birthTime();
        *created = (birth.isValid() ? birth : entry.metadataChangeTime()).toUTC();
    }
    if (accessed)
        *accessed = entry.lastRead().toUTC();
    if (written)
        *written = entry.lastModified().toUTC();
    return true;
}

bool SetFileTimes(const QString &path, const QDateTime *, const QDateTime *accessed, const QDateTime *written)
{
    // Only a regular file: opening a pipe or device for writing could block or have effects.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    // Append keeps the open from emptying the file, and ExistingOnly keeps it from creating one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    bool set = true;
    if (accessed)
        set = file.setFileTime(*accessed, QFileDevice::FileAccessTime) && set;
    if (written)
        set = file.setFileTime(*written, QFileDevice::FileModificationTime) && set;
    return set;
}

// Copies through QSaveFile, which writes to a temporary file and replaces the target on commit. A
// return before that, on error or cancellation, discards the temporary file and leaves an existing
// target as it was.
int CopyFileWithProgress(const QString &source,
    const QString &target,
    ICopyProgress *progress,
    qint64 chunkSize,
    const std::atomic_bool *cancel)
{
    if (chunkSize <= 0)
        return COPY_FAILED;
    const QFileInfo targetInfo(target);
    // The identity check also catches a link to the source. A read-only target is refused here
    // because the replacement on commit depends on the folder's permissions, not on the target's.
    if (targetInfo.exists() && (SameFile(source, target) || !targetInfo.isWritable()))
        return COPY_FAILED;
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return COPY_FAILED;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return COPY_FAILED;

    const qint64 size = in.size();
    // Rounds up: 2500 bytes in chunks of 1000 make 3 chunks. step then keeps the progress range
    // below 2000 and within int: 2500 chunks give step 2 and a range of 1250.
    const qint64 chunks = (size + chunkSize - 1) / chunkSize;
    const qint64 step = std::max<qint64>(1, chunks / 1000);
    if (progress) {
        if (chunks > 1)
            progress->SetRange(0, int(chunks / step));
        progress->SetPosition(0);
    }

    // The buffer never needs to be larger than the file.
    QByteArray buffer(qsizetype(std::clamp<qint64>(size, 1, chunkSize)), Qt::Uninitialized);
    qint64 written = 0;
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0)
            return COPY_FAILED;
        if (read == 0)
            break;
        // Checked after the end-of-file test, so a request that comes after the last chunk is
        // written no longer cancels the copy.
        if (cancel && cancel->load())
            return COPY_CANCELLED;
        if (out.write(buffer.constData(), read) != read)
            return COPY_FAILED;
        ++written;
        // Short reads or a growing file can take more rounds than chunks; min keeps the position
        // within the range.
        if (progress && chunks > 1)
            progress->SetPosition(int(std::min(written, chunks) / step));
    }
    return out.commit() ? COPY_SUCCEEDED : COPY_FAILED;
}

// Returns path itself when it is free, otherwise puts a number before the extension:
// "a/report.txt" becomes "a/report-1.txt", then "a/report-2.txt". A link with a missing target
// counts as taken. Gives nullopt once the numbers up to 9999 are used up.
std::optional<QString> MakeUniqueFileName(const QString &path)
{
    if (!EntryExists(QFileInfo(path)))
        return path;
    // The extension is the file name's: "a.d/report" has none, and ".profile" is a name, not an extension.
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    const bool hasExtension = dot > nameStart;
    const QString base = hasExtension ? path.left(dot) : path;
    const QString extension = hasExtension ? path.mid(dot) : QString();
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = base + u'-' + QString::number(n) + extension;
        if (!EntryExists(QFileInfo(candidate)))
            return candidate;
    }
    return std::nullopt;
}
