#pragma once

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "spelling/SpellingManager.h"

// A spelling session of its own for one test: settings, the user's data folder and a program folder
// whose Spelling folder holds the fixture's American English dictionary; no system dictionaries.
class CSpellingTestSession
{
public:
    CSpellingTestSession()
    {
        // The user's data folder of this test alone, where the engine sets up the user dictionary.
        QStandardPaths::setTestModeEnabled(false);
        qputenv("XDG_DATA_HOME", QDir(m_folder.path()).filePath(QStringLiteral("data")).toUtf8());
        const QString spelling = GetProgramFolder() + QStringLiteral("/Spelling");
        QDir().mkpath(spelling);
        for (const char *name : {"en_US.aff", "en_US.dic"}) {
            QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/spelling/") + QLatin1StringView(name),
                spelling + u'/' + QLatin1StringView(name));
        }
    }
    ~CSpellingTestSession()
    {
        InstallSpellingManager(m_previous);
        QStandardPaths::setTestModeEnabled(true);
    }

    QString GetProgramFolder() const { return QDir(m_folder.path()).filePath(QStringLiteral("program")); }
    QString GetUserFolder() const
    {
        return QDir(m_folder.path()).filePath(QStringLiteral("data/qlx/quillestra/9.0/Spelling"));
    }
    CSettingsStore &Store() { return m_settings.Store(); }
    QString UserSettingsFile() const { return m_settings.UserFile(); }
    CScriptedPrompt &Prompt() { return m_prompt.Get(); }

    // A manager over this session, installed as the process's one.
    CSpellingManager &MakeManager()
    {
        m_manager = std::make_unique<CSpellingManager>(GetProgramFolder(), QStringList());
        InstallSpellingManager(m_manager.get());
        return *m_manager;
    }

private:
    QTemporaryDir m_folder;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    std::unique_ptr<CSpellingManager> m_manager;
    CSpellingManager *m_previous = InstallSpellingManager(nullptr);
};
