#pragma once

#include <QString>
#include <QStringList>

// Starts the pre-updater of a hand-over. Tests put a recording double in its place.
class IPreUpdaterLauncher
{
public:
    virtual ~IPreUpdaterLauncher() = default;
    // Starts program with these arguments, each passed on as one argument (never through a shell);
    // true when it was started. It waits only for what an elevated start needs (see below).
    virtual bool Start(const QString &program, const QStringList &arguments) = 0;
    // The last Start failed because the system's authentication for an elevated start was dismissed or
    // refused, or cannot be asked for at all: the update was not installed, and nothing ran.
    virtual bool AuthenticationRefused() const { return false; }
};

// Starts a program as another user, after that user's rights were granted by the system.
class IElevationLauncher
{
public:
    virtual ~IElevationLauncher() = default;
    // Runs program as user (a user name) with these arguments, each one argument, once the system
    // granted that user's rights, and waits until it ends (the pre-updater ends as soon as it started the
    // updater); true when it ran and succeeded, false when the authentication was dismissed or refused.
    virtual bool StartAsUser(const QString &user, const QString &program, const QStringList &arguments) = 0;
    // The last StartAsUser failed before the program ran: the authentication was dismissed or refused,
    // or the system has no way to ask for it.
    virtual bool AuthenticationRefused() const { return false; }
};

// The system's way: "pkexec --user <user> <program> <arguments>...", which asks for the user's or an
// administrator's password.
class CPkexecLauncher final : public IElevationLauncher
{
public:
    // command: pkexec, or a stand-in that behaves like it.
    explicit CPkexecLauncher(QString command = QStringLiteral("pkexec"));
    bool StartAsUser(const QString &user, const QString &program, const QStringList &arguments) override;
    bool AuthenticationRefused() const override { return m_refused; }

private:
    QString m_command;
    bool m_refused = false;
};

// The real one: a detached process. An update runs as the user who owns the installation folder: when
// that is not the user of this program (an installation that needs root), the pre-updater is run
// through the elevation launcher as that user, and the start fails when the authentication does.
class CPreUpdaterLauncher final : public IPreUpdaterLauncher
{
public:
    CPreUpdaterLauncher();
    explicit CPreUpdaterLauncher(IElevationLauncher &elevation);

    bool Start(const QString &program, const QStringList &arguments) override;
    bool AuthenticationRefused() const override { return m_refused; }

private:
    CPkexecLauncher m_pkexec;
    IElevationLauncher &m_elevation;
    bool m_refused = false;
};
