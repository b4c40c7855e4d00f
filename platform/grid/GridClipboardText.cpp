#include "platform/grid/GridClipboardText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool NeedsQuotes(const QString &cell)
{
    for (const QChar c : cell) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            return true;
    }
    return cell.startsWith(u'"');
}

QString Quoted(const QString &cell)
{
    QString quoted = cell;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

} // namespace

QString JoinClipboardCells(const QList<QStringList> &rows)
{
    QString text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += u"\r\n";
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                text += u'\t';
            text += NeedsQuotes(rows[r][c]) ? Quoted(rows[r][c]) : rows[r][c];
        }
    }
    return text;
}

QList<QStringList> SplitQuotedClipboardText(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    qsizetype k = 0;
    const qsizetype n = text.size();
    bool cellStart = true;
    while (k < n) {
        const QChar c = text[k];
        if (cellStart && c == u'"') {
            // A quoted cell runs to the quote that is followed by a separator or the end.
            QString inner;
            qsizetype j = k + 1;
            bool closed = false;
            while (j < n) {
                if (text[j] == u'"') {
                    if (j + 1 < n && text[j + 1] == u'"') {
                        inner += u'"';
                        j += 2;
                        continue;
                    }
                    closed = j + 1 == n || text[j + 1] == u'\t' || text[j + 1] == u'\r' || text[j + 1] == u'\n';
                    break;
                }
                inner += text[j++];
            }
            if (closed) {
                cell = inner;
                k = j + 1;
                cellStart = false;
                continue;
            }
        }
        cellStart = false;
        if (c == u'\t') {
            row.append(cell);
            cell.clear();
            cellStart = true;
        } else if (c == u'\r' || c == u'\n') {
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
            cellStart = true;
            if (c == u'\r' && k + 1 < n && text[k + 1] == u'\n')
                ++k;
        } else {
            cell += c;
        }
        ++k;
    }
    // The last row has no line break after it, even when its only cell is empty: "a\r\n" is a column
    // of "a" and an empty cell, and an empty text one empty cell.
    row.append(cell);
    rows.append(row);
    return rows;
}

QList<QStringList> SplitPlainClipboardText(const QString &text)
{
    QString body = text;
    if (body.endsWith(u"\r\n"))
        body.chop(2);
    else if (body.endsWith(u'\n') || body.endsWith(u'\r'))
        body.chop(1);
    QList<QStringList> rows;
    QString normalised = body;
    normalised.replace(u"\r\n"_s, u"\n"_s);
    normalised.replace(u'\r', u'\n');
    for (const QString &line : normalised.split(u'\n'))
        rows.append(line.split(u'\t'));
    return rows;
}

QString ClipboardTextBeforeNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}
