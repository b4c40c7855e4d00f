#pragma once

#include <QStringList>

class CQVInfo;

// Items named by the names on the way down from the root, as requests from other pages and the
// spelling check name them.

// The names of item and its ancestors from the top down, without the topmost ancestor.
QStringList BuildItemPath(const CQVInfo &item);

// The item a path leads to from root. With startsWithRoot the first name must be the root's (ignoring
// case), else the result is null. Each further name descends to the first child of that name (ignoring
// case); a name that matches no child ends the walk at the item reached so far.
CQVInfo *FindItemByPath(CQVInfo &root, const QStringList &path, bool startsWithRoot);
