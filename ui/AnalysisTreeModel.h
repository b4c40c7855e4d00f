#pragma once

#include <QAbstractItemModel>

#include <memory>
#include <vector>

#include "core/records/QVTreeObserver.h"

class CQVInfo;

// Creates and destroys the selection pane of an item; the workspace fills it. Until then no pane is
// shown.
class IItemPaneFactory
{
public:
    virtual ~IItemPaneFactory() = default;
    // itemType as GetItemTypeFromClassName gives it; show false destroys the item's pane.
    virtual void ShowPane(CQVInfo &item, int itemType, bool show) = 0;
};

// The navigation tree of an analysis as a model: one node per root, sub-process, user and task (tasks
// show no children; hazards are no nodes), children in the records' displayed order, labels and images
// from the items. The records tell it of every change (IQVTreeObserver); it never sorts.
class CAnalysisTreeModel final : public QAbstractItemModel, public IQVTreeObserver
{
    Q_OBJECT

public:
    explicit CAnalysisTreeModel(QObject *parent = nullptr);
    ~CAnalysisTreeModel() override;

    // Shows root and its subtree in place of what was shown; null shows nothing.
    void SetRoot(CQVInfo *root);
    CQVInfo *GetRoot() const;
    void SetPaneFactory(IItemPaneFactory *factory) { m_paneFactory = factory; }
    IItemPaneFactory *GetPaneFactory() const { return m_paneFactory; }

    QModelIndex IndexOf(const CQVInfo *item) const;
    CQVInfo *ItemAt(const QModelIndex &index) const;

    // The tree image of an item before the second set: by kind, and for tasks by selection.
    static int BaseImageOf(const CQVInfo &item);
    // BaseImageOf plus 17 when the item's state is non-zero.
    static int ImageOf(const CQVInfo &item);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // IQVTreeObserver
    void ItemAdded(CQVInfo &parent, CQVInfo &child, bool expand) override;
    void ItemImageChanged(CQVInfo &item) override;
    void ItemRenamed(CQVInfo &item) override;
    void ItemDestroyed(CQVInfo &item) override;
    void SetRedraw(bool on) override;
    void ItemAboutToBeRemoved(CQVInfo &parent, CQVInfo &child) override;
    void ChildrenReordered(CQVInfo &parent) override;

Q_SIGNALS:
    // The view should expand the node (an item was added with expand).
    void ExpandRequested(const QModelIndex &index);
    void RedrawSwitched(bool on);

private:
    struct SNode;

    SNode *NodeOf(const CQVInfo *item) const;
    QModelIndex IndexOfNode(const SNode *node) const;
    std::unique_ptr<SNode> BuildSubtree(CQVInfo &item, SNode *parent);
    void DetachSubtree(SNode &node);
    void RemoveNode(SNode &node);

    std::unique_ptr<SNode> m_root;
    IItemPaneFactory *m_paneFactory = nullptr;
};
