/*
 * Runs short /bin/sh scripts through RunProcess and judges it by its result and by the files the
 * scripts leave in a temporary folder. Where the call waits, the files are read straight after it;
 * where it does not, the test and the script signal each other by creating files.
 */
#include "platform/shell/Process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WaitForFile(const QString &path)
{
    // Ten seconds bound the wait, so a program that never writes its file fails the test instead
    // of hanging it.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

TEST(Process, PassesEveryArgumentAsItIs)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(u"out dir; x.txt"_s);
    // The shell here is only the program under test's stand-in: it prints the arguments it received.
    const QStringList arguments = {
        u"-c"_s,
        u"printf '%s\\n' \"$@\" > \"$0\""_s,
        out,
        u"two words"_s,
        u"semi;colon"_s,
        u"$(touch "_s + dir.filePath(u"injected"_s) + u")"_s,
        u"\"quoted\""_s,
        u"*"_s,
    };
    // sh -c takes the argument after the script as $0 and the rest as $@, so the script writes to
    // out and prints the five arguments from index 3.
    ASSERT_TRUE(RunProcess(u"/bin/sh"_s, arguments, true, false));
    EXPECT_EQ(ReadAll(out), (arguments.mid(3).join(u'\n') + u'\n').toLocal8Bit());
    // Would exist if a shell had expanded the $(touch ...) argument on the way.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"injected"_s)));
}

TEST(Process, WaitsWhenAskedOnly)
{
    QTemporaryDir dir;
    const QString go = dir.filePath(u"go"_s);
    const QString done = dir.filePath(u"done"_s);
    const QString script = u"while [ ! -e \"$0\" ]; do sleep 0.02; done; touch \"$1\""_s;

    ASSERT_TRUE(RunProcess(u"/bin/sh"_s, {u"-c"_s, script, go, done}, false, true));
    EXPECT_FALSE(QFile::exists(done)) << "returned without waiting";
    // Creating go releases the script, which until then cannot have made done.
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_TRUE(WaitForFile(done));

    ASSERT_TRUE(
        RunProcess(u"/bin/sh"_s, {u"-c"_s, u"sleep 0.2; touch \"$0\""_s, dir.filePath(u"waited"_s)}, true, false));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"waited"_s))) << "returned only after the process ended";
}

TEST(Process, ReportsAProgramThatCannotStart)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(u"not-executable"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // The script line is valid, but the file gets no execute permission, so only that stops it.
    plain.write("#!/bin/sh\n");
    plain.close();

    EXPECT_FALSE(RunProcess(dir.filePath(u"missing"_s), {}, true, false));
    EXPECT_FALSE(RunProcess(plain.fileName(), {}, true, false));
    EXPECT_FALSE(RunProcess(QString(), {}, false, false));
}

TEST(Process, RunsInTheWorkingFolderGiven)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"work folder"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(
        RunProcess(u"/bin/sh"_s, {u"-c"_s, u"pwd > \"$0\""_s, dir.filePath(u"pwd.txt"_s)}, true, false, folder));
    // The canonical path is compared because the temporary folder may be reached through a
    // symbolic link, which pwd may show resolved.
    EXPECT_EQ(ReadAll(dir.filePath(u"pwd.txt"_s)).trimmed(), QDir(folder).canonicalPath().toLocal8Bit());
}
