/*
 * Checks how control systems and their groups are stored, loaded from older schemas, numbered,
 * named, copied and compared. Hand-written fixture bytes go through the list's own Serialize, and
 * the result is compared as text; storing and reloading it must then give an equal result. Other
 * tests feed damaged data and expect exceptions, or follow the rules by which new records get ids
 * and names.
 */
#include "base/Exceptions.h"
#include "core/records/CSAInitialRiskRecord.h"
#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/records/IdKeyedArray.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "tests/core/records/RecordArchive.h"
#include "tests/support/ArchiveFixtureWriter.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins the fields of a record into one line, so a failed comparison shows them side by side.
// Empty fields stay visible as neighbouring bars: "status=0||" means no results and no source.
QString Describe(const CCSAInfo &r)
{
    return QStringList{QString::number(r.GetId()),
        r.GetName(),
        r.m_description,
        r.m_comments,
        r.m_person,
        u"%1 %2 %3 %4"_s.arg(r.m_factor1).arg(r.m_factor2).arg(r.m_factor3).arg(r.m_factor4),
        u"method=%1 alt=%2 status=%3"_s.arg(r.m_methodType).arg(r.m_alternativeMethod).arg(r.m_status),
        r.m_resultsAchieved,
        r.m_source}
        .join(u'|');
}

QStringList Describe(const CCSAList &list)
{
    QStringList lines;
    for (const auto &record : list.Records())
        lines << Describe(*record);
    return lines;
}

// Keeps the list order, so the comparisons also check where new entries are placed.
QStringList Names(const CCSAList &list)
{
    QStringList names;
    for (const auto &record : list.Records())
        names << u"%1:%2"_s.arg(record->GetId()).arg(record->GetName());
    return names;
}

// A control-system list of one record, written by hand in the layout of a schema.
QByteArray ControlSystemFixture(quint16 schema, int methodType, bool withNamedValues, int status = 2)
{
    CArchiveFixtureWriter w;
    w.Count(1).Object("CCSAInfo", schema);
    if (withNamedValues) {
        // The bag count 3 must match the three named values written here; a different number would
        // shift the reading of what follows.
        w.ExObject(3).BagText(u"CCSAInfoResultsAchieved"_s, u"PL d"_s).BagText(u"CCSAInfoSource"_s, u"SISTEMA"_s);
        w.BagInt(u"CCSAInfoStatus"_s, status);
    } else {
        w.ExObject();
    }
    // Common to the schemas used here: the id, four texts and the first three factors.
    w.Int(3).Texts({u"CS-03"_s, u"Guard door"_s, u"dual channel"_s, u"Ann"_s}).Ints({1, 0, 1});
    // Schema 2 adds the fourth factor, here -1 for unset, and the method type.
    if (schema >= 2)
        w.Ints({-1, methodType});
    // Schema 4 adds the alternative-method flag. It is written as 1, so rows from schema 4 on
    // expect alt=1 and earlier ones the default 0.
    if (schema >= 4)
        w.Int(1);
    return w.Bytes();
}

} // namespace

TEST(CSARecords, ControlSystemStoresTheCurrentLayoutByteForByte)
{
    CCSAList list;
    // AddNew assigns an id and a name itself; both are overwritten below to match the fixture.
    CCSAInfo *record = list.AddNew(nullptr);
    record->SetId(3);
    record->SetName(u"CS-03"_s);
    record->m_description = u"Guard door"_s;
    record->m_comments = u"dual channel"_s;
    record->m_person = u"Ann"_s;
    record->m_factor1 = 1;
    // Zero is a real score and differs from -1. The fourth factor is left alone and is therefore
    // stored as -1.
    record->m_factor2 = 0;
    record->m_factor3 = 1;
    record->m_methodType = 6;
    record->m_alternativeMethod = 1;
    record->m_resultsAchieved = u"PL d"_s;
    record->m_source = u"SISTEMA"_s;
    record->m_status = 2;
    // The bag in the stored map order: "CCSAInfoResultsAchieved" (bucket 6), "CCSAInfoSource" (8),
    // "CCSAInfoStatus" (14).
    CArchiveFixtureWriter expected;
    expected.Count(1).Object("CCSAInfo", 5).ExObject(3).BagText(u"CCSAInfoResultsAchieved"_s, u"PL d"_s);
    expected.BagText(u"CCSAInfoSource"_s, u"SISTEMA"_s).BagInt(u"CCSAInfoStatus"_s, 2);
    expected.Int(3).Texts({u"CS-03"_s, u"Guard door"_s, u"dual channel"_s, u"Ann"_s}).Ints({1, 0, 1, -1, 6, 1});
    EXPECT_EQ(StoreWith([&list](CArchive &ar) { list.Serialize(ar); }), expected.Bytes());

    // Empty results and source are not stored as named values.
    record->m_resultsAchieved.clear();
    record->m_source.clear();
    const QByteArray stored = StoreWith([&list](CArchive &ar) { list.Serialize(ar); });
    EXPECT_FALSE(stored.contains("CCSAInfoSource"));
    EXPECT_FALSE(stored.contains("CCSAInfoResultsAchieved"));
}

TEST(CSARecords, ControlSystemSchemasLoadStoreAndReloadAlike)
{
    const QString head = u"3|CS-03|Guard door|dual channel|Ann|"_s;
    // Rows differ in what the schema lacks and what loading puts in its place. A missing status
    // becomes 0, while a stored -1 stays -1. In the schema 2 row, method 4 is turned into 0 and
    // the four factors into -1, so "1 0 1 -1" becomes "-1 -1 -1 -1"; status, results and source
    // are kept.
    struct Case
    {
        const char *label;
        QByteArray bytes;
        QString expected;
    } const cases[] = {
        {"schema 1: no factor 4, method or flag; no status means red",
            ControlSystemFixture(1, 0, false),
            head + u"1 0 1 -1|method=0 alt=0 status=0||"_s},
        {"schema 2 with the withdrawn method",
            ControlSystemFixture(2, 4, true),
            head + u"-1 -1 -1 -1|method=0 alt=0 status=2|PL d|SISTEMA"_s},
        {"schema 3", ControlSystemFixture(3, 2, true), head + u"1 0 1 -1|method=2 alt=0 status=2|PL d|SISTEMA"_s},
        {"schema 4 with the alternative-method flag",
            ControlSystemFixture(4, 1, false),
            head + u"1 0 1 -1|method=1 alt=1 status=0||"_s},
        {"schema 5, status unset",
            ControlSystemFixture(5, 7, true, -1),
            head + u"1 0 1 -1|method=7 alt=1 status=-1|PL d|SISTEMA"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CCSAList loaded;
        EXPECT_TRUE(LoadWith(c.bytes, [&loaded](CArchive &ar) { loaded.Serialize(ar); }));
        EXPECT_EQ(Describe(loaded), QStringList{c.expected});

        const QByteArray stored = StoreWith([&loaded](CArchive &ar) { loaded.Serialize(ar); });
        CCSAList reloaded;
        EXPECT_TRUE(LoadWith(stored, [&reloaded](CArchive &ar) { reloaded.Serialize(ar); }));
        EXPECT_EQ(Describe(reloaded), Describe(loaded));
        // Storing uses the current schema whichever one was loaded, so the reload meets nothing
        // older.
        EXPECT_EQ(GetObjectVersions().GetOlderCount(), 0);
        // A second store must repeat the first byte for byte, so saving again does not change the
        // data any further.
        EXPECT_EQ(StoreWith([&reloaded](CArchive &ar) { reloaded.Serialize(ar); }), stored);
    }
}

TEST(CSARecords, GroupSchemasLoadStoreAndReloadAlike)
{
    CCSASetList groups;
    CCSASetInfo *group = groups.AddNamed(u"Cell"_s);
    group->GetMembers().Add(7);
    group->GetMembers().Add(2);
    CArchiveFixtureWriter current;
    // The members were added as 7, 2 but are stored as 2, 7, because the member list keeps its ids
    // sorted.
    current.Count(1).Object("CCSASetInfo", 2).ExObject().Int(1001).Text(u"Cell"_s).Count(2).Ints({2, 7});
    EXPECT_EQ(StoreWith([&groups](CArchive &ar) { groups.Serialize(ar); }), current.Bytes());

    CArchiveFixtureWriter schema1;
    // In schema 1 a group ends with its name; no member count follows, and the group loads with an
    // empty member list.
    schema1.Count(1).Object("CCSASetInfo", 1).ExObject().Int(1004).Text(u"Old"_s);
    for (const QByteArray &bytes : {current.Bytes(), schema1.Bytes()}) {
        CCSASetList loaded;
        EXPECT_TRUE(LoadWith(bytes, [&loaded](CArchive &ar) { loaded.Serialize(ar); }));
        ASSERT_EQ(loaded.GetSize(), 1);
        const QByteArray stored = StoreWith([&loaded](CArchive &ar) { loaded.Serialize(ar); });
        CCSASetList reloaded;
        EXPECT_TRUE(LoadWith(stored, [&reloaded](CArchive &ar) { reloaded.Serialize(ar); }));
        ASSERT_EQ(reloaded.GetSize(), 1);
        // The second argument asks for the id to be compared too, so the reload must also keep the
        // group's id.
        EXPECT_TRUE(reloaded.GetAt(0)->IsEqual(*loaded.GetAt(0), true));
    }
    CCSASetList old;
    LoadWith(schema1.Bytes(), [&old](CArchive &ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetAt(0)->GetId(), 1004);
    EXPECT_EQ(old.GetAt(0)->GetMembers().GetSize(), 0);
}

TEST(CSARecords, BadInputIsRefused)
{
    CArchiveFixtureWriter members;
    // The count claims 0xFFFFFFF members but only two follow, so reading must end at the end of
    // the data.
    members.Count(1).Object("CCSASetInfo", 2).ExObject().Int(1001).Text(u"Cell"_s).Count(0xFFFFFFF).Ints({1, 2});
    CCSASetList groups;
    // Caught by hand instead of with EXPECT_THROW, because the cause inside the exception is
    // checked as well.
    try {
        LoadWith(members.Bytes(), [&groups](CArchive &ar) { groups.Serialize(ar); });
        ADD_FAILURE() << "a member count beyond the end was read";
    } catch (const CArchiveException &e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    CCSAList list;
    // Schema 6 is one above the current 5; data from a newer schema raises the version exception,
    // not the archive one.
    EXPECT_THROW(LoadWith(ControlSystemFixture(6, 0, false), [&list](CArchive &ar) { list.Serialize(ar); }),
        CObjectVersionException);
    QByteArray truncated = ControlSystemFixture(5, 0, true);
    // Cuts into the last four-byte number, the alternative-method flag, so the record breaks off
    // in the middle of a field.
    truncated.chop(2);
    EXPECT_THROW(LoadWith(truncated, [&list](CArchive &ar) { list.Serialize(ar); }), CArchiveException);
}

TEST(CSARecords, NewControlSystemsTakeTheNextIdAndAFreeName)
{
    CCSAList list;
    list.AddNotApplicable();
    // The first new record gets id 1 although "Not Applicable" with 99999 is in the list: that id
    // is left out when the largest one is sought.
    EXPECT_EQ(list.AddNew(nullptr)->GetName(), u"CS-01"_s);
    EXPECT_EQ(list.AddNew(nullptr)->GetName(), u"CS-02"_s);
    EXPECT_EQ(Names(list), (QStringList{u"99999:Not Applicable"_s, u"1:CS-01"_s, u"2:CS-02"_s}));

    // A taken name, in any letter case, is skipped.
    list.GetAt(1)->SetName(u"cs-03"_s);
    // The next id is 3, which would give "CS-03", but "cs-03" is taken. Only the number in the
    // name moves on to 04; the id stays 3, so id and name need not agree.
    EXPECT_EQ(list.AddNew(nullptr)->GetName(), u"CS-04"_s);
    // Deleting the largest id lets the next record take it again.
    list.RemoveById(3);
    EXPECT_EQ(list.AddNew(nullptr)->GetId(), 3);

    CCSAList many;
    many.AddNotApplicable();
    for (int i = 0; i < 100; ++i)
        many.AddNew(nullptr);
    // "Not Applicable" sits at index 0, so the index equals the id here. Two digits are a minimum
    // width: 99 gives "CS-99" and 100 gives "CS-100".
    EXPECT_EQ(many.GetAt(99)->GetName(), u"CS-99"_s);
    EXPECT_EQ(many.GetAt(100)->GetName(), u"CS-100"_s);

    // Ids from a file: a new record never takes the id of "Not Applicable" or wraps around.
    for (const qint32 largest : {qint32(99998), std::numeric_limits<qint32>::max()}) {
        CCSAList loaded;
        loaded.AddNotApplicable();
        auto record = std::make_unique<CCSAInfo>();
        record->SetId(largest);
        loaded.Append(std::move(record));
        // After 99998 comes the reserved 99999, and after the largest 32-bit number the sum would
        // overflow; in both cases numbering goes back to 1, which is free here.
        EXPECT_EQ(loaded.NextId(), 1);
    }
}

TEST(CSARecords, CopiesKeepTheirIdAndOlderRecordsMigrate)
{
    CSAInitialRiskRecord old;
    old.user = u"Operator"_s;
    old.task = u"Load"_s;
    old.hazardCategory = u"Mechanical"_s;
    old.hazard = u"Crushing"_s;
    old.failureMode = u"not used"_s;
    old.factor1 = 1;
    old.comments = u"checked"_s;
    CCSAList list;
    list.AddNotApplicable();
    const CCSAInfo *migrated = list.AddNew(&old);
    // The user, task, category and hazard are folded into the description and the comments are
    // carried over, while the failure mode appears nowhere. The factors the old record leaves
    // unset stay -1, as does the status.
    EXPECT_EQ(Describe(*migrated),
        u"1|CS-01|Migrated from quillestra 6 (Operator, Load, Mechanical : Crushing)|checked||1 -1 -1 -1|method=0 alt=0 status=-1||"_s);

    CCSAList copies;
    const CCSAInfo *copy = copies.AddCopy(*migrated, false);
    EXPECT_EQ(copy->GetId(), 1);
    EXPECT_TRUE(copy->IsEqual(*migrated, true));
    // With true the copy takes the next id of the receiving list, here 2 after 1; with false, as
    // above, it keeps the id of its source.
    EXPECT_EQ(copies.AddCopy(*migrated, true)->GetId(), 2);
    EXPECT_EQ(list.FindByName(u"cs-01"_s), migrated);
    EXPECT_EQ(list.FindByName(u"CS-09"_s), nullptr);

    CCSAInfo status;
    status.m_status = 3;
    // The argument -1 selects the record's own status, here 3. Another value is looked up in its
    // place, and one outside the known range, such as 7, gives an empty name.
    EXPECT_EQ(status.GetStatusColorName(-1), u"White"_s);
    EXPECT_EQ(status.GetStatusColorName(7), QString());
    EXPECT_EQ(status.GetStatusColorName(1), u"Yellow"_s);
}

TEST(CSARecords, GroupsTakeIdsAboveAThousandAndUniqueNames)
{
    CCSASetList groups;
    CCSASetInfo *first = groups.AddNew(nullptr);
    EXPECT_EQ(first->GetId(), 1001);
    EXPECT_EQ(first->GetName(), u"CSGroup-01"_s);
    first->GetMembers().Add(5);
    first->GetMembers().Add(1);
    // Passing a group makes the new one take over its name and members but not its id, so two
    // groups are now called "CSGroup-01".
    CCSASetInfo *copy = groups.AddNew(first);
    EXPECT_EQ(copy->GetId(), 1002);
    EXPECT_EQ(copy->GetName(), u"CSGroup-01"_s);
    EXPECT_TRUE(copy->IsEqual(*first, false));
    // Only the ids differ, 1002 against 1001, which counts when the second argument is true.
    EXPECT_FALSE(copy->IsEqual(*first, true));
    copy->CopyFrom(*first);
    EXPECT_EQ(copy->GetMembers().GetIds(), (QList<quint32>{1, 5}));
    // The number follows the ids, not the names in use: after 1001 and 1002 comes 03, although no
    // group is called "CSGroup-02".
    EXPECT_EQ(groups.MakeUniqueName(), u"CSGroup-03"_s);
    // Destroys the group, so the pointer must not be used after this. Its id 1002 was the largest
    // and is given out again by the next call.
    RemoveAndDeleteObject(groups.Groups(), static_cast<const CCSASetInfo *>(copy));
    EXPECT_EQ(groups.AddNamed(u"Press line"_s)->GetId(), 1002);
    // Lookups by name ignore letter case here, as in the check that follows.
    EXPECT_EQ(GetIdByName(groups.Groups(), u"PRESS LINE"_s), 1002);
    EXPECT_TRUE(ContainsObjectName(groups.Groups(), u"csgroup-01"_s));
    // Returns the position in the list, not the id.
    EXPECT_EQ(IndexOfObjectId(groups.Groups(), 1001), 0);
    EXPECT_FALSE(ContainsObjectId(groups.Groups(), 1003));
}
