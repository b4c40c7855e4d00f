#pragma once

#include <QString>
#include <QStringList>

// What the launcher asks of the system besides the package manager and the shell opener: starting a
// program, and whether the desktop has a program for a file.
class ILauncherSystem
{
public:
    virtual ~ILauncherSystem() = default;

    // Starts program with arguments, as a list (never through a shell), in workingFolder unless empty;
    // the program outlives the launcher. False when it could not be started.
    virtual bool StartProgram(const QString &program, const QStringList &arguments, const QString &workingFolder) = 0;

    // Whether the desktop has a program that opens the file.
    virtual bool HasProgramForFile(const QString &path) const = 0;
};

// The real system: detached processes and the desktop's file associations.
class CDesktopLauncherSystem final : public ILauncherSystem
{
public:
    bool StartProgram(const QString &program, const QStringList &arguments, const QString &workingFolder) override;
    bool HasProgramForFile(const QString &path) const override;
};
