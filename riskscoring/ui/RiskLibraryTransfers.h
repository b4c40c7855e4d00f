#pragma once

#include <QString>

class QWidget;

// The library's transfers as the systems dialog offers them from its Manage and Sharing menus: the
// library's transfer dialogs, unless a test installs its own.
class IRiskLibraryTransfers
{
public:
    // The menu commands, by number.
    enum Command : int
    {
        IMPORT = 32985,
        EXPORT = 32986,
        BACKUP = 32987,
        RESTORE = 32988,
        DOWNLOAD = 33025,
        UPLOAD = 33026,
        MARK = 33027,
    };

    virtual ~IRiskLibraryTransfers() = default;
    // Runs command on the library's risk scoring systems, selected being the system in focus; true when
    // files of the library changed. passwordCache is the calling dialog's copy of the shared library's
    // administrative password: asked at most once while that dialog is open.
    virtual bool Run(QWidget *parent, int command, const QString &selected, QString &passwordCache) = 0;
};

IRiskLibraryTransfers &GetRiskLibraryTransfers();
// Installs transfers (not owned; nullptr restores the library's) and returns the one it replaces.
IRiskLibraryTransfers *InstallRiskLibraryTransfers(IRiskLibraryTransfers *transfers);
