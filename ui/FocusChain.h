#pragma once

#include <QList>

#include <initializer_list>

class QWidget;

// The widgets in block (the block itself first) that take Tab focus, in their Tab order. They need not
// follow one another in the window's chain.
QList<QWidget *> TabStopsOf(QWidget *block);
// The first of block's stops that shows and is enabled, where the keys go into block; null when there
// is none.
QWidget *FirstTabStop(QWidget *block);

// Puts the widgets Tab reaches in each block, in the block's own Tab order, after those of the block
// before, so that Tab follows the screen. A widget made after its window was built joins the end of
// the window's Tab order wherever the layout places it; a block may be a single control or a panel.
void ChainFocus(std::initializer_list<QWidget *> blocks);
