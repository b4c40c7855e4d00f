#include "updaters/RunRecord.h"

#include <QDateTime>
#include <QDir>

#include "core/services/StringTable.h"
#include "platform/ipc/UserFileIdentity.h"
#include "update/HistoryLog.h"
#include "update/ProductIdentity.h"
#include "update/UpdaterIni.h"
#include "updaters/UnattendedUpdaterUi.h"
#include "updaters/UpdaterStrings.h"

void RecordRunEnding(const QString &updatesFolder, uid_t user, const SUpdaterIni &ini, const SRunEnding &ending)
{
    QString reason = LoadResString(IDS_NO_SAFE_UPDATES_FOLDER);
    if (!updatesFolder.isEmpty()) {
        SHistoryEntry entry;
        entry.date = FormatHistoryDate(QDateTime::currentDateTime());
        entry.version = ini.packageVersion;
        entry.priorVersion = ini.currentVersion;
        entry.result = ending.result;
        entry.updaterVersion = ending.updaterVersion;
        entry.outcome = ending.outcome;
        entry.notInstalled = ending.notInstalled;
        const CUserFileIdentity identity(user);
        if (AppendHistoryLog(QDir(updatesFolder).filePath(HISTORY_LOG_FILE_NAME), entry, &reason))
            return;
    }
    ReportLine(FillPrintfFields(LoadResString(IDS_HISTORY_NOT_WRITTEN), {reason}));
}
