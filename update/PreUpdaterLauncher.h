#pragma once

#include <QString>
#include <QStringList>

// Starts the pre-updater of a hand-over. Tests put a recording double in its place.
class IPreUpdaterLauncher
{
public:
    virtual ~IPreUpdaterLauncher() = default;
    // Starts program with these arguments, each passed on as one argument (never through a shell),
    // and does not wait for it; true when it was started.
    virtual bool Start(const QString &program, const QStringList &arguments) = 0;
};

// Starts a program as another user, after that user's rights were granted by the system.
class IElevationLauncher
{
public:
    virtual ~IElevationLauncher() = default;
    // Starts program as user (a user name) with these arguments, each one argument, without waiting;
    // true when it was started.
    virtual bool StartAsUser(const QString &user, const QString &program, const QStringList &arguments) = 0;
};

// The system's way: "pkexec --user <user> <program> <arguments>...", which asks for the user's or an
// administrator's password.
class CPkexecLauncher final : public IElevationLauncher
{
public:
    bool StartAsUser(const QString &user, const QString &program, const QStringList &arguments) override;
};

// The real one: a detached process. An update runs as the user who owns the installation folder: when
// that is not the user of this program (an installation that needs root), the pre-updater is started
// through the elevation launcher as that user.
class CPreUpdaterLauncher final : public IPreUpdaterLauncher
{
public:
    CPreUpdaterLauncher();
    explicit CPreUpdaterLauncher(IElevationLauncher &elevation);

    bool Start(const QString &program, const QStringList &arguments) override;

private:
    CPkexecLauncher m_pkexec;
    IElevationLauncher &m_elevation;
};
