/*
 * Checks helpers that deal with the surrounding system: saving a resource to disk, testing a
 * folder path and running queued events. The saving tests use a resource of more than one chunk,
 * so that a write can also fail after some data has gone out. One of them changes limits of the
 * whole process and has to restore them before it checks its results.
 */
#include "core/util/SystemUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned TEST_RESOURCE_ID = 64001; // tests/core/util/files/64001, larger than one 8192-byte chunk

// Also reads resources, as QFile accepts paths that start with ":/". A failed open gives an empty
// array.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SystemUtils, SaveResourceToFileWritesANewFileOnly)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"out.rmd"_s);
    const QByteArray resource = ReadAll(u":/files/64001"_s);
    ASSERT_GT(resource.size(), 8192);

    ASSERT_TRUE(SaveResourceToFile(TEST_RESOURCE_ID, target));
    EXPECT_EQ(ReadAll(target), resource);

    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    // An existing file is never overwritten: the call fails and "mine" stays.
    EXPECT_FALSE(SaveResourceToFile(TEST_RESOURCE_ID, target));
    EXPECT_EQ(ReadAll(target), "mine");

    EXPECT_FALSE(SaveResourceToFile(64999, dir.filePath(u"none"_s)));
    // The lookup of an unknown id must fail without leaving an empty target behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"none"_s)));
    EXPECT_FALSE(SaveResourceToFile(TEST_RESOURCE_ID, dir.filePath(u"missing/out.rmd"_s)));
}

TEST(SystemUtils, SaveResourceToFileLeavesNoPartialFile)
{
    // A file-size limit below the resource's size makes the write fail half-way.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // The first chunk of 8192 bytes fits and the second runs into the limit, so a partial file
    // exists when the error comes. Only the soft limit is lowered, as an ordinary process may
    // raise that again.
    limited.rlim_cur = 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    QTemporaryDir dir;
    const bool saved = SaveResourceToFile(TEST_RESOURCE_ID, dir.filePath(u"out.rmd"_s));

    // The limit applies to every file the process writes, including any test report, so it is
    // lifted before the first check can produce output.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"out.rmd"_s)));
}

TEST(SystemUtils, ConnectNetworkPathChecksTheFolder)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"f.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The result depends on whether the path is an existing folder, with or without a trailing
    // slash. A file, an unknown path and an empty one give false.
    struct Case
    {
        QString path;
        bool connect, result;
    } const cases[] = {
        {u""_s, true, false},
        {u"/"_s, false, true},
        {dir.path(), true, true},
        {dir.path() + u'/', false, true},
        {dir.filePath(u"f.txt"_s), false, false},
        {dir.filePath(u"missing"_s), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ConnectNetworkPath(c.path, c.connect), c.result);
    }
}

TEST(SystemUtils, PumpMessagesRunsWaitingEvents)
{
    bool ran = false;
    // A queued call waits for the event loop even within the same thread, so the flag is still
    // false on the next line. The lambda refers to a local variable and therefore has to run
    // before the test returns.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    PumpMessages();
    EXPECT_TRUE(ran);
}
