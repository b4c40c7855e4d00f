/*
 * Pins down the byte layout that users, tasks and deleted items have in an archive, and what
 * loading accepts, repairs or refuses. Most loading tests build bytes, either from hex text or by
 * storing live objects, and pass them through Load, which resets the shared object-version record
 * first; ReadQVInfoPointer then returns the tree, and Describe flattens it for comparison. Version
 * counts and schemas are read after the load they belong to. The last tests cover the item type of
 * a class and the question asked before a user is deselected.
 */
#include "base/Exceptions.h"
#include "core/records/DeletedItem.h"
#include "core/records/ObjectVersions.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "platform/archive/Archive.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ArchiveBytes.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs f over a load archive of bytes in a fresh load context; true when every byte was read.
bool Load(const QByteArray &bytes, const std::function<void(CArchive &)> &f)
{
    // The version record is shared by the whole process, so without this reset the older and newer
    // counts and the schemas would still hold what earlier loads saw. The legacy test sets its
    // mode before calling this and relies on the mode surviving the reset.
    GetObjectVersions().Reset(false);
    return LoadBytes(bytes, f);
}

// A load that leaves bytes unread is a test failure here, but the item is still returned, so
// callers assert on the pointer before using it. An exception from the reader passes straight
// through to the test.
std::unique_ptr<CQVInfo> LoadItem(const QByteArray &bytes)
{
    std::unique_ptr<CQVInfo> item;
    EXPECT_TRUE(Load(bytes, [&item](CArchive &ar) { item = ReadQVInfoPointer(ar); }));
    return item;
}

// Names of the subtree, depth-first, with the tasks' selection.
QStringList Describe(const CQVInfo &item, int depth = 0)
{
    // Depth shows as leading dots: a selected task "T" directly below the described item gives ".T
    // selected=1".
    QStringList lines;
    QString line = QString(depth, u'.') + item.GetName();
    if (const auto *task = dynamic_cast<const CTaskInfo *>(&item))
        line += u" selected=%1"_s.arg(task->GetSelected());
    lines << line;
    for (int k = 0; k < item.GetChildren().GetSize(); ++k) {
        const CQVInfo *child = item.GetChildren().GetAt(k);
        // Walking the tree also checks its links: a child must point back at this item and hold
        // its own position as index. Each test that describes a loaded tree gets this check as
        // well.
        EXPECT_EQ(child->GetParent(), &item);
        EXPECT_EQ(child->GetIndex(), k);
        lines << Describe(*child, depth + 1);
    }
    return lines;
}

// Legacy mode is process-wide: tests that set it put it back.
class CLegacyMode
{
public:
    CLegacyMode() { GetObjectVersions().SetLegacyMode(true); }
    ~CLegacyMode() { GetObjectVersions().SetLegacyMode(false); }
};

// A user "Op" holding the task "T". The class records take indexes 1 (CUserInfo), 3 (CQVInfo),
// 4 (CExObject) and 5 (CTaskInfo); the user object is 2, the task 6.
const char *const kUserWithTask = "ffff 0000 0900 4355736572496e666f"
                                  " ffff 0100 0700 435156496e666f"
                                  " ffff 0000 0900 4345784f626a656374 0000"
                                  " 02 4f70 0100"
                                  " ffff 0100 0900 435461736b496e666f"
                                  " 0380 0480 0000 01 54 0000"
                                  " 01000000";

} // namespace

TEST(ItemArchive, UserAndTaskWriteTheirBasePartsBehindClassRecords)
{
    CUserInfo user(u"Op"_s, 0);
    // The user owns the task from here on; AddChild returns a plain pointer to the object it was
    // handed, so the cast back to CTaskInfo holds.
    auto *task = static_cast<CTaskInfo *>(user.AddChild(std::make_unique<CTaskInfo>(u"T"_s, 0), false));
    // This value is the final 01000000 of the expected bytes, a four-byte integer with its low
    // byte first.
    task->SetSelected(1);
    EXPECT_EQ(StoreBytes([&user](CArchive &ar) { ar.WriteObject(&user); }), Hex(kUserWithTask));
}

// Two users with three tasks each make later objects refer back to class records already written,
// and the accented name covers text outside ASCII.
TEST(ItemArchive, UsersTasksAndBagsRoundTrip)
{
    CQVInfo root(u"Application"_s, 0);
    for (const QString &userName : {u"Operator"_s, u"Op\u00e9rateur"_s}) {
        CQVInfo *user = root.AddChild(std::make_unique<CUserInfo>(userName, 0), false);
        user->SetString(u"Note"_s, u"kept"_s);
        for (int t = 0; t < 3; ++t) {
            auto task = std::make_unique<CTaskInfo>(u"%1 task %2"_s.arg(userName).arg(t), 0);
            task->SetSelected(t == 1 ? 1 : 0);
            // Each task carries a differently named value, so a bag attached to the wrong task
            // would be noticed below.
            task->SetInt(u"Unknown%1"_s.arg(t), t);
            user->AddChild(std::move(task), false);
        }
    }
    const QByteArray bytes = StoreBytes([&root](CArchive &ar) { ar.WriteObject(&root); });

    std::unique_ptr<CQVInfo> loaded = LoadItem(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Describe(*loaded), Describe(root));
    QString note;
    // Describe prints names and selection but no bag values, so one user value and one task value
    // are fetched by hand.
    EXPECT_TRUE(loaded->GetChildren().GetAt(1)->GetString(u"Note"_s, note));
    EXPECT_EQ(note, u"kept"_s);
    int unknown = -1;
    EXPECT_TRUE(loaded->GetChildren().GetAt(0)->GetChildren().GetAt(2)->GetInt(u"Unknown2"_s, unknown));
    EXPECT_EQ(unknown, 2);
    // Storing the loaded tree again must give identical bytes, which also covers stored data that
    // the checks above don't look at.
    EXPECT_EQ(StoreBytes([&loaded](CArchive &ar) { ar.WriteObject(loaded.get()); }), bytes);
    EXPECT_EQ(GetObjectVersions().GetOlderCount(), 0);
}

TEST(ItemArchive, DeletedItemsRoundTrip)
{
    CDeletedItemList list;
    list.Add(std::make_unique<CDeletedItem>(0, QString(), u"Operator"_s));
    // The constructor takes the list number, the sub-entry, then the entry: here list 2, sub-entry
    // "Crushing" and entry "Mechanical". The entry in list 0 above has an empty sub-entry.
    list.Add(std::make_unique<CDeletedItem>(2, u"Crushing"_s, u"Mechanical"_s));
    const QByteArray bytes = StoreBytes([&list](CArchive &ar) { list.Serialize(ar); });
    // A deleted sub-entry is written with its own name first, then the name of its entry.
    EXPECT_TRUE(bytes.contains(Hex("02000000 08 4372757368696e67 0a 4d656368616e6963616c")));

    CDeletedItemList loaded;
    // An entry already in the list must be gone after loading. If Serialize appended, the count
    // would be 3 instead of 2.
    loaded.Add(std::make_unique<CDeletedItem>(6, u"old"_s, u"old"_s));
    EXPECT_TRUE(Load(bytes, [&loaded](CArchive &ar) { loaded.Serialize(ar); }));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetAt(0).GetList(), 0);
    EXPECT_EQ(loaded.GetAt(0).GetEntry(), u"Operator"_s);
    EXPECT_TRUE(loaded.GetAt(0).GetSubEntry().isEmpty());
    EXPECT_EQ(loaded.GetAt(1).GetList(), 2);
    EXPECT_EQ(loaded.GetAt(1).GetEntry(), u"Mechanical"_s);
    EXPECT_EQ(loaded.GetAt(1).GetSubEntry(), u"Crushing"_s);
    EXPECT_EQ(StoreBytes([&loaded](CArchive &ar) { loaded.Serialize(ar); }), bytes);
}

TEST(ItemArchive, TaskOfSchemaZeroLoadsUnselected)
{
    // The user of kUserWithTask with a schema-0 task record and no selection field after the task.
    const QByteArray bytes = Hex("ffff 0000 0900 4355736572496e666f"
                                 " ffff 0100 0700 435156496e666f"
                                 " ffff 0000 0900 4345784f626a656374 0000"
                                 " 02 4f70 0100"
                                 " ffff 0000 0900 435461736b496e666f"
                                 " 0380 0480 0000 01 54 0000");
    // LoadItem also requires that all bytes are consumed without running out, so a reader that
    // still tried to fetch a selection for schema 0 would fail here.
    std::unique_ptr<CQVInfo> user = LoadItem(bytes);
    ASSERT_TRUE(user);
    const auto *task = dynamic_cast<const CTaskInfo *>(user->GetChildren().GetAt(0));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->GetSelected(), 0);
    EXPECT_EQ(task->GetTreeImage(), 1);
    // The one older record is CTaskInfo at schema 0; CUserInfo and CExObject also stand at 0 but
    // that is the schema they are written with today.
    EXPECT_EQ(GetObjectVersions().GetOlderCount(), 1);
}

TEST(ItemArchive, LegacyLayoutHasNoBaseRecordsOrBags)
{
    // Must be set before the load, because it changes how the bytes are read, and the destructor
    // puts the mode back even when an assertion leaves the test early.
    const CLegacyMode legacy;
    // CUserInfo "Op" with one schema-1 CTaskInfo "T", selected: names and counts only.
    const QByteArray bytes = Hex("ffff 0000 0900 4355736572496e666f 02 4f70 0100"
                                 " ffff 0100 0900 435461736b496e666f 01 54 0000 01000000");
    std::unique_ptr<CQVInfo> user = LoadItem(bytes);
    ASSERT_TRUE(user);
    EXPECT_EQ(Describe(*user), (QStringList{u"Op"_s, u".T selected=1"_s}));
    // The item part was not validated on its own: only the two record classes were seen.
    EXPECT_EQ(GetObjectVersions().GetSchema(u"CQVInfo"_s, true), -1);
    EXPECT_EQ(GetObjectVersions().GetSchema(u"CTaskInfo"_s, true), 1);
}

TEST(ItemArchive, ChildListKeepsOnlyTheFirstReferenceToAnObject)
{
    // The user's children: the task, the same task again (object index 6), null, and the user itself
    // (index 2, an enclosing object that no list may own).
    const QByteArray bytes = Hex("ffff 0000 0900 4355736572496e666f"
                                 " ffff 0100 0700 435156496e666f"
                                 " ffff 0000 0900 4345784f626a656374 0000"
                                 " 02 4f70 0400"
                                 " ffff 0100 0900 435461736b496e666f"
                                 " 0380 0480 0000 01 54 0000 01000000"
                                 " 0600 0000 0200");
    // The stored count is 4, yet one child must remain. Children are owned by their list, so
    // keeping the repeated task would delete it twice, and keeping the user would make it own
    // itself.
    std::unique_ptr<CQVInfo> user = LoadItem(bytes);
    ASSERT_TRUE(user);
    EXPECT_EQ(Describe(*user), (QStringList{u"Op"_s, u".T selected=1"_s}));
}

TEST(ItemArchive, BadInputRaisesTheArchiveException)
{
    const QByteArray good = Hex(kUserWithTask);
    // Cutting 3 bytes leaves one of the four selection bytes. In the second case ffff announces a
    // longer count, 7fffffff, or 2147483647 children, which must end as a plain end of file. In
    // the last case 3000 is index 48, while the stream has assigned 1 to 4.
    struct Case
    {
        const char *label;
        QByteArray bytes;
        CArchiveException::Cause cause;
    } const cases[] = {
        {"truncated in the task", good.left(good.size() - 3), CArchiveException::endOfFile},
        {"children count beyond the end",
            Hex("ffff 0000 0900 4355736572496e666f ffff 0100 0700 435156496e666f"
                " ffff 0000 0900 4345784f626a656374 0000 02 4f70 ffff ffffff7f"),
            CArchiveException::endOfFile},
        // A deleted-item record where an item is expected.
        {"child of the wrong kind",
            Hex("ffff 0000 0900 4355736572496e666f ffff 0100 0700 435156496e666f"
                " ffff 0000 0900 4345784f626a656374 0000 02 4f70 0100"
                " ffff 0100 0c00 4344656c657465644974656d"),
            CArchiveException::badClass},
        {"child index never assigned",
            Hex("ffff 0000 0900 4355736572496e666f ffff 0100 0700 435156496e666f"
                " ffff 0000 0900 4345784f626a656374 0000 02 4f70 0100 3000"),
            CArchiveException::badIndex},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        try {
            Load(c.bytes, [](CArchive &ar) { ReadQVInfoPointer(ar); });
            // Without this a case that loads quietly would pass, since the cause is compared only
            // in the handler.
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

TEST(ItemArchive, RootThatIsNotAnItemIsRefused)
{
    CDeletedItem record(1, QString(), u"Tasks"_s);
    // The record itself is well formed and can be stored; it is refused because CDeletedItem is
    // not a CQVInfo, even at the top of the archive.
    const QByteArray bytes = StoreBytes([&record](CArchive &ar) { ar.WriteObject(&record); });
    EXPECT_THROW(Load(bytes, [](CArchive &ar) { ReadQVInfoPointer(ar); }), CArchiveException);
}

TEST(ItemArchive, NewerUserSchemaIsRefused)
{
    QByteArray bytes = Hex(kUserWithTask);
    // Bytes 0 and 1 are the ffff tag of a new class, so byte 2 is the low byte of the schema
    // number: 0000 becomes 0100, which reads as 1.
    bytes[2] = 1; // CUserInfo schema 1
    EXPECT_THROW(Load(bytes, [](CArchive &ar) { ReadQVInfoPointer(ar); }), CObjectVersionException);
    // The count is still readable after the exception because the reset happens at the start of a
    // load, not at its end.
    EXPECT_EQ(GetObjectVersions().GetNewerCount(), 1);
}

TEST(ItemArchive, ItemTypeOfARunTimeClass)
{
    EXPECT_EQ(GetItemTypeFromClassName(RUNTIME_CLASS(CUserInfo)), 3);
    EXPECT_EQ(GetItemTypeFromClassName(RUNTIME_CLASS(CTaskInfo)), 4);
    // The common base class is not an item type of its own, so it answers -1 just as an unknown
    // name would.
    EXPECT_EQ(GetItemTypeFromClassName(RUNTIME_CLASS(CQVInfo)), -1);
    EXPECT_EQ(GetItemTypeNameOf(CUserInfo(), true), u"Users"_s);
}

TEST(ItemArchive, ConfirmDeselectAsksOnlyWhenChildrenExist)
{
    CScopedScriptedPrompt prompt;
    CUserInfo user(u"Op"_s, 0);
    // With no children nothing would be lost, so the answer is yes and the prompt must stay
    // unused.
    EXPECT_TRUE(user.ConfirmDeselect());
    EXPECT_TRUE(prompt->GetShown().isEmpty());

    user.AddChild(std::make_unique<CTaskInfo>(u"T"_s, 0), false);
    prompt->QueueAnswer(PromptButtons::IDNO);
    EXPECT_FALSE(user.ConfirmDeselect());
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown()[0].text,
        u"Tasks have already been specified for the 'Op' user.\n\nAre you sure you want to de-select it?"_s);
    EXPECT_EQ(prompt->GetShown()[0].type, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION);
    // The task is still there and no answer is queued for this second call, so the test expects
    // yes without one.
    EXPECT_TRUE(user.ConfirmDeselect());
}
