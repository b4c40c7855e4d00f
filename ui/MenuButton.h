#pragma once

#include <QPushButton>

class QMenu;

// A small arrow button whose owner drops a menu beside or below it and acts on the chosen command.
// menuId and menuPosition are the owner's: the button itself does not read them.
class CMenuButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CMenuButton(QWidget *parent = nullptr);

    // Mode 0: right of the button, one pixel above its top; 1: below its left edge; any other: its
    // top-left corner. Screen coordinates.
    QPoint GetMenuPoint(int mode) const;
    // Drops the first submenu of menu (or of menu resource menuId, when menu is null) at (x, y), or at
    // the mode's point when x is -1; returns the chosen command, 0 when dismissed.
    int TrackMenu(int menuId, int mode, QMenu *menu = nullptr, int x = -1, int y = -1);

    int menuId = 0;
    int menuPosition = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
};
