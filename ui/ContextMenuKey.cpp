/*
 * Filters key presses for the whole application and turns Shift+F10 into a keyboard context-menu
 * event sent to the focused widget. One filter object, owned by the application, does the work.
 */
#include "ui/ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class CContextMenuKey final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out; with Ctrl or Alt held as well, the key passes through.
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return false;
        // The key reaches the focused control first, then its parents: it is answered once, there.
        QWidget *focus = QApplication::focusWidget();
        // A null focus differs from watched, so the test ends before focus is dereferenced.
        if (watched != focus || !focus->isEnabled() || QApplication::activePopupWidget())
            return false;
        const QPoint pos = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, pos, focus->mapToGlobal(pos));
        QCoreApplication::sendEvent(focus, &menu);
        // An unaccepted menu event lets the key press continue normally.
        return menu.isAccepted();
    }
};

} // namespace

void EnableShiftF10ContextMenus()
{
    // The pointer clears itself when the application deletes the filter.
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new CContextMenuKey(qApp);
    qApp->installEventFilter(installed);
}
