#pragma once

#include <QtGlobal>

class CQVInfo;

// The navigation tree that shows analysis items, as the items see it. The workspace attaches an item
// to the tree when it inserts the item's node (CQVInfo::AttachToTree); from then on the item reports
// the changes the tree must show. The records hold no widget: the tree does the drawing, owns its
// nodes and the item's selection pane.
class IQVTreeObserver
{
public:
    virtual ~IQVTreeObserver() = default;

    // child was added under parent, which the tree shows: insert the child's node (and its subtree).
    virtual void ItemAdded(CQVInfo &parent, CQVInfo &child, bool expand) = 0;
    // The item's images changed (its checklist state, or a task's selection).
    virtual void ItemImageChanged(CQVInfo &item) = 0;
    virtual void ItemRenamed(CQVInfo &item) = 0;
    // The item is being destroyed: its node and its pane go with it.
    virtual void ItemDestroyed(CQVInfo &item) = 0;
    // Switches redrawing off and on around a walk that may change many nodes.
    virtual void SetRedraw(bool on) = 0;
    // child, still held by parent, is about to be taken out of parent's children (and usually deleted).
    virtual void ItemAboutToBeRemoved(CQVInfo &parent, CQVInfo &child)
    {
        Q_UNUSED(parent);
        Q_UNUSED(child);
    }
    // parent's children were put in another displayed order.
    virtual void ChildrenReordered(CQVInfo &parent) { Q_UNUSED(parent); }
};
