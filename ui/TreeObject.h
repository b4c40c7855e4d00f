#pragma once

#include <QString>

// An object shown as a node of a CObjectTreeCtrl. The tree does not own it; the model puts a pointer
// to it under CTreeObject::ROLE of the node's index.
class CTreeObject
{
public:
    static constexpr int ROLE = 0x0100 + 40; // Qt::UserRole + 40

    virtual ~CTreeObject() = default;
    // Fills text (the node's label on entry); the result goes back to the tree.
    virtual int OnGetDispInfo(QString &text)
    {
        Q_UNUSED(text);
        return 0;
    }
    // The node lost (false) or gained (true) the selection.
    virtual void ShowPane(bool show) = 0;
    // The node expands (true) or collapses (false).
    virtual void OnUpdate(bool expand) = 0;
    virtual void OnRightClick(int x, int y)
    {
        Q_UNUSED(x);
        Q_UNUSED(y);
    }
    // The node is being deleted: forget it without touching the tree.
    virtual int DetachTreeItem() { return 0; }
    virtual void DeleteTreeItem() { }
};
