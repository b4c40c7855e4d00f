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

TEST(TreeNavigation, NextAndPreviousAtTheSameDepth)
{
    // R1 { a { a1 }, b { b1, b2 } }, R2 { c { c1 } }
    QStandardItemModel model;
    auto add = [](QStandardItem *parent, const QString &name) {
        auto *item = new QStandardItem(name);
        parent->appendRow(item);
        return item;
    };
    QStandardItem *r1 = add(model.invisibleRootItem(), u"R1"_s);
    add(add(r1, u"a"_s), u"a1"_s);
    QStandardItem *b = add(r1, u"b"_s);
    add(b, u"b1"_s);
    add(b, u"b2"_s);
    add(add(add(model.invisibleRootItem(), u"R2"_s), u"c"_s), u"c1"_s);
    auto find = [&model](const QString &name) {
        return name.isEmpty() ? QModelIndex()
                              : model.match(model.index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchRecursive).value(0);
    };
    auto name = [](const QModelIndex &index) { return index.isValid() ? index.data().toString() : QString(); };
    const std::pair<const char16_t *, const char16_t *> next[] = {{u"a", u"b"},
        {u"b", u"c"},
        {u"a1", u"b1"},
        {u"b2", u"c1"},
        {u"c", u"a1"},
        {u"c1", u""},
        {u"R1", u"R2"},
        {u"R2", u"a"}};
    for (const auto &[from, to] : next) {
        SCOPED_TRACE(QString::fromUtf16(from).toStdString());
        EXPECT_EQ(name(TreeGetNextItem(model, find(QString::fromUtf16(from)))), QString::fromUtf16(to));
    }
    const std::pair<const char16_t *, const char16_t *> previous[] = {{u"b", u"a"},
        {u"a", u"R1"},
        {u"c", u"b"},
        {u"b1", u"a1"},
        {u"c1", u"b"},
        {u"a1", u"b"},
        {u"R1", u""},
        {u"R2", u"R1"}};
    for (const auto &[from, to] : previous) {
        SCOPED_TRACE(QString::fromUtf16(from).toStdString());
        EXPECT_EQ(name(TreeGetPrevItem(model, find(QString::fromUtf16(from)))), QString::fromUtf16(to));
    }

    // Two levels: the last child of the last top-level node has no next node.
    QStandardItemModel twoLevels;
    add(add(twoLevels.invisibleRootItem(), u"T1"_s), u"x"_s);
    QStandardItem *last = add(add(twoLevels.invisibleRootItem(), u"T2"_s), u"y"_s);
    EXPECT_FALSE(TreeGetNextItem(twoLevels, last->index()).isValid());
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
