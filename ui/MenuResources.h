#pragma once

#include <memory>

class QMenu;
class QWidget;

// Menus by resource number, kept as data. A menu resource is a bar of popups: LoadMenuResource returns
// a menu whose actions open those popups, so callers take the first submenu as the design does. Every
// command action carries its command number as its data.

constexpr int IDR_VIDEO_HELP_MENU = 1235;
constexpr int IDR_ASSESSMENT_GRID_MENU = 1227;

// Null for a number without a menu.
std::unique_ptr<QMenu> LoadMenuResource(int id, QWidget *parent = nullptr);
// The popup at position of menu; null when there is none.
QMenu *GetSubMenu(QMenu *menu, int position);

class QPoint;
// The point a menu drops from for window in mode: 0 right of it, one pixel above its top; 1 below its
// left edge; any other its top-left corner. Screen coordinates.
QPoint MenuPointOf(const QWidget *window, int mode);
// Shows popup at globalPos and returns the command of the chosen item without sending it; 0 when the
// menu was dismissed.
int TrackMenuReturnCommand(QMenu *popup, const QPoint &globalPos);
