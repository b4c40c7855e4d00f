#pragma once

#include <QModelIndex>

class QAbstractItemModel;
class QStandardItem;

// Moving between nodes of the same depth of any tree, as the step panes do with their Next and
// Previous buttons, and copying branches of a tree built from standard items.

// The walk goes level by level: every node of a depth in the order the tree shows them, crossing from
// one parent to the next, then the nodes one level deeper. Expansion does not matter.
// The node after node on that walk; invalid after the deepest level's last node.
QModelIndex TreeGetNextItem(const QAbstractItemModel &model, const QModelIndex &node);
// The node before node on that walk, so that it undoes TreeGetNextItem; invalid for the first
// top-level node.
QModelIndex TreeGetPrevItem(const QAbstractItemModel &model, const QModelIndex &node);

// A copy of item (text, images, data, check state) under newParent after insertAfter (last when null).
QStandardItem *TreeCtrlCopyItem(QStandardItem *item, QStandardItem *newParent, QStandardItem *insertAfter);
// The same with item's whole subtree, each level in its order; item itself stays for the caller.
QStandardItem *TreeCtrlApplyRecursive(QStandardItem *item, QStandardItem *newParent, QStandardItem *insertAfter);
