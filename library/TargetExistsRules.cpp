#include "library/TargetExistsRules.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "core/util/FileUtils.h"
#include "library/LibraryCopy.h"
#include "library/LibraryPaths.h"

using namespace Qt::Literals::StringLiterals;

QString LibraryLocationText(int location, const QString &folder)
{
    switch (location) {
    case LibraryLocation::LIBRARY:
        return u"Library"_s;
    case LibraryLocation::BACKUP:
        return u"Backup Folder (%1)"_s.arg(QDir(QDir::cleanPath(folder)).dirName());
    case LibraryLocation::INSTALLED_LIBRARY:
        return GetProgramLibraryTitle();
    case LibraryLocation::SHARED_LIBRARY:
        return u"Shared Library"_s;
    case LibraryLocation::RESOURCES:
        return u"Resources"_s;
    default:
        return QDir::toNativeSeparators(folder);
    }
}

QString LibrarySizeText(qint64 size)
{
    return u"%1.%2KB"_s.arg(size / 1024).arg((size % 1024) / 103);
}

QString LibraryFileTimeText(const QDateTime &time)
{
    const QLocale locale = QLocale::system();
    const QDateTime local = time.toLocalTime();
    return locale.toString(local.date(), QLocale::LongFormat) + u' ' + local.time().toString(u"HH:mm"_s);
}

QString LibraryItemPath(int kind, const QString &name, const QString &folder)
{
    switch (kind) {
    case LibraryItemKind::CHECKLIST:
        return GetChecklistPath(name, folder);
    case LibraryItemKind::RISK_SYSTEM:
        return GetRiskSystemPath(name, folder);
    default:
        return GetLibraryFilePath(name, folder);
    }
}

QString SuggestAlternateName(int kind, const QString &name, const QString &targetFolder)
{
    const QString target = LibraryItemPath(kind, name, targetFolder);
    const std::optional<QString> free = target.isEmpty() ? std::nullopt : MakeUniqueFileName(target);
    if (!free)
        return name + u"-1"_s;
    return QFileInfo(*free).completeBaseName();
}
