#pragma once

#include <QObject>

#include <functional>

// While start-up runs, key presses and mouse-button presses anywhere in the program are dropped, so
// nothing acts on a window that is still being set up; moves and the wheel pass.
class CStartupInputFilter final : public QObject
{
public:
    explicit CStartupInputFilter(std::function<bool()> startupInProgress, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_startupInProgress;
};
