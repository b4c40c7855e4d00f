/*
 * Checks copying, cutting and pasting of analysis items through a clipboard held in memory. Item
 * trees are written to a binary block and read back, damaged and newer blocks are refused, and
 * pastes into a sample analysis are checked for what they insert, replace or leave alone.
 * Questions about clashing or repeated names go to a scripted asker, while the warnings about
 * format and risk levels go to the fixture's prompt. Answers therefore have to be set or queued
 * before the paste that needs them.
 */
#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/Prompt.h"
#include "tests/support/MemoryItemClipboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/clipboard/ItemClipboard.h"
#include "workspace/clipboard/ItemClipboardBlock.h"
#include "workspace/clipboard/PasteChecks.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Answers the merge's questions from fixed answers and counts them.
class CScriptedAsker final : public IPasteAsker
{
public:
    // The same answer comes back on each call until a test changes replaceAnswer. The text is
    // logged first, so a test can both count the questions and read them.
    int ConfirmReplace(const QString &text) override
    {
        asked << text;
        return replaceAnswer;
    }
    bool ConfirmReplaceChild(const QString &text) override
    {
        asked << text;
        return replaceChild;
    }
    // Logs the kind number because that is all the caller passes; a task is logged as "new name
    // for kind 4".
    std::optional<QString> AskNewName(int kind) override
    {
        asked << u"new name for kind %1"_s.arg(kind);
        return newName;
    }

    // Holds a prompt button or IPasteAsker::YES_TO_ALL. The default agrees to a replacement, so a
    // test that expects a refusal here has to set it.
    int replaceAnswer = PromptButtons::IDYES;
    // Refuses by default, unlike replaceAnswer. The last paste of PastedHazardFitsTheOtherAnalysis
    // relies on this for its No.
    bool replaceChild = false;
    // Without a value, AskNewName returns an empty optional, so a test that expects a renamed copy
    // fills this in first.
    std::optional<QString> newName;
    // Shared by the three questions in call order and not cleared between pastes, so its size
    // covers all pastes made with one asker.
    QStringList asked;
};

// Three factor levels per factor in both phases; only the counts matter to a paste.
class CThreeLevelSystem final : public CRiskModelBase
{
public:
    void Clear() override { }
    void Copy(const CRiskModelBase &) override { }
    bool IsLoaded() const override { return true; }
    const QString &GetName() const override { return m_name; }
    const QString &GetId() const override { return m_name; }
    // Reports 3 for code 10 with factors 1 to 3 and 0 for other input; the phase plays no part.
    // Hazard levels are indexes from 0, so 0 to 2 exist and 3 does not, which is what brings up
    // the level question in PastedHazardFitsTheOtherAnalysis.
    int GetInfo(int code, int, int factor, int, QString *, quint32 * = nullptr) const override
    {
        return code == 10 && factor >= 1 && factor <= 3 ? 3 : 0;
    }
    int GetLevelIndex(int, int, int) const override { return -1; }
    int CalcRiskLevel(int, int &, int &, int &, int &, int * = nullptr) const override { return 0; }
    double CalcRiskValue(int, int, int) const override { return 0; }
    int RiskLevelFromValue(double) const override { return 0; }

private:
    // Kept as a member because GetName and GetId return references; a string made inside them
    // would be gone when they return.
    QString m_name = u"Three"_s;
};

// Builds a hazard outside any tree, which the caller then moves into a task. Levels are indexes
// from 0 and -1 stands for no level, so the third factor here has an initial level but no final
// one.
std::unique_ptr<CHazardInfo> Hazard(const QString &name, const QString &category)
{
    auto hazard = std::make_unique<CHazardInfo>(name, u"worn guard"_s, category, 0);
    hazard->m_measures = u"Fixed guard"_s;
    hazard->m_initialLevels = {2, 1, 0};
    hazard->m_finalLevels = {0, 0, -1};
    return hazard;
}

// A user with two tasks, the first with two hazards, one of which holds a control system and a photo set.
std::unique_ptr<CUserInfo> OperatorWithTasks()
{
    // user owns the whole tree and load only points into it, so load stays valid just as long as
    // the tree does. The hazards are filled in before they are moved, because crushing is null
    // after the move.
    auto user = std::make_unique<CUserInfo>(u"Operator"_s, 0);
    CQVInfo *load = AddStored(*user, std::make_unique<CTaskInfo>(u"Load parts"_s, 0));
    AddStored(*user, std::make_unique<CTaskInfo>(u"Start up"_s, 0));
    auto crushing = Hazard(u"Crushing"_s, u"Mechanical"_s);
    CCSAInfo system;
    system.SetName(u"Light curtain"_s);
    system.m_factor1 = 1;
    system.SetId(4);
    // Name, factor and id are filled in before this call, since system is a local that ends with
    // the function.
    crushing->m_controlSystems.AddCopy(system, false);
    // Refers to the control system by the id set above. The two must agree, and a paste that gives
    // the control system another id has to change both, as PastedHazardFitsTheOtherAnalysis
    // checks.
    crushing->m_assignedCSAId = 4;
    crushing->m_photos.SetId(2);
    crushing->m_photos.SetName(u"Press front"_s);
    crushing->m_photos.GetPhotoIds() << 7 << 9;
    AddStored(*load, std::move(crushing));
    AddStored(*load, Hazard(u"Shock"_s, u"Electrical"_s));
    return user;
}

QByteArray BlockOf(const CQVInfo &item)
{
    const std::optional<QByteArray> block = WriteItemBlock(item);
    return block ? *block : QByteArray();
}

// Adds nothing to WorkspaceTest, which supplies the prompt that the tests queue answers on; it
// only gives the suite its own name.
class ItemClipboard : public WorkspaceTest
{
};

// Covers a user, its first task, that task's first hazard, a sub-process and a product analysis.
// Each block is read and the result written again; a value lost on reading would alter the second
// block, so the fields need not be listed here.
TEST_F(ItemClipboard, BlocksReadBackByteForByte)
{
    auto user = OperatorWithTasks();
    auto sub = std::make_unique<CSubProcessInfo>(u"Press"_s, 0);
    sub->GetData().SetType(4);
    AddStored(*sub, OperatorWithTasks());
    auto product = std::make_unique<CProductAnalysisInfo>();
    product->SetName(u"Lathe"_s);
    AddStored(*product, OperatorWithTasks());
    // Borrowed pointers into user, sub and product, which live until the test ends.
    const CQVInfo *items[] = {user.get(),
        user->GetChildren().GetAt(0),
        user->GetChildren().GetAt(0)->GetChildren().GetAt(0),
        sub.get(),
        product.get()};
    for (const CQVInfo *item : items) {
        SCOPED_TRACE(item->GetName().toStdString());
        const QByteArray block = BlockOf(*item);
        // Has to stop the test on a short block, because the next check reads two bytes from its
        // start.
        ASSERT_GT(block.size(), CLIPBOARD_PADDING);
        // The class record first, then the item, then exactly 1024 zero bytes.
        EXPECT_EQ(qFromLittleEndian<quint16>(block.constData()), 0xFFFF);
        EXPECT_EQ(block.right(CLIPBOARD_PADDING), QByteArray(CLIPBOARD_PADDING, '\0'));
        EXPECT_EQ(PeekItemBlockKind(block), GetItemTypeFromClassName(item->GetRuntimeClass()));

        SPastedBlock pasted = ReadItemBlock(block);
        ASSERT_TRUE(pasted.item);
        EXPECT_FALSE(pasted.newer);
        EXPECT_EQ(pasted.olderClasses, 0);
        EXPECT_EQ(BlockOf(*pasted.item), block);
    }
    // The hazard's sub-items came across whole.
    SPastedBlock pasted = ReadItemBlock(BlockOf(*user));
    // Points into the tree that pasted owns, so pasted must stay in scope for the checks that
    // follow.
    const auto *crushing = AsHazard(pasted.item->GetChildren().GetAt(0)->GetChildren().GetAt(0));
    ASSERT_TRUE(crushing);
    EXPECT_EQ(crushing->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(crushing->m_photos.GetPhotoIds(), (QList<quint32>{7, 9}));
}

TEST_F(ItemClipboard, CopyPlacesTheBlockAndTheOutline)
{
    auto user = OperatorWithTasks();
    CMemoryClipboard clipboard;
    ASSERT_TRUE(CopyAnalysisItem(*user, clipboard));
    // Compared with a fresh write of the same item, so copying must neither change the item nor
    // add bytes of its own.
    EXPECT_EQ(*clipboard.m_block, BlockOf(*user));
    EXPECT_TRUE(clipboard.m_text.contains(u"Operator"_s));
    // Crushing sits two levels below the copied user, which shows that the text covers descendants
    // and not just the item.
    EXPECT_TRUE(clipboard.m_text.contains(u"Crushing"_s));
    EXPECT_EQ(ClipboardItemKind(clipboard), 3);
}

// Bytes from the clipboard are outside input: nothing but one whole analysis item is read.
TEST_F(ItemClipboard, RefusesDamagedBlocks)
{
    const QByteArray good = BlockOf(*OperatorWithTasks());
    // Leaves out the padding, so that the cuts below fall inside the written content and not in
    // the trailing zeros.
    const qsizetype length = good.size() - CLIPBOARD_PADDING;
    // The children count of the user sits just before the first task's class record.
    const qsizetype task = good.indexOf("CTaskInfo") - 6;
    // indexOf gives -1 when the name is not found, which makes task -7. Stopping here keeps the
    // read at task - 2 inside the block.
    ASSERT_GT(task, 2);
    ASSERT_EQ(qFromLittleEndian<quint16>(good.constData() + task - 2), 2);

    // Swaps the two count bytes for 0xFFFF followed by the 32-bit number 0x7FFFFFFF, over two
    // billion children, while only two tasks follow. The reader has to give up at the end of the
    // data instead of relying on the count.
    QByteArray hugeCount = good.left(task - 2);
    hugeCount += QByteArray::fromHex("ffff") + QByteArray::fromHex("ffffff7f") + good.mid(task);
    // The replacement names here and below have nine letters like the originals, so the stored
    // name lengths and all later offsets stay right and only the class is wrong.
    QByteArray unknownClass = good;
    unknownClass.replace("CUserInfo", "CUserInfX");
    QByteArray notAnItem = good;
    notAnItem.replace(6, 9, "CExObject");
    QByteArray nested = good;
    nested.replace("CTaskInfo", "CDeletItm");
    // Offset 4 holds the length of the first class name; 0x7000 claims 28672 bytes.
    QByteArray longName = good;
    qToLittleEndian<quint16>(0x7000, longName.data() + 4);

    // The cut at 15 bytes ends exactly after the record, 6 bytes of header plus the nine letters
    // of CUserInfo; the cut at 20 goes five bytes into the item. None of the blocks may pass for
    // newer content either, as that would report a damaged block as one from a later format.
    const struct
    {
        const char *label;
        QByteArray block;
    } cases[] = {
        {"empty", QByteArray()},
        {"class record only", good.left(15)},
        {"cut in the name", good.left(20)},
        {"cut in a child", good.left(length / 2)},
        {"cut before the last byte", good.left(length - 1)},
        {"children count beyond the end", hugeCount},
        {"unknown class", unknownClass},
        {"record of another class", notAnItem},
        {"unknown child class", nested},
        {"class name longer than the block", longName},
        {"zeros", QByteArray(2048, '\0')},
        {"noise", QByteArray(4096, '\xA5')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const SPastedBlock pasted = ReadItemBlock(c.block);
        EXPECT_FALSE(pasted.item);
        EXPECT_FALSE(pasted.newer);
    }
}

TEST_F(ItemClipboard, NewerContentIsReportedAndNotPasted)
{
    QByteArray block = BlockOf(*OperatorWithTasks());
    // Offset 2, right after the 0xFFFF mark, holds the version of the first class. At 999 the
    // block is otherwise whole, so the version alone decides the result.
    qToLittleEndian<quint16>(999, block.data() + 2);
    m_prompt.Get().SetVisibleMainWindow(true);
    const SPastedBlock pasted = ReadItemBlock(block);
    EXPECT_FALSE(pasted.item);
    EXPECT_TRUE(pasted.newer);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown()[0].startsWith(u"This content has a format that is unsupported"_s));
}

TEST_F(ItemClipboard, GarbageOnTheClipboardChangesNothing)
{
    auto analysis = MachineryAnalysis();
    // A block of the whole analysis serves as a snapshot, so a change at any depth that is written
    // to a block would show in the later comparison.
    const QByteArray before = BlockOf(*analysis);
    CMemoryClipboard clipboard;
    // Forty bytes leave the 15 byte class record whole but cut the item after it, so the kind can
    // still be recognised although the content cannot be read.
    clipboard.m_block = BlockOf(*OperatorWithTasks()).left(40);
    CScriptedAsker asker;
    const SPasteMerge merge = PasteAnalysisItem({*analysis, *analysis, nullptr}, clipboard, asker);
    EXPECT_FALSE(merge.changed);
    EXPECT_EQ(BlockOf(*analysis), before);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ItemClipboard, CutKeepsTheItemsWhenTheCopyFails)
{
    auto analysis = MachineryAnalysis();
    CQVInfo *press = analysis->FindChildByName(u"Press"_s);
    ASSERT_TRUE(press);
    CMemoryClipboard clipboard;
    clipboard.refuse = true;
    // The copy has to succeed before anything is removed. Comparing pointers shows that the same
    // object is still in the tree, not one put back in its place.
    EXPECT_FALSE(CutAnalysisItem(*press, clipboard));
    EXPECT_EQ(analysis->FindChildByName(u"Press"_s), press);
    EXPECT_EQ(press->GetChildren().GetSize(), 2);
    EXPECT_FALSE(CutAnalysisItem(*analysis, clipboard));
    EXPECT_EQ(analysis->GetChildren().GetSize(), 3);

    clipboard.refuse = false;
    // press is no longer in the tree after this call and is not used again below.
    EXPECT_TRUE(CutAnalysisItem(*press, clipboard));
    EXPECT_FALSE(analysis->FindChildByName(u"Press"_s));
    EXPECT_EQ(PeekItemBlockKind(*clipboard.m_block), 2);
    // Cutting the root keeps it and takes everything below it.
    EXPECT_TRUE(CutAnalysisItem(*analysis, clipboard));
    EXPECT_TRUE(analysis->HasNoChildren());
    EXPECT_EQ(analysis->GetName(), u"Line"_s);
}

// 2 means the pasted kind goes below the target and 1 that both stand on the same level, as when a
// user is dropped on a user. 0 means that they do not pair, for instance kind 5 on 3, which skips
// a level, or 5 on 5. Kinds such as -1 and 6 also give 0.
TEST(PasteRelation, FollowsTheLevels)
{
    // target kind, pasted kind, relation
    const int cases[][3] = {{0, 3, 2},
        {2, 3, 2},
        {0, 2, 1},
        {1, 2, 2},
        {1, 3, 0},
        {3, 3, 1},
        {3, 4, 2},
        {3, 5, 0},
        {4, 5, 2},
        {4, 4, 1},
        {5, 5, 0},
        {1, 1, 1},
        {0, 1, 0},
        {-1, 3, 0},
        {3, 6, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " <- " << c[1]);
        EXPECT_EQ(GetPasteRelation(c[0], c[1]), c[2]);
    }
}

TEST_F(ItemClipboard, PastedUserMergesItsTasksAskingAboutClashes)
{
    auto analysis = MachineryAnalysis();
    CQVInfo *operatorUser = analysis->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    CMemoryClipboard clipboard;
    auto copied = OperatorWithTasks();
    copied->SetName(u"Setter"_s);
    AddStored(*copied, std::make_unique<CTaskInfo>(u"Clean"_s, 0));
    ASSERT_TRUE(CopyAnalysisItem(*copied, clipboard));

    // Setter onto Operator: same level, so the tasks merge; "Load parts" and "Start up" clash.
    CScriptedAsker asker;
    asker.replaceAnswer = IPasteAsker::YES_TO_ALL;
    // The braces hold the target item, the root of its analysis and the risk model to fit levels
    // to. A null model goes with pastes that do not look at levels.
    const SPasteMerge merge = PasteAnalysisItem({*operatorUser, *analysis, nullptr}, clipboard, asker);
    EXPECT_TRUE(merge.changed);
    // Two tasks clash but one question is logged, because YES_TO_ALL also settles the second. Two
    // replaced tasks and the new Clean give the three children checked next.
    ASSERT_EQ(asker.asked.size(), 1);
    EXPECT_EQ(asker.asked[0], u"User 'Operator' already has a Task named 'Load parts'.  Do you want to replace it?"_s);
    EXPECT_EQ(operatorUser->GetChildren().GetSize(), 3);
    EXPECT_EQ(operatorUser->FindChildByName(u"Load parts"_s)->GetChildren().GetSize(), 2);
    EXPECT_TRUE(operatorUser->FindChildByName(u"Clean"_s));
    // What went in is told, so that its checklist entries can be shown again.
    EXPECT_EQ(merge.inserted,
        (std::vector<CQVInfo *>{operatorUser->FindChildByName(u"Load parts"_s),
            operatorUser->FindChildByName(u"Start up"_s),
            operatorUser->FindChildByName(u"Clean"_s)}));
}

// A pasted root whose two users share a name: the second replaces the first, which the paste no longer
// counts among what it put in.
TEST_F(ItemClipboard, AnItemReplacedInTheSamePasteIsNotToldAsInserted)
{
    auto target = std::make_unique<CProductAnalysisInfo>();
    target->SetName(u"Press"_s);
    auto copied = std::make_unique<CProductAnalysisInfo>();
    copied->SetName(u"Press"_s);
    // This user has no tasks and the next one has two, so the child count checked at the end tells
    // which of them stayed.
    AddStored(*copied, std::make_unique<CUserInfo>(u"Operator"_s, 0));
    AddStored(*copied, OperatorWithTasks());
    CMemoryClipboard clipboard;
    ASSERT_TRUE(CopyAnalysisItem(*copied, clipboard));

    CScriptedAsker asker;
    asker.replaceChild = true;
    const SPasteMerge merge = PasteAnalysisItem({*target, *target, nullptr}, clipboard, asker);
    ASSERT_EQ(target->GetChildren().GetSize(), 1);
    CQVInfo *user = target->GetChildren().GetAt(0);
    EXPECT_EQ(user->GetChildren().GetSize(), 2);
    // A pointer to the replaced user would refer to an item that is no longer in the tree, so only
    // the survivor may be listed.
    EXPECT_EQ(merge.inserted, std::vector<CQVInfo *>{user});
}

TEST_F(ItemClipboard, SameContentAsksForANewName)
{
    auto analysis = MachineryAnalysis();
    CQVInfo *operatorUser = analysis->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    CQVInfo *startUp = operatorUser->FindChildByName(u"Start up"_s);
    CMemoryClipboard clipboard;
    // The task is pasted onto itself. Name and content are equal, so there is nothing to replace
    // and the paste asks for a name instead.
    ASSERT_TRUE(CopyAnalysisItem(*startUp, clipboard));

    CScriptedAsker asker;
    // Differs from the existing name only in case, which counts as the same name, so nothing is
    // added.
    asker.newName = u"START UP"_s;
    EXPECT_FALSE(PasteAnalysisItem({*startUp, *analysis, nullptr}, clipboard, asker).changed);
    EXPECT_EQ(operatorUser->GetChildren().GetSize(), 2);

    asker.newName = u"Start up again"_s;
    const SPasteMerge merge = PasteAnalysisItem({*startUp, *analysis, nullptr}, clipboard, asker);
    ASSERT_TRUE(merge.added);
    EXPECT_EQ(merge.added->GetName(), u"Start up again"_s);
    // The renamed copy goes beside its target, under the target's parent, and not below the
    // target.
    EXPECT_EQ(merge.added->GetParent(), operatorUser);
    EXPECT_EQ(asker.asked, (QStringList{u"new name for kind 4"_s, u"new name for kind 4"_s}));
}

TEST_F(ItemClipboard, PastedHazardFitsTheOtherAnalysis)
{
    auto source = OperatorWithTasks();
    CQVInfo *crushing = source->GetChildren().GetAt(0)->GetChildren().GetAt(0);
    // Index 3 is one past the last level of CThreeLevelSystem. It is set before the copy, because
    // the paste reads the block and not this object.
    static_cast<CHazardInfo *>(crushing)->m_initialLevels = {3, 1, 0};
    CMemoryClipboard clipboard;
    ASSERT_TRUE(CopyAnalysisItem(*crushing, clipboard));

    auto analysis = MachineryAnalysis();
    CQVInfo *startUp =
        analysis->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s)->FindChildByName(u"Start up"_s);
    const int before = analysis->GetControlSystems().GetSize();
    CThreeLevelSystem system;
    CScriptedAsker asker;
    // Level 4 of factor 1 does not exist: Cancel pastes nothing.
    m_prompt.Get().QueueAnswer(PromptButtons::IDCANCEL);
    EXPECT_FALSE(PasteAnalysisItem({*startUp, *analysis, &system}, clipboard, asker).changed);
    EXPECT_TRUE(startUp->HasNoChildren());

    m_prompt.Get().QueueAnswer(PromptButtons::IDOK);
    const SPasteMerge merge = PasteAnalysisItem({*startUp, *analysis, &system}, clipboard, asker);
    const CHazardInfo *pasted = AsHazard(merge.added);
    ASSERT_TRUE(pasted);
    // Only the level that does not exist is emptied; index 1 of the second factor lies within 0 to
    // 2 and stays.
    EXPECT_EQ(pasted->m_initialLevels[0], -1);
    EXPECT_EQ(pasted->m_initialLevels[1], 1);
    // The analysis had no such control system: a copy with its own id, which the hazard now names.
    ASSERT_EQ(analysis->GetControlSystems().GetSize(), before + 1);
    ASSERT_TRUE(analysis->GetControlSystems().FindByName(u"Light curtain"_s));
    // Looked up by name, as the copy need not keep the 4 it had in the source. The hazard's own
    // entry and its assigned id must both follow.
    const qint32 id = analysis->GetControlSystems().FindByName(u"Light curtain"_s)->GetId();
    EXPECT_EQ(pasted->m_controlSystems.GetAt(0)->GetId(), id);
    EXPECT_EQ(pasted->m_assignedCSAId, id);
    // Nor that photo set: the hazard keeps none.
    EXPECT_EQ(pasted->m_photos.GetId(), 0);
    EXPECT_TRUE(pasted->m_photos.GetPhotoIds().isEmpty());
    // One level warning came from the cancelled paste and one from the accepted paste.
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_TRUE(Shown()[0].startsWith(u"This content contains configurations for one or more risk factors"_s));

    // Pasting it again on the task: different content of the same name asks, and No keeps the old.
    CScriptedAsker again;
    // The copied hazard still holds level 3, so an OK is queued for the level question.
    m_prompt.Get().QueueAnswer(PromptButtons::IDOK);
    // Changes the content but not the name, so the paste meets a clash, which the asker declines
    // through the default of replaceChild.
    static_cast<CHazardInfo *>(crushing)->m_measures = u"Other"_s;
    ASSERT_TRUE(CopyAnalysisItem(*crushing, clipboard));
    EXPECT_FALSE(PasteAnalysisItem({*startUp, *analysis, &system}, clipboard, again).changed);
    EXPECT_EQ(again.asked.size(), 1);
    EXPECT_EQ(startUp->GetChildren().GetSize(), 1);
    // The control system matched by name and content keeps the one copy.
    EXPECT_EQ(analysis->GetControlSystems().GetSize(), before + 1);
}

} // namespace
