// The notice a field shows beside itself when it refuses a character.

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QWidget>

#include "scenes/SceneRegistry.h"
#include "ui/BalloonTip.h"
#include "ui/TypingLimit.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A form whose Description refused a letter as the user typed, with the notice beside it.
QImage RenderTypingNotice(const SSceneContext &)
{
    QWidget window;
    window.setWindowTitle(u"Analysis Properties"_s);
    auto *form = new QFormLayout(&window);
    auto *name = new QLineEdit(u"Press line 4"_s, &window);
    auto *description = new QLineEdit(&window);
    LimitTyping(description, 250);
    form->addRow(u"&Name:"_s, name);
    form->addRow(u"&Description:"_s, description);
    form->addRow(u"&Comments:"_s, new QPlainTextEdit(&window));
    window.resize(420, 200);
    QImage image = GrabWidget(window, window.size(), description);
    for (const QChar c : u"Zakład chemiczny Płock"_s) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(description, &key);
    }
    CBalloonTip *balloon = CBalloonTip::Current();
    if (!balloon)
        return image;
    // The window and the balloon, a window of its own, in one picture as the screen shows them.
    const QRect frame = QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QRect tip = balloon->geometry();
    const QRect both = frame.united(tip);
    QImage composed(both.size(), QImage::Format_ARGB32_Premultiplied);
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    painter.drawImage(frame.topLeft() - both.topLeft(), window.grab().toImage());
    painter.setClipRegion(balloon->mask().translated(tip.topLeft() - both.topLeft()));
    painter.drawImage(tip.topLeft() - both.topLeft(), balloon->grab().toImage());
    painter.end();
    balloon->Dismiss();
    return composed;
}

void RegisterNoticeScenes(CSceneRegistry &registry)
{
    registry.Add(u"typing-notice"_s, &RenderTypingNotice);
}

const CSceneRegistration registration(&RegisterNoticeScenes);

} // namespace
