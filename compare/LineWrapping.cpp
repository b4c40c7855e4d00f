/*
 * Breaks text into lines for a fixed-pitch display. Tabs become spaces first, so that afterwards
 * one QChar counts as one column.
 */
#include "compare/LineWrapping.h"

#include <algorithm>

QString ExpandTabs(const QString &text, int tabWidth)
{
    if (!text.contains(u'\t'))
        return text;
    QString expanded;
    expanded.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\t')
            expanded += QString(tabWidth - expanded.size() % tabWidth, u' ');
        else
            expanded += c;
    }
    return expanded;
}

QStringList WrapFixedPitch(const QString &text, int columns, int tabWidth)
{
    // With a single column, stepping back from a surrogate pair would cut nothing and loop
    // forever.
    columns = std::max(columns, 2);
    QString rest = ExpandTabs(text, std::max(tabWidth, 1));
    QStringList lines;
    while (rest.size() > columns) {
        // The search includes index columns: at 5 columns "hello world" gives "hello ", its space
        // overhanging.
        qsizetype cut = rest.lastIndexOf(u' ', columns);
        if (cut > 0) {
            // The space that ends a line goes with it.
            lines << rest.left(cut + 1);
            rest.remove(0, cut + 1);
            continue;
        }
        cut = columns;
        if (rest.at(cut - 1).isHighSurrogate())
            --cut;
        lines << rest.left(cut);
        rest.remove(0, cut);
    }
    // A final space cut off with its line leaves no extra empty line.
    if (!rest.isEmpty() || lines.isEmpty())
        lines << rest;
    return lines;
}
