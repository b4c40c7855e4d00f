#include "ui/TreeCtrlEx.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <functional>

#include "ui/TypingLimit.h"

namespace {

// Shows every label as the tree gives it and reports the end of a label edit to the tree.
class CTreeLabelDelegate final : public QStyledItemDelegate
{
public:
    CTreeLabelDelegate(CTreeCtrlEx *tree, std::function<void(const QModelIndex &, const QString &)> committed)
        : QStyledItemDelegate(tree)
        , m_tree(tree)
        , m_committed(std::move(committed))
    {
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = m_tree->GetDisplayText(index);
    }

    // A label is saved in the code page of the analysis file: the editor keeps out what it cannot hold.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            KeepToCodePage(edit);
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        if (!edit)
            return;
        m_committed(index, edit->text());
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    CTreeCtrlEx *m_tree;
    std::function<void(const QModelIndex &, const QString &)> m_committed;
};

} // namespace

CTreeCtrlEx::CTreeCtrlEx(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setItemDelegate(new CTreeLabelDelegate(
        this, [this](const QModelIndex &index, const QString &text) { OnEditorCommitted(index, text); }));
    connect(this, &QTreeView::expanded, this, &CTreeCtrlEx::OnExpanded);
    connect(this, &QTreeView::collapsed, this, &CTreeCtrlEx::OnCollapsed);
}

QString CTreeCtrlEx::GetDisplayText(const QModelIndex &index) const
{
    QString text = index.data(Qt::DisplayRole).toString();
    OnGetDispInfo(index, text);
    return text;
}

int CTreeCtrlEx::OnTreeKeyDown(QKeyEvent *)
{
    return 0;
}

int CTreeCtrlEx::OnSelChanging(const QModelIndex &, const QModelIndex &)
{
    return 0;
}

int CTreeCtrlEx::OnSelChanged(const QModelIndex &, const QModelIndex &)
{
    return 0;
}

int CTreeCtrlEx::OnGetDispInfo(const QModelIndex &, QString &) const
{
    return 0;
}

int CTreeCtrlEx::OnSetDispInfo(const QModelIndex &, const QString &)
{
    return 0;
}

int CTreeCtrlEx::OnItemExpanding(const QModelIndex &, bool)
{
    return 0;
}

int CTreeCtrlEx::OnItemExpanded(const QModelIndex &, bool)
{
    return 0;
}

int CTreeCtrlEx::OnBeginDrag(const QModelIndex &)
{
    return 0;
}

int CTreeCtrlEx::OnBeginRDrag(const QModelIndex &)
{
    return 0;
}

int CTreeCtrlEx::OnDeleteItem(const QModelIndex &)
{
    return 0;
}

int CTreeCtrlEx::OnBeginLabelEdit(const QModelIndex &)
{
    return 0;
}

int CTreeCtrlEx::OnEndLabelEdit(const QModelIndex &, const QString &)
{
    return 0;
}

int CTreeCtrlEx::OnTreeClick(const QModelIndex &)
{
    return 0;
}

void CTreeCtrlEx::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (OnSelChanging(current, previous) == 0)
        Q_EMIT SelChanging(current, previous);
    QTreeView::currentChanged(current, previous);
    if (OnSelChanged(current, previous) == 0)
        Q_EMIT SelChanged(current, previous);
}

void CTreeCtrlEx::keyPressEvent(QKeyEvent *event)
{
    if (OnTreeKeyDown(event) == 0)
        Q_EMIT TreeKeyDown(event->key());
    QTreeView::keyPressEvent(event);
}

void CTreeCtrlEx::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && OnTreeClick(index) == 0)
        Q_EMIT TreeClick(index);
}

bool CTreeCtrlEx::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool starts = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (!starts || !index.isValid() || !(index.flags() & Qt::ItemIsEditable) || state() == EditingState)
        return QTreeView::edit(index, trigger, event);
    if (OnBeginLabelEdit(index) != 0)
        return false;
    Q_EMIT BeginLabelEdit(index);
    return QTreeView::edit(index, trigger, event);
}

void CTreeCtrlEx::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTreeView::closeEditor(editor, hint);
        return;
    }
    QTreeView::closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void CTreeCtrlEx::OnEditorCommitted(const QModelIndex &index, const QString &text)
{
    OnSetDispInfo(index, text);
    if (OnEndLabelEdit(index, text) == 0)
        Q_EMIT EndLabelEdit(index, text);
}

void CTreeCtrlEx::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndex index = currentIndex();
    const bool right = QGuiApplication::mouseButtons() & Qt::RightButton;
    const int handled = right ? OnBeginRDrag(index) : OnBeginDrag(index);
    if (handled == 0)
        Q_EMIT(right ? BeginRDrag(index) : BeginDrag(index));
    QTreeView::startDrag(supportedActions);
}

void CTreeCtrlEx::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        const QModelIndex index = model()->index(row, 0, parent);
        if (OnDeleteItem(index) == 0)
            Q_EMIT DeleteItem(index);
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void CTreeCtrlEx::OnExpanded(const QModelIndex &index)
{
    if (OnItemExpanding(index, true) == 0)
        Q_EMIT ItemExpanding(index, true);
    if (OnItemExpanded(index, true) == 0)
        Q_EMIT ItemExpanded(index, true);
}

void CTreeCtrlEx::OnCollapsed(const QModelIndex &index)
{
    if (OnItemExpanding(index, false) == 0)
        Q_EMIT ItemExpanding(index, false);
    if (OnItemExpanded(index, false) == 0)
        Q_EMIT ItemExpanded(index, false);
}
