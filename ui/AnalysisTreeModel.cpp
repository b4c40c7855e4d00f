#include "ui/AnalysisTreeModel.h"

#include <QIcon>

#include <algorithm>

#include "core/records/HazardInfo.h"
#include "core/records/QVInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "ui/ImageListManager.h"
#include "ui/TreeObject.h"

namespace {

constexpr int TYPE_PRODUCT_ROOT = 0;
constexpr int TYPE_PROCESS_ROOT = 1;
constexpr int TYPE_SUB_PROCESS = 2;
constexpr int TYPE_USER = 3;
constexpr int TYPE_TASK = 4;
constexpr int TYPE_HAZARD = 5;
constexpr int ITEM_IMAGE_LIST = 0;

} // namespace

// One node: the item it shows and, through CTreeObject, what the tree asks of the item.
struct CAnalysisTreeModel::SNode final : CTreeObject
{
    SNode(CAnalysisTreeModel &model, CQVInfo &item, SNode *parent)
        : model(model)
        , item(&item)
        , parent(parent)
    {
    }

    int OnGetDispInfo(QString &text) override
    {
        text = item->GetLabel();
        return 0;
    }
    void ShowPane(bool show) override
    {
        if (model.m_paneFactory)
            model.m_paneFactory->ShowPane(*item, GetItemTypeFromClassName(item->GetRuntimeClass()), show);
    }
    void OnUpdate(bool) override { }
    int DetachTreeItem() override
    {
        item->DetachFromTree();
        return 0;
    }

    int Row() const { return row; }
    // Rows of the children from first on, after children came, went or moved.
    void Renumber(size_t first = 0)
    {
        for (size_t k = first; k < children.size(); ++k)
            children[k]->row = int(k);
    }

    CAnalysisTreeModel &model;
    CQVInfo *item;
    SNode *parent;
    int row = 0;
    std::vector<std::unique_ptr<SNode>> children;
};

CAnalysisTreeModel::CAnalysisTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

CAnalysisTreeModel::~CAnalysisTreeModel()
{
    if (m_root)
        DetachSubtree(*m_root);
}

int CAnalysisTreeModel::BaseImageOf(const CQVInfo &item)
{
    switch (GetItemTypeFromClassName(item.GetRuntimeClass())) {
    case TYPE_PRODUCT_ROOT:
        return 4;
    case TYPE_PROCESS_ROOT:
        return 5;
    case TYPE_SUB_PROCESS:
        return static_cast<const CSubProcessInfo &>(item).GetTreeImage();
    case TYPE_USER:
        return 0;
    case TYPE_TASK:
        return static_cast<const CTaskInfo &>(item).GetSelected() ? 2 : 1;
    case TYPE_HAZARD:
        return 3;
    default:
        return 0;
    }
}

int CAnalysisTreeModel::ImageOf(const CQVInfo &item)
{
    return BaseImageOf(item) + (item.GetState() != 0 ? ITEM_IMAGES_PER_SET : 0);
}

std::unique_ptr<CAnalysisTreeModel::SNode> CAnalysisTreeModel::BuildSubtree(CQVInfo &item, SNode *parent)
{
    auto node = std::make_unique<SNode>(*this, item, parent);
    item.AttachToTree(this, reinterpret_cast<quintptr>(node.get()));
    // Tasks are leaves of the tree: their hazards are shown by the task's pane.
    if (GetItemTypeFromClassName(item.GetRuntimeClass()) == TYPE_TASK)
        return node;
    const CQVChildArray &children = item.GetChildren();
    node->children.reserve(size_t(children.GetSize()));
    for (int k = 0; k < children.GetSize(); ++k) {
        if (CQVInfo *child = children.GetAt(k))
            node->children.push_back(BuildSubtree(*child, node.get()));
    }
    node->Renumber();
    return node;
}

void CAnalysisTreeModel::DetachSubtree(SNode &node)
{
    if (node.item->GetTree() == this)
        node.item->DetachFromTree();
    for (auto &child : node.children)
        DetachSubtree(*child);
}

void CAnalysisTreeModel::SetRoot(CQVInfo *root)
{
    beginResetModel();
    if (m_root)
        DetachSubtree(*m_root);
    m_root.reset();
    if (root)
        m_root = BuildSubtree(*root, nullptr);
    endResetModel();
}

CQVInfo *CAnalysisTreeModel::GetRoot() const
{
    return m_root ? m_root->item : nullptr;
}

CAnalysisTreeModel::SNode *CAnalysisTreeModel::NodeOf(const CQVInfo *item) const
{
    if (!item || item->GetTree() != this)
        return nullptr;
    return reinterpret_cast<SNode *>(item->GetTreeNode());
}

QModelIndex CAnalysisTreeModel::IndexOfNode(const SNode *node) const
{
    if (!node)
        return {};
    const int row = node->Row();
    return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<SNode *>(node));
}

QModelIndex CAnalysisTreeModel::IndexOf(const CQVInfo *item) const
{
    return IndexOfNode(NodeOf(item));
}

CQVInfo *CAnalysisTreeModel::ItemAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<SNode *>(index.internalPointer())->item : nullptr;
}

QModelIndex CAnalysisTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return m_root && row == 0 ? createIndex(0, 0, m_root.get()) : QModelIndex();
    const SNode *node = static_cast<SNode *>(parent.internalPointer());
    if (row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex CAnalysisTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return IndexOfNode(static_cast<SNode *>(child.internalPointer())->parent);
}

int CAnalysisTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_root ? 1 : 0;
    if (parent.column() != 0)
        return 0;
    return int(static_cast<SNode *>(parent.internalPointer())->children.size());
}

int CAnalysisTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CAnalysisTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    SNode *node = static_cast<SNode *>(index.internalPointer());
    switch (role) {
    case Qt::DisplayRole:
        return node->item->GetLabel();
    // A label edit starts from the plain name: the number is not part of it.
    case Qt::EditRole:
        return node->item->GetName();
    case Qt::DecorationRole: {
        const CImageList *images = GetImageListManager().GetImageList(ITEM_IMAGE_LIST);
        return images ? QIcon(images->GetImage(ImageOf(*node->item))) : QVariant();
    }
    case CTreeObject::ROLE:
        return QVariant::fromValue(static_cast<void *>(static_cast<CTreeObject *>(node)));
    default:
        return {};
    }
}

Qt::ItemFlags CAnalysisTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Labels can be edited; the tree's owner applies the new name to the records, never the model.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void CAnalysisTreeModel::ItemAdded(CQVInfo &parent, CQVInfo &child, bool expand)
{
    SNode *parentNode = NodeOf(&parent);
    if (!parentNode || NodeOf(&child) || GetItemTypeFromClassName(parent.GetRuntimeClass()) == TYPE_TASK)
        return;
    const int logical = parent.GetChildren().FindLogical(&child);
    const int row = std::clamp(logical, 0, int(parentNode->children.size()));
    const QModelIndex parentIndex = IndexOfNode(parentNode);
    beginInsertRows(parentIndex, row, row);
    parentNode->children.insert(parentNode->children.begin() + row, BuildSubtree(child, parentNode));
    parentNode->Renumber(size_t(row));
    endInsertRows();
    if (expand)
        Q_EMIT ExpandRequested(parentIndex);
}

void CAnalysisTreeModel::ItemImageChanged(CQVInfo &item)
{
    const QModelIndex index = IndexOf(&item);
    if (index.isValid())
        Q_EMIT dataChanged(index, index, {Qt::DecorationRole});
}

void CAnalysisTreeModel::ItemRenamed(CQVInfo &item)
{
    const QModelIndex index = IndexOf(&item);
    if (index.isValid())
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole});
}

void CAnalysisTreeModel::RemoveNode(SNode &node)
{
    if (!node.parent) {
        beginResetModel();
        DetachSubtree(node);
        m_root.reset();
        endResetModel();
        return;
    }
    const int row = node.Row();
    SNode *parentNode = node.parent;
    beginRemoveRows(IndexOfNode(parentNode), row, row);
    DetachSubtree(node);
    parentNode->children.erase(parentNode->children.begin() + row);
    parentNode->Renumber(size_t(row));
    endRemoveRows();
}

void CAnalysisTreeModel::ItemAboutToBeRemoved(CQVInfo &, CQVInfo &child)
{
    if (SNode *node = NodeOf(&child))
        RemoveNode(*node);
}

void CAnalysisTreeModel::ItemDestroyed(CQVInfo &item)
{
    if (SNode *node = NodeOf(&item))
        RemoveNode(*node);
}

void CAnalysisTreeModel::SetRedraw(bool on)
{
    Q_EMIT RedrawSwitched(on);
}

void CAnalysisTreeModel::ChildrenReordered(CQVInfo &parent)
{
    SNode *parentNode = NodeOf(&parent);
    if (!parentNode || parentNode->children.size() < 2)
        return;
    // The nodes in the records' displayed order; a child not shown yet is left to ItemAdded.
    std::vector<std::unique_ptr<SNode>> &nodes = parentNode->children;
    std::vector<int> newRowOf(nodes.size(), -1);
    const CQVChildArray &children = parent.GetChildren();
    int next = 0;
    for (int k = 0; k < children.GetSize(); ++k) {
        SNode *node = NodeOf(children.GetAt(k));
        if (!node || node->parent != parentNode)
            continue;
        newRowOf[size_t(node->Row())] = next++;
    }
    bool moved = false;
    for (size_t row = 0; row < nodes.size(); ++row)
        moved = moved || newRowOf[row] != int(row);
    if (!moved || next != int(nodes.size()))
        return;
    const QModelIndex parentIndex = IndexOfNode(parentNode);
    Q_EMIT layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)});
    std::vector<std::unique_ptr<SNode>> reordered(nodes.size());
    for (size_t row = 0; row < nodes.size(); ++row)
        reordered[size_t(newRowOf[row])] = std::move(nodes[row]);
    nodes = std::move(reordered);
    parentNode->Renumber();
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        const SNode *node = static_cast<SNode *>(old.internalPointer());
        if (node->parent == parentNode)
            changePersistentIndex(old, createIndex(node->row, 0, const_cast<SNode *>(node)));
    }
    Q_EMIT layoutChanged({QPersistentModelIndex(parentIndex)});
}
