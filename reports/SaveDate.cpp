/*
 * Finds the date to show as a file's save date, together with the kind of date it is, and words
 * the matching tool tip from that kind.
 */
#include "reports/SaveDate.h"

#include <QFileInfo>

#include "core/services/StringTable.h"

namespace {

constexpr unsigned IDS_INSERT_SAVE_DATE = 644;
constexpr unsigned IDS_SAVE_DATE_BIRTH = 62950;
constexpr unsigned IDS_SAVE_DATE_MODIFIED = 62951;

} // namespace

SSaveDate GetSaveDate(const QString &path)
{
    // An empty path or a missing file gives an invalid date with source None.
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QDateTime birth = info.birthTime();
    if (birth.isValid())
        return {birth, SaveDateSource::Birth};
    return {info.lastModified(), SaveDateSource::Modified};
}

QString SaveDateToolTip(SaveDateSource source)
{
    switch (source) {
    case SaveDateSource::Birth:
        return LoadResString(IDS_INSERT_SAVE_DATE) + LoadResString(IDS_SAVE_DATE_BIRTH);
    case SaveDateSource::Modified:
        return LoadResString(IDS_INSERT_SAVE_DATE) + LoadResString(IDS_SAVE_DATE_MODIFIED);
    case SaveDateSource::None:
        // Without a file the tip is the general label alone.
        break;
    }
    return LoadResString(IDS_INSERT_SAVE_DATE);
}
