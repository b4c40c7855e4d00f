#pragma once

#include <QString>

#include <vector>

#include "update/HistoryLog.h"

// What the update history dialog lists of History.log.

enum class HistoryView
{
    All = 0,
    Successful = 1, // what the dialog opens with
    Failed = 2,
};

struct SHistoryRow
{
    QString date;
    QString version;
    QString priorVersion;
    QString updaterVersion;
    QString result;
    bool newest = false; // the log's last entry: selected when the list is filled
};

// The entries the view shows, newest first. A successful run is one whose result is 0.
std::vector<SHistoryRow> HistoryRows(const std::vector<SHistoryEntry> &entries, HistoryView view);

// "Completed Successfully" for 0, nothing for 1, "Completed In Error (<code>)" for any other code.
QString HistoryResultText(qint32 result);
