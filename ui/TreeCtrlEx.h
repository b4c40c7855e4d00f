#pragma once

#include <QTreeView>

class QKeyEvent;

// A tree view whose notifications go first to thirteen hooks that a derived tree overrides. A hook that
// returns nonzero keeps the notification for the tree: the matching signal is not sent to the parent.
class CTreeCtrlEx : public QTreeView
{
    Q_OBJECT

public:
    explicit CTreeCtrlEx(QWidget *parent = nullptr);

    // The label of index as shown: OnGetDispInfo may change it.
    QString GetDisplayText(const QModelIndex &index) const;

Q_SIGNALS:
    void TreeKeyDown(int key);
    void SelChanging(const QModelIndex &current, const QModelIndex &previous);
    void SelChanged(const QModelIndex &current, const QModelIndex &previous);
    void ItemExpanding(const QModelIndex &index, bool expand);
    void ItemExpanded(const QModelIndex &index, bool expand);
    void BeginDrag(const QModelIndex &index);
    void BeginRDrag(const QModelIndex &index);
    void DeleteItem(const QModelIndex &index);
    void BeginLabelEdit(const QModelIndex &index);
    void EndLabelEdit(const QModelIndex &index, const QString &text);
    void TreeClick(const QModelIndex &index);

protected:
    virtual int OnTreeKeyDown(QKeyEvent *event);
    virtual int OnSelChanging(const QModelIndex &current, const QModelIndex &previous);
    virtual int OnSelChanged(const QModelIndex &current, const QModelIndex &previous);
    // Fills text (the model's label on entry) for index; the result is the tree's, not the parent's.
    virtual int OnGetDispInfo(const QModelIndex &index, QString &text) const;
    virtual int OnSetDispInfo(const QModelIndex &index, const QString &text);
    virtual int OnItemExpanding(const QModelIndex &index, bool expand);
    virtual int OnItemExpanded(const QModelIndex &index, bool expand);
    virtual int OnBeginDrag(const QModelIndex &index);
    virtual int OnBeginRDrag(const QModelIndex &index);
    virtual int OnDeleteItem(const QModelIndex &index);
    // Nonzero refuses the edit.
    virtual int OnBeginLabelEdit(const QModelIndex &index);
    virtual int OnEndLabelEdit(const QModelIndex &index, const QString &text);
    virtual int OnTreeClick(const QModelIndex &index);

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Tab ends a label edit as Enter does and moves the focus on, instead of editing the next item.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    void OnExpanded(const QModelIndex &index);
    void OnCollapsed(const QModelIndex &index);
    void OnEditorCommitted(const QModelIndex &index, const QString &text);
};
