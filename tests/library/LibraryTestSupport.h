#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ChecklistDialogs.h"

// A library folder of its own for each test: settings point at a fresh temporary folder, prompts are
// scripted, and the active checklist is discarded afterwards.
class LibraryTest : public testing::Test
{
protected:
    LibraryTest();
    ~LibraryTest() override;

    QString Library() const { return m_folder.path(); }
    QString LibraryFile(const QString &name) const { return m_folder.filePath(name); }
    // Copies a fixture of tests/fixtures/library into the library folder; returns its path.
    QString CopyFixture(const QString &fixture, const QString &name = QString()) const;
    void WriteFile(const QString &name, const QByteArray &lines) const;
    QByteArray ReadFile(const QString &name) const;
    void SetActiveChecklist(const QString &name);
    // Makes the fixture current.qvd the loaded active checklist, read-only, and locked with password
    // when one is given; returns its path.
    QString LoadProtectedChecklist(const QString *password = nullptr);

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;

private:
    QTemporaryDir m_folder;
};

// Text with "\n" line ends as a file written on Windows holds it, with CRLF.
QByteArray Crlf(const char *text);

// Answers the library's dialogs from a script and records what they were asked, for its lifetime.
class CScriptedChecklistDialogs final : public IChecklistDialogs
{
public:
    CScriptedChecklistDialogs()
        : m_previous(InstallChecklistDialogs(this))
    {
    }
    ~CScriptedChecklistDialogs() override { InstallChecklistDialogs(m_previous); }

    SReadOnlyChecklistAnswer AskReadOnlyChecklist(int templateId, const QString &name, const QString &password) override
    {
        ++asked;
        askedTemplate = templateId;
        askedName = name;
        askedPassword = password;
        return answer;
    }

    SReadOnlyChecklistAnswer answer;
    int asked = 0;
    int askedTemplate = 0;
    QString askedName;
    QString askedPassword;

private:
    IChecklistDialogs *m_previous;
};
