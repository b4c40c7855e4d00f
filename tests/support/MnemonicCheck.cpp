#include "tests/support/MnemonicCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStackedWidget>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void Add(QMap<QString, QStringList> &texts, const QString &text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty())
        texts[key.toString(QKeySequence::PortableText).toLower()] << text;
}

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

QStringList SharedMnemonics(const QWidget *window)
{
    QMap<QString, QStringList> texts;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible())
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            Add(texts, button->text());
        else if (const auto *label = qobject_cast<const QLabel *>(control); label && label->buddy())
            Add(texts, label->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(control))
            Add(texts, group->title());
        else if (const auto *tabs = qobject_cast<const QTabBar *>(control)) {
            for (int k = 0; k < tabs->count(); ++k)
                Add(texts, tabs->tabText(k));
        }
    }
    QStringList shared;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (it.value().size() > 1)
            shared << it.key() + u": "_s + it.value().join(u", "_s);
    }
    return shared;
}

void InstallMnemonicWatch()
{
    qApp->installEventFilter(new CMnemonicWatch(qApp));
}
