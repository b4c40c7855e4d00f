#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "autorun/LauncherActions.h"
#include "autorun/LauncherDoubles.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/shell/RecordingShellOpener.h"

// A medium in a temporary folder (its name has a space) and the launcher's actions on it over doubles,
// with settings, prompts and a shell opener of their own.
struct SLauncherTestBed
{
    SLauncherTestBed() { EXPECT_TRUE(root.isValid() && QDir().mkpath(Medium())); }

    QString Medium() const { return root.filePath(QStringLiteral("Quillestra CD")); }

    // Puts a file on the medium; its path.
    QString Put(const QString &relative) const
    {
        const QString path = Medium() + u'/' + relative;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }

    QTemporaryDir root;
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CScopedRecordingShellOpener opener;
    CLauncherSystemDouble system;
    CPackageQueryDouble packages;
    CClickSoundDouble click;
    CLauncherActions actions{Medium(), system, packages};
};
