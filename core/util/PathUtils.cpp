#include "core/util/PathUtils.h"

namespace {

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Index of the next separator at or after from, or -1.
qsizetype NextSeparator(const QString &path, qsizetype from)
{
    for (qsizetype i = from; i < path.size(); ++i) {
        if (IsSeparator(path[i]))
            return i;
    }
    return -1;
}

} // namespace

bool AppendPathComponent(QString &path, const QString &name)
{
    if (path.isEmpty())
        return false;
    if (!path.endsWith(u'/'))
        path += u'/';
    path += name;
    return true;
}

void RemoveTrailingSlash(QString &path)
{
    if (path.size() > 1 && IsSeparator(path.back()))
        path.chop(1);
}

bool IsUncPath(const QString &path)
{
    return path.contains(u"\\\\") || path.startsWith(u"//");
}

QString GetPathRoot(const QString &path)
{
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        const qsizetype afterServer = NextSeparator(path, 2);
        if (afterServer < 0)
            return path;
        const qsizetype afterShare = NextSeparator(path, afterServer + 1);
        return afterShare < 0 ? path : path.left(afterShare + 1);
    }
    const qsizetype first = NextSeparator(path, 0);
    return first < 0 ? path : path.left(first + 1);
}

bool IsPathRoot(const QString &path)
{
    return GetPathRoot(path).compare(path, Qt::CaseInsensitive) == 0;
}

bool IsSameOrSubFolder(const QString &folder, const QString &path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    QString f = folder;
    QString p = path;
    if (f.endsWith(u'/'))
        f.chop(1);
    if (p.endsWith(u'/'))
        p.chop(1);
    if (f.compare(p, Qt::CaseInsensitive) == 0)
        return true;
    return f.size() < p.size() && p[f.size()] == u'/' && p.startsWith(f, Qt::CaseInsensitive);
}
