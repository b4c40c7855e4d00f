#include "update/UpdateFolders.h"

#include <QDir>
#include <QTemporaryFile>

using namespace Qt::Literals::StringLiterals;

QString GetUpdatesFolder(const QString &libraryFolder, const QString &programFolder)
{
    QString library = libraryFolder;
    if (library.endsWith(u'/') || library.endsWith(u'\\'))
        library.chop(1);
    // A library folder stored by another installation may still use backslashes.
    const qsizetype cut = std::max(library.lastIndexOf(u'/'), library.lastIndexOf(u'\\'));
    if (cut >= 0)
        return library.left(cut) + u"/Updates"_s;
    return QDir(programFolder).filePath(u"Updates"_s);
}

QString CreateUpdateTempFile(const QString &folder, const QString &prefix)
{
    QTemporaryFile file(QDir(folder).filePath(prefix + u"XXXXXX.tmp"_s));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}
