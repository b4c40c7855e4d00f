#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/MemoryChecklist.h"
#include "tests/support/QtPrinters.h"
#include "ui/AnalysisTreeModel.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/TreeNavigation.h"
#include "ui/TreeObject.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A tree of standard items whose nodes carry recording objects.
class CRecordingObject final : public CTreeObject
{
public:
    CRecordingObject(QString name, QStringList &log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void ShowPane(bool show) override { m_log << u"%1 %2"_s.arg(m_name, show ? u"TRUE"_s : u"FALSE"_s); }
    void OnUpdate(bool expand) override { m_log << u"%1 %2"_s.arg(m_name, expand ? u"expand"_s : u"collapse"_s); }

private:
    QString m_name;
    QStringList &m_log;
};

struct SObjectTree
{
    // Two top-level nodes; the first has children A, B (B with child B1), the second child C.
    SObjectTree()
    {
        QStandardItem *root = Add(nullptr, u"Root"_s);
        Add(root, u"A"_s);
        Add(Add(root, u"B"_s), u"B1"_s);
        Add(Add(nullptr, u"Second"_s), u"C"_s);
        tree.setModel(&model);
        tree.expandAll();
    }

    QStandardItem *Add(QStandardItem *parent, const QString &name)
    {
        auto *item = new QStandardItem(name);
        objects.push_back(std::make_unique<CRecordingObject>(name, log));
        item->setData(QVariant::fromValue(static_cast<void *>(objects.back().get())), CTreeObject::ROLE);
        (parent ? parent : model.invisibleRootItem())->appendRow(item);
        return item;
    }
    QModelIndex Find(const QString &name) const
    {
        const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchRecursive);
        return found.value(0);
    }

    QStringList log;
    std::vector<std::unique_ptr<CRecordingObject>> objects;
    QStandardItemModel model;
    CObjectTreeCtrl tree;
};

} // namespace

TEST(ObjectTreeCtrl, NumbersLabelsBelowTheFirstRoot)
{
    SObjectTree t;
    t.tree.SetNumbering(true);
    EXPECT_EQ(t.tree.GetDisplayText(t.Find(u"Root"_s)), u"Root"_s);
    EXPECT_EQ(t.tree.GetDisplayText(t.Find(u"B"_s)), u"[2] B"_s);
    EXPECT_EQ(t.tree.GetDisplayText(t.Find(u"B1"_s)), u"[2-1] B1"_s);
    EXPECT_EQ(t.tree.GetDisplayText(t.Find(u"Second"_s)), u"[] Second"_s);
    t.tree.SetNumbering(false);
    EXPECT_EQ(t.tree.GetDisplayText(t.Find(u"B1"_s)), u"B1"_s);
}

TEST(ObjectTreeCtrl, TellsObjectsOfSelectionAndExpansion)
{
    SObjectTree t;
    t.log.clear();
    QSignalSpy changed(&t.tree, &CTreeCtrlEx::SelChanged);
    t.tree.setCurrentIndex(t.Find(u"A"_s));
    t.tree.setCurrentIndex(t.Find(u"B"_s));
    t.tree.collapse(t.Find(u"B"_s));
    EXPECT_EQ(t.log, (QStringList{u"A TRUE"_s, u"A FALSE"_s, u"B TRUE"_s, u"B collapse"_s}));
    EXPECT_EQ(changed.count(), 2); // the tree's hooks return 0: the parent still hears of it
}

namespace {

// A tree that keeps selection changes to itself.
class CKeepingTree final : public CTreeCtrlEx
{
protected:
    int OnSelChanged(const QModelIndex &, const QModelIndex &) override { return 1; }
};

} // namespace

TEST(TreeCtrlEx, AHookThatReturnsNonzeroKeepsTheNotice)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(u"One"_s));
    model.appendRow(new QStandardItem(u"Two"_s));
    CKeepingTree tree;
    tree.setModel(&model);
    QSignalSpy changing(&tree, &CTreeCtrlEx::SelChanging);
    QSignalSpy changed(&tree, &CTreeCtrlEx::SelChanged);
    tree.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(changing.count(), 1);
    EXPECT_EQ(changed.count(), 0);
}

namespace {

// Builds a tree from an outline such as "Root(A(A1),B)": names, children in parentheses, commas
// between siblings.
void AddOutline(QStandardItem *parent, QStringView outline, qsizetype &at)
{
    while (at < outline.size()) {
        const qsizetype start = at;
        while (at < outline.size() && !QStringView(u"(),").contains(outline[at]))
            ++at;
        auto *item = new QStandardItem(outline.mid(start, at - start).toString());
        parent->appendRow(item);
        if (at < outline.size() && outline[at] == u'(')
            AddOutline(item, outline, ++at);
        if (at >= outline.size())
            return;
        if (outline[at++] == u')')
            return;
    }
}

QStringList Walk(const QAbstractItemModel &model,
    QModelIndex from,
    QModelIndex (*step)(const QAbstractItemModel &, const QModelIndex &))
{
    QStringList names;
    for (; from.isValid() && names.size() < 100; from = step(model, from))
        names << from.data().toString();
    return names;
}

QModelIndex LastNode(const QAbstractItemModel &model, QModelIndex node)
{
    for (QModelIndex next = node; next.isValid(); next = TreeGetNextItem(model, next))
        node = next;
    return node;
}

} // namespace

// Next walks each level in the shown order, crossing parents, then goes one level down; Back retraces
// that walk exactly, also where Next crossed from one sub-process into another.
TEST(TreeNavigation, BackRetracesNextThroughEveryLevel)
{
    const std::pair<const char16_t *, const char16_t *> trees[] = {
        // A product analysis: users, then their tasks.
        {u"Press(Operator(Load,Unload),Maintenance(Clean))", u"Press Operator Maintenance Load Unload Clean"},
        // Two sub-processes: from the first task of the second, Back returns to the last task of the first.
        {u"Line(Mixer(Fitter(Fill,Stir)),Press(Operator(Load)))", u"Line Mixer Press Fitter Operator Fill Stir Load"},
        // Three sub-processes of uneven depth, one empty, a user without tasks.
        {u"Line(A(U1(T1)),B,C(U2,U3(T2,T3)),D(U4))", u"Line A B C D U1 U2 U3 U4 T1 T2 T3"},
        // Empty sub-processes on both sides of the only one with users.
        {u"Line(A,B(U1(T1)),C)", u"Line A B C U1 T1"},
        // Several top-level nodes: a level runs across all of them.
        {u"R1(a(a1),b(b1,b2)),R2(c(c1))", u"R1 R2 a b c a1 b1 b2 c1"},
        {u"R1,R2(x(y))", u"R1 R2 x y"},
        {u"T1(x),T2(y)", u"T1 T2 x y"},
        {u"Only", u"Only"},
    };
    for (const auto &[outline, walk] : trees) {
        SCOPED_TRACE(QString::fromUtf16(outline).toStdString());
        QStandardItemModel model;
        qsizetype at = 0;
        AddOutline(model.invisibleRootItem(), QString::fromUtf16(outline), at);
        const QStringList expected = QString::fromUtf16(walk).split(u' ');
        EXPECT_EQ(Walk(model, model.index(0, 0), TreeGetNextItem), expected);
        QStringList reversed(expected.rbegin(), expected.rend());
        EXPECT_EQ(Walk(model, LastNode(model, model.index(0, 0)), TreeGetPrevItem), reversed);
    }
}

TEST(TreeNavigation, CopiesBranchesInOrder)
{
    QStandardItemModel model;
    auto *source = new QStandardItem(u"Group"_s);
    source->setCheckState(Qt::Checked);
    for (int k = 0; k < 3; ++k) {
        auto *child = new QStandardItem(u"Item %1"_s.arg(k));
        child->appendRow(new QStandardItem(u"Leaf %1"_s.arg(k)));
        child->child(0)->appendRow(new QStandardItem(u"Deep %1"_s.arg(k)));
        source->appendRow(child);
    }
    auto *target = new QStandardItem(u"Target"_s);
    auto *first = new QStandardItem(u"First"_s);
    target->appendRow(first);
    target->appendRow(new QStandardItem(u"Last"_s));
    model.appendRow(source);
    model.appendRow(target);
    QStandardItem *copy = TreeCtrlApplyRecursive(source, target, first);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->row(), 1);
    EXPECT_EQ(copy->checkState(), Qt::Checked);
    ASSERT_EQ(copy->rowCount(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(copy->child(k)->child(0)->child(0)->text(), u"Deep %1"_s.arg(k));
}

namespace {

// A product analysis: two users with tasks, hazards under the first task.
struct SAnalysis
{
    SAnalysis()
    {
        root.SetName(u"Press"_s);
        operatorUser = root.AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
        load = operatorUser->AddChild(std::make_unique<CTaskInfo>(u"Load"_s, 0), false);
        load->AddChild(std::make_unique<CHazardInfo>(u"Crushing"_s, u"Closing tool"_s, u"Mechanical"_s, 0), false);
        operatorUser->AddChild(std::make_unique<CTaskInfo>(u"Unload"_s, 0), false);
        root.AddChild(std::make_unique<CUserInfo>(u"Maintenance"_s, 0), false);
    }

    CScopedMemoryChecklist checklist;
    CProductAnalysisInfo root;
    CQVInfo *operatorUser;
    CQVInfo *load;
};

QStringList Outline(const QAbstractItemModel &model, const QModelIndex &parent = {}, int depth = 0)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines << QString(depth * 2, u' ') + index.data().toString();
        lines << Outline(model, index, depth + 1);
    }
    return lines;
}

} // namespace

TEST(AnalysisTreeModel, ShowsRootsUsersAndTasksButNoHazards)
{
    SAnalysis a;
    CAnalysisTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.SetRoot(&a.root);
    EXPECT_EQ(
        Outline(model), (QStringList{u"Press"_s, u"  Operator"_s, u"    Load"_s, u"    Unload"_s, u"  Maintenance"_s}));
    const QModelIndex load = model.IndexOf(a.load);
    EXPECT_EQ(model.rowCount(load), 0);
    EXPECT_FALSE(model.hasChildren(load));
    EXPECT_EQ(a.load->GetTree(), &model);
    EXPECT_EQ(a.load->GetChildren().GetAt(0)->GetTree(), nullptr);

    EXPECT_EQ(CAnalysisTreeModel::ImageOf(a.root), 4);
    a.operatorUser->SetTreeImageState(0);
    EXPECT_EQ(CAnalysisTreeModel::ImageOf(*a.operatorUser), 0);
    a.operatorUser->SetTreeImageState(1);
    EXPECT_EQ(CAnalysisTreeModel::ImageOf(*a.operatorUser), 0 + 17);
    static_cast<CTaskInfo *>(a.load)->SetSelected(1);
    a.load->SetTreeImageState(0);
    EXPECT_EQ(CAnalysisTreeModel::ImageOf(*a.load), 2);
    EXPECT_EQ(CAnalysisTreeModel::ImageOf(*a.load->GetChildren().GetAt(0)), 3);
}

TEST(AnalysisTreeModel, FollowsAddsRemovalsRenamesAndReorders)
{
    SAnalysis a;
    CAnalysisTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.SetRoot(&a.root);
    QSignalSpy expand(&model, &CAnalysisTreeModel::ExpandRequested);

    CQVInfo *inspect = a.operatorUser->AddChild(std::make_unique<CTaskInfo>(u"Inspect"_s, 0), false);
    EXPECT_EQ(model.rowCount(model.IndexOf(a.operatorUser)), 3);
    EXPECT_EQ(model.IndexOf(inspect).row(), a.operatorUser->GetChildren().FindLogical(inspect));
    EXPECT_EQ(expand.count(), 1);

    inspect->SetName(u"Check"_s);
    EXPECT_EQ(model.IndexOf(inspect).data().toString(), u"Check"_s);

    // The displayed order changes: the tree follows it.
    a.operatorUser->GetChildren().SetIndexMap(0, 2);
    a.operatorUser->GetChildren().SetIndexMap(2, 0);
    a.operatorUser->GetChildren().SetIndexMap(1, 1);
    model.ChildrenReordered(*a.operatorUser);
    const QModelIndex user = model.IndexOf(a.operatorUser);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(model.ItemAt(model.index(k, 0, user)), a.operatorUser->GetChildren().GetAt(k));

    a.operatorUser->DeleteChild(inspect);
    EXPECT_EQ(model.rowCount(user), 2);
    a.root.DeleteChildren();
    EXPECT_EQ(Outline(model), QStringList{u"Press"_s});
    model.SetRoot(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(AnalysisTreeModel, SelectionShowsPanesThroughTheFactory)
{
    struct CRecordingFactory final : IItemPaneFactory
    {
        void ShowPane(CQVInfo &item, int type, bool show) override
        {
            log << u"%1 %2 %3"_s.arg(item.GetName()).arg(type).arg(show);
        }
        QStringList log;
    } factory;
    SAnalysis a;
    CAnalysisTreeModel model;
    model.SetPaneFactory(&factory);
    model.SetRoot(&a.root);
    CObjectTreeCtrl tree;
    tree.setModel(&model);
    tree.setCurrentIndex(model.IndexOf(a.operatorUser));
    tree.setCurrentIndex(model.IndexOf(a.load));
    EXPECT_EQ(factory.log, (QStringList{u"Operator 3 1"_s, u"Operator 3 0"_s, u"Load 4 1"_s}));
}
