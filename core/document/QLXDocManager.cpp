#include "core/document/QLXDocManager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/util/FileUtils.h"
#include "core/util/WildcardMatch.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 COPY_CHUNK = 64 * 1024;

bool MatchesAny(const QString &name, const QStringList &patterns)
{
    for (const QString &pattern : patterns) {
        if (!pattern.isEmpty() && WildcardMatch(name, pattern, false))
            return true;
    }
    return false;
}

bool ShouldCopy(const QFileInfo &source, const QFileInfo &target, unsigned replaceFlags)
{
    if (!target.exists())
        return (replaceFlags & (CopyReplace::OLDER | CopyReplace::NEWER)) != 0;
    const QDateTime sourceTime = source.lastModified();
    const QDateTime targetTime = target.lastModified();
    if (targetTime < sourceTime)
        return (replaceFlags & CopyReplace::OLDER) != 0;
    if (targetTime > sourceTime)
        return (replaceFlags & CopyReplace::NEWER) != 0;
    return false;
}

int CopyTree(const QString &source, const QString &target, const QStringList &patterns, unsigned replaceFlags)
{
    int copied = 0;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString targetPath = target + u'/' + entry.fileName();
        if (entry.isDir()) {
            if (!entry.isSymLink())
                copied += CopyTree(entry.filePath(), targetPath, patterns, replaceFlags);
            continue;
        }
        if (!MatchesAny(entry.fileName(), patterns) || !ShouldCopy(entry, QFileInfo(targetPath), replaceFlags))
            continue;
        if (CreateDirectoryTree(target) != 0)
            continue;
        if (CopyFileWithProgress(entry.filePath(), targetPath, nullptr, COPY_CHUNK, nullptr) != COPY_SUCCEEDED)
            continue;
        // The copy takes the source's time, so the next run sees the two as equal.
        const QDateTime written = entry.lastModified();
        SetFileTimes(targetPath, nullptr, nullptr, &written);
        ++copied;
    }
    return copied;
}

} // namespace

void CQLXDocManager::AddExtraFileType(const QString &filterName, const QString &extension, unsigned mask)
{
    m_extraTypes.push_back({filterName, extension, mask});
}

bool CQLXDocManager::DoPromptFileName(QString &fileName, unsigned titleId, bool open, CDocTemplate *docTemplate)
{
    return DoPromptFileName(fileName, titleId, open, docTemplate, MASK_OPEN_OR_SAVE);
}

bool CQLXDocManager::DoPromptFileName(
    QString &fileName, unsigned titleId, bool open, CDocTemplate *docTemplate, unsigned mask)
{
    if (mask == MASK_OPEN_OR_SAVE)
        mask = open ? MASK_OPEN : MASK_SAVE;

    SFileDialogRequest request = MakeFileRequest(titleId, open, docTemplate);
    for (const SExtraType &type : m_extraTypes) {
        if (type.mask & mask)
            request.filters.push_back({u"%1 (*.%2)"_s.arg(type.filterName, type.extension), u"*."_s + type.extension});
    }
    return PromptFileName(request, fileName);
}

int CopyFilesByPatterns(const QString &source, const QString &target, const QString &patterns, unsigned replaceFlags)
{
    return CopyTree(source, target, patterns.split(u';'), replaceFlags);
}
