/*
 * Turns log entries into the rows and result texts of the update history list, leaving the entries
 * themselves unchanged.
 */
#include "update/HistoryView.h"

#include "core/services/StringTable.h"
#include "update/StringIds.h"

std::vector<SHistoryRow> HistoryRows(const std::vector<SHistoryEntry> &entries, HistoryView view)
{
    std::vector<SHistoryRow> rows;
    for (size_t i = entries.size(); i-- > 0;) {
        const SHistoryEntry &entry = entries[i];
        if ((view == HistoryView::Successful && entry.result != 0)
            || (view == HistoryView::Failed && entry.result == 0))
            continue;
        SHistoryRow row;
        row.date = entry.date;
        row.version = entry.version;
        row.priorVersion = entry.priorVersion;
        row.updaterVersion = entry.updaterVersion;
        row.result = HistoryResultText(entry.result);
        // Judged by the place in the whole log, so a filter that drops the last entry leaves no
        // row marked.
        row.newest = i + 1 == entries.size();
        rows.push_back(std::move(row));
    }
    return rows;
}

QString HistoryResultText(qint32 result)
{
    if (result == 0)
        return LoadResString(IDS_HISTORY_COMPLETED);
    // A cancelled run passes the Failed filter too, with an empty result text.
    if (result == 1)
        return {};
    return FillPrintfFields(LoadResString(IDS_HISTORY_COMPLETED_IN_ERROR), {QString::number(result)});
}
