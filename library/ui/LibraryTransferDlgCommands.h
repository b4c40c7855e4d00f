#pragma once

#include <QString>

class QWidget;

// The Manage and Sharing commands of the dynamic checklists and risk scoring systems dialogs: the
// entry dialogs, and the transfer dialog or import each command runs.

namespace LibraryCommand {
constexpr int IMPORT = 32985;
constexpr int EXPORT = 32986;
constexpr int BACKUP = 32987;
constexpr int RESTORE = 32988;
constexpr int DOWNLOAD = 33025;
constexpr int UPLOAD = 33026;
constexpr int MARK = 33027;
} // namespace LibraryCommand

// What a command changed.
struct SLibraryCommandResult
{
    bool libraryChanged = false; // files of the library folder changed: the caller refills its list
    bool reloadChecklist = false; // the active checklist may have changed on disk
};

// The entry dialog 359 ("Library Management") or 703 ("Shared Library Management"): the command of
// the chosen operation, 0 when the user cancelled.
int ChooseLibraryCommand(QWidget *parent, unsigned templateId);

// Runs command. checklists: whether Import adds dynamic checklists (else risk scoring systems).
// passwordCache: the calling dialog's copy of the administrative password, kept while it is open.
SLibraryCommandResult RunLibraryCommand(QWidget *parent, int command, bool checklists, QString &passwordCache);
