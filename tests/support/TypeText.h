#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text into widget one key at a time, as a keyboard layout that has each character does:
// QTest::keyClicks takes Latin-1 letters only. A character outside the Basic Multilingual Plane is one
// key with its surrogate pair as text.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, character, Qt::NoModifier);
        i += length - 1;
    }
}
