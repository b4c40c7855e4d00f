#pragma once

#include <QString>

// Where the main program and the updater programs (updater, trevalon) find each other. The build
// tree keeps all three in one folder; an installation keeps the updater programs in a private folder
// of the package, since they are not commands for a user to run. Each side looks beside itself first
// and takes the installed layout when the other program is not there.

// The folder that holds the updater programs, seen from the main program's folder.
QString UpdaterProgramsFolder(const QString &programFolder);

// The main program's folder, seen from the updater programs' folder.
QString MainProgramFolder(const QString &updaterProgramsFolder);
