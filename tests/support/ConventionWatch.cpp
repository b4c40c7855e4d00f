#include "tests/support/ConventionWatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "scenes/WindowConventions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CConventionWatch final : public QObject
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
        const QStringList findings =
            SharedMnemonics(window) + PlainReadOnlyFields(*window) + TabOrderAgainstLayout(*window);
        if (!findings.isEmpty())
            ADD_FAILURE() << window->metaObject()->className() << " \"" << window->windowTitle().toStdString()
                          << "\" breaks a window convention:\n"
                          << findings.join(u'\n').toStdString();
        return false;
    }
};

} // namespace

void InstallConventionWatch()
{
    qApp->installEventFilter(new CConventionWatch(qApp));
}
