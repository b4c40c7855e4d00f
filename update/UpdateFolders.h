#pragma once

#include <QString>

// The updates folder, where Updater.ini, History.log and downloaded packages lie: "Updates" beside
// the library folder (its parent's "Updates"), or "Updates" in the program's own folder when the
// library folder is not set or names no parent. One trailing separator of the library folder is
// ignored. The main program and the updater programs find it the same way.
QString GetUpdatesFolder(const QString &libraryFolder, const QString &programFolder);

// A new empty file in folder named prefix ("qlx" unless said) followed by a unique part and ".tmp", as
// every temporary file of the update client is named; kept until deleted, readable by its owner only.
// Empty when it cannot be created.
QString CreateUpdateTempFile(const QString &folder, const QString &prefix = QStringLiteral("qlx"));
