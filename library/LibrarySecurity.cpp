#include "library/LibrarySecurity.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "library/LibraryPassword.h"
#include "platform/profile/Profile.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileLock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SECURITY = u"Security"_s;
const QString READ_ONLY = u"ReadOnly"_s;
const QString PASSWORD = u"Password"_s;
// The values are read through a buffer of this many characters, terminator included.
constexpr int SECURITY_BUFFER = 255;

SLibraryFileSecurity MakeSecurity(const QString &readOnly, const QString &storedPassword)
{
    SLibraryFileSecurity security;
    security.locked = !storedPassword.isEmpty();
    if (security.locked)
        security.password = DecodeLibraryPassword(storedPassword);
    security.readOnly = security.locked || readOnly.compare(u"1"_s, Qt::CaseInsensitive) == 0;
    return security;
}

QString ReadSecurityValue(const QString &path, const QString &key)
{
    return ReadProfileString(path, SECURITY, key, QString(), SECURITY_BUFFER);
}

} // namespace

SLibraryFileSecurity ReadLibraryFileSecurity(const CProfileFile &file)
{
    return MakeSecurity(file.GetString(SECURITY, READ_ONLY, QString(), SECURITY_BUFFER),
        file.GetString(SECURITY, PASSWORD, QString(), SECURITY_BUFFER));
}

SLibraryFileSecurity ReadLibraryFileSecurity(const QString &path)
{
    return MakeSecurity(ReadSecurityValue(path, READ_ONLY), ReadSecurityValue(path, PASSWORD));
}

bool IsLibraryFileReadOnly(const QString &path)
{
    return HasLibraryFilePassword(path) || ReadSecurityValue(path, READ_ONLY).compare(u"1"_s, Qt::CaseInsensitive) == 0;
}

bool HasLibraryFilePassword(const QString &path)
{
    return !ReadSecurityValue(path, PASSWORD).isEmpty();
}

bool GetLibraryFilePassword(const QString &path, QString &password)
{
    const QString stored = ReadSecurityValue(path, PASSWORD);
    password = stored.isEmpty() ? QString() : DecodeLibraryPassword(stored);
    return !stored.isEmpty();
}

bool WriteLibraryFileSecurity(const QString &path, bool readOnly, const QString *password, QString *reason)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        if (reason)
            *reason = u"The file does not exist."_s;
        return false;
    }
    // Other administrators may lock files of the shared library at the same time.
    CProfileLock lock(path);
    if (!lock.Lock(reason))
        return false;
    // The time to the nanosecond: the shared library compares it with its copies' exactly.
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat before = {};
    const bool dated = ::lstat(nativePath.constData(), &before) == 0;
    CProfileFile file;
    if (!file.Load(path, reason))
        return false;
    if (readOnly) {
        if (!file.WriteString(SECURITY, READ_ONLY, u"1"_s, reason))
            return false;
    } else {
        file.DeleteKey(SECURITY, READ_ONLY);
    }
    if (readOnly && password) {
        if (!file.WriteString(SECURITY, PASSWORD, EncodeLibraryPassword(*password), reason))
            return false;
    } else {
        file.DeleteKey(SECURITY, PASSWORD);
    }
    if (!file.Save(reason))
        return false;
    // Locking a file is not an edit of its content: the catalogue and the shared library compare
    // these times.
    // Set on the entry itself: whatever has taken its place since is not followed or opened.
    if (dated) {
        const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
        ::utimensat(AT_FDCWD, nativePath.constData(), times, AT_SYMLINK_NOFOLLOW);
    }
    return true;
}
