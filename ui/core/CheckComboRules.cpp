#include "ui/core/CheckComboRules.h"

QString ComposeCheckText(const QStringList &texts, const QList<bool> &checked, const QString &allText)
{
    QStringList chosen;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (i < checked.size() && checked.at(i))
            chosen << texts.at(i);
    return u'{' + (chosen.isEmpty() ? allText : chosen.join(u',')) + u'}';
}

QList<int> CheckColumnEdges(int clientWidth, int columnWidth, int itemCount)
{
    QList<int> edges = {8};
    const auto step = [&] { edges << edges.last() + columnWidth; };
    for (int k = 1;; ++k) {
        step();
        const int x = edges.last();
        if (x >= clientWidth || clientWidth - x <= columnWidth / 4 || k == 5)
            break;
    }
    if (itemCount > 20)
        step();
    if (edges.last() < clientWidth)
        edges.last() = clientWidth;
    return edges;
}

int CheckRowsPerColumn(int count, int columnCount)
{
    if (count <= 0 || columnCount <= 0)
        return 0;
    return (count + columnCount - 1) / columnCount;
}

SCheckCell CheckItemCell(int index, int count, int columnCount)
{
    if (count < columnCount)
        return {index, 0};
    const int rows = CheckRowsPerColumn(count, columnCount);
    const int column = rows > 0 ? index / rows : 0;
    return {column, index - column * rows};
}

int CheckNavigationTarget(int id, bool down, int count)
{
    int target = id + (down ? 1 : -1);
    if (id == SELECT_ALL_ID)
        target = down ? FIRST_ITEM_ID : FIRST_ITEM_ID + count - 1;
    if (target >= FIRST_ITEM_ID && target < FIRST_ITEM_ID + count)
        return target;
    return SELECT_ALL_ID;
}
