#pragma once

#include <QSet>
#include <QStringList>

#include "autorun/ClickSound.h"
#include "autorun/LauncherSystem.h"
#include "autorun/PackageQuery.h"

// Stand-ins for tests and pictures: a package manager that answers as told, a system that records
// the programs it is asked to start and knows programs for the files it is told about, and a click
// sound that counts how often it was played.

class CPackageQueryDouble final : public IPackageQuery
{
public:
    SPackageState Query() override
    {
        ++m_queries;
        return m_state;
    }
    void SetState(SPackageState state) { m_state = std::move(state); }
    int GetQueryCount() const { return m_queries; }

private:
    SPackageState m_state;
    int m_queries = 0;
};

class CLauncherSystemDouble final : public ILauncherSystem
{
public:
    struct SStarted
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool StartProgram(const QString &program, const QStringList &arguments, const QString &workingFolder) override
    {
        m_started.append({program, arguments, workingFolder});
        return true;
    }
    bool HasProgramForFile(const QString &path) const override { return m_everything || m_programFor.contains(path); }

    // Every file has a program, or only those given.
    void SetProgramForEverything(bool everything) { m_everything = everything; }
    void AddProgramFor(const QString &path) { m_programFor.insert(path); }
    const QList<SStarted> &GetStarted() const { return m_started; }

private:
    QList<SStarted> m_started;
    QSet<QString> m_programFor;
    bool m_everything = true;
};

// Installed for its lifetime, then the previous sound is back.
class CClickSoundDouble final : public IClickSound
{
public:
    CClickSoundDouble()
        : m_previous(InstallClickSound(this))
    {
    }
    ~CClickSoundDouble() override { InstallClickSound(m_previous); }
    CClickSoundDouble(const CClickSoundDouble &) = delete;
    CClickSoundDouble &operator=(const CClickSoundDouble &) = delete;

    void Play() override { ++m_played; }
    int GetPlayedCount() const { return m_played; }

private:
    int m_played = 0;
    IClickSound *m_previous;
};
