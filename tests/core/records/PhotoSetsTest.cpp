/*
 * Checks the list of photo sets together with the functions that fill, assign and delete sets. The
 * list owns the sets, a hazard holds an embedded copy matched by id, and the photos are
 * attachments named by number, so a change has to keep all three in step. CFakeAttachments plays
 * the document's attachments and records what was added and removed. The storage tests compare
 * against bytes built by hand, and the naming tests hold CPhotoSetAdder to the results of AddNew.
 */
#include "base/Exceptions.h"
#include "core/records/ObjectVersions.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetAdder.h"
#include "core/records/PhotoSetList.h"
#include "platform/archive/Archive.h"

#include <QBuffer>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include "tests/support/ArchiveFixtureWriter.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Store(CPhotoSetList &list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    list.Serialize(ar);
    ar.Close();
    return bytes;
}

// Resets the version object first, so that schemas noted by an earlier load do not count. The
// AtEnd check catches bytes left over and is skipped when Serialize throws.
void Load(const QByteArray &bytes, CPhotoSetList &list)
{
    GetObjectVersions().Reset(true);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    list.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
}

// Attachments by name; files whose path contains "unreadable" cannot be taken.
class CFakeAttachments final : public IPhotoAttachments
{
public:
    // Gives the index, or -1 when the exact name is not there.
    int FindAttachment(const QString &name) const override
    {
        const qsizetype index = names.indexOf(name);
        return int(index);
    }
    // A refused file changes neither names nor sources, so its number stays free for the next
    // photo.
    bool AddAttachmentCopy(const QString &path, const QString &name) override
    {
        if (path.contains(u"unreadable"_s))
            return false;
        names << name;
        sources.insert(name, path);
        return true;
    }
    // Notes the name even when it was not attached, so a test sees every removal that was
    // requested, in order.
    void RemoveAttachment(const QString &name) override
    {
        names.removeAll(name);
        removed << name;
    }

    // Tests also fill this directly to mark picture numbers as taken.
    QStringList names;
    QMap<QString, QString> sources;
    QStringList removed;
};

} // namespace

TEST(PhotoSets, StoreTheCurrentLayoutByteForByteAndReloadAlike)
{
    CPhotoSetList list;
    CPhotoSetInfo *set = list.AddNew(nullptr);
    set->SetDescription(u"Guards"_s);
    // Deliberately not sorted: the order of the photos has to survive storing and loading.
    set->GetPhotoIds() = {3, 1};
    list.AddNew(nullptr);

    CArchiveFixtureWriter expected;
    // The layout is the number of sets, then per set its class, base part, id, name, description,
    // photo count and photo numbers.
    expected.Count(2)
        .Object("CPhotoSetInfo", 1)
        .ExObject()
        .Int(1)
        .Texts({u"PhotoSet-01"_s, u"Guards"_s})
        .Count(2)
        .Ints({3, 1});
    expected.Object("CPhotoSetInfo", 1).ExObject().Int(2).Texts({u"PhotoSet-02"_s, QString()}).Count(0);
    EXPECT_EQ(Store(list), expected.Bytes());

    CPhotoSetList loaded;
    Load(expected.Bytes(), loaded);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_TRUE(loaded.GetAt(0)->IsEqual(*set, true));
    // Storing the loaded list again shows that the load lost nothing the stored layout holds.
    EXPECT_EQ(Store(loaded), expected.Bytes());
}

TEST(PhotoSets, DamagedListsAreRefused)
{
    CArchiveFixtureWriter photos;
    // Promises 1,048,575 photo numbers but holds one, so the load has to end with endOfFile
    // instead of accepting the count.
    photos.Count(1).Object("CPhotoSetInfo", 1).ExObject().Int(1).Texts({u"A"_s, QString()}).Count(0xFFFFF).Ints({1});
    CPhotoSetList list;
    try {
        Load(photos.Bytes(), list);
        ADD_FAILURE() << "a photo count beyond the end was read";
    } catch (const CArchiveException &e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    CArchiveFixtureWriter newer;
    // Schema 2 is one above the current 1 of CPhotoSetInfo, which is refused before the set is
    // used.
    newer.Count(1).Object("CPhotoSetInfo", 2).ExObject().Int(1).Texts({u"A"_s, QString()}).Count(0);
    EXPECT_THROW(Load(newer.Bytes(), list), CObjectVersionException);
}

TEST(PhotoSets, NewSetsTakeTheNextIdAndAFreeName)
{
    CPhotoSetList list;
    CPhotoSetInfo *first = list.AddNew(nullptr);
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_EQ(first->GetName(), u"PhotoSet-01"_s);
    // Renaming takes PhotoSet-02 and leaves PhotoSet-01 free, which sets up the search for a name
    // below.
    first->SetName(u"PhotoSet-02"_s);
    list.AddNew(nullptr)->SetName(u"photoset-03"_s);
    CPhotoSetInfo *third = list.AddNew(nullptr);
    // The search starts at 3 here, not at the free 01. PhotoSet-03 is taken by "photoset-03", as
    // case does not count, so the result is 04 while the id is 3.
    EXPECT_EQ(third->GetName(), u"PhotoSet-04"_s);
    EXPECT_EQ(third->GetId(), 3);
    list.RemoveAndDeleteObject(third);
    // With a set passed in, the new one takes over its name, even though that makes a duplicate,
    // but still gets the next id.
    EXPECT_EQ(list.AddNew(first)->GetId(), 3);
    EXPECT_EQ(list.GetAt(2)->GetName(), u"PhotoSet-02"_s);

    EXPECT_EQ(list.FindIdByName(u"PHOTOSET-03"_s), 2);
    EXPECT_TRUE(list.NameExists(u"photoset-02"_s));
    CPhotoSetInfo other;
    other.SetName(u"photoset-02"_s);
    // Lookups by name ignore case, yet a matching name does not make two sets equal.
    EXPECT_FALSE(other.IsEqual(*first, false));

    // Ids from a file: the largest possible id does not wrap around.
    auto last = std::make_unique<CPhotoSetInfo>();
    last->SetId(std::numeric_limits<qint32>::max());
    list.Append(std::move(last));
    // The ids are now 1, 2, 3 and the maximum. One more than the maximum would overflow, so the
    // first unused id, 4, is given.
    EXPECT_EQ(list.NextFreeId(), 4);
}

// Sets made one after the other by the adder take the ids and names AddNew gives them, also past names
// in use of any case and the largest id there is, without walking the list for each set.
TEST(PhotoSets, AdderGivesWhatAddNewGivesWithoutWalkingTheList)
{
    const struct
    {
        const char *label;
        QList<std::pair<qint32, QString>> existing;
    } cases[] = {
        {"empty", {}},
        {"names in use", {{1, u"photoset-03"_s}, {7, u"PHOTOSET-04"_s}, {2, u"PhotoSet-06"_s}}},
        {"largest id", {{std::numeric_limits<qint32>::max(), u"A"_s}, {2, u"B"_s}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CPhotoSetList expected;
        CPhotoSetList list;
        for (const auto &[id, name] : c.existing) {
            // Each list owns its sets, so both get their own object with the same id and name.
            for (CPhotoSetList *target : {&expected, &list}) {
                auto set = std::make_unique<CPhotoSetInfo>();
                set->SetId(id);
                set->SetName(name);
                target->Append(std::move(set));
            }
        }
        for (int k = 0; k < 5; ++k)
            expected.AddNew(nullptr);
        // Created after the existing sets are in the list, so their ids and names are there for it
        // to take into account.
        CPhotoSetAdder adder(list);
        for (int k = 0; k < 5; ++k)
            adder.AddNew();
        ASSERT_EQ(list.GetSize(), expected.GetSize());
        for (int k = 0; k < list.GetSize(); ++k) {
            EXPECT_EQ(list.GetAt(k)->GetId(), expected.GetAt(k)->GetId()) << k;
            EXPECT_EQ(list.GetAt(k)->GetName(), expected.GetAt(k)->GetName()) << k;
        }
    }

    CPhotoSetList list;
    CPhotoSetAdder adder(list);
    // Read after the adder is constructed, so only walks made while adding sets would show in the
    // difference.
    const qint64 walks = CPhotoSetList::WalkCount();
    for (int k = 0; k < 1000; ++k)
        adder.AddNew();
    EXPECT_EQ(CPhotoSetList::WalkCount() - walks, 0);
    // The number is padded to two digits but not cut to them.
    EXPECT_EQ(list.GetAt(999)->GetName(), u"PhotoSet-1000"_s);
}

TEST(PhotoSets, CaptionCountsThePhotos)
{
    CPhotoSetInfo set;
    set.SetName(u"Press"_s);
    set.GetPhotoIds() = {7};
    // A set with id 0 counts as no set and has no caption, even with a name and photos.
    EXPECT_EQ(set.GetCaption(), QString());
    set.SetId(4);
    EXPECT_EQ(set.GetCaption(), u"Press (1 photo)"_s);
    set.GetPhotoIds() = {7, 8, 9};
    EXPECT_EQ(set.GetCaption(), u"Press (3 photos)"_s);
    set.Clear();
    EXPECT_EQ(set.GetId(), 0);
    EXPECT_TRUE(set.GetPhotoIds().isEmpty());
}

TEST(PhotoSets, AddedPhotosTakeTheFreeNumbers)
{
    CFakeAttachments attachments;
    // With 1 and 3 taken, the two photos get 2 and 4.
    attachments.names = {GetPictureName(1), GetPictureName(3)};
    CPhotoSetInfo set;
    const CAddPhotosResult result = AddPhotosToSet(set, {u"/p/a.jpg"_s, u"/p/b.jpeg"_s}, attachments);
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(set.GetPhotoIds(), (QList<quint32>{2, 4}));
    // The attachment's name depends on the number alone: a .jpeg source is stored under a .jpg
    // name.
    EXPECT_EQ(attachments.sources.value(u"__quillestra_pic4.jpg"_s), u"/p/b.jpeg"_s);
}

TEST(PhotoSets, AFailedAttachmentLeavesNoNumberInTheSet)
{
    CFakeAttachments attachments;
    CPhotoSetInfo set;
    // Each failed file is reported and the rest go on. The first failure uses up no number, so
    // b.jpg gets 1.
    const CAddPhotosResult result =
        AddPhotosToSet(set, {u"/p/unreadable.jpg"_s, u"/p/b.jpg"_s, u"/p/unreadable2.jpg"_s}, attachments);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.failed, (QStringList{u"/p/unreadable.jpg"_s, u"/p/unreadable2.jpg"_s}));
    EXPECT_EQ(set.GetPhotoIds(), QList<quint32>{1});

    // With every number in use nothing is added, and -1 never names a photo.
    for (int n = 2; n <= MAX_PHOTO_NUMBER; ++n)
        attachments.names << GetPictureName(n);
    // Number 1 belongs to b.jpg and the loop took the others. This is reported in noNumber,
    // separately from files that could not be attached.
    const CAddPhotosResult full = AddPhotosToSet(set, {u"/p/c.jpg"_s}, attachments);
    EXPECT_EQ(full.noNumber, QStringList{u"/p/c.jpg"_s});
    EXPECT_EQ(set.GetPhotoIds(), QList<quint32>{1});

    // Without a document nothing can be attached.
    CPhotoSetInfo other;
    EXPECT_EQ(AddPhotosToSet(other, {u"/p/d.jpg"_s}, GetPhotoAttachments()).failed.size(), 1);
    EXPECT_TRUE(other.GetPhotoIds().isEmpty());
}

TEST(PhotoSets, DeletingASetClearsItsHazardsAndPhotos)
{
    CFakeAttachments attachments;
    CPhotoSetList list;
    CPhotoSetInfo *kept = list.AddNew(nullptr);
    CPhotoSetInfo *doomed = list.AddNew(nullptr);
    AddPhotosToSet(*kept, {u"/p/a.jpg"_s}, attachments);
    // Photo 1 went to the kept set, so these become 2 and 3.
    AddPhotosToSet(*doomed, {u"/p/b.jpg"_s, u"/p/c.jpg"_s}, attachments);
    // A number read from a file that names no photo is dropped without touching any attachment.
    doomed->GetPhotoIds().prepend(5000);

    CPhotoSetInfo hazards[3];
    hazards[0].SetId(doomed->GetId());
    hazards[1].SetId(kept->GetId());
    hazards[2].SetId(77); // a set no longer in the list
    // The list does not know the hazards. This callback is how the functions reach each embedded
    // copy to refresh or clear it.
    const ForEachHazardPhotoSet forEach = [&hazards](const std::function<void(CPhotoSetInfo &)> &visit) {
        for (CPhotoSetInfo &embedded : hazards)
            visit(embedded);
    };
    UpdateHazardPhotoSets(list, forEach);
    EXPECT_TRUE(hazards[0].IsEqual(*doomed, true));
    EXPECT_TRUE(hazards[1].IsEqual(*kept, true));
    // Copies are refreshed by id. Id 77 matches no set, so that copy stays without a name.
    EXPECT_TRUE(hazards[2].GetName().isEmpty());

    // Takes the set out of the list, so doomed must not be used after this call.
    DeletePhotoSet(list, doomed, forEach, attachments);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(hazards[0].GetId(), 0);
    EXPECT_EQ(hazards[1].GetId(), kept->GetId());
    // The photos are removed from last to first, 3 and then 2. Nothing is requested for 5000.
    EXPECT_EQ(attachments.removed, (QStringList{GetPictureName(3), GetPictureName(2)}));
    EXPECT_EQ(attachments.names, QStringList{GetPictureName(1)});
    EXPECT_EQ(list.GetPhotoCount(), 1);
}

TEST(PhotoSets, PhotosForAHazardGoToItsSetOrANewOne)
{
    CFakeAttachments attachments;
    CPhotoSetList list;
    CPhotoSetInfo *existing = list.AddNew(nullptr);
    CPhotoSetInfo embedded;

    // A hazard without a set (or with one the list no longer has) gets a new set.
    embedded.SetId(42);
    EXPECT_EQ(FindHazardPhotoSet(list, embedded), nullptr);
    AddPhotosToHazard(list, embedded, {u"/p/a.jpg"_s}, attachments);
    ASSERT_EQ(list.GetSize(), 2);
    // The new set is copied back into the hazard, so its stale id 42 is replaced by that of the
    // new set.
    EXPECT_TRUE(embedded.IsEqual(*list.GetAt(1), true));
    EXPECT_EQ(embedded.GetCaption(), u"PhotoSet-02 (1 photo)"_s);

    // Its next photos go to that set.
    AddPhotosToHazard(list, embedded, {u"/p/b.jpg"_s}, attachments);
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(embedded.GetPhotoIds(), (QList<quint32>{1, 2}));

    // Nothing attached: no new set is left behind.
    CPhotoSetInfo other;
    const CAddPhotosResult failed = AddPhotosToHazard(list, other, {u"/p/unreadable.jpg"_s}, attachments);
    EXPECT_EQ(failed.failed.size(), 1);
    EXPECT_EQ(list.GetSize(), 2);
    // The hazard is left without a set as well, so it does not point to one that was dropped.
    EXPECT_EQ(other.GetId(), 0);

    EXPECT_TRUE(AssignPhotoSet(list, other, existing->GetId()));
    EXPECT_TRUE(other.IsEqual(*existing, true));
    EXPECT_EQ(FindHazardPhotoSet(list, other), existing);
    // An unknown id gives false and leaves the hazard's present set in place.
    EXPECT_FALSE(AssignPhotoSet(list, other, 9));
    EXPECT_EQ(other.GetId(), existing->GetId());
}

TEST(PhotoSets, SummaryShowsChangesOfIdsNamesDescriptionsAndPhotos)
{
    CPhotoSetList list;
    CPhotoSetInfo *set = list.AddNew(nullptr);
    const CPhotoSetSummary before = CPhotoSetSummary::Take(list);
    EXPECT_EQ(CPhotoSetSummary::Take(list), before);
    // A hazard shows how many photos its set holds: a photo added or deleted is a change.
    set->GetPhotoIds() << 4;
    EXPECT_NE(CPhotoSetSummary::Take(list), before);
    set->GetPhotoIds().clear();
    // Summaries compare by content, so undoing a change makes them equal again.
    EXPECT_EQ(CPhotoSetSummary::Take(list), before);
    set->SetDescription(u"Guards"_s);
    EXPECT_NE(CPhotoSetSummary::Take(list), before);
    // Put back first, so that the last difference can only come from the added set.
    set->SetDescription(QString());
    list.AddNew(nullptr);
    EXPECT_NE(CPhotoSetSummary::Take(list), before);
}
