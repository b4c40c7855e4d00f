#pragma once

#include <QDateTime>
#include <QString>

#include "core/records/ExObject.h"

class CArchive;
class CStorage;

// One file attached to an analysis. Its content is the stream named by the stream name in the
// "FileAttachments" storage of the analysis file and, while the analysis is open, the file copy in a
// private temporary folder, which the user may edit and which is written back at every save.
class CFileAttachmentInfo : public CExObject
{
    DECLARE_SERIAL(CFileAttachmentInfo)

public:
    enum State
    {
        STORED_ONLY = 0, // only the stream holds the content; no file copy
        MARKED_FOR_REMOVAL = 1, // hidden; the stream goes at the next save
        FILE_COPY_PRESENT = 2, // the file copy is the content
    };

    static const QString STORAGE_NAME; // "FileAttachments"

    CFileAttachmentInfo() = default;
    ~CFileAttachmentInfo() override = default;

    bool IsPresent() const { return m_state != MARKED_FOR_REMOVAL; }
    void MarkForRemoval() { m_state = MARKED_FOR_REMOVAL; }
    void MarkFileCopyPresent() { m_state = FILE_COPY_PRESENT; }
    int GetState() const { return m_state; }

    const QString &GetName() const { return m_name; }
    const QString &GetSourcePath() const { return m_sourcePath; }
    const QString &GetFilePath() const { return m_filePath; }
    const QString &GetStreamName() const { return m_streamName; }
    // FILETIME values: 100-ns units since 1601-01-01 UTC.
    quint64 GetCreationTime() const { return m_creationTime; }
    quint64 GetLastWriteTime() const { return m_lastWriteTime; }
    quint32 GetSizeHigh() const { return m_sizeHigh; }
    quint32 GetSizeLow() const { return m_sizeLow; }
    bool IsCover() const { return m_cover == 1; }
    void SetCover(bool cover) { m_cover = cover ? 1 : 0; }

    // The file name of the copy: the name reduced to a plain file name, so that a name read from a
    // file can never place the copy outside its folder. The stored name stays as it is.
    QString GetCopyFileName() const;

    // Writes the file copy as the attachment's stream, creating the storage when missing. False, with
    // the user told (unless the failure was while reading the copy), when the storage or the stream
    // cannot be made or the copy cannot be read completely: nothing is then stored for it.
    bool WriteToStorage(CStorage *root) const;
    // Writes the stream to the file path as a new, non-executable file; false (user told) when the
    // storage, the stream or the file is missing or cannot be written. A partial file is removed.
    bool ExtractFromStorage(const CStorage *root) const;
    // Removes the stream; false when there is no storage or no such stream.
    bool RemoveFromStorage(CStorage *root) const;

    // Deletes the file copy and the placeholder and removes the attachment folder once it is empty
    // and this record created it. With stopOnFailure a failed deletion (a missing copy included)
    // skips what follows.
    void DeleteFileCopy(bool stopOnFailure);

    // The bag behind its class record, name, source path, stream name, the state (always 0), the two
    // times, the size and the cover and reserved words. Loaded records are stored only.
    void Serialize(CArchive &ar) override;

    static quint64 ToFileTime(const QDateTime &time);
    static QDateTime FromFileTime(quint64 fileTime);

private:
    friend class CFileAttachments;

    qint32 m_state = FILE_COPY_PRESENT;
    QString m_name;
    QString m_sourcePath;
    QString m_filePath;
    QString m_placeholderFile;
    QString m_attachmentFolder;
    // Whether this record created the attachment folder; only then is it ever removed.
    bool m_ownsFolder = false;
    QString m_streamName;
    quint64 m_creationTime = 0;
    quint64 m_lastWriteTime = 0;
    quint32 m_sizeHigh = 0;
    quint32 m_sizeLow = 0;
    quint32 m_cover = 0;
    quint32 m_reserved = 0;
};
