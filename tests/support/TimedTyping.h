#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Types text as a user does, one key every interval milliseconds from the event loop: each key goes to
// whatever has the keyboard focus when it is typed, so a window that takes the focus meanwhile takes
// the keys after it. Returns the widgets the keys went to, one for each key (null where none had the
// focus).
inline QList<QPointer<QWidget>> TypeAtSpeed(const QString &text, int interval)
{
    QStringList keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        keys.append(text.mid(i, length));
        i += length - 1;
    }
    QList<QPointer<QWidget>> targets;
    QTimer timer;
    timer.setInterval(interval);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (targets.size() == keys.size())
            return timer.stop();
        const QString key = keys.at(targets.size());
        QWidget *focus = QApplication::focusWidget();
        targets.append(focus);
        if (!focus)
            return;
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, key, Qt::NoModifier);
        if (QApplication::focusWidget())
            QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_unknown, key, Qt::NoModifier);
    });
    timer.start();
    // A key that never came is missing from the targets, which the caller sees.
    static_cast<void>(
        QTest::qWaitFor([&] { return targets.size() == keys.size(); }, interval * int(keys.size()) + 5000));
    return targets;
}
