#include "tests/support/MnemonicCheck.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class CMnemonicWatch final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        QWidget *window = widget->window();
        const bool windowOrPage = widget == window || qobject_cast<QStackedWidget *>(widget->parentWidget());
        // Qt's own dialogs (message boxes, file dialogs) are not ours to check.
        if (!windowOrPage || !qobject_cast<QDialog *>(window) || window->metaObject()->className()[0] == 'Q')
            return false;
        const QStringList shared = SharedMnemonics(window);
        if (!shared.isEmpty())
            ADD_FAILURE() << window->metaObject()->className() << " \"" << window->windowTitle().toStdString()
                          << "\" shares mnemonics: " << shared.join(u"; "_s).toStdString();
        return false;
    }
};

} // namespace

void InstallMnemonicWatch()
{
    qApp->installEventFilter(new CMnemonicWatch(qApp));
}
