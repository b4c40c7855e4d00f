#include "ui/AltLetterKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class CAltLetterKeys final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Alt is AltGr on some keyboards, and types the letter it makes.
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        // The shortcuts had their turn before the key reached the focused control; an open menu takes
        // its keys itself.
        return watched == QApplication::focusWidget() && !QApplication::activePopupWidget();
    }
};

} // namespace

void KeepUnansweredAltLettersOutOfControls()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new CAltLetterKeys(qApp);
    qApp->installEventFilter(installed);
}
