#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the check combo's list, free of widgets: the text the field shows, the columns the
// check boxes stand in, and where Up and Down move the focus.

// "{A,B}": the checked texts in list order, no spaces; "{All}" (allText) when nothing is checked.
QString ComposeCheckText(const QStringList &texts, const QList<bool> &checked, const QString &allText);

// The left edges of the columns for a list of clientWidth, then the right edge of the last one.
// Up to five columns fit the width; a list of more than 20 items gets one more.
QList<int> CheckColumnEdges(int clientWidth, int columnWidth, int itemCount);

// Rows per column, and the column and row of item i, for count items in columnCount columns.
int CheckRowsPerColumn(int count, int columnCount);
struct SCheckCell
{
    int column = 0;
    int row = 0;
};
SCheckCell CheckItemCell(int index, int count, int columnCount);

// The control ids of the list: item i is FIRST_ITEM_ID + i.
constexpr int FIRST_ITEM_ID = 1001;
constexpr int CLEAR_ID = 1098;
constexpr int SELECT_ALL_ID = 1099;

// The id Up (down false) or Down moves the focus to from control id, in a list of count items: from
// item to item, from either end of the items to "Select All", from "Select All" to the first (Down)
// or last (Up) item. Any target that is no item, as from "Clear", is "Select All".
int CheckNavigationTarget(int id, bool down, int count);
