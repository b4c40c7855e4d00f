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

// The real one: a detached process in the program's folder.
class CPreUpdaterLauncher final : public IPreUpdaterLauncher
{
public:
    bool Start(const QString &program, const QStringList &arguments) override;
};
