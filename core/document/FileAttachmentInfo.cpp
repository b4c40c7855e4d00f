/*
 * Carries an attachment's bytes between its file copy on disk and its stream in the storage, and
 * archives the record that ties the two together. CFileAttachments fills in the paths and the
 * stream name before a transfer: extraction writes the stream to m_filePath, a commit reads that
 * file back into the stream, and DeleteFileCopy clears the disk. The transfers leave m_state
 * alone, so the caller has to change it once one succeeds. Serialize handles the record only,
 * never the content.
 */
#include "core/document/FileAttachmentInfo.h"

#include <algorithm>

#include <QDir>
#include <QFile>

#include "core/records/ObjectVersions.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/util/TextUtils.h"
#include "platform/archive/Archive.h"
#include "platform/storage/Storage.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CFileAttachmentInfo, CExObject, 2 | VERSIONABLE_SCHEMA);

const QString CFileAttachmentInfo::STORAGE_NAME = u"FileAttachments"_s;

namespace {

constexpr unsigned IDS_ATTACHMENT_STORAGE = 478;
constexpr unsigned IDS_ERROR_OPENING_STREAM = 60301;
constexpr unsigned IDS_ERROR_OPENING_FILE = 60302;

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr qint64 FILETIME_UNIX_EPOCH = 116444736000000000LL;

// The stream name can come from a loaded file, so its control characters are escaped before it is
// shown.
void ReportStreamError(const QString &streamName, const QString &reason)
{
    GetPromptService().MessageBox(
        FillPrintfFields(LoadResString(IDS_ERROR_OPENING_STREAM), {EscapeControlCharacters(streamName), reason}),
        PromptButtons::MB_OK);
}

void ReportFileError(const QString &path, const QString &reason)
{
    GetPromptService().MessageBox(
        FillPrintfFields(LoadResString(IDS_ERROR_OPENING_FILE), {EscapeControlCharacters(path), reason}),
        PromptButtons::MB_OK);
}

void ReportStorageError()
{
    PromptMessage(IDS_ATTACHMENT_STORAGE, PromptButtons::MB_OK);
}

} // namespace

// A millisecond is 10000 units: one second after the Unix epoch is 1000 ms and gives 10000000 +
// 116444736000000000 = 116444736010000000. An invalid time gives 0.
quint64 CFileAttachmentInfo::ToFileTime(const QDateTime &time)
{
    if (!time.isValid())
        return 0;
    return quint64(time.toMSecsSinceEpoch() * 10000 + FILETIME_UNIX_EPOCH);
}

// Units below a millisecond are lost in the division. The 0 that stands for an invalid time comes
// back as the valid date 1601-01-01, so the round trip does not restore invalidity.
QDateTime CFileAttachmentInfo::FromFileTime(quint64 fileTime)
{
    return QDateTime::fromMSecsSinceEpoch((qint64(fileTime) - FILETIME_UNIX_EPOCH) / 10000, Qt::UTC);
}

QString CFileAttachmentInfo::GetCopyFileName() const
{
    // Both separators count on every platform: in "a/b\c:d.txt" they sit at 1 and 3, so the text
    // from 4 on is kept and becomes "c_d.txt". With no separator both searches give -1 and the
    // whole name stays.
    QString name = m_name.mid(std::max(m_name.lastIndexOf(u'/'), m_name.lastIndexOf(u'\\')) + 1);
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || c == u':')
            c = u'_';
    }
    // These names are no usable file names: empty would name the folder itself, and the dots the
    // folder or its parent.
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return u"attachment"_s;
    return name;
}

bool CFileAttachmentInfo::WriteToStorage(CStorage *root) const
{
    CStorage *storage = root ? root->CreateStorage(STORAGE_NAME) : nullptr;
    if (!storage) {
        ReportStorageError();
        return false;
    }
    QFile copy(m_filePath);
    if (m_filePath.isEmpty() || !copy.open(QIODevice::ReadOnly)) {
        ReportFileError(m_filePath, copy.errorString());
        return false;
    }
    // A copy that cannot be read to its end must fail the save: storing what was read would replace
    // the attachment with a truncated or empty one.
    const QByteArray data = copy.readAll();
    // The size is compared as well, so a copy whose length changed during the read also fails.
    if (copy.error() != QFileDevice::NoError || data.size() != copy.size())
        return false;
    if (!storage->WriteStream(m_streamName, data)) {
        ReportStreamError(m_streamName, u"invalid stream name"_s);
        return false;
    }
    return true;
}

bool CFileAttachmentInfo::ExtractFromStorage(const CStorage *root) const
{
    const CStorage *storage = root ? root->OpenStorage(STORAGE_NAME) : nullptr;
    if (!storage) {
        ReportStorageError();
        return false;
    }
    const QByteArray *data = storage->GetStream(m_streamName);
    if (!data) {
        ReportStreamError(m_streamName, u"stream not found"_s);
        return false;
    }
    // The copy is always a new file: whatever holds the name (a link planted in the folder
    // included) is removed first, and the new file is readable and writable by the user only from
    // the moment it exists.
    QFile::remove(m_filePath);
    QFile file(m_filePath);
    if (m_filePath.isEmpty()
        || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        ReportFileError(m_filePath, file.errorString());
        return false;
    }
    // QFile buffers its writes, so a full disk may show only at the flush; without it a truncated
    // copy could pass as complete.
    if (file.write(*data) != data->size() || !file.flush()) {
        file.close();
        file.remove();
        return false;
    }
    return true;
}

bool CFileAttachmentInfo::RemoveFromStorage(CStorage *root) const
{
    // The storage is opened, not created, since a missing one holds nothing to remove. Its absence
    // is reported to the user, whereas a missing stream only yields false.
    CStorage *storage = root ? root->OpenStorage(STORAGE_NAME) : nullptr;
    if (!storage) {
        ReportStorageError();
        return false;
    }
    return storage->RemoveElement(m_streamName);
}

void CFileAttachmentInfo::DeleteFileCopy(bool stopOnFailure)
{
    if (!m_filePath.isEmpty()) {
        // Windows refuses to delete a read-only file, so write permission is restored first.
        QFile::setPermissions(m_filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!QFile::remove(m_filePath) && stopOnFailure)
            return;
    }
    if (!m_placeholderFile.isEmpty() && !QFile::remove(m_placeholderFile) && stopOnFailure)
        return;
    // The folder comes last because rmdir fails while the copy or anything else is still inside.
    // The path members keep their values; a caller that goes on using the record clears them
    // itself.
    if (m_ownsFolder && !m_attachmentFolder.isEmpty())
        QDir().rmdir(m_attachmentFolder); // only succeeds when nothing is left in it
}

void CFileAttachmentInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CFileAttachmentInfo), schema);
    // Only loading in legacy mode skips the base class part, as records of that layout have none;
    // storing writes it in either mode.
    if (!(ar.IsLoading() && GetObjectVersions().IsLegacyMode())) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    if (ar.IsStoring()) {
        ar << m_name << m_sourcePath << m_streamName << quint32(0) << m_creationTime << m_lastWriteTime << m_sizeHigh
           << m_sizeLow << m_cover << m_reserved;
        return;
    }
    // The stored state is read just to keep the stream in step and is then ignored: a loaded
    // record has no file copy yet, whatever the word says.
    quint32 state = 0;
    ar >> m_name >> m_sourcePath >> m_streamName >> state >> m_creationTime >> m_lastWriteTime >> m_sizeHigh
        >> m_sizeLow >> m_cover >> m_reserved;
    m_state = STORED_ONLY;
    if (schema == 0) {
        // The first layout kept no usable times.
        m_creationTime = m_lastWriteTime = ToFileTime(QDateTime(QDate(1980, 1, 1), QTime(12, 0), Qt::UTC));
    }
}
