#pragma once

#include <QApplication>
#include <QList>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Presses keys in the popup menus that the code under test opens next with exec(), one key per menu:
// the first in the menu that opens, each further one in the submenu the previous key opened. Polls the
// event loop with a timer (no sleeping); a menu that never comes fails the running test.
inline void ChooseFromMenu(QList<Qt::Key> keys, QWidget *previous = nullptr, int tries = 200)
{
    QTimer::singleShot(tries == 200 ? 0 : 5, [keys, previous, tries] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup || popup == previous) {
            if (tries > 0)
                ChooseFromMenu(keys, previous, tries - 1);
            else
                ADD_FAILURE() << "no menu";
            return;
        }
        QList<Qt::Key> rest = keys;
        QTest::keyClick(popup, rest.takeFirst());
        if (!rest.isEmpty())
            ChooseFromMenu(rest, popup);
    });
}
