#include "update/WorkFolder.h"

#include <QDir>
#include <QFile>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMark = u".quillestra-work"_s;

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
    QFile mark(FilePath(kMark));
    if (!mark.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Remove();
        return false;
    }
    return true;
}

void CWorkFolder::Remove()
{
    if (m_path.isEmpty())
        return;
    QDir(m_path).removeRecursively();
    m_path.clear();
}

QString CWorkFolder::FilePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

int RemoveStaleWorkFolders(const QString &tempFolder, const QString &keep)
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
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}
