#pragma once

#include <QString>
#include <QtGlobal>

class CListCtrlOD;
class QPainter;
class QRect;

// Helpers that work on any of the program's report lists.

// The row's data; 0 for a null list or a missing row.
quintptr ListCtrlGetItemData(const CListCtrlOD *list, int row);
// The row's image; 0 for a null list.
int ListCtrlGetItemImage(const CListCtrlOD *list, int row);
void ListCtrlSetItemImage(CListCtrlOD *list, int row, int image);
// Moves a row with its texts, image, data, check and selection to position to and makes it visible.
void ListCtrlMoveItem(CListCtrlOD *list, int from, int to);
// The column's heading; empty when the column does not exist.
QString ListCtrlGetColumnText(const CListCtrlOD *list, int column);
// The width that shows the column's heading and, with withRows, every row's text whole (with the row
// images in the first column). Measured rather than asked of the view, which knows only the rows it
// has laid out.
int ListCtrlContentWidth(const CListCtrlOD &list, int column, bool withRows);
// The common one-line row of dialog lists: state image (pressed look while disabled), row image, each
// column's text with an ellipsis, the focus rectangle while enabled.
void ListCtrlDrawItem(QPainter &painter, const CListCtrlOD &list, int row, const QRect &rect);
