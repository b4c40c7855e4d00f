#pragma once

#include <QString>

#include <sys/types.h>

struct SUpdaterIni;

// How an updater program's run ended, as History.log keeps it.
struct SRunEnding
{
    int result = 0; // the exit code
    QString outcome; // what the run told, in its words
    QString notInstalled; // the package's files it did not install; empty when it installed them all
    QString updaterVersion;
};

// Appends the ending to History.log in updatesFolder (resolved; empty when the run has none it may
// write in), for the hand-over ini describes. The folder is the user's who asked for the update: the log
// is written with that user's own file identity. A run that cannot write it says so, and why, on
// standard error and in the system log, so that no ending goes unrecorded without a word.
void RecordRunEnding(const QString &updatesFolder, uid_t user, const SUpdaterIni &ini, const SRunEnding &ending);
