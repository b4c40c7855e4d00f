#pragma once

#include <memory>

class QMenu;
class QWidget;
struct SFilterMenuItem;

// The window of a filter menu: one action per command, carrying its id, a submenu per popup, and a
// disabled line per note.
std::unique_ptr<QMenu> MakeFilterPopup(const SFilterMenuItem &root, QWidget *parent = nullptr);
