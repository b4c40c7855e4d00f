#pragma once

#include <QModelIndex>

class QAbstractItemModel;
class QStandardItem;

// Moving between nodes of the same depth of any tree, as the step panes do with their Next and
// Previous buttons, and copying branches of a tree built from standard items.

// The next sibling; else the first node found below a following sibling of an ancestor at the node's
// depth; else the first node as many levels below the first top-level node as node has ancestors, plus
// one. Invalid when there is none.
QModelIndex TreeGetNextItem(const QAbstractItemModel &model, const QModelIndex &node);
// The previous sibling; invalid for a top-level node; else the last child of the nearest preceding
// sibling of an ancestor; else, two or more levels down, the last node (depth - 1) levels below the
// first top-level node, or the parent.
QModelIndex TreeGetPrevItem(const QAbstractItemModel &model, const QModelIndex &node);

// A copy of item (text, images, data, check state) under newParent after insertAfter (last when null).
QStandardItem *TreeCtrlCopyItem(QStandardItem *item, QStandardItem *newParent, QStandardItem *insertAfter);
// The same with item's whole subtree, each level in its order; item itself stays for the caller.
QStandardItem *TreeCtrlApplyRecursive(QStandardItem *item, QStandardItem *newParent, QStandardItem *insertAfter);
