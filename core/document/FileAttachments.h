#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

#include "core/document/FileAttachmentInfo.h"
#include "core/records/ExObject.h"
#include "core/records/PhotoAttachments.h"

class CArchive;
class CStorage;

// What GetFileInfo reports of one attachment.
struct SAttachmentFileInfo
{
    QString name;
    quint64 creationTime = 0;
    quint64 lastWriteTime = 0;
    quint32 sizeHigh = 0;
    quint32 sizeLow = 0;
};

// The files attached to an analysis, in order of adding. While the analysis is open each attachment
// has a file copy in a folder of its own inside the set's private temporary folder; every save writes
// the copies back as streams of the "FileAttachments" storage.
//
// Indexes count only the attachments not marked for removal. The set is also what the photo sets see
// of the attachments (photos are attachments named with the picture prefix).
class CFileAttachments final : public CExObject, public IPhotoAttachments
{
    DECLARE_SERIAL(CFileAttachments)

public:
    CFileAttachments() = default;
    // Deletes every file copy and the set's temporary folder when the set created it.
    ~CFileAttachments() override;
    CFileAttachments(const CFileAttachments &) = delete;
    CFileAttachments &operator=(const CFileAttachments &) = delete;

    int GetCount() const;
    // "" and false out of range.
    bool GetName(int index, QString &name) const;
    bool GetFileInfo(int index, SAttachmentFileInfo &info) const;
    bool IsCover(int index) const;
    void SetCover(int index, bool cover);
    // The file copy of the attachment, extracting it from root first when it is stored only (an
    // empty or missing path when that failed).
    QString GetFilePath(const CStorage *root, int index);

    // Attaches the file at path under displayName (the file's name when empty). With copy the file
    // is copied into a new attachment folder; without, the file itself becomes the copy and is deleted
    // when the attachment is dropped. False, with nothing added, when the copy failed.
    bool AddFile(const QString &path, bool copy, const QString &displayName, bool cover);
    // Drops an attachment with a file copy at once (with the copy); marks any other for removal.
    void Remove(int index);
    // Drops every attachment with its copy. The stream number and the temporary folder stay.
    void RemoveAll();
    // Drops every attachment with its copy and deletes the set's temporary folder when the set
    // created it; a later copy makes a new folder.
    void RemoveTempFolder();
    // Asks for a file name and copies the attachment there with its stored times; false when
    // cancelled or the copy failed.
    bool SaveAs(const CStorage *root, int index);

    // Gives every stored-only attachment a file copy in its own attachment folder.
    void ExtractAll(const CStorage *root);
    // Writes the attachments into root: streams of removed ones are destroyed (those records go),
    // every file copy is written, and streams no attachment refers to any more are dropped. False
    // at the first copy that could not be stored.
    bool CommitToStorage(CStorage *root);

    // The size and modification time of every file copy, in list order: edits made to a copy in
    // another program change it, so the document counts them as changes of the analysis.
    QByteArray GetCopyStamps() const;

    // The set's temporary folder, created on first use; the system's temporary folder when a
    // private one cannot be made.
    QString GetTempFolder();

    // The bag behind its class record, the records as an object list, the next stream number.
    void Serialize(CArchive &ar) override;

    // IPhotoAttachments
    int FindAttachment(const QString &name) const override;
    bool AddAttachmentCopy(const QString &path, const QString &name) override;
    // Renames the file into a new attachment folder (copying it only across file systems).
    bool AddAttachmentMove(const QString &path, const QString &name) override;
    void RemoveAttachment(const QString &name) override;
    // The copy made when the analysis was opened or the file attached; a stored-only attachment (its
    // extraction failed) has none.
    QString GetAttachmentFile(const QString &name) override;
    quint64 GetTotalSize() const override;

private:
    CFileAttachmentInfo *GetAt(int index) const;
    enum class Taking
    {
        AsIs, // the file itself is the copy
        Copy,
        Move,
    };
    bool Add(const QString &path, Taking taking, const QString &displayName, bool cover);
    // A new attachment folder inside the set's folder, reserved by a placeholder file beside it.
    void MakeAttachmentFolder(CFileAttachmentInfo &info);
    bool Extract(const CStorage *root, CFileAttachmentInfo &info);
    // Deletes what is left of the attachment's file copy and forgets its paths.
    static void DropFileCopy(CFileAttachmentInfo &info);

    std::vector<std::unique_ptr<CFileAttachmentInfo>> m_list;
    qint32 m_nextStreamNumber = 0;
    QString m_tempFolder;
    bool m_ownsTempFolder = false;
    std::unique_ptr<QLockFile> m_tempFolderMark; // held while the folder lives
};
