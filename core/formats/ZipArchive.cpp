#include "core/formats/ZipArchive.h"

#include <atomic>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include "core/formats/DosDateTime.h"
#include "core/formats/ZipEntryName.h"
#include "core/formats/ZipProgress.h"
#include "core/services/Logging.h"
#include "core/util/WildcardMatch.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One buffer of this size serves every copy in both directions: memory use does not grow with
// entry sizes.
constexpr qsizetype BUFFER_SIZE = 16384;
// Progress is reported about this many times per entry, however large.
constexpr qint64 REPORTS_PER_ENTRY = 100;

QByteArray NativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The name of a new empty file next to path, for a write that replaces path only once complete.
QString CreateSiblingTemporary(const QString &path)
{
    QTemporaryFile file(path + u".XXXXXX"_s);
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

std::atomic<qint64> directoryReads = 0;

// The library's steps through the directory, each reading one record, counted.
int GoToFirst(unzFile reader)
{
    ++directoryReads;
    return unzGoToFirstFile(reader);
}

int GoToNext(unzFile reader)
{
    ++directoryReads;
    return unzGoToNextFile(reader);
}

int GoToPosition(unzFile reader, const unz64_file_pos *position)
{
    ++directoryReads;
    return unzGoToFilePos64(reader, position);
}

// Unix systems keep the file's mode in the high half of the external attributes.
bool IsLinkEntry(const unz_file_info64 &info)
{
    constexpr uLong MADE_ON_UNIX = 3;
    constexpr uLong TYPE_MASK = 0170000;
    constexpr uLong SYMBOLIC_LINK = 0120000;
    return (info.version >> 8) == MADE_ON_UNIX && ((info.external_fa >> 16) & TYPE_MASK) == SYMBOLIC_LINK;
}

// Puts the written file in place: a QSaveFile's goes to the disk and replaces the target, a new file
// is closed.
bool FinishOutput(QFileDevice &output)
{
    if (auto *save = qobject_cast<QSaveFile *>(&output))
        return save->commit();
    output.close();
    return output.error() == QFileDevice::NoError;
}

void AbandonOutput(QFileDevice &output)
{
    if (auto *save = qobject_cast<QSaveFile *>(&output)) {
        save->cancelWriting();
    } else if (auto *file = qobject_cast<QFile *>(&output)) {
        file->close();
        file->remove();
    }
}

} // namespace

struct CZipArchive::Impl
{
    QString path; // kept between openings
    QString writePath; // where the open writer writes; replaces path at Close
    unzFile reader = nullptr;
    zipFile writer = nullptr;
    QByteArray buffer{BUFFER_SIZE, Qt::Uninitialized};
    bool deleteAfterClose = false;
    qint64 extractLimit = DEFAULT_EXTRACT_LIMIT;
    qint64 extracted = 0; // bytes written by the current opening
    bool scratchOutput = false;

    bool OpenWriter(bool append);
    int CloseWriter();
    bool CopyInto(const QString &source, const QString &targetPath);
    int ExtractCurrentTo(const QString &folder, const QString &targetName, IZipProgress *progress, int from, int to);
    int CopyEntry(QFileDevice &output, const unz_file_info64 &info, IZipProgress *progress, int from, int to);
    std::optional<QString> CurrentName(unz_file_info64 *info = nullptr);
};

CZipArchive::CZipArchive()
    : m_impl(std::make_unique<Impl>())
{
}

CZipArchive::~CZipArchive()
{
    Close();
}

void CZipArchive::SetExtractLimit(qint64 bytes)
{
    m_impl->extractLimit = bytes;
}

void CZipArchive::SetScratchOutput(bool scratch)
{
    m_impl->scratchOutput = scratch;
}

bool CZipArchive::Open(const QString &path, bool forWriting, bool append, bool deleteAfterClose)
{
    Close();
    Impl &d = *m_impl;
    d.deleteAfterClose = deleteAfterClose;
    if (!path.isEmpty())
        d.path = path;
    if (d.path.isEmpty())
        return false;
    d.extracted = 0;
    if (forWriting)
        return d.OpenWriter(append);
    d.reader = unzOpen64(NativePath(d.path).constData());
    return d.reader != nullptr;
}

bool CZipArchive::Impl::OpenWriter(bool append)
{
    writePath = CreateSiblingTemporary(path);
    if (writePath.isEmpty())
        return false;
    const bool addToExisting = append && QFileInfo(path).isFile();
    if (!addToExisting || CopyInto(path, writePath))
        writer =
            zipOpen64(NativePath(writePath).constData(), addToExisting ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    if (!writer) {
        QFile::remove(writePath);
        writePath.clear();
    }
    return writer != nullptr;
}

bool CZipArchive::Impl::CopyInto(const QString &source, const QString &targetPath)
{
    QFile input(source);
    QFile target(targetPath);
    if (!input.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (;;) {
        const qint64 read = input.read(buffer.data(), BUFFER_SIZE);
        if (read < 0)
            return false;
        if (read == 0)
            return target.flush();
        if (target.write(buffer.constData(), read) != read)
            return false;
    }
}

int CZipArchive::Close()
{
    Impl &d = *m_impl;
    int result = 0;
    if (d.reader) {
        result = unzClose(d.reader);
        d.reader = nullptr;
    } else if (d.writer) {
        result = d.CloseWriter();
    } else {
        return 0;
    }
    if (d.deleteAfterClose && QFileInfo::exists(d.path) && !QFile::remove(d.path))
        return result != 0 ? result : -1;
    return result;
}

void CZipArchive::Discard()
{
    Impl &d = *m_impl;
    if (!d.writer)
        return;
    zipClose(d.writer, nullptr);
    d.writer = nullptr;
    QFile::remove(d.writePath);
    d.writePath.clear();
}

// Finishes the archive and only then puts it in place of the old one.
int CZipArchive::Impl::CloseWriter()
{
    int result = zipClose(writer, nullptr);
    writer = nullptr;
    // The temporary file was made private; the archive gets the permissions of the one it replaces.
    const QFileInfo existing(path);
    const QFile::Permissions permissions = existing.exists()
        ? existing.permissions()
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (result == ZIP_OK && !QFile::setPermissions(writePath, permissions))
        qCWarning(lcFiles) << "cannot set the permissions of" << writePath;
    if (result == ZIP_OK && std::rename(NativePath(writePath).constData(), NativePath(path).constData()) != 0)
        result = -1;
    if (result != ZIP_OK) {
        qCWarning(lcFiles) << "could not write zip archive" << path << result;
        QFile::remove(writePath);
    }
    writePath.clear();
    return result;
}

int CZipArchive::AddFolder(const QString &searchPath, const QString &entryPrefix, bool recursive)
{
    const QFileInfo search(searchPath);
    const QString folder = search.path();
    const QString pattern = search.fileName();
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    int count = 0;
    for (const QFileInfo &entry : entries) {
        if (!WildcardMatch(entry.fileName(), pattern, false))
            continue;
        const QString entryName = entryPrefix.isEmpty() ? entry.fileName() : entryPrefix + u'\\' + entry.fileName();
        if (entry.isDir()) {
            // A linked folder could lead back to one of its parents: only real sub-folders are entered.
            if (recursive && !entry.isSymLink())
                count += AddFolder(entry.filePath() + u'/' + pattern, entryName, true);
        } else if (entry.isFile() && AddFile(entry.filePath(), entryName)) {
            ++count;
        }
    }
    return count;
}

bool CZipArchive::AddFile(const QString &filePath, const QString &entryName)
{
    Impl &d = *m_impl;
    if (!d.writer)
        return false;
    // The source is opened first: a file that cannot be read must not leave an empty entry behind.
    QFile source(filePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;

    bool utf8 = false;
    const QByteArray name = EncodeEntryName(entryName.isEmpty() ? QFileInfo(filePath).fileName() : entryName, utf8);
    zip_fileinfo info{};
    info.dosDate = ToDosDateTime(QFileInfo(filePath).lastModified());
    if (zipOpenNewFileInZip4(d.writer,
            name.constData(),
            &info,
            nullptr,
            0,
            nullptr,
            0,
            nullptr,
            Z_DEFLATED,
            Z_DEFAULT_COMPRESSION,
            0,
            -MAX_WBITS,
            DEF_MEM_LEVEL,
            Z_DEFAULT_STRATEGY,
            nullptr,
            0,
            0,
            utf8 ? ZIP_UTF8_NAME_FLAG : 0)
        != ZIP_OK) {
        return false;
    }
    for (;;) {
        const qint64 read = source.read(d.buffer.data(), BUFFER_SIZE);
        if (read < 0)
            return false; // the entry stays open; the next entry or Close closes it
        if (read == 0)
            break;
        if (zipWriteInFileInZip(d.writer, d.buffer.constData(), unsigned(read)) < 0)
            return false;
    }
    return zipCloseFileInZip(d.writer) == ZIP_OK;
}

std::optional<QString> CZipArchive::Impl::CurrentName(unz_file_info64 *info)
{
    unz_file_info64 local{};
    unz_file_info64 &fileInfo = info ? *info : local;
    if (unzGetCurrentFileInfo64(reader, &fileInfo, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    QByteArray name(qsizetype(fileInfo.size_filename), '\0');
    if (unzGetCurrentFileInfo64(reader, &fileInfo, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    return DecodeEntryName(name, fileInfo.flag);
}

bool CZipArchive::FindEntry(const QString &name, bool caseSensitive)
{
    Impl &d = *m_impl;
    unz64_file_pos saved{};
    if (!d.reader || unzGetFilePos64(d.reader, &saved) != UNZ_OK)
        return false;
    const QString wanted = NormalizeEntryName(name);
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int rc = GoToFirst(d.reader); rc == UNZ_OK; rc = GoToNext(d.reader)) {
        const auto entryName = d.CurrentName();
        if (entryName && NormalizeEntryName(*entryName).compare(wanted, sensitivity) == 0)
            return true;
    }
    GoToPosition(d.reader, &saved);
    return false;
}

int CZipArchive::ExtractFile(const QString &entryName,
    const QString &folder,
    const QString &targetName,
    IZipProgress *progress,
    int progressFrom,
    int progressTo)
{
    if (!FindEntry(entryName, false))
        return -1;
    return ExtractCurrent(folder, targetName, progress, progressFrom, progressTo);
}

int CZipArchive::ExtractCurrent(
    const QString &folder, const QString &targetName, IZipProgress *progress, int progressFrom, int progressTo)
{
    if (!m_impl->reader)
        return -1;
    if (!folder.isEmpty())
        return m_impl->ExtractCurrentTo(folder, targetName, progress, progressFrom, progressTo);
    const QFileInfo target(targetName);
    if (!targetName.contains(u'/') || target.fileName().isEmpty())
        return -1;
    return m_impl->ExtractCurrentTo(target.path(), target.fileName(), progress, progressFrom, progressTo);
}

int CZipArchive::Impl::ExtractCurrentTo(
    const QString &folder, const QString &targetName, IZipProgress *progress, int from, int to)
{
    unz_file_info64 info{};
    const auto entryName = CurrentName(&info);
    if (!entryName)
        return -1;
    QString fileName = targetName;
    if (fileName.isEmpty()) {
        const auto safeName = SafeEntryFileName(*entryName);
        if (!safeName) {
            qCWarning(lcFiles) << "zip entry refused, its name is not a plain file name:" << *entryName;
            return -1;
        }
        fileName = *safeName;
    }
    if (IsLinkEntry(info)) {
        qCWarning(lcFiles) << "zip entry refused, it is a link:" << *entryName;
        return -1;
    }
    if (info.uncompressed_size > quint64(std::max<qint64>(extractLimit - extracted, 0))) {
        qCWarning(lcFiles) << "zip entry refused, it would pass the extraction limit:" << *entryName;
        return -1;
    }

    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return -1;
    const QString outputPath = QDir(folder).filePath(fileName);
    // Writing through a link would put the file elsewhere: only a regular file is replaced.
    const QFileInfo existing(outputPath);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        return -1;

    const int opened = unzOpenCurrentFile(reader);
    if (opened != UNZ_OK)
        return opened;
    // A scratch file is new, so nothing is lost when it fails; any other replaces the target only
    // once complete.
    std::unique_ptr<QFileDevice> output;
    if (scratchOutput)
        output = std::make_unique<QFile>(outputPath);
    else
        output = std::make_unique<QSaveFile>(outputPath);
    const QIODevice::OpenMode mode = scratchOutput ? QIODevice::WriteOnly | QIODevice::NewOnly : QIODevice::WriteOnly;
    if (!output->open(mode)) {
        // Nothing was made: a file that was there stays as it was.
        unzCloseCurrentFile(reader);
        qCWarning(lcFiles) << "zip entry not extracted, its file cannot be made:" << outputPath;
        return -1;
    }
    int result = CopyEntry(*output, info, progress, from, to);
    // Closing the entry checks its CRC; the file is only kept when that holds.
    const int closed = unzCloseCurrentFile(reader);
    if (result == 0)
        result = closed;
    if (result == 0 && !FinishOutput(*output))
        result = -1;
    if (result != 0) {
        AbandonOutput(*output);
        qCWarning(lcFiles) << "zip entry not extracted:" << *entryName << result;
        return result;
    }

    if (const QDateTime time = FromDosDateTime(quint32(info.dosDate)); time.isValid()) {
        QFile written(outputPath);
        if (!written.open(QIODevice::ReadOnly) || !written.setFileTime(time, QFileDevice::FileModificationTime))
            qCWarning(lcFiles) << "cannot set the time of" << outputPath;
        // Not every file system keeps a creation time; where it does, it gets the same time.
        written.setFileTime(time, QFileDevice::FileBirthTime);
    }
    return 0;
}

// Copies the open entry into output, counting against the extraction limit; 0 or a negative code.
// The library checks the CRC only when it read as many bytes as the entry declares, so an entry that
// ends early would pass: both the size and the CRC of what was written are checked here.
int CZipArchive::Impl::CopyEntry(
    QFileDevice &output, const unz_file_info64 &info, IZipProgress *progress, int from, int to)
{
    const qint64 size = qint64(info.uncompressed_size);
    qint64 written = 0;
    uLong crc = crc32(0L, nullptr, 0);
    const qint64 chunks = (size + BUFFER_SIZE - 1) / BUFFER_SIZE;
    const qint64 interval = std::max<qint64>(1, (size + BUFFER_SIZE - 1) / (BUFFER_SIZE * REPORTS_PER_ENTRY));
    for (qint64 chunk = 1;; ++chunk) {
        const int read = unzReadCurrentFile(reader, buffer.data(), unsigned(BUFFER_SIZE));
        if (read < 0)
            return read;
        if (read == 0)
            return written == size && crc == info.crc ? 0 : UNZ_CRCERROR;
        // The sizes in the header are not trusted: what is actually written counts.
        if (read > extractLimit - extracted)
            return -1;
        if (output.write(buffer.constData(), read) != read)
            return -1;
        extracted += read;
        written += read;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(read));
        if (progress && chunks > 1 && chunk % interval == 0)
            progress->SetProgressPosition(int(from + qint64(to - from) * std::min(chunk, chunks) / chunks));
    }
}

std::optional<std::vector<CZipArchive::SEntry>> CZipArchive::ListEntries()
{
    Impl &d = *m_impl;
    if (!d.reader)
        return std::nullopt;
    std::vector<SEntry> entries;
    int rc = GoToFirst(d.reader);
    for (; rc == UNZ_OK; rc = GoToNext(d.reader)) {
        unz_file_info64 info{};
        unz64_file_pos position{};
        const auto name = d.CurrentName(&info);
        if (!name || unzGetFilePos64(d.reader, &position) != UNZ_OK)
            return std::nullopt;
        entries.push_back({*name,
            quint64(info.uncompressed_size),
            IsLinkEntry(info),
            quint64(position.pos_in_zip_directory),
            quint64(position.num_of_file)});
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        return std::nullopt;
    return entries;
}

bool CZipArchive::GoToEntry(const SEntry &entry)
{
    const unz64_file_pos position{ZPOS64_T(entry.directoryOffset), ZPOS64_T(entry.index)};
    return m_impl->reader && GoToPosition(m_impl->reader, &position) == UNZ_OK;
}

qint64 CZipArchive::DirectoryReadCount()
{
    return directoryReads;
}

int CZipArchive::ExtractAll(const QString &prefix,
    const QString &folder,
    bool caseSensitive,
    IZipProgress *progress,
    int counterStart,
    int reportEvery)
{
    Impl &d = *m_impl;
    if (!d.reader)
        return 0;
    const QString wantedPrefix = NormalizeEntryName(prefix);
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int extracted = 0;
    int counter = counterStart;
    for (int rc = GoToFirst(d.reader); rc == UNZ_OK; rc = GoToNext(d.reader)) {
        const auto name = d.CurrentName();
        if (!name)
            continue;
        const QString normalized = NormalizeEntryName(*name);
        if (normalized.endsWith(u'/') || !normalized.startsWith(wantedPrefix, sensitivity))
            continue;
        if (d.ExtractCurrentTo(folder, {}, nullptr, 0, 100) == 0)
            ++extracted;
        ++counter;
        if (progress && reportEvery > 0 && counter % reportEvery == 0)
            progress->SetProgressPosition(counter);
    }
    return extracted;
}
