#pragma once

#include <QObject>

class CGridView;
class QKeyEvent;

// The grid from the keyboard, where the mouse alone activates a cell's control: the arrows move the current cell
// and Tab leaves the grid (from an open cell too, which it stores), F2 opens a text cell or activates a list cell
// and Alt+Down opens its choices (the grid itself opens a cell with a typed character); Enter stores an open cell
// and Escape takes it back (the grid core then has the owner read the cell's stored value again).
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
