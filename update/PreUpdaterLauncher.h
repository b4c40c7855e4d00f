#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// How a run through the system's authentication ended.
enum class ElevatedEnd
{
    None, // nothing was started elevated
    Ran, // the pre-updater ran and started the updater
    Refused, // the authentication was dismissed or refused, or cannot be asked for: nothing ran
    Failed, // the pre-updater, or pkexec itself, ended with exitCode, or was killed (exitCode -1)
    StillRunning, // the wait gave up: processId still runs, waiting for the password or the pre-updater
};

struct SElevatedRun
{
    ElevatedEnd end = ElevatedEnd::None;
    int exitCode = 0;
    qint64 processId = 0;
    QString command; // the program that asks for the authentication (pkexec)
};

// Starts the pre-updater of a hand-over. Tests put a recording double in its place.
class IPreUpdaterLauncher
{
public:
    virtual ~IPreUpdaterLauncher() = default;
    // Whether Start runs program through the system's authentication, which may take a while.
    virtual bool NeedsAuthentication(const QString &) const { return false; }
    // Starts program with these arguments, each passed on as one argument (never through a shell);
    // true when it was started, or still runs elevated. It waits only for what an elevated start needs.
    virtual bool Start(const QString &program, const QStringList &arguments) = 0;
    // How the last Start ended when it went through the system's authentication.
    virtual SElevatedRun LastElevatedRun() const { return {}; }
};

// Starts a program as another user, after that user's rights were granted by the system.
class IElevationLauncher
{
public:
    virtual ~IElevationLauncher() = default;
    // Runs program as user (a user name) with these arguments, each one argument, once the system
    // granted that user's rights, and waits until it ends (the pre-updater ends as soon as it started the
    // updater) while the program's windows go on being drawn, or until the wait gives up.
    virtual SElevatedRun RunAsUser(const QString &user, const QString &program, const QStringList &arguments) = 0;
};

// The system's way: "pkexec --user <user> <program> <arguments>...", which asks for the user's or an
// administrator's password.
class CPkexecLauncher final : public IElevationLauncher
{
public:
    // Long enough for anyone at the screen to read the system's question and type a password; a run
    // still going after it has someone away or a pre-updater that hangs, and the program must not stay
    // locked for either.
    static constexpr std::chrono::milliseconds DEFAULT_WAIT = std::chrono::minutes(5);

    // command: pkexec, or a stand-in that behaves like it.
    explicit CPkexecLauncher(QString command = QStringLiteral("pkexec"), std::chrono::milliseconds wait = DEFAULT_WAIT);
    SElevatedRun RunAsUser(const QString &user, const QString &program, const QStringList &arguments) override;

private:
    QString m_command;
    std::chrono::milliseconds m_wait;
};

// The real one: a detached process. An update runs as the user who owns the installation folder: when
// that is not the user of this program (an installation that needs root), the pre-updater is run
// through the elevation launcher as that user.
class CPreUpdaterLauncher final : public IPreUpdaterLauncher
{
public:
    CPreUpdaterLauncher();
    explicit CPreUpdaterLauncher(IElevationLauncher &elevation);

    bool NeedsAuthentication(const QString &program) const override;
    bool Start(const QString &program, const QStringList &arguments) override;
    SElevatedRun LastElevatedRun() const override { return m_last; }

private:
    CPkexecLauncher m_pkexec;
    IElevationLauncher &m_elevation;
    SElevatedRun m_last;
};
