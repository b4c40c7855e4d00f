#pragma once

#include <QObject>

class CGridView;
class QKeyEvent;

// The grid from the keyboard, where the mouse alone activates a cell's control: arrows and Tab move
// the current cell, F2 or typing opens a text cell (typing replaces its text), F2 activates a list
// cell and Alt+Down opens its choices; Enter stores an open cell and Escape takes it back (the grid
// core then has the owner read the cell's stored value again).
class CGridKeyboard final : public QObject
{
public:
    explicit CGridKeyboard(CGridView &view);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool OnKey(QKeyEvent &key);

    CGridView &m_view;
};
