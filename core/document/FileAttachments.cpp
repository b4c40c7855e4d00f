#include "core/document/FileAttachments.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "core/records/ObjectVersions.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/util/FileUtils.h"
#include "core/util/TextUtils.h"
#include "platform/archive/Archive.h"
#include "platform/docview/DocViewUi.h"
#include "platform/profile/RegularFile.h"
#include "platform/storage/Storage.h"
#include "platform/storage/TempFolders.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CFileAttachments, CExObject, 1 | VERSIONABLE_SCHEMA);

namespace {

constexpr unsigned IDS_ATTACHMENT_FILTER = 737;
constexpr unsigned IDS_SAVE_ATTACHMENT_AS = 738;
constexpr unsigned IDS_COPY_GONE = 60305;
constexpr unsigned IDS_ATTACHMENT_NOT_SAVED = 60306;
constexpr unsigned IDS_ATTACHMENT_NOT_WRITTEN = 60307;
constexpr unsigned IDS_ATTACHMENT_READ_ONLY = 60308;
constexpr qint64 SAVE_AS_CHUNK = 2048;

// The smallest stored attachment record: its class tag, three empty texts and the fixed fields (no
// bag in the legacy layout).
constexpr qint64 MIN_RECORD_BYTES = 2 + 3 + 4 + 16 + 16;

QString StreamName(qint32 number)
{
    return u"FILE%1"_s.arg(number);
}

// "FILE<n>" gives n; -1 for any other name.
qint64 StreamNumber(const QString &name)
{
    if (!name.startsWith(u"FILE"_s, Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const qint64 n = name.mid(4).toLongLong(&ok);
    return ok && n >= 0 ? n : -1;
}

// Copies source into a new file at target that is the user's alone to read and write from the moment
// it exists: an attached program never becomes runnable from its copy, not even for an instant, as a
// copy that took the source's mode would until its mode was changed. Only a regular file is read (a
// link to one included): a FIFO would block the program and a device would fill the disk. The copy
// holds the bytes the file had when it was opened, so that a file still growing ends at that size.
bool CopyWithoutExecute(const QString &source, const QString &target)
{
    constexpr qint64 CHUNK = 1 << 20;
    QFile in;
    QFile out(target);
    if (OpenRegularFile(in, source, FileLinks::Follow, nullptr) != FileOpenResult::Opened
        || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    qint64 left = in.size();
    QByteArray buffer;
    while (left > 0 && !(buffer = in.read(std::min(CHUNK, left))).isEmpty()) {
        left -= buffer.size();
        if (out.write(buffer) != buffer.size()) {
            out.remove();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError || !out.flush()) {
        out.remove();
        return false;
    }
    return true;
}

// Moves the regular file source to target as the user's alone to read and write; across file systems
// it is copied and the source removed.
bool MoveWithoutExecute(const QString &source, const QString &target)
{
    const QFileInfo file(source);
    if (!file.isFile() || file.isSymLink())
        return false;
    if (QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && ::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    return CopyWithoutExecute(source, target) && QFile::remove(source);
}

// Whether root's attachment storage holds a stream of that name.
bool StoresStream(const CStorage *root, const QString &streamName)
{
    const CStorage *storage = root ? root->OpenStorage(CFileAttachmentInfo::STORAGE_NAME) : nullptr;
    return storage && storage->GetStream(streamName) != nullptr;
}

} // namespace

CFileAttachments::~CFileAttachments()
{
    RemoveTempFolder();
}

void CFileAttachments::RemoveTempFolder()
{
    RemoveAll();
    m_tempFolderMark.reset();
    if (m_ownsTempFolder)
        QDir(m_tempFolder).removeRecursively();
    m_tempFolder.clear();
    m_ownsTempFolder = false;
}

CFileAttachmentInfo *CFileAttachments::GetAt(int index) const
{
    if (index < 0)
        return nullptr;
    for (const auto &info : m_list) {
        if (info->IsPresent() && index-- == 0)
            return info.get();
    }
    return nullptr;
}

int CFileAttachments::GetCount() const
{
    return int(std::count_if(m_list.begin(), m_list.end(), [](const auto &info) { return info->IsPresent(); }));
}

bool CFileAttachments::GetName(int index, QString &name) const
{
    const CFileAttachmentInfo *info = GetAt(index);
    name = info ? info->GetName() : QString();
    return info != nullptr;
}

bool CFileAttachments::GetFileInfo(int index, SAttachmentFileInfo &fileInfo) const
{
    const CFileAttachmentInfo *info = GetAt(index);
    if (!info) {
        fileInfo = {};
        return false;
    }
    fileInfo = {info->m_name, info->m_creationTime, info->m_lastWriteTime, info->m_sizeHigh, info->m_sizeLow};
    return true;
}

bool CFileAttachments::IsCover(int index) const
{
    const CFileAttachmentInfo *info = GetAt(index);
    return info && info->IsCover();
}

void CFileAttachments::SetCover(int index, bool cover)
{
    if (CFileAttachmentInfo *info = GetAt(index))
        info->SetCover(cover);
}

QString CFileAttachments::GetTempFolder()
{
    if (!m_tempFolder.isEmpty())
        return m_tempFolder;
    QTemporaryDir dir(QDir::tempPath() + u"/qlxXXXXXX"_s);
    if (dir.isValid()) {
        dir.setAutoRemove(false);
        m_tempFolder = dir.path();
        m_ownsTempFolder = true;
        // Lets a later start remove the folder should this run end without closing the analysis.
        m_tempFolderMark = MarkTempFolder(m_tempFolder);
    } else {
        m_tempFolder = QDir::tempPath();
    }
    return m_tempFolder;
}

void CFileAttachments::MakeAttachmentFolder(CFileAttachmentInfo &info)
{
    const QString setFolder = GetTempFolder();
    info.m_attachmentFolder = setFolder;
    info.m_ownsFolder = false;
    info.m_placeholderFile.clear();
    QTemporaryFile placeholder(setFolder + u"/qlxXXXXXX.tmp"_s);
    placeholder.setAutoRemove(false);
    if (!placeholder.open())
        return;
    const QString folder = placeholder.fileName().chopped(4);
    if (!QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        placeholder.remove();
        return;
    }
    info.m_placeholderFile = placeholder.fileName();
    info.m_attachmentFolder = folder;
    info.m_ownsFolder = true;
}

bool CFileAttachments::AddFile(const QString &path, bool copy, const QString &displayName, bool cover)
{
    return Add(path, copy ? Taking::Copy : Taking::AsIs, displayName, cover);
}

bool CFileAttachments::Add(const QString &path, Taking taking, const QString &displayName, bool cover)
{
    auto info = std::make_unique<CFileAttachmentInfo>();
    info->SetCover(cover);
    const QFileInfo source(path);
    if (source.isFile()) {
        const quint64 size = quint64(source.size());
        info->m_sizeHigh = quint32(size >> 32);
        info->m_sizeLow = quint32(size);
        QDateTime created;
        QDateTime written;
        GetFileTimes(path, &created, nullptr, &written);
        info->m_creationTime = CFileAttachmentInfo::ToFileTime(created);
        info->m_lastWriteTime = CFileAttachmentInfo::ToFileTime(written);
    }
    info->m_name = displayName.isEmpty() ? path.mid(path.lastIndexOf(u'/') + 1) : displayName;

    if (taking != Taking::AsIs) {
        MakeAttachmentFolder(*info);
        const QString target = info->m_attachmentFolder + u'/' + info->GetCopyFileName();
        QFile::remove(target);
        if (!(taking == Taking::Move ? MoveWithoutExecute(path, target) : CopyWithoutExecute(path, target))) {
            info->DeleteFileCopy(false);
            return false;
        }
        info->m_filePath = target;
        // The copy is what the analysis stores: its size, not the one the source had when looked at.
        const quint64 copied = quint64(QFileInfo(target).size());
        info->m_sizeHigh = quint32(copied >> 32);
        info->m_sizeLow = quint32(copied);
    } else {
        info->m_filePath = path;
    }
    info->m_sourcePath = path;
    info->m_streamName = StreamName(m_nextStreamNumber++);
    m_list.push_back(std::move(info));
    return true;
}

void CFileAttachments::Remove(int index)
{
    CFileAttachmentInfo *info = GetAt(index);
    if (!info)
        return;
    if (info->GetState() != CFileAttachmentInfo::FILE_COPY_PRESENT) {
        info->MarkForRemoval();
        return;
    }
    // Its stream, if the file has one, is dropped by the next commit as no record refers to it.
    info->DeleteFileCopy(false);
    std::erase_if(m_list, [info](const auto &p) { return p.get() == info; });
}

void CFileAttachments::RemoveAll()
{
    for (const auto &info : m_list)
        info->DeleteFileCopy(true);
    m_list.clear();
}

void CFileAttachments::DropFileCopy(CFileAttachmentInfo &info)
{
    info.DeleteFileCopy(false);
    info.m_filePath.clear();
    info.m_placeholderFile.clear();
    info.m_attachmentFolder.clear();
    info.m_ownsFolder = false;
}

bool CFileAttachments::Extract(const CStorage *root, CFileAttachmentInfo &info)
{
    MakeAttachmentFolder(info);
    info.m_filePath = info.m_attachmentFolder + u'/' + info.GetCopyFileName();
    if (!info.ExtractFromStorage(root)) {
        DropFileCopy(info);
        return false;
    }
    info.MarkFileCopyPresent();
    return true;
}

QString CFileAttachments::GetFilePath(const CStorage *root, int index)
{
    CFileAttachmentInfo *info = GetAt(index);
    if (!info)
        return {};
    // Each on-demand extraction gets its own folder too, so two stored-only attachments of the same
    // name never share a copy.
    if (info->GetState() == CFileAttachmentInfo::STORED_ONLY)
        Extract(root, *info);
    return info->GetFilePath();
}

bool CFileAttachments::SaveAs(const CStorage *root, int index)
{
    const QString copy = GetFilePath(root, index);
    const CFileAttachmentInfo *info = GetAt(index);
    if (!info)
        return false;
    SFileDialogRequest request;
    request.open = false;
    request.titleId = IDS_SAVE_ATTACHMENT_AS;
    request.fileName = info->GetCopyFileName();
    const QStringList filter = LoadResString(IDS_ATTACHMENT_FILTER).split(u'|');
    if (filter.size() >= 2)
        request.filters.push_back({filter[0], filter[1]});
    if (!GetDocViewUi().PromptFileName(request))
        return false;
    if (CopyFileWithProgress(copy, request.fileName, nullptr, SAVE_AS_CHUNK, nullptr) != COPY_SUCCEEDED) {
        // The user hears that nothing was saved, with the system's reason where opening the target
        // gives one; the probe is never committed, so it writes nothing.
        const QFileInfo existing(request.fileName);
        QSaveFile probe(request.fileName);
        QString reason = LoadResString(IDS_ATTACHMENT_READ_ONLY);
        if (!existing.exists() || existing.isWritable())
            reason = probe.open(QIODevice::WriteOnly) ? LoadResString(IDS_ATTACHMENT_NOT_WRITTEN) : probe.errorString();
        probe.cancelWriting();
        GetPromptService().MessageBox(
            FormatResString(IDS_ATTACHMENT_NOT_SAVED, {QDir::toNativeSeparators(request.fileName), reason}),
            PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return false;
    }
    const QDateTime created = CFileAttachmentInfo::FromFileTime(info->GetCreationTime());
    const QDateTime written = CFileAttachmentInfo::FromFileTime(info->GetLastWriteTime());
    SetFileTimes(request.fileName, &created, nullptr, &written);
    return true;
}

void CFileAttachments::ExtractAll(const CStorage *root)
{
    // Records of a damaged file may all name one stream: each stream is written out once, so an open
    // writes no more than the file holds; the other records get their copy when opened.
    QSet<QString> extracted;
    for (const auto &info : m_list) {
        if (info->GetState() != CFileAttachmentInfo::STORED_ONLY)
            continue;
        const QString stream = info->GetStreamName().toCaseFolded();
        if (extracted.contains(stream))
            continue;
        extracted.insert(stream);
        Extract(root, *info);
    }
}

bool CFileAttachments::CommitToStorage(CStorage *root)
{
    for (auto it = m_list.begin(); it != m_list.end();) {
        CFileAttachmentInfo &info = **it;
        switch (info.GetState()) {
        case CFileAttachmentInfo::MARKED_FOR_REMOVAL:
            info.DeleteFileCopy(false);
            it = m_list.erase(it);
            continue;
        case CFileAttachmentInfo::FILE_COPY_PRESENT:
            // A copy removed from the temporary folder behind the program's back (a cleaner of old
            // temporary files) leaves the content the analysis already stores: the new root, a copy
            // of the current one, keeps that stream, and the attachment is extracted again when it is
            // next opened. Failing instead would fail every save of the analysis from then on.
            if (!QFileInfo::exists(info.GetFilePath()) && StoresStream(root, info.GetStreamName())) {
                GetPromptService().MessageBox(FormatResString(IDS_COPY_GONE, {EscapeControlCharacters(info.GetName())}),
                    PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
                DropFileCopy(info);
                info.m_state = CFileAttachmentInfo::STORED_ONLY;
                break;
            }
            if (!info.WriteToStorage(root))
                return false;
            break;
        default:
            break;
        }
        ++it;
    }
    // Streams of removed attachments (marked ones and those dropped with their copy) must not stay
    // in the saved file.
    CStorage *storage = root ? root->OpenStorage(CFileAttachmentInfo::STORAGE_NAME) : nullptr;
    if (!storage)
        return true;
    QSet<QString> referenced;
    for (const auto &info : m_list)
        referenced.insert(info->GetStreamName().toUpper());
    for (const CStorage::SElement &element : storage->EnumElements()) {
        if (!referenced.contains(element.name.toUpper()))
            storage->RemoveElement(element.name);
    }
    return true;
}

QByteArray CFileAttachments::GetCopyStamps() const
{
    QByteArray stamps;
    QDataStream out(&stamps, QIODevice::WriteOnly);
    for (const auto &info : m_list) {
        if (info->GetState() != CFileAttachmentInfo::FILE_COPY_PRESENT)
            continue;
        const QFileInfo copy(info->GetFilePath());
        out << qint64(copy.exists() ? copy.size() : -1) << copy.lastModified().toMSecsSinceEpoch();
    }
    return stamps;
}

void CFileAttachments::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CFileAttachments), schema);
    if (!(ar.IsLoading() && GetObjectVersions().IsLegacyMode())) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    if (ar.IsStoring()) {
        ar.WriteCount(quint32(m_list.size()));
        for (const auto &info : m_list)
            ar.WriteObject(info.get());
        ar << m_nextStreamNumber;
        return;
    }
    RemoveAll();
    const quint32 count = ar.ReadCount(MIN_RECORD_BYTES);
    for (quint32 i = 0; i < count; ++i) {
        if (auto info = ReadOwnedObject<CFileAttachmentInfo>(ar))
            m_list.push_back(std::move(info));
    }
    ar >> m_nextStreamNumber;
    // A damaged number must never let a new attachment take the stream of an existing one.
    qint64 next = std::max<qint64>(m_nextStreamNumber, 0);
    for (const auto &info : m_list)
        next = std::max(next, StreamNumber(info->GetStreamName()) + 1);
    m_nextStreamNumber = qint32(std::min<qint64>(next, std::numeric_limits<qint32>::max()));
}

int CFileAttachments::FindAttachment(const QString &name) const
{
    int index = 0;
    for (const auto &info : m_list) {
        if (!info->IsPresent())
            continue;
        if (info->GetName() == name)
            return index;
        ++index;
    }
    return -1;
}

bool CFileAttachments::AddAttachmentCopy(const QString &path, const QString &name)
{
    return AddFile(path, true, name, false);
}

bool CFileAttachments::AddAttachmentMove(const QString &path, const QString &name)
{
    return Add(path, Taking::Move, name, false);
}

void CFileAttachments::RemoveAttachment(const QString &name)
{
    if (const int index = FindAttachment(name); index >= 0)
        Remove(index);
}

QString CFileAttachments::GetAttachmentFile(const QString &name)
{
    const CFileAttachmentInfo *info = GetAt(FindAttachment(name));
    return info && info->GetState() != CFileAttachmentInfo::STORED_ONLY ? info->GetFilePath() : QString();
}

quint64 CFileAttachments::GetTotalSize() const
{
    quint64 total = 0;
    SAttachmentFileInfo info;
    for (int i = 0; i < GetCount(); ++i) {
        if (GetFileInfo(i, info))
            total += (quint64(info.sizeHigh) << 32) | info.sizeLow;
    }
    return total;
}
