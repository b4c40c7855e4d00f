#pragma once

#include <QStringList>

class QWidget;

// Checks of the window conventions that code can make over a shown, laid-out window (see
// ui/README.md). Each returns the offending widgets of window, one a line, in words: class, object
// name, "id", text and rectangle in the window's coordinates.

// A widget in words, for a failure message.
QString DescribeWidget(const QWidget &widget, const QWidget &window);

// Labels, buttons, tabs and horizontal header sections whose text, measured with their font the way
// they draw it (word-wrapped labels wrapped), needs more room than their rectangle gives.
QStringList CutTexts(const QWidget &window);

// The Alt letters that two or more controls shown in window answer, each as "m: <text>, <text>". Qt only
// moves the focus between such controls, so a radio button or a check box no longer gets selected.
QStringList SharedMnemonics(const QWidget *window);

// The Alt letters (in a menu, the plain letters) that two or more items of one menu answer, for
// menu a QMenu or a QMenuBar, each as "m: <title>: <text>, <text>". A letter two items share only moves
// between them: pressing it runs nothing. Items that are not shown do not count.
QStringList SharedMenuMnemonics(const QWidget &menu);

// The same for every menu of window, a menu bar and the menus it holds, shown or not, included.
QStringList SharedMenuMnemonicsIn(const QWidget &window);

// The controls of a main window, shown or hidden, whose Alt letter is the letter of a menu on its menu
// bar, each as "m: <control> takes the letter of the menu <title>". Qt finds such a key ambiguous: the
// menu does not open and a button only takes the focus, unpressed. The menus keep their letters.
QStringList MenuMnemonicsTaken(const QWidget &window);

// Read-only line edits, text edits and editable combo boxes that look like fields to type in (the
// edit colour behind the text) or take a stop for Tab.
QStringList PlainReadOnlyFields(const QWidget &window);

// Steps of the Tab chain that go back against the visual order: to a control left of the previous one
// on the same row, or up to a row above unless to the top of a column further right. Controls inside
// a group box or a page are compared as the group or page they sit in, so the chain may finish a group
// before the control beside it.
QStringList TabOrderAgainstLayout(const QWidget &window);
