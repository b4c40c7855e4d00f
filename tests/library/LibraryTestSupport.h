#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"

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

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;

private:
    QTemporaryDir m_folder;
};

// Text with "\n" line ends as a file written on Windows holds it, with CRLF.
QByteArray Crlf(const char *text);
