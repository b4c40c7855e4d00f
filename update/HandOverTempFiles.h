#pragma once

#include <QString>

// The files a hand-over leaves in the updates folder for the updater programs: the unscrambled
// archive and the newer Updater taken out of the package. Each kind has a name of its own ("qlx-archive-"
// or "qlx-updater-", a unique part and ".tmp"), so that whoever finds one later can tell it from the
// other files there (an older main program put them in the temporary folder). Whether one is still in
// use is told by the updaters' mutexes.
enum class HandOverTempKind
{
    Archive,
    NewUpdater,
};

// A new empty file of that kind in folder, readable by its owner only; empty when none can be made.
QString CreateHandOverTempFile(const QString &folder, HandOverTempKind kind);

bool IsHandOverTempName(const QString &name, HandOverTempKind kind);
// Either kind.
bool IsAnyHandOverTempName(const QString &name);

// A downloaded package as the main program names it in the updates folder: "<name>.dat" from its
// address, or a temporary file of the update client ("qlx", a unique part, ".tmp") when the address
// names no file.
bool IsDownloadedPackageName(const QString &name);
bool IsUpdateTempName(const QString &name);
