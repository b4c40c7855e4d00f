/*
 * Runs the built program as a child process for tests and hands back its exit state and both
 * output streams. SetUp creates the private folders, Start points the child's environment at them,
 * and the folders last as long as the fixture, so several runs in one test share their files.
 */
#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct SProgramRun
{
    // These defaults describe a run that failed: Start returns them unchanged when the program
    // cannot be started or exceeds the time limit.
    int exitCode = -1;
    bool crashed = true;
    QString output;
    QString errors;
};

// Starts the program as a user would, with nothing of this machine's own: no window system, the C
// locale, and home, settings, data, program, lock and temporary folders of the test's own.
class CProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT only leaves this function, so a derived SetUp has to check
        // HasFatalFailure() after calling it.
        ASSERT_TRUE(m_home.isValid());
        for (const char *folder : {"config", "data", "runtime", "program", "tmp"})
            ASSERT_TRUE(QDir(m_home.path()).mkpath(QString::fromLatin1(folder)));
    }

    SProgramRun Start(const QStringList &arguments, const QString &platform = QString())
    {
        using namespace Qt::Literals::StringLiterals;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed because they would be inherited from the caller; LANGUAGE could otherwise
        // override the locale's choice of message language.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        environment.insert(u"LC_ALL"_s, m_locale);
        environment.insert(u"LANG"_s, m_locale);
        environment.insert(u"HOME"_s, m_home.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, ConfigFolder());
        environment.insert(u"XDG_DATA_HOME"_s, DataFolder());
        environment.insert(u"QUILLESTRA_RUNTIME_DIR"_s, RuntimeFolder());
        environment.insert(u"TMPDIR"_s, TempFolder());
        environment.insert(u"QUILLESTRA_HOME"_s, m_home.filePath(u"program"_s));

        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(QUILLESTRA_PATH), arguments);
        SProgramRun run;
        if (!process.waitForFinished(30000)) {
            process.kill();
            // Waits until the killed child is gone before its QProcess is destroyed.
            process.waitForFinished();
            return run;
        }
        run.exitCode = process.exitCode();
        // After a crash the exit code means nothing, so tests check this flag as well.
        run.crashed = process.exitStatus() != QProcess::NormalExit;
        run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    QString ConfigFolder() const { return m_home.filePath(QStringLiteral("config")); }
    QString DataFolder() const { return m_home.filePath(QStringLiteral("data")); }
    QString RuntimeFolder() const { return m_home.filePath(QStringLiteral("runtime")); }
    QString TempFolder() const { return m_home.filePath(QStringLiteral("tmp")); }

    QTemporaryDir m_home;
    // The locale the program runs under (LC_ALL and LANG), which chooses the code page of its files.
    QString m_locale = QStringLiteral("C");
};
