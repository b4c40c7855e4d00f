/*
 * Checks that only one launcher runs at a time: a second Start returns false and the first
 * instance gets a signal to come forward. A mutex marks the running launcher, and a socket file
 * lies in the same folder.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "autorun/SingleInstance.h"
#include "platform/ipc/NamedMutex.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class SingleInstance : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // A private folder keeps the tests apart from each other and from a launcher running on
        // this machine.
        SetMutexFolder(m_folder.path());
    }
    void TearDown() override { SetMutexFolder(QString()); }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(SingleInstance, ASecondLauncherBringsTheFirstForwardAndEnds)
{
    CSingleInstance first(u"Quillestra 9 Autorun"_s);
    QSignalSpy forward(&first, &CSingleInstance::ActivationRequested);
    ASSERT_TRUE(first.Start());
    {
        CSingleInstance second(u"Quillestra 9 Autorun"_s);
        EXPECT_FALSE(second.Start());
    }
    // The request arrives through the event loop, so the test waits up to two seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([&forward] { return forward.count() == 1; }, 2000));
}

TEST_F(SingleInstance, ALauncherThatIsStartingHoldsTheMutex)
{
    // The first has taken the mutex but does not listen yet.
    const std::unique_ptr<CNamedMutex> starting = CreateOpenMutex(true, u"Quillestra 9 Autorun"_s);
    CSingleInstance second(u"Quillestra 9 Autorun"_s);
    EXPECT_FALSE(second.Start());
}

TEST_F(SingleInstance, TheSocketOfAnEndedLauncherDoesNotCount)
{
    {
        CSingleInstance ended(u"Quillestra 9 Autorun"_s);
        ASSERT_TRUE(ended.Start());
    }
    // A socket file left behind, as by a launcher that was killed.
    QFile stale(m_folder.filePath(u"qlxautorun.socket"_s));
    // An ordinary empty file takes the socket's name with nobody listening behind it; Start must
    // still succeed.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    CSingleInstance next(u"Quillestra 9 Autorun"_s);
    EXPECT_TRUE(next.Start());
}
