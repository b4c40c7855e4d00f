#include "ui/EditHandOver.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

// A modal dialog keeps its edits to itself until it ends: they are no part of the analysis yet.
bool InModalDialog(const QObject *object, const QWidget *root)
{
    for (const QObject *o = object; o && o != root; o = o->parent()) {
        const auto *widget = qobject_cast<const QWidget *>(o);
        if (widget && widget->isWindow() && widget->isModal())
            return true;
    }
    return false;
}

// A view tells whether an edit is in progress only to its own kind.
class CViewEditState final : public QAbstractItemView
{
public:
    static bool IsEditing(const QAbstractItemView &view) { return (view.*(&CViewEditState::state))() == EditingState; }
};

// The editor of the edit in progress in view, which is at its current item; an index widget or a
// persistent editor of a view that edits nothing is no edit.
QWidget *OpenItemEditor(const QAbstractItemView &view)
{
    const QModelIndex current = view.currentIndex();
    return CViewEditState::IsEditing(view) && current.isValid() ? view.indexWidget(current) : nullptr;
}

struct SOpenEdits
{
    std::vector<QPointer<QAbstractItemView>> views;
    std::vector<std::pair<QPointer<QObject>, IEditHolder *>> holders;
    bool IsEmpty() const { return views.empty() && holders.empty(); }
};

SOpenEdits FindOpenEdits(const QWidget *root)
{
    SOpenEdits found;
    if (!root)
        return found;
    for (QObject *object : root->findChildren<QObject *>()) {
        if (InModalDialog(object, root))
            continue;
        if (auto *holder = dynamic_cast<IEditHolder *>(object); holder && holder->IsEditOpen())
            found.holders.emplace_back(object, holder);
        else if (auto *view = qobject_cast<QAbstractItemView *>(object); view && OpenItemEditor(*view))
            found.views.emplace_back(view);
    }
    return found;
}

} // namespace

bool HandOverOpenEdits(QWidget *root)
{
    if (!root)
        return false;
    const SOpenEdits open = FindOpenEdits(root);
    // One editor's ending may end or refill another's list: each is looked at again as its turn comes.
    for (const auto &[object, holder] : open.holders) {
        if (object && holder->IsEditOpen())
            holder->HandOverEdit();
    }
    for (const QPointer<QAbstractItemView> &view : open.views) {
        QWidget *editor = view ? OpenItemEditor(*view) : nullptr;
        if (!editor)
            continue;
        QAbstractItemDelegate *delegate = view->itemDelegateForIndex(view->currentIndex());
        if (!delegate)
            continue;
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Owners apply a handed-over text from the event loop once its editor has closed (a rename may ask
    // the user): that runs now, so that the caller finds it in the records. So does the text of an
    // editor that closed just before, as the user's click that brought the caller here took its focus.
    // Only the calls waiting for the windows under root: the others (a hidden page's view scrolling to
    // its current cell once it shows) keep their turn.
    QCoreApplication::sendPostedEvents(root, QEvent::MetaCall);
    for (QObject *object : root->findChildren<QObject *>())
        QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
    return !open.IsEmpty();
}

bool HasOpenEdits(const QWidget *root)
{
    return !FindOpenEdits(root).IsEmpty();
}
