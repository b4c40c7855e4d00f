#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

// Acts on the next modal dialog of type T once its event loop runs: the way to drive a dialog that a
// dialog under test opens with exec(). Polls the event loop with a timer (no sleeping); a dialog that
// never comes fails the running test.
template <typename T>
void OnNextModal(std::function<void(T *)> action, int tries = 500)
{
    QTimer::singleShot(tries == 500 ? 0 : 5, [action, tries] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            action(dialog);
            return;
        }
        if (tries > 0)
            OnNextModal<T>(action, tries - 1);
        else
            ADD_FAILURE() << "the expected dialog was not shown";
    });
}
