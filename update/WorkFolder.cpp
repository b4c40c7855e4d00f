#include "update/WorkFolder.h"

#include <QDir>
#include <QFile>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMark = u".quillestra-work"_s;
// A path and a line break; a mark longer than this notes nothing a run wrote.
constexpr qint64 kMaxMarkBytes = 8192;

// The path noted in the mark of the folder (a regular file, as the caller saw, in a folder private to
// us); empty when none is.
QString NotedPath(const QString &folder)
{
    QFile mark(QDir(folder).filePath(kMark));
    if (!mark.open(QIODevice::ReadOnly) || mark.size() > kMaxMarkBytes)
        return {};
    const QString path = QFile::decodeName(mark.read(kMaxMarkBytes).trimmed());
    return QDir::isAbsolutePath(path) ? path : QString();
}

} // namespace

CWorkFolder::~CWorkFolder()
{
    Remove();
}

bool CWorkFolder::Create(const QString &parent)
{
    Remove();
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(u"qlxXXXXXX"_s));
    if (!mkdtemp(pattern.data()))
        return false;
    m_path = QFile::decodeName(pattern);
    m_mark.setFileName(FilePath(kMark));
    if (!m_mark.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Remove();
        return false;
    }
    return true;
}

void CWorkFolder::Remove()
{
    m_mark.close();
    if (m_path.isEmpty())
        return;
    QDir(m_path).removeRecursively();
    m_path.clear();
}

QString CWorkFolder::FilePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

bool CWorkFolder::NoteWriting(const QString &path)
{
    const QByteArray line = QFile::encodeName(path) + '\n';
    if (!m_mark.isOpen() || line.size() > kMaxMarkBytes)
        return false;
    return m_mark.resize(0) && m_mark.seek(0) && m_mark.write(line) == line.size() && m_mark.flush();
}

int RemoveStaleWorkFolders(const QString &tempFolder, const QString &keep, const NotedFileRemoval &removeNoted)
{
    int removed = 0;
    const QDir folder(tempFolder);
    for (const QString &name : folder.entryList({u"qlx??????"_s}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = folder.filePath(name);
        if (!keep.isEmpty() && QDir(path) == QDir(keep))
            continue;
        // The temporary folder is everyone's: only a folder of ours (no link to one), which nobody else
        // can have changed since it is private to us, and which carries the mark.
        struct stat info
        {
        };
        struct stat markInfo
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
            || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
            continue;
        if (::lstat(QFile::encodeName(QDir(path).filePath(kMark)).constData(), &markInfo) != 0
            || !S_ISREG(markInfo.st_mode))
            continue;
        if (const QString noted = NotedPath(path); !noted.isEmpty()) {
            if (!removeNoted)
                continue;
            removeNoted(noted);
        }
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}
