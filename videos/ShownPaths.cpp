#include "videos/ShownPaths.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool StartsPath(const QString &text, qsizetype at)
{
    if (text[at] != u'/')
        return false;
    // "</a>" closes a link of rich text.
    if (at > 0 && (text[at - 1].isLetterOrNumber() || text[at - 1] == u'/' || text[at - 1] == u'<'))
        return false;
    qsizetype next = at;
    while (next < text.size() && text[next] == u'/')
        ++next;
    // A slash alone between blanks ("a / b") names no file.
    return next < text.size() && !text[next].isSpace();
}

} // namespace

QStringList PathsOutside(const QString &text, const QString &folder)
{
    const QString root = folder.endsWith(u'/') ? folder.chopped(1) : folder;
    QStringList outside;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!StartsPath(text, at))
            continue;
        qsizetype start = at;
        while (start + 1 < text.size() && text[start + 1] == u'/')
            ++start; // "file:///home" names "/home"
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QString path = text.mid(start, end - start).trimmed();
        const bool inside =
            path == root || (path.startsWith(root) && path.size() > root.size() && path[root.size()] == u'/');
        if (!inside)
            outside.append(path);
        // The rest of its first word is the path's own: "/home/sam/(old)/x" names one file.
        while (at < text.size() && !text[at].isSpace())
            ++at;
    }
    return outside;
}
