/*
 * Finds real file system entries for names whose case may differ. FindPathIgnoringCase feeds each
 * component to FindFileIgnoringCase and uses the entry found as the folder for the next, stopping
 * at the first miss.
 */
#include "core/util/FileLookup.h"

#include <QDir>
#include <QFileInfo>

QString FindFileIgnoringCase(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

QString FindPathIgnoringCase(const QString &folder, const QString &relativePath)
{
    QString current = folder;
    const QString normalized = QString(relativePath).replace(u'\\', u'/');
    for (const QString &part : normalized.split(u'/', Qt::SkipEmptyParts)) {
        // Refused, not resolved, so that the path cannot climb above folder; a leading slash is
        // dropped by SkipEmptyParts.
        if (part == u"..")
            return {};
        if (part == u".")
            continue;
        current = FindFileIgnoringCase(current, part);
        if (current.isEmpty())
            return {};
    }
    return current;
}
