#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "update/PackageProcessor.h"
#include "update/PackageSignature.h"
#include "update/PreUpdaterLauncher.h"

// The key pair this test program signs with; its public half is the program's release key here.
const SPackageKeyPair &TestReleaseKeyPair();

// A package of version with one small file to install, made as releases are and signed with the test's
// release key, in packagePath (its signature and manifest beside it); the manifest names packageUrl,
// or the package's file name when that is empty. False with the reason when it cannot be made.
bool BuildTestPackage(const QString &packagePath, const QString &version, const QString &packageUrl, QString *reason);

// The windows of processing, answering as scripted and recording what was asked.
class CRecordingProcessUi final : public IPackageProcessUi
{
public:
    bool IsMainWindowVisible() const override { return visible; }
    void ShowPleaseWait(const QString &title, const QString &) override
    {
        calls.append(QStringLiteral("wait:") + title);
    }
    void HidePleaseWait() override { calls.append(QStringLiteral("wait:end")); }
    int ShowUpdateInformation(int comparison, const QString &installed, const QString &package) override
    {
        calls.append(QStringLiteral("info:%1:%2:%3").arg(comparison).arg(installed, package));
        return informationAnswer;
    }
    bool ConfirmInstall(const QString &productName, const QString &version) override
    {
        calls.append(QStringLiteral("confirm:") + productName + u':' + version);
        return confirmAnswer;
    }

    bool visible = false;
    int informationAnswer = 6; // IDYES
    bool confirmAnswer = true;
    QStringList calls;
};

// Records the start and answers as scripted; an elevated start ends as elevated says.
class CRecordingLauncher final : public IPreUpdaterLauncher
{
public:
    bool NeedsAuthentication(const QString &) const override { return elevated.end != ElevatedEnd::None; }
    bool Start(const QString &program, const QStringList &arguments) override
    {
        ++starts;
        lastProgram = program;
        lastArguments = arguments;
        return result;
    }
    SElevatedRun LastElevatedRun() const override { return elevated; }

    int starts = 0;
    QString lastProgram;
    QStringList lastArguments;
    bool result = true;
    SElevatedRun elevated;
};

// A private installation in a temporary folder: program folder, library, updates and temporary folders.
class UpdateFolderTest : public testing::Test
{
protected:
    UpdateFolderTest();

    QString Path(const QString &relative) const { return m_root.filePath(relative); }
    SUpdateEnvironment Environment() const;
    // Writes files into a new folder under the root and returns it.
    QString ContentFolder(const QString &name = QStringLiteral("content"));
    // The files left in the temporary folder, and the hand-over files left in the updates folder.
    QStringList TempFiles() const;

    QTemporaryDir m_root;
    CScopedScriptedPrompt m_prompt;
};
