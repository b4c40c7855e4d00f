/*
 * Checks how a tree of CQVInfo items sorts, numbers, labels, removes, prints and searches its
 * children, and what it reports to an attached observer. The tests build trees with Add, whose
 * CKeyedItem objects carry a chosen sort key and level, and read them back in display order
 * through DisplayedNames and Labels. Display order can differ from stored order once an index map
 * is set, and both numbers and removal follow the displayed one. Numbering is a switch shared by
 * all items, so CNumbering turns it off again at the end of a test. CRecordingTree logs observer
 * calls as text, which lets a test compare their order.
 */
#include "core/records/QVInfo.h"
#include "core/records/QVTreeObserver.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// An item whose checklist key and level the test chooses.
class CKeyedItem : public CQVInfo
{
public:
    // The key places the item among its siblings, and the level matters for numbering: an item
    // below a parent gets a number at level 0, 1 or 2 here, while a plain CQVInfo, at level -1,
    // gets none.
    CKeyedItem(const QString &name, int key, int level = 0)
        : CQVInfo(name, 0)
        , m_key(key)
        , m_level(level)
    {
    }
    int GetChecklistOrder(bool) override { return m_key; }
    int GetLevel() const override { return m_level; }
    QString GetTypeLabel() const override { return m_typeLabel; }
    void SetTypeLabel(const QString &text) override { m_typeLabel = text; }

private:
    int m_key;
    int m_level;
    // Kept as plain text so that a test can give items labels differing only in case and see which
    // ones a search has changed.
    QString m_typeLabel;
};

// The parent owns the new item; the returned pointer is valid until the item is removed or the
// parent is destroyed.
CQVInfo *Add(CQVInfo &parent, const QString &name, int key, int level = 0)
{
    return parent.AddChild(std::make_unique<CKeyedItem>(name, key, level), false);
}

// GetAt counts display positions, so the result follows an index map when one is set;
// GetAtPhysical would give the stored order.
QStringList DisplayedNames(const CQVInfo &item)
{
    QStringList names;
    for (int k = 0; k < item.GetChildren().GetSize(); ++k)
        names << item.GetChildren().GetAt(k)->GetName();
    return names;
}

QStringList Labels(const CQVInfo &item)
{
    QStringList labels;
    for (int k = 0; k < item.GetChildren().GetSize(); ++k)
        labels << item.GetChildren().GetAt(k)->GetLabel();
    return labels;
}

// The destructor switches numbering off rather than restoring the earlier value, so two of these
// should not be nested.
class CNumbering
{
public:
    explicit CNumbering(bool on) { CQVInfo::SetNumberingEnabled(on); }
    ~CNumbering() { CQVInfo::SetNumberingEnabled(false); }
};

// Records what the items report to the tree that shows them.
class CRecordingTree final : public IQVTreeObserver
{
public:
    void ItemAdded(CQVInfo &parent, CQVInfo &child, bool expand) override
    {
        // Without expansion the text ends in a space after the parent's name, which an expected
        // string would have to include.
        calls << u"added %1 under %2 %3"_s.arg(child.GetName(), parent.GetName(), expand ? u"expanded"_s : u""_s);
    }
    void ItemImageChanged(CQVInfo &item) override
    {
        calls << u"image %1 %2"_s.arg(item.GetName()).arg(item.GetState());
    }
    void ItemRenamed(CQVInfo &item) override { calls << u"renamed %1"_s.arg(item.GetName()); }
    // The name is read during the call, so the item must still have it when it reports its own
    // destruction.
    void ItemDestroyed(CQVInfo &item) override { calls << u"destroyed %1"_s.arg(item.GetName()); }
    void SetRedraw(bool on) override { calls << (on ? u"redraw on"_s : u"redraw off"_s); }

    QStringList calls;
};

} // namespace

TEST(ItemTree, ChildrenAreSortedStablyByChecklistKey)
{
    CQVInfo root(u"Application"_s, 0);
    Add(root, u"c"_s, 5);
    Add(root, u"a"_s, 1);
    Add(root, u"b1"_s, 3);
    Add(root, u"b2"_s, 3);
    Add(root, u"b0"_s, 3);
    // b1, b2 and b0 share key 3 and stay in the order they were added; an unstable sort, or one
    // that went on to compare names, could put b0 first.
    EXPECT_EQ(DisplayedNames(root), (QStringList{u"a"_s, u"b1"_s, u"b2"_s, u"b0"_s, u"c"_s}));
    for (int k = 0; k < root.GetChildren().GetSize(); ++k) {
        // With no index map set, the sort moves the stored children themselves, so the stored
        // position and the index agree.
        EXPECT_EQ(root.GetChildren().GetAtPhysical(k)->GetIndex(), k);
        EXPECT_EQ(root.GetChildren().GetAtPhysical(k)->GetParent(), &root);
    }
}

TEST(ItemTree, NumbersFollowPositionsOfItemAndAncestors)
{
    const CNumbering numbering(true);
    CQVInfo root(u"Application"_s, 0);
    Add(root, u"first user"_s, 0);
    CQVInfo *user = Add(root, u"second user"_s, 1);
    Add(*user, u"task one"_s, 0, 1);
    CQVInfo *task = Add(*user, u"task two"_s, 1, 1);
    // The keys are the loop numbers, so hazard 10 sorts after hazard 9, and twelve children take
    // the last part of the number to two digits.
    for (int i = 0; i < 12; ++i)
        Add(*task, u"hazard %1"_s.arg(i), i, 2);

    QString number;
    // The root has no parent and so no position to count, even with numbering on.
    EXPECT_FALSE(root.GetNumber(number));
    EXPECT_EQ(root.GetLabel(), u"Application"_s);
    EXPECT_EQ(Labels(root), (QStringList{u"[1] first user"_s, u"[2] second user"_s}));
    EXPECT_EQ(task->GetLabel(), u"[2-2] task two"_s);
    // Each part is a position plus one, from the top down: second user, second task, third hazard
    // gives 2-2-3.
    EXPECT_EQ(task->GetChildren().GetAt(2)->GetLabel(), u"[2-2-3] hazard 2"_s);
    EXPECT_EQ(task->GetChildren().GetAt(9)->GetLabel(), u"[2-2-10] hazard 9"_s);
    EXPECT_EQ(task->GetChildren().GetAt(11)->GetLabel(), u"[2-2-12] hazard 11"_s);

    // A plain item (level -1) under a parent has no number, and so gives its children none to extend.
    CQVInfo *plain = root.AddChild(std::make_unique<CQVInfo>(u"plain"_s, 0), false);
    EXPECT_FALSE(plain->GetNumber(number));
    EXPECT_EQ(Add(*plain, u"below plain"_s, 0)->GetLabel(), u"[1] below plain"_s);

    CQVInfo::SetNumberingEnabled(false);
    // Labels follow the switch at once, with no change to the items. The guard switching it off
    // again later does no harm.
    EXPECT_EQ(task->GetLabel(), u"task two"_s);
}

TEST(ItemTree, DisplayOrderFromIndexMapDrivesNumbersAndRemoval)
{
    const CNumbering numbering(true);
    CQVInfo root(u"Application"_s, 0);
    for (const QString &name : {u"a"_s, u"b"_s, u"c"_s, u"d"_s})
        Add(root, name, 0);
    // All keys are 0, so the children are stored as a, b, c, d, and the map below sends display
    // position p to stored position 3 - p.
    CQVChildArray &children = root.GetChildren();

    // The tree shows the stored children reversed: d c b a.
    for (int p = 0; p < 4; ++p)
        children.SetIndexMap(p, 3 - p);
    // Setting a map entry is enough to end automatic order; no separate call is needed.
    EXPECT_FALSE(children.IsAutoIndex());
    EXPECT_EQ(DisplayedNames(root), (QStringList{u"d"_s, u"c"_s, u"b"_s, u"a"_s}));
    EXPECT_EQ(Labels(root), (QStringList{u"[1] d"_s, u"[2] c"_s, u"[3] b"_s, u"[4] a"_s}));
    // The search ignores case and finds the same object whatever the display order; c is still
    // stored at position 2.
    EXPECT_EQ(root.FindChildByName(u"C"_s), children.GetAtPhysical(2));

    // Removing the second shown child (c) renumbers those shown after it.
    std::unique_ptr<CQVInfo> removed = children.RemoveAt(1);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->GetName(), u"c"_s);
    EXPECT_EQ(DisplayedNames(root), (QStringList{u"d"_s, u"b"_s, u"a"_s}));
    EXPECT_EQ(Labels(root), (QStringList{u"[1] d"_s, u"[2] b"_s, u"[3] a"_s}));

    EXPECT_TRUE(root.DeleteChild(children.GetAt(0)));
    EXPECT_EQ(DisplayedNames(root), (QStringList{u"b"_s, u"a"_s}));

    // Back to the stored order.
    children.SetAutoIndex(true);
    // The map never moved the stored children, so dropping it brings back a before b.
    EXPECT_EQ(DisplayedNames(root), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(Labels(root), (QStringList{u"[1] a"_s, u"[2] b"_s}));
}

TEST(ItemTree, OutOfRangePositionsAnswerNothing)
{
    CQVInfo root(u"Application"_s, 0);
    Add(root, u"a"_s, 0);
    CQVChildArray &children = root.GetChildren();
    EXPECT_EQ(children.GetAt(1), nullptr);
    EXPECT_EQ(children.GetAt(-1), nullptr);
    EXPECT_EQ(children.RemoveAt(5), nullptr);
    // Stored position 7 does not exist, so the entry must not take effect: display position 0
    // still leads to the single child.
    children.SetIndexMap(0, 7);
    EXPECT_EQ(children.GetAt(0), children.GetAtPhysical(0));

    CQVInfo stranger(u"stranger"_s, 0);
    // The stranger lives on the stack, so DeleteChild must find an item among its own children
    // before deleting it; a blind delete would free memory that was never allocated.
    EXPECT_FALSE(root.DeleteChild(&stranger));
    EXPECT_EQ(children.GetSize(), 1);
}

TEST(ItemTree, CountsLeaves)
{
    CQVInfo user(u"user"_s, 0);
    CQVInfo *withHazards = Add(user, u"task 1"_s, 0, 1);
    for (int i = 0; i < 3; ++i)
        Add(*withHazards, u"hazard"_s, i, 2);
    CQVInfo *withoutHazards = Add(user, u"task 2"_s, 1, 1);
    // An item without children counts itself as one leaf, so the user has 3 hazards plus the empty
    // task, 4 in all.
    EXPECT_EQ(withoutHazards->CountLeaves(), 1);
    EXPECT_EQ(user.CountLeaves(), 4);
}

TEST(ItemTree, WritesOutlineIndentedInDisplayOrder)
{
    CQVInfo root(u"Application"_s, 0);
    CQVInfo *user = Add(root, u"Op\u00e9rateur"_s, 0);
    Add(*user, u"Clean"_s, 1, 1);
    Add(*user, u"Load \u4e00"_s, 0, 1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    root.WriteOutline(buffer, false);
    // Each level indents by three spaces, and Load comes before Clean because its key is lower.
    // The text is Latin-1: the accented letter is the single byte e9, and a character outside that
    // set becomes a question mark.
    EXPECT_EQ(buffer.data(), QByteArray("Application\n   Op\xe9rateur\n      Load ?\n      Clean\n"));

    QBuffer detailed;
    detailed.open(QIODevice::WriteOnly);
    root.WriteOutline(detailed, true);
    // Asking for the detailed form on this tree writes nothing at all, not even the names.
    EXPECT_TRUE(detailed.data().isEmpty());
}

TEST(ItemTree, RemovesEqualDescendantsButNotTheItemItself)
{
    CQVInfo root(u"Application"_s, 0);
    CQVInfo *a = Add(root, u"A"_s, 0);
    CQVInfo *keep = Add(*a, u"dup"_s, 0, 1);
    Add(*a, u"dup"_s, 1, 1);
    Add(*a, u"DUP"_s, 2, 1); // names compare without regard to case, as their checklist entries do
    CQVInfo *b = Add(root, u"dup"_s, 1);
    Add(*b, u"dup"_s, 0, 1); // inside a removed item: goes with it

    // The item passed in is part of the searched tree and has to survive while its equals are
    // deleted. Afterwards b points at a destroyed item and must not be used.
    root.RemoveEqualDescendants(*keep);
    EXPECT_EQ(DisplayedNames(root), (QStringList{u"A"_s}));
    EXPECT_EQ(DisplayedNames(*a), (QStringList{u"dup"_s}));
    EXPECT_EQ(a->GetChildren().GetAt(0), keep);
}

TEST(ItemTree, SetsStateOfMatchingItemsAndStopsBelowThem)
{
    // Declared before root so that it outlives the items that hold a pointer to it.
    CRecordingTree tree;
    CQVInfo root(u"Application"_s, 0);
    root.AttachToTree(&tree, 1);
    CQVInfo *user = Add(root, u"User"_s, 0);
    CQVInfo *match = Add(*user, u"Pump"_s, 0, 1);
    match->SetTypeLabel(u"Group"_s);
    CQVInfo *below = Add(*match, u"Pump"_s, 0, 1); // under a match: not searched
    below->SetTypeLabel(u"group"_s);
    CQVInfo *otherName = Add(*user, u"Valve"_s, 1, 1);
    otherName->SetTypeLabel(u"GROUP"_s);
    CQVInfo *nested = Add(*otherName, u"pump"_s, 0, 1); // under a name mismatch: searched
    nested->SetTypeLabel(u"group"_s);
    // Drops the reports made while building the tree, so that the first and last entries below
    // come from the search.
    tree.calls.clear();

    const QString name = u"PUMP"_s;
    // Label and name are both compared without regard to case. The item below the match fits both
    // as well, so it keeps its name only because the search does not go past a match.
    root.SetStateOfMatchingItems(1, u"group"_s, &name, u"Press"_s, 1, true);
    EXPECT_EQ(match->GetName(), u"Press"_s);
    EXPECT_EQ(match->GetState(), 1);
    EXPECT_EQ(below->GetName(), u"Pump"_s);
    EXPECT_EQ(nested->GetName(), u"Press"_s);
    EXPECT_EQ(otherName->GetName(), u"Valve"_s);
    // Redrawing is held off around the whole run of changes and switched on again after the last
    // one.
    EXPECT_EQ(tree.calls.first(), u"redraw off"_s);
    EXPECT_EQ(tree.calls.last(), u"redraw on"_s);

    // Without a name the type label itself changes.
    root.SetStateOfMatchingItems(1, u"Group"_s, nullptr, u"Other"_s, 0, false);
    EXPECT_EQ(match->GetTypeLabel(), u"Other"_s);
    EXPECT_EQ(otherName->GetTypeLabel(), u"Other"_s);
    EXPECT_EQ(below->GetTypeLabel(), u"group"_s);
    EXPECT_EQ(match->GetState(), 0);
    root.DetachFromTree();
}

TEST(ItemTree, ReportsChangesToTheTreeThatShowsIt)
{
    CRecordingTree tree;
    auto root = std::make_unique<CQVInfo>(u"Application"_s, 0);
    CQVInfo *hidden = Add(*root, u"not shown"_s, 0);
    root->AttachToTree(&tree, 1);
    CQVInfo *shown = Add(*root, u"shown"_s, 1);
    shown->AttachToTree(&tree, 2);
    // Its parent is not attached, so this addition goes unreported, as does the image change of
    // the same parent below.
    Add(*hidden, u"quiet"_s, 0, 1);
    shown->SetName(u"renamed"_s);
    shown->SetTreeImageState(1);
    hidden->SetTreeImageState(1);
    // Destroyed before the comparison so that the reports of destruction are in the log. A parent
    // reports before its children do, and items that were never attached stay silent.
    root.reset();
    EXPECT_EQ(tree.calls,
        (QStringList{u"added shown under Application expanded"_s,
            u"renamed renamed"_s,
            u"image renamed 1"_s,
            u"destroyed Application"_s,
            u"destroyed renamed"_s}));
}

TEST(ItemTree, ItemTypesByClassName)
{
    struct Case
    {
        const char16_t *className;
        int type;
        QString singular, plural;
    } const cases[] = {
        {u"CProductAnalysisInfo", 0, u"Product"_s, u"Products"_s},
        {u"CProcessAnalysisInfo", 1, u"Process"_s, u"Processes"_s},
        {u"CSubProcessInfo", 2, u"Machine / Equipment / System"_s, u"Sub-processes"_s},
        {u"CUserInfo", 3, u"User"_s, u"Users"_s},
        {u"CTaskInfo", 4, u"Task"_s, u"Tasks"_s},
        {u"CHazardInfo", 5, u"Hazard"_s, u"Hazards"_s},
        {u"CAnalysisInfo", -1, QString(), QString()},
        {u"cuserinfo", -1, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.className).toStdString());
        // Class names must match exactly, case included, so cuserinfo is unknown. An unknown class
        // gives -1, and -1 in turn gives empty names rather than an error.
        const int type = GetItemTypeFromClassName(c.className);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(GetItemTypeName(type, false), c.singular);
        EXPECT_EQ(GetItemTypeName(type, true), c.plural);
    }
}
