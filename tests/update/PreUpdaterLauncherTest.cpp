#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "tests/support/ExpectWarning.h"
#include "update/PreUpdaterLauncher.h"

using namespace Qt::Literals::StringLiterals;

// Each argument reaches the program whole, however it looks to a shell: no shell ever sees it. The
// program is the test user's own copy, so it is started directly whoever runs the test.
TEST(PreUpdaterLauncher, PassesEachArgumentWholeWithoutAShell)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"cp"_s);
    ASSERT_TRUE(QFile::copy(u"/bin/cp"_s, copy));
    const QString source = dir.filePath(u"a b;c"_s);
    const QString target = dir.filePath(u"x $(touch y) `z`"_s);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("copied");
    file.close();

    CPreUpdaterLauncher launcher;
    ASSERT_TRUE(launcher.Start(copy, {source, target}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(target).size() == 6; }, 10000));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"y"_s)));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"z"_s)));
}

TEST(PreUpdaterLauncher, MissingProgramIsAFailure)
{
    QTemporaryDir dir;
    CExpectWarning expected(u"the pre-updater could not be started"_s);
    CPreUpdaterLauncher launcher;
    EXPECT_FALSE(launcher.Start(dir.filePath(u"trevalon"_s), {u"/Silent"_s}));
}

namespace {

class CRecordingElevation final : public IElevationLauncher
{
public:
    bool StartAsUser(const QString &user, const QString &program, const QStringList &arguments) override
    {
        calls.append(QStringList{user, program} + arguments);
        return true;
    }
    QList<QStringList> calls;
};

} // namespace

// An installation that belongs to another user (root, as installed by the system) is updated as that
// user: the pre-updater is started through the elevation launcher, never directly.
TEST(PreUpdaterLauncher, InstallationOfAnotherUserIsStartedElevated)
{
    QTemporaryDir dir;
    const QString installation = dir.filePath(u"install"_s);
    ASSERT_TRUE(QDir().mkpath(installation));
    QString owner = u"root"_s;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(installation).constData(), 65534, 65534), 0);
        owner = QString::fromLocal8Bit(getpwuid(65534)->pw_name);
    }
    const QString program = geteuid() == 0 ? installation + u"/trevalon"_s : u"/usr/bin/trevalon"_s;

    CRecordingElevation elevation;
    CPreUpdaterLauncher launcher(elevation);
    EXPECT_TRUE(launcher.Start(program, {u"/Silent"_s}));
    ASSERT_EQ(elevation.calls.size(), 1);
    EXPECT_EQ(elevation.calls[0], (QStringList{owner, program, u"/Silent"_s}));

    // The user's own installation: started directly.
    const QString own = dir.filePath(u"true"_s);
    ASSERT_TRUE(QFile::copy(u"/bin/true"_s, own));
    CRecordingElevation unused;
    CPreUpdaterLauncher direct(unused);
    EXPECT_TRUE(direct.Start(own, {}));
    EXPECT_TRUE(unused.calls.isEmpty());
}

// The system asks for a password before the pre-updater runs as the installation's owner: a cancelled
// or refused authentication, or a pre-updater that failed, is no hand-over, so that the program stays
// open and removes the hand-over's files. A stand-in for pkexec exits as pkexec does.
TEST(PreUpdaterLauncher, ElevatedStartSucceedsOnlyWhenThePreUpdaterRan)
{
    QTemporaryDir dir;
    struct SCase
    {
        const char *label;
        QByteArray script;
        bool handedOver;
        bool refused; // the authentication, so that the user is told
    };
    const SCase cases[] = {
        {"authentication dismissed", "exit 126", false, true},
        {"not authorised", "exit 127", false, true},
        {"pre-updater failed", "shift 2; exec \"$@\"", false, false},
        {"pre-updater started the updater", "shift 2; shift; exec /bin/true", true, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        const QString elevation = dir.filePath(u"pkexec"_s);
        // The stand-in of the case before is read-only: a new file takes its place.
        QFile::remove(elevation);
        QFile file(elevation);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + c.script + "\n");
        file.close();
        QFile::setPermissions(elevation, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        std::optional<CExpectWarning> expected;
        if (!c.handedOver)
            expected.emplace(u"the pre-updater did not run"_s);
        CPkexecLauncher launcher(elevation);
        EXPECT_EQ(launcher.StartAsUser(u"root"_s, u"/bin/false"_s, {u"/Silent"_s}), c.handedOver);
        EXPECT_EQ(launcher.AuthenticationRefused(), c.refused);
    }
}
