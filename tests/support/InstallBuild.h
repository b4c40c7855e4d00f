#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Installs the build tree under prefix as `cmake --install <build> --prefix <prefix>` does. The test's
// target names the tools: QUILL_CMAKE_COMMAND (cmake) and QUILL_BINARY_DIR (the build tree).
inline testing::AssertionResult InstallBuildInto(const QString &prefix)
{
    QProcess install;
    install.start(QStringLiteral(QUILL_CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(QUILL_BINARY_DIR), QStringLiteral("--prefix"), prefix});
    if (!install.waitForFinished(60000))
        return testing::AssertionFailure() << "cmake --install did not finish in a minute";
    if (install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0)
        return testing::AssertionFailure()
            << "cmake --install failed: " << install.readAllStandardError().toStdString();
    return testing::AssertionSuccess();
}
