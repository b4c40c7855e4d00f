/*
 * Passes tree events on to the CTreeObject stored in each node's data under CTreeObject::ROLE,
 * with ObjectOf as the common lookup. Nodes without an object are tolerated: their events do
 * nothing. Labels come from the object too, and the optional number is put in front when a label
 * is requested, so switching numbering needs just a repaint.
 */
#include "ui/ObjectTreeCtrl.h"

#include "ui/TreeObject.h"

CObjectTreeCtrl::CObjectTreeCtrl(QWidget *parent)
    : CTreeCtrlEx(parent)
{
}

void CObjectTreeCtrl::SetNumbering(bool on)
{
    m_numbering = on;
    viewport()->update();
}

CTreeObject *CObjectTreeCtrl::ObjectOf(const QModelIndex &index)
{
    return index.isValid() ? static_cast<CTreeObject *>(index.data(CTreeObject::ROLE).value<void *>()) : nullptr;
}

bool CObjectTreeCtrl::BuildItemNumber(const QModelIndex &index, QString &text) const
{
    const QModelIndex parent = index.parent();
    if (!index.isValid() || !parent.isValid())
        return false;
    // Ancestors write their part first. A top-level node adds nothing, so its second child is "2",
    // without a separator, and that child's first child "2-1".
    if (BuildItemNumber(parent, text))
        text += m_separator;
    text += m_numberFormat.arg(index.row() + 1);
    return true;
}

int CObjectTreeCtrl::OnSelChanged(const QModelIndex &current, const QModelIndex &previous)
{
    CTreeObject *before = ObjectOf(previous);
    CTreeObject *after = ObjectOf(current);
    // The old pane is hidden before the new one is shown; an object that stays selected is not
    // hidden in between.
    if (before && before != after)
        before->ShowPane(false);
    if (after)
        after->ShowPane(true);
    return 0;
}

int CObjectTreeCtrl::OnItemExpanding(const QModelIndex &index, bool expand)
{
    if (CTreeObject *object = ObjectOf(index))
        object->OnUpdate(expand);
    return 0;
}

int CObjectTreeCtrl::OnDeleteItem(const QModelIndex &index)
{
    CTreeObject *object = ObjectOf(index);
    return object ? object->DetachTreeItem() : 0;
}

int CObjectTreeCtrl::OnGetDispInfo(const QModelIndex &index, QString &text) const
{
    CTreeObject *object = ObjectOf(index);
    // The object fills in the label first, since the number is then put before it, as in "[2-1]
    // Label".
    const int result = object ? object->OnGetDispInfo(text) : 0;
    const bool firstRoot = !index.parent().isValid() && index.row() == 0;
    if (m_numbering && !firstRoot) {
        QString number;
        BuildItemNumber(index, number);
        text = m_open + number + m_close + u' ' + text;
    }
    return result;
}
