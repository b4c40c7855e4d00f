#pragma once

#include <QString>

// Whether folder's drive has room for kilobytes KB for the caller; 4 GiB free always counts as
// enough. On a shortage the user is asked with messageId (formatted with the folder; Abort, Retry,
// Ignore): Abort gives false, Ignore true, Retry measures again.
bool CheckDiskSpace(const QString &folder, quint64 kilobytes, unsigned messageId);
