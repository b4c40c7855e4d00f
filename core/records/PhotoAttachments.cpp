/*
 * Keeps three things in step: the photo numbers in a set, the attachments named after them, and
 * the copies of sets that hazards embed. Adding goes from a free number to an attachment and only
 * then to the set; deleting takes the number out first. Changes are made to the list's set, and
 * the embedded copy is refreshed from it afterwards. The attachment store is reached through a
 * replaceable slot that falls back to an empty one.
 */
#include "core/records/PhotoAttachments.h"

#include <QFile>

#include "core/records/PhotoSetList.h"
#include "core/services/ServiceSlot.h"
#include "core/services/StringTable.h"
#include "core/util/ArrayHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// With this in place every number looks free but each add is refused, so AddPhotosToSet reports
// all files as failed.
class CNoPhotoAttachments final : public IPhotoAttachments
{
public:
    int FindAttachment(const QString &) const override { return -1; }
    bool AddAttachmentCopy(const QString &, const QString &) override { return false; }
    void RemoveAttachment(const QString &) override { }
};

CNoPhotoAttachments g_none;
constinit CServiceSlot<IPhotoAttachments> g_slot(g_none);

} // namespace

bool IPhotoAttachments::AddAttachmentMove(const QString &path, const QString &name)
{
    // The source file is deleted only after the copy succeeded, so a refused file stays where it
    // was.
    if (!AddAttachmentCopy(path, name))
        return false;
    QFile::remove(path);
    return true;
}

IPhotoAttachments &GetPhotoAttachments()
{
    return g_slot.Get();
}

IPhotoAttachments *InstallPhotoAttachments(IPhotoAttachments *attachments)
{
    return g_slot.Install(attachments);
}

QString GetPictureName(int n)
{
    return FillPrintfFields(u"%s%d.jpg"_s, {u"__quillestra_pic"_s, QString::number(n)});
}

int NextFreePictureNumber(const IPhotoAttachments &attachments, QString &name)
{
    // Gaps are filled first: with 1, 2 and 4 in use the result is 3. When nothing is free, name
    // keeps its old value.
    for (int n = 1; n <= MAX_PHOTO_NUMBER; ++n) {
        const QString candidate = GetPictureName(n);
        if (attachments.FindAttachment(candidate) < 0) {
            name = candidate;
            return n;
        }
    }
    return -1;
}

CAddPhotosResult AddPhotosToSet(CPhotoSetInfo &set, const QStringList &files, IPhotoAttachments &attachments)
{
    CAddPhotosResult result;
    for (const QString &file : files) {
        QString name;
        // Searched again for each file, because the previous one has taken its number by now.
        // After a failed copy the number is still free and the next file gets it.
        const int n = NextFreePictureNumber(attachments, name);
        if (n < 0) {
            result.noNumber << file;
            continue;
        }
        if (!attachments.AddAttachmentCopy(file, name)) {
            result.failed << file;
            continue;
        }
        set.GetPhotoIds().append(quint32(n));
        ++result.added;
    }
    return result;
}

CPhotoSetInfo *FindHazardPhotoSet(const CPhotoSetList &list, const CPhotoSetInfo &embedded)
{
    return embedded.GetId() > 0 ? list.FindObjectById(embedded.GetId()) : nullptr;
}

CAddPhotosResult AddPhotosToHazard(
    CPhotoSetList &list, CPhotoSetInfo &embedded, const QStringList &files, IPhotoAttachments &attachments)
{
    CPhotoSetInfo *target = FindHazardPhotoSet(list, embedded);
    const bool created = !target;
    if (created)
        target = list.AddNew(nullptr);
    const CAddPhotosResult result = AddPhotosToSet(*target, files, attachments);
    // Only a set created here is dropped; an existing one stays even if no file could be added,
    // and the embedded copy is still refreshed from it.
    if (created && result.added == 0) {
        list.RemoveAndDeleteObject(target);
        return result;
    }
    // Copy leaves the id alone, so it has to be set separately.
    embedded.SetId(target->GetId());
    embedded.Copy(*target);
    return result;
}

bool AssignPhotoSet(const CPhotoSetList &list, CPhotoSetInfo &embedded, qint32 id)
{
    const CPhotoSetInfo *set = id > 0 ? list.FindObjectById(id) : nullptr;
    if (!set)
        return false;
    embedded.SetId(id);
    embedded.Copy(*set);
    return true;
}

void DeletePhoto(CPhotoSetInfo &set, quint32 number, IPhotoAttachments &attachments)
{
    // Takes out duplicates of the number as well, so none is left pointing at the removed
    // attachment.
    set.GetPhotoIds().removeAll(number);
    // Numbers read from a file need not name a photo; only a real photo number names an attachment.
    if (number >= 1 && number <= quint32(MAX_PHOTO_NUMBER))
        attachments.RemoveAttachment(GetPictureName(int(number)));
}

void DeletePhotoSet(
    CPhotoSetList &list, CPhotoSetInfo *set, const ForEachHazardPhotoSet &hazards, IPhotoAttachments &attachments)
{
    if (!set || !list.ContainsObjectId(set->GetId()))
        return;
    const qint32 id = set->GetId();
    // Hazards are cleared first so that none keeps the id of a deleted set: if 5 was the highest
    // id, the next new set gets 5 again and a stale hazard would show its photos.
    if (hazards) {
        hazards([id](CPhotoSetInfo &embedded) {
            if (embedded.GetId() == id)
                embedded.Clear();
        });
    }
    // Each pass shortens the list by at least one entry, which ends the loop. DeletePhoto takes
    // the number by value, so it survives the removal of the entry it came from.
    while (!set->GetPhotoIds().isEmpty())
        DeletePhoto(*set, set->GetPhotoIds().constLast(), attachments);
    list.RemoveAndDeleteObject(set);
}

void UpdateHazardPhotoSets(const CPhotoSetList &list, const ForEachHazardPhotoSet &hazards)
{
    if (!hazards)
        return;
    hazards([&list](CPhotoSetInfo &embedded) {
        if (embedded.GetId() == 0)
            return;
        // An embedded set whose id is not in the list keeps its contents.
        if (const CPhotoSetInfo *set = list.FindObjectById(embedded.GetId()))
            embedded.Copy(*set);
    });
}
