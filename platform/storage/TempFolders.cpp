#include "platform/storage/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The name stays that of the first folders marked, so that their leftovers are known too.
const QString kMarkName = u".quillestra-attachments.lock"_s;

// The names QTemporaryDir gives to "qlxXXXXXX".
bool IsTempFolderName(const QString &name)
{
    return name.size() == 9 && name.startsWith(u"qlx"_s);
}

} // namespace

std::unique_ptr<QLockFile> MarkTempFolder(const QString &folder)
{
    auto mark = std::make_unique<QLockFile>(folder + u'/' + kMarkName);
    // The mark stays for the whole run: only a run that is gone may lose it.
    mark->setStaleLockTime(0);
    return mark->tryLock(0) ? std::move(mark) : nullptr;
}

int RemoveAbandonedTempFolders(const QString &tempFolder)
{
    int removed = 0;
    const QFileInfoList folders =
        QDir(tempFolder).entryInfoList({u"qlx*"_s}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : folders) {
        if (!IsTempFolderName(folder.fileName()) || folder.isSymLink() || folder.ownerId() != ::getuid())
            continue;
        const QString markPath = folder.filePath() + u'/' + kMarkName;
        if (!QFileInfo(markPath).isFile())
            continue;
        // A mark whose run is gone is stale: taking it proves that no instance holds the folder.
        QLockFile mark(markPath);
        mark.setStaleLockTime(0);
        if (!mark.tryLock(0))
            continue;
        mark.unlock();
        if (QDir(folder.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

CMarkedTempFolder::CMarkedTempFolder()
{
    QTemporaryDir folder(QDir::tempPath() + u"/qlxXXXXXX"_s);
    if (!folder.isValid())
        return;
    m_mark = MarkTempFolder(folder.path());
    if (!m_mark)
        return; // an unmarked folder would never be found again: QTemporaryDir removes it
    folder.setAutoRemove(false);
    m_path = folder.path();
}

CMarkedTempFolder::~CMarkedTempFolder()
{
    if (m_path.isEmpty() || m_keep)
        return;
    m_mark.reset();
    QDir(m_path).removeRecursively();
}
