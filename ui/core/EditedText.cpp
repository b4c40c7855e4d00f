#include "ui/core/EditedText.h"

#include <QList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The line break most used in text: "\r\n" where it is at least as common as a "\n" of its own, and
// "\n" otherwise (a text without line breaks included).
QString UsualLineBreak(const QString &text)
{
    qsizetype crlf = 0;
    qsizetype lf = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text.at(k) != u'\n')
            continue;
        if (k > 0 && text.at(k - 1) == u'\r')
            ++crlf;
        else
            ++lf;
    }
    return crlf > 0 && crlf >= lf ? u"\r\n"_s : u"\n"_s;
}

// Whether the editor may show the character `stored` as `shown`: as itself, or a line break, line
// separator or lone carriage return as a line break, or a no-break space as a space.
bool ShowsAs(QChar stored, QChar shown)
{
    return stored == shown || shown == u'\n' || shown == u' ';
}

// For each position of shown (its end included), the position of original it stands for: original
// shows each "\r\n" as one "\n" and every other character as one character. Empty when shown is not
// original seen that way.
QList<qsizetype> PositionsInOriginal(const QString &original, const QString &shown)
{
    QList<qsizetype> positions;
    positions.reserve(shown.size() + 1);
    qsizetype at = 0;
    for (const QChar character : shown) {
        if (at >= original.size())
            return {};
        positions.append(at);
        if (character == u'\n' && original.at(at) == u'\r' && at + 1 < original.size() && original.at(at + 1) == u'\n')
            at += 2;
        else if (ShowsAs(original.at(at), character))
            at += 1;
        else
            return {};
    }
    if (at != original.size())
        return {};
    positions.append(at);
    return positions;
}

} // namespace

QString EditedText(const QString &original, const QString &shown, const QString &now)
{
    if (now == shown)
        return original;
    const QString lineBreak = UsualLineBreak(original);
    const QList<qsizetype> positions = PositionsInOriginal(original, shown);
    if (positions.isEmpty()) {
        // The editor showed the text in a way not foreseen: only the line breaks can be given back.
        QString text = now;
        return lineBreak == u"\n"_s ? text : text.replace(u'\n', lineBreak);
    }
    const qsizetype common = std::min(shown.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < common && shown.at(prefix) == now.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix && shown.at(shown.size() - 1 - suffix) == now.at(now.size() - 1 - suffix))
        ++suffix;
    QString changed = now.mid(prefix, now.size() - prefix - suffix);
    if (lineBreak != u"\n"_s)
        changed.replace(u'\n', lineBreak);
    return original.left(positions.at(prefix)) + changed + original.mid(positions.at(shown.size() - suffix));
}
