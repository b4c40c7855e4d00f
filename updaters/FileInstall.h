#pragma once

#include <QString>

#include <functional>

// Installs one file: source is copied in blocks into a new file beside target, every write and the
// final flush and close are checked, and only a complete copy is renamed over target, which is thus
// never left truncated: on any failure it stays as it was. The new file keeps the permissions of the
// file it replaces and gets the source's times. progress(done, total) follows the blocks; when it
// returns false the copy stops and fails.
bool InstallFile(const QString &source,
    const QString &target,
    qint64 blockSize,
    const std::function<bool(qint64 done, qint64 total)> &progress,
    QString *reason = nullptr);
