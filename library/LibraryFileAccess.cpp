/*
 * Applies one rule, that links and anything but regular files are refused, both to loading a
 * library file and to telling why an entry would not be copied.
 */
#include "library/LibraryFileAccess.h"

#include <QFileInfo>
#include <QString>

#include "library/Logging.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/RegularFile.h"

bool LoadLibraryFile(CProfileFile &file, const QString &path)
{
    QString reason;
    if (file.Load(path, &reason, MAX_LIBRARY_FILE_SIZE, FileLinks::Refuse))
        return true;
    qCWarning(lcLibrary).noquote() << reason;
    return false;
}

QString LibraryFileRefusal(const QString &path, qint64 limit)
{
    // A missing file gives no reason here either, and its size of 0 then passes the limit.
    QString why = NotRegularFileReason(path, FileLinks::Refuse);
    // No link: the size is the entry's own.
    if (why.isEmpty() && QFileInfo(path).size() > limit)
        why = FileTooLargeReason(limit);
    return ReasonSentence(why);
}
