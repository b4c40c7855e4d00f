#pragma once

#include <QString>

class QBoxLayout;
class QModelIndex;
class QPushButton;
class QTreeView;
class QWidget;

// What the step panes' lists and buttons have in common.

// The image of a list entry: base in the set of permanent items, moved to the temporary or hidden set.
int EntryImage(int base, bool temporary, bool hidden);
// Whether hidden checklist entries are listed (View > Hidden Items).
bool ShowHiddenItems();
// A push button with its control id, added to layout; with little room it narrows to its text.
QPushButton *AddPaneButton(QWidget *parent, QBoxLayout *layout, const QString &text, int id);
// Scrolls list to index's cell keeping the first column on view from its start, so the row stays
// known by its name; only a cell that starts beyond the view is scrolled to, from its own start.
void ScrollToCell(QTreeView &list, const QModelIndex &index);
