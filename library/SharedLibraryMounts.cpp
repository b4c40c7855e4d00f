/*
 * Works out where a network share is mounted and which share a folder comes from, using the text
 * of the system's mount table. ParseMountTable turns that text into entries, and the lookups take
 * such a list as a parameter, so they work on any table given to them. The lookups for share paths
 * and moved mounts return candidate places in order of preference; the caller must test whether
 * the wanted file is really there.
 */
#include "library/SharedLibraryMounts.h"

#include <QFile>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A type outside this list counts as local, so NetworkSourceOfPath returns no source for it.
const QStringList NETWORK_TYPES = {
    u"nfs"_s, u"nfs4"_s, u"cifs"_s, u"smb3"_s, u"smbfs"_s, u"fuse.sshfs"_s, u"9p"_s, u"fuse.gvfsd-fuse"_s};

// The mount table writes blanks and backslashes in names as octal escapes ("\040").
QString Unescape(const QByteArray &field)
{
    // Bytes are collected first and decoded together, because one character may span several
    // escapes. "My\040Lib" becomes "My Lib"; a backslash without three octal digits after it is
    // kept.
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromLocal8Bit(out);
}

QString Slashes(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

bool IsUnder(const QString &path, const QString &folder)
{
    // The added slash keeps "/mnt/library" from counting as under "/mnt/lib".
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// "//server/share" and the rest of the path after it ("" or "/...").
std::pair<QString, QString> SplitShare(const QString &path)
{
    const QString p = Slashes(path);
    // The search starts behind the two leading slashes. "//nas/lib/a/qvslib.cfg" splits into
    // "//nas/lib" and "/a/qvslib.cfg".
    const qsizetype serverEnd = p.indexOf(u'/', 2);
    if (serverEnd < 0)
        return {p, QString()};
    const qsizetype shareEnd = p.indexOf(u'/', serverEnd + 1);
    return shareEnd < 0 ? std::pair{p, QString()} : std::pair{p.left(shareEnd), p.mid(shareEnd)};
}

// The folder a desktop session mounts "//server/share" at through GVFS.
QString GvfsMountPoint(const QString &share)
{
    const QStringList parts = share.mid(2).split(u'/');
    if (parts.size() != 2)
        return QString();
    return u"/run/user/%1/gvfs/smb-share:server=%2,share=%3"_s.arg(getuid()).arg(
        parts[0].toLower(), parts[1].toLower());
}

} // namespace

std::vector<SMountEntry> ParseMountTable(const QByteArray &text)
{
    std::vector<SMountEntry> mounts;
    for (const QByteArray &line : text.split('\n')) {
        // Fields are split before they are unescaped, since a decoded blank would break a name
        // apart. Lines with fewer than three fields, such as the empty one after the last newline,
        // are dropped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 3)
            mounts.push_back({Unescape(fields[0]), Unescape(fields[1]), QString::fromLatin1(fields[2])});
    }
    return mounts;
}

std::vector<SMountEntry> ReadMountTable()
{
    QFile file(u"/proc/self/mounts"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMountTable(file.readAll());
}

QString NetworkSourceOfPath(const QString &path, const std::vector<SMountEntry> &mounts)
{
    const SMountEntry *best = nullptr;
    for (const SMountEntry &mount : mounts) {
        // The longest mount point is the one that really holds the path. The type is checked only
        // afterwards, so a local disk mounted inside a network share gives an empty source.
        if (IsUnder(path, mount.mountPoint) && (!best || mount.mountPoint.size() > best->mountPoint.size()))
            best = &mount;
    }
    return best && NETWORK_TYPES.contains(best->type) ? best->source : QString();
}

bool IsNetworkSharePath(const QString &path)
{
    return path.startsWith(u"//"_s) || path.startsWith(u"\\\\"_s);
}

QStringList ResolveNetworkSharePath(const QString &path, const std::vector<SMountEntry> &mounts)
{
    const auto [share, rest] = SplitShare(path);
    QStringList places;
    for (const SMountEntry &mount : mounts) {
        if (Slashes(mount.source).compare(share, Qt::CaseInsensitive) == 0)
            places.append(mount.mountPoint + rest);
    }
    // GVFS shows its shares as folders below a single mount, so they have no entries of their own
    // in the table and are looked up by folder name.
    const QString gvfs = GvfsMountPoint(share);
    if (!gvfs.isEmpty() && QFile::exists(gvfs))
        places.append(gvfs + rest);
    return places;
}

QStringList RelocateOnNetworkSource(const QString &path, const QString &source, const std::vector<SMountEntry> &mounts)
{
    QStringList places;
    for (const SMountEntry &mount : mounts) {
        if (mount.source != source)
            continue;
        // Deepest split first: the old mount point was some ancestor of path.
        for (qsizetype slash = path.lastIndexOf(u'/'); slash > 0; slash = path.lastIndexOf(u'/', slash - 1))
            places.append(mount.mountPoint + path.mid(slash));
    }
    return places;
}
