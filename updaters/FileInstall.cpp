/*
 * Installs a file by writing a partial file beside the target and renaming it over the target as
 * the last step, so until then the target name keeps what it had. InstallFile checks source and
 * target, gets the partial file from CreateBeside, copies block by block, sets permissions, owner
 * and times, and syncs before the rename. Work in the target folder goes through one open
 * descriptor, so exchanging the path midway does not redirect it. IsPartialInstallName recognises
 * the partial names, and its pattern must change together with CreateBeside.
 */
#include "updaters/FileInstall.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "update/FolderWithoutLinks.h"
#include "platform/ipc/UserFileIdentity.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drops the set-user, set-group and sticky bits: 04755 becomes 0755.
constexpr mode_t kPermissionBits = 0777;
constexpr int kTemporaryNameTries = 100;
// The half-written file is ".qlx-part-", a random part and "." before the target's name: a fixed
// prefix that nothing but an install uses, so that a later run can find what a killed one left.
constexpr char kPartialPrefix[] = ".qlx-part-";

bool Fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

QString SystemError(const QString &what)
{
    // Reads errno, so it must be called before another system call can change it.
    return u"%1: %2"_s.arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// Closes a descriptor when it goes out of scope.
class CFd final
{
public:
    explicit CFd(int fd = -1)
        : m_fd(fd)
    {
    }
    ~CFd() { Reset(); }
    CFd(const CFd &) = delete;
    CFd &operator=(const CFd &) = delete;

    int Get() const { return m_fd; }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int Release()
    {
        // Gives up ownership without closing, so that the caller can check the result of close and
        // the destructor does not close again.
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        // write may take only part of the data: if 40000 of 65536 bytes are taken, the next round
        // offers the other 25536. An interrupted call is repeated.
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// A new file of a private name in the folder, made exclusively; its name in name. beforeMaking is told
// each name first; when it refuses one, nothing is made.
int CreateBeside(
    int folder, const QByteArray &targetName, QByteArray &name, const std::function<bool(const QByteArray &)> &beforeMaking)
{
    // Only a name that already exists leads to another try; other errors are returned at once with
    // errno set.
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        // At most 10 + 7 + 1 + 200 = 218 bytes, below the usual limit of 255 for a file name.
        name = kPartialPrefix + QByteArray::number(QRandomGenerator::global()->generate(), 36) + '.'
            + targetName.left(200);
        if (!beforeMaking(name))
            return -1;
        // Only the owner has access until InstallFile sets the final permissions.
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool IsPartialInstallName(const QString &name)
{
    // The random part is a 32-bit number in base 36, whose largest value, 4294967295, is
    // "1z141z3": hence one to seven characters.
    static const QRegularExpression pattern(
        u"^%1[0-9a-z]{1,7}\\.[^/]+$"_s.arg(QRegularExpression::escape(QLatin1StringView(kPartialPrefix))));
    return pattern.match(name).hasMatch();
}

TargetKind GetTargetKind(const QString &path)
{
    struct stat info
    {
    };
    // lstat does not follow a link, so a link counts as Other. So does a path that cannot be
    // examined, for instance for lack of permission.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? TargetKind::Missing : TargetKind::Other;
    return S_ISREG(info.st_mode) ? TargetKind::RegularFile : TargetKind::Other;
}

bool InstallFile(const QString &source,
    const QString &target,
    qint64 blockSize,
    const std::function<bool(qint64, qint64)> &progress,
    QString *reason,
    std::optional<unsigned> mode,
    std::optional<uid_t> targetUser,
    const std::function<bool(const QString &)> &beforeWriting)
{
    // Worked out on the text alone: "/opt/app/q.dat/.." becomes "/opt/app".
    const QString folderPath = QDir::cleanPath(target + u"/.."_s);
    const QByteArray name = QFile::encodeName(target.mid(target.lastIndexOf(u'/') + 1));
    if (name.isEmpty())
        return Fail(reason, u"%1: no file name"_s.arg(target));

    const CFd in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat sourceInfo
    {
    };
    if (in.Get() < 0 || ::fstat(in.Get(), &sourceInfo) != 0)
        return Fail(reason, SystemError(source));
    if (!S_ISREG(sourceInfo.st_mode))
        return Fail(reason, u"%1 is not a regular file"_s.arg(source));
    // The source is already open here, so it was opened with the caller's own rights; the target
    // folder is opened after this.
    std::optional<CUserFileIdentity> identity;
    if (targetUser)
        identity.emplace(*targetUser);

    const CFd folder(OpenFolderWithoutLinks(folderPath));
    if (folder.Get() < 0)
        return Fail(reason, SystemError(folderPath));
    struct stat existing
    {
    };
    const bool replacing = ::fstatat(folder.Get(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT)
        return Fail(reason, SystemError(target));
    if (replacing && !S_ISREG(existing.st_mode))
        return Fail(
            reason, u"%1 is not a regular file (a link, a folder or a device): it is not replaced"_s.arg(target));

    QByteArray temporaryName;
    // CreateBeside returns -1 both for a refusal and for a failed open. This flag tells them
    // apart, as errno says nothing about a refusal.
    bool noted = true;
    const auto note = [&](const QByteArray &partial) {
        noted = !beforeWriting || beforeWriting(folderPath + u'/' + QFile::decodeName(partial));
        return noted;
    };
    CFd out(CreateBeside(folder.Get(), name, temporaryName, note));
    if (!noted)
        return Fail(reason, u"%1: the file to be written could not be noted"_s.arg(target));
    if (out.Get() < 0)
        return Fail(reason, SystemError(target));
    // The message is built before the call, so closing and unlinking cannot disturb its errno. The
    // target itself is not touched.
    const auto discard = [&](const QString &text) {
        out.Reset();
        ::unlinkat(folder.Get(), temporaryName.constData(), 0);
        return Fail(reason, text);
    };

    const qint64 size = sourceInfo.st_size;
    // Rounded up: 150000 bytes in blocks of 65536 make 3. An empty source makes 0, so progress is
    // not called and an empty file is installed. blockSize must be above 0.
    const qint64 blocks = size / blockSize + (size % blockSize ? 1 : 0);
    QByteArray block(blockSize, Qt::Uninitialized);
    for (qint64 h = 1; h <= blocks; ++h) {
        const ssize_t got = ::read(in.Get(), block.data(), size_t(blockSize));
        if (got < 0)
            return discard(SystemError(source));
        if (got == 0)
            break; // the source got shorter meanwhile: what there is is copied
        if (!WriteAll(out.Get(), block.constData(), got))
            return discard(SystemError(target));
        if (progress && !progress(h, blocks))
            return discard(u"cancelled"_s);
    }

    // A mode from the caller wins, then the permissions of the replaced file, then 0644. fchmod
    // ignores the umask, so the result is exactly this value.
    mode_t permissions = 0644;
    if (mode)
        permissions = mode_t(*mode) & kPermissionBits;
    else if (replacing)
        permissions = existing.st_mode & kPermissionBits;
    if (::fchmod(out.Get(), permissions) != 0)
        return discard(SystemError(target));
    // Root keeps the file in the hands of whoever owned the one it replaces (or the folder); in a user's
    // folder the new file is that user's own.
    if (::geteuid() == 0 && !(identity && identity->Switched())) {
        struct stat folderInfo
        {
        };
        if (replacing)
            (void)::fchown(out.Get(), existing.st_uid, existing.st_gid);
        else if (::fstat(folder.Get(), &folderInfo) == 0)
            (void)::fchown(out.Get(), folderInfo.st_uid, folderInfo.st_gid);
    }
    // Set after the last write, which would otherwise change the modification time again.
    const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    ::futimens(out.Get(), times);
    // The data is synced before the rename, so that the target name does not come to stand for
    // unwritten content after a crash. If fsync fails, close is skipped and discard closes the
    // descriptor; if close fails, Release has already prevented a second one.
    if (::fsync(out.Get()) != 0 || ::close(out.Release()) != 0)
        return discard(SystemError(target));
    // The name is replaced, never what it points to: a link planted meanwhile is replaced itself.
    if (::renameat(folder.Get(), temporaryName.constData(), folder.Get(), name.constData()) != 0)
        return discard(SystemError(target));
    return true;
}
