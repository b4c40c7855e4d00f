#pragma once

#include "ui/TreeCtrlEx.h"

class CTreeObject;

// A tree whose nodes carry objects (CTreeObject): the tree asks the object for the node's label, tells
// it when it is selected, expanded or deleted, and can put a hierarchical number such as "[1-2]"
// before each label below the first top-level node.
class CObjectTreeCtrl : public CTreeCtrlEx
{
    Q_OBJECT

public:
    explicit CObjectTreeCtrl(QWidget *parent = nullptr);

    void SetNumbering(bool on);
    bool IsNumbering() const { return m_numbering; }
    // The node's number ("2-1"); false with nothing added for a top-level node.
    bool BuildItemNumber(const QModelIndex &index, QString &text) const;
    static CTreeObject *ObjectOf(const QModelIndex &index);

protected:
    int OnSelChanged(const QModelIndex &current, const QModelIndex &previous) override;
    int OnItemExpanding(const QModelIndex &index, bool expand) override;
    int OnDeleteItem(const QModelIndex &index) override;
    int OnGetDispInfo(const QModelIndex &index, QString &text) const override;

private:
    bool m_numbering = false;
    QString m_numberFormat = QStringLiteral("%1");
    QString m_open = QStringLiteral("[");
    QString m_close = QStringLiteral("]");
    QString m_separator = QStringLiteral("-");
};
