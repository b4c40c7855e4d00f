#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CPhotoSetInfo;
class CPhotoSetList;

// Photos are attachments of the analysis named "__quillestra_pic<n>.jpg" for photo number n (1-999);
// names compare exactly. The document provides the attachment operations and installs itself; until
// then the stand-in has no attachments and refuses to add any.
class IPhotoAttachments
{
public:
    virtual ~IPhotoAttachments() = default;

    // Index of the attachment with exactly that name, -1 when absent.
    virtual int FindAttachment(const QString &name) const = 0;
    // Adds a copy of the file as an attachment under name (not a cover page); false when the file
    // could not be taken, with nothing added.
    virtual bool AddAttachmentCopy(const QString &path, const QString &name) = 0;
    // The same for a file of the caller's own that is no longer needed where it is: it becomes the
    // attachment's copy, moved rather than copied where the attachments can, so that it is never held
    // twice. False, with nothing added, when the file could not be taken.
    virtual bool AddAttachmentMove(const QString &path, const QString &name);
    // Removes the attachment with that name, if any.
    virtual void RemoveAttachment(const QString &name) = 0;
    // The plain file copy of the attachment with that name, for showing or opening it; empty when
    // there is none.
    virtual QString GetAttachmentFile(const QString &name)
    {
        Q_UNUSED(name);
        return {};
    }
    // The size of all attachments together, in bytes.
    virtual quint64 GetTotalSize() const { return 0; }
};

IPhotoAttachments &GetPhotoAttachments();

// Installs attachments (not owned; nullptr restores the stand-in) and returns the one it replaces.
IPhotoAttachments *InstallPhotoAttachments(IPhotoAttachments *attachments);

constexpr int MAX_PHOTO_NUMBER = 999;

// "__quillestra_pic<n>.jpg".
QString GetPictureName(int n);
// The lowest photo number without an attachment, with its name; -1 when all are in use.
int NextFreePictureNumber(const IPhotoAttachments &attachments, QString &name);

struct CAddPhotosResult
{
    int added = 0;
    // Files that could not be attached, in the order given.
    QStringList failed;
    // Files left out because every photo number is in use.
    QStringList noNumber;
};

// Attaches each file, in order, under the next free photo number and appends the number to the set.
// A number is appended only once its attachment exists; the files are stored as they are.
CAddPhotosResult AddPhotosToSet(CPhotoSetInfo &set, const QStringList &files, IPhotoAttachments &attachments);

// Adds photos for a hazard: to the list's set the hazard's embedded set refers to, or to a new set
// when it refers to none (also when its id names no set of the list). The embedded set then refers to
// that set and copies it. A new set to which nothing could be added is not kept.
CAddPhotosResult AddPhotosToHazard(
    CPhotoSetList &list, CPhotoSetInfo &embedded, const QStringList &files, IPhotoAttachments &attachments);

// The list's set that a hazard's embedded set refers to; null when it refers to none, also when its id
// names no set of the list (an id left by an outside edit): such a hazard has no set.
CPhotoSetInfo *FindHazardPhotoSet(const CPhotoSetList &list, const CPhotoSetInfo &embedded);

// Makes the hazard's embedded set refer to the list's set with that id and copy it; false (and nothing
// changed) when the list has no such set.
bool AssignPhotoSet(const CPhotoSetList &list, CPhotoSetInfo &embedded, qint32 id);

// Removes the number from the set, then the attachment of that number.
void DeletePhoto(CPhotoSetInfo &set, quint32 number, IPhotoAttachments &attachments);

// The photo sets the hazards embed, as the hazard record offers them.
using ForEachHazardPhotoSet = std::function<void(const std::function<void(CPhotoSetInfo &embedded)> &visit)>;

// Clears the embedded set of every hazard that refers to set, deletes its photos last first, then
// removes set from the list and deletes it.
void DeletePhotoSet(
    CPhotoSetList &list, CPhotoSetInfo *set, const ForEachHazardPhotoSet &hazards, IPhotoAttachments &attachments);

// Every hazard whose embedded set refers to a set of the list receives a copy of that set.
void UpdateHazardPhotoSets(const CPhotoSetList &list, const ForEachHazardPhotoSet &hazards);
