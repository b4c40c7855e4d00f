#pragma once

#include <QStringList>

// Every text that the program's visible windows show: titles, labels, buttons, fields, tabs, the rows
// of lists and trees, the items of open menus and the status line. Rows past a few thousand are left
// out: no screen shows them at once.
QStringList ShownTexts();
