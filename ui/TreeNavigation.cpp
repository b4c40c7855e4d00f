#include "ui/TreeNavigation.h"

#include <QAbstractItemModel>
#include <QStandardItem>

namespace {

QModelIndex FirstDescendantAtDepth(const QAbstractItemModel &model, const QModelIndex &node, int depth)
{
    if (depth == 0)
        return node;
    const int rows = model.rowCount(node);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex found = FirstDescendantAtDepth(model, model.index(row, 0, node), depth - 1);
        if (found.isValid())
            return found;
    }
    return {};
}

QModelIndex LastDescendantAtDepth(const QAbstractItemModel &model, const QModelIndex &node, int depth)
{
    if (depth == 0)
        return node;
    for (int row = model.rowCount(node) - 1; row >= 0; --row) {
        const QModelIndex found = LastDescendantAtDepth(model, model.index(row, 0, node), depth - 1);
        if (found.isValid())
            return found;
    }
    return {};
}

} // namespace

QModelIndex TreeGetNextItem(const QAbstractItemModel &model, const QModelIndex &node)
{
    if (!node.isValid())
        return {};
    const QModelIndex sibling = model.index(node.row() + 1, 0, node.parent());
    if (sibling.isValid())
        return sibling;
    int depth = 0;
    for (QModelIndex ancestor = node.parent(); ancestor.isValid(); ancestor = ancestor.parent(), ++depth) {
        const QModelIndex above = ancestor.parent();
        const int rows = model.rowCount(above);
        for (int row = ancestor.row() + 1; row < rows; ++row) {
            const QModelIndex found = FirstDescendantAtDepth(model, model.index(row, 0, above), depth + 1);
            if (found.isValid())
                return found;
        }
    }
    // The last node of its level: the first node one level deeper.
    const int tops = model.rowCount();
    for (int row = 0; row < tops; ++row) {
        const QModelIndex found = FirstDescendantAtDepth(model, model.index(row, 0), depth + 1);
        if (found.isValid())
            return found;
    }
    return {};
}

QModelIndex TreeGetPrevItem(const QAbstractItemModel &model, const QModelIndex &node)
{
    if (!node.isValid())
        return {};
    if (node.row() > 0)
        return model.index(node.row() - 1, 0, node.parent());
    int depth = 0;
    for (QModelIndex ancestor = node.parent(); ancestor.isValid(); ancestor = ancestor.parent(), ++depth) {
        const QModelIndex above = ancestor.parent();
        for (int row = ancestor.row() - 1; row >= 0; --row) {
            const QModelIndex found = LastDescendantAtDepth(model, model.index(row, 0, above), depth + 1);
            if (found.isValid())
                return found;
        }
    }
    // The first node of its level: the last node one level up; a top-level node has none.
    if (depth == 0)
        return {};
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        const QModelIndex found = LastDescendantAtDepth(model, model.index(row, 0), depth - 1);
        if (found.isValid())
            return found;
    }
    return {};
}

QStandardItem *TreeCtrlCopyItem(QStandardItem *item, QStandardItem *newParent, QStandardItem *insertAfter)
{
    if (!item || !newParent)
        return nullptr;
    QStandardItem *copy = item->clone();
    const int row = insertAfter && insertAfter->parent() == newParent ? insertAfter->row() + 1 : newParent->rowCount();
    newParent->insertRow(row, copy);
    return copy;
}

QStandardItem *TreeCtrlApplyRecursive(QStandardItem *item, QStandardItem *newParent, QStandardItem *insertAfter)
{
    QStandardItem *copy = TreeCtrlCopyItem(item, newParent, insertAfter);
    if (!copy)
        return nullptr;
    for (int row = 0; row < item->rowCount(); ++row)
        TreeCtrlApplyRecursive(item->child(row), copy, nullptr);
    return copy;
}
