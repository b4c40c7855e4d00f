#pragma once

#include <QString>
#include <QStringList>

// The choice index a text pasted into a list cell whose list starts with action entries stands for.
// Actions never become a cell's value: a pasted action text names no entry (the cell is cleared, no
// request runs), and only the entries after the actions are matched, equal ignoring case first, else
// the first that begins with the text. -1 when none matches.
int PastedChoiceIndex(const QStringList &choices, int actionCount, const QString &text);
