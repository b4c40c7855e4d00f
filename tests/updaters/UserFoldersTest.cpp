// The updater programs run as root for the user who asked for the update: in that user's folders they
// can do only what the user could do themselves. Each attack aims at a folder of someone else's that
// the user reaches through a link of their own.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kOld = "old contents\n";
const QByteArray kNew = "new contents\n";

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class UserFolders : public UpdaterProcessTest
{
protected:
    UserFolders() { WriteBytes(InstallPath(u"readme.txt"_s), kOld); }
};

// The updates folder made a link to a folder that only its owner may enter, which holds that owner's
// Updater.ini and read-only History.log (or no log at all): neither program reads, removes, writes or
// makes anything there, and nothing is installed from the hand-over found there.
TEST_F(UserFolders, UpdatesFolderLinkedToAnotherOnesFolderIsNotUsed)
{
    const QString foreign = Path(u"foreign"_s);
    const QByteArray log = "[General]\r\nCount=4\r\n";
    for (const bool withLog : {true, false}) {
        for (const QString &program : {u"trevalon"_s, u"updater"_s}) {
            SCOPED_TRACE(program.toStdString() + (withLog ? ", with a log" : ", without a log"));
            ASSERT_TRUE(QDir().mkpath(foreign));
            HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
            ASSERT_TRUE(QFile::rename(Path(u"Updates/Updater.ini"_s), foreign + u"/Updater.ini"_s));
            const QByteArray ini = ReadBytes(foreign + u"/Updater.ini"_s);
            if (withLog) {
                WriteBytes(foreign + u"/History.log"_s, log);
                ASSERT_TRUE(QFile::setPermissions(foreign + u"/History.log"_s, QFileDevice::Permissions(0x4444)));
            }
            ASSERT_TRUE(QDir(Path(u"Updates"_s)).removeRecursively());
            ASSERT_TRUE(QFile::link(foreign, Path(u"Updates"_s)));
            ASSERT_NO_FATAL_FAILURE(ShutOut(foreign, false));

            const SRun run = Run(program, {u"/Silent"_s});
            ASSERT_NO_FATAL_FAILURE(LetIn(foreign));
            EXPECT_EQ(run.exitCode, -1) << run.shown.join(u'\n').toStdString(); // no archive named
            EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld);
            EXPECT_EQ(ReadBytes(foreign + u"/Updater.ini"_s), ini);
            if (withLog) {
                EXPECT_EQ(Entries(foreign), QStringList({u"History.log"_s, u"Updater.ini"_s}));
                EXPECT_EQ(ReadBytes(foreign + u"/History.log"_s), log);
                EXPECT_EQ(QFileInfo(foreign + u"/History.log"_s).permissions() & QFileDevice::Permissions(0x7077),
                    QFileDevice::Permissions(0x4044));
            } else {
                EXPECT_EQ(Entries(foreign), QStringList{u"Updater.ini"_s});
            }
            ASSERT_TRUE(QFile::remove(Path(u"Updates"_s)));
            ASSERT_TRUE(QDir(foreign).removeRecursively());
            ASSERT_TRUE(QDir().mkpath(Path(u"Updates"_s)));
            GiveToUser(Path(u"Updates"_s));
        }
    }
}

// The library made a link to a folder of someone else's that the user may read but not change: a
// hand-over naming it is refused, and where the settings name it (a hand-over of an older program),
// the folder cannot be made. The package's files for the library are not written there, neither a new
// folder nor a file that is there.
TEST_F(UserFolders, LibraryLinkedToAnotherOnesFolderIsNotWritten)
{
    const QString vendor = Path(u"vendor"_s);
    ASSERT_TRUE(QDir().mkpath(vendor));
    WriteBytes(vendor + u"/profile"_s, kOld);
    ASSERT_TRUE(QDir(Path(u"Library"_s)).removeRecursively());
    ASSERT_TRUE(QFile::link(vendor, Path(u"Library"_s)));
    ASSERT_NO_FATAL_FAILURE(ShutOut(vendor, true));
    struct stat before
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(vendor + u"/profile"_s).constData(), &before), 0);
    SPackageIndex index = Index({u"vendor.qvd"_s, u"profile"_s}, u"[LibraryDir]"_s);
    index.files[0].target = u"[LibraryDir]\\Checklists"_s;
    // Named in the hand-over, the link refuses the hand-over (-13).
    for (const auto &[named, exitCode] : {std::pair{true, -13}, {false, -12}}) {
        SCOPED_TRACE(named ? "named in the hand-over" : "named in the settings");
        SUpdaterIni ini = HandOver(index, {{u"Files\\vendor.qvd"_s, kNew}, {u"Files\\profile"_s, kNew}});
        if (!named) {
            ini.libraryDir.clear();
            WriteIni(ini);
        }

        const SRun run = Run(u"updater"_s, {u"/Silent"_s});
        EXPECT_EQ(run.exitCode, exitCode) << run.shown.join(u'\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(LetIn(vendor));
        EXPECT_EQ(Entries(vendor), QStringList{u"profile"_s});
        struct stat after
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(vendor + u"/profile"_s).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadBytes(vendor + u"/profile"_s), kOld);
        ASSERT_NO_FATAL_FAILURE(ShutOut(vendor, true));
    }
}

// Only a ".dat" file is taken for the downloaded package a successful run removes: a file of the
// user's own that Dat names stays.
TEST_F(UserFolders, SuccessfulRunRemovesNoOtherFileDatNames)
{
    SUpdaterIni ini = HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
    ini.dat = Path(u"Updates/notes.txt"_s);
    WriteBytes(ini.dat, "the user's notes\n");
    GiveToUser(ini.dat);
    WriteIni(ini);

    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kNew);
    EXPECT_EQ(ReadBytes(ini.dat), "the user's notes\n");
}

// The library made a link to a folder only root may enter, which holds a file named as a half-written
// install: the leftovers of killed runs are looked for in the library with the user's rights only, and
// root's file there stays.
TEST_F(UserFolders, LeftoverNameInARootOnlyFolderLinkedAsTheLibraryStays)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: the folder and its file are root's, which a plain user cannot make";
    const QString victim = Path(u"rootonly/.qlx-part-abc.victim"_s);
    ASSERT_TRUE(QDir().mkpath(Path(u"rootonly"_s)));
    WriteBytes(victim, "root's own\n");
    ASSERT_EQ(::chmod(QFile::encodeName(Path(u"rootonly"_s)).constData(), 0700), 0);
    ASSERT_TRUE(QDir(Path(u"Library"_s)).removeRecursively());
    ASSERT_TRUE(QFile::link(Path(u"rootonly"_s), Path(u"Library"_s)));
    HandOver(Index({u"profile"_s}, u"[LibraryDir]"_s), {{u"Files\\profile"_s, kNew}});

    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    EXPECT_NE(run.exitCode, 0) << run.shown.join(u'\n').toStdString(); // the user cannot write there
    EXPECT_EQ(ReadBytes(victim), "root's own\n");
    EXPECT_EQ(Entries(Path(u"rootonly"_s)), QStringList{u".qlx-part-abc.victim"_s});
}

// A session value of the hand-over that is not the user's (a runtime folder of someone else's) refuses
// the update: both programs say why and end with the code the program names the refusal by, nothing is
// installed, the program is not started again in that session (though the run is attended and asked for
// it), and the archive goes.
TEST_F(UserFolders, SessionNotTheUsersRefusesTheUpdate)
{
    ASSERT_TRUE(QDir().mkpath(Path(u"others"_s)));
    ASSERT_NO_FATAL_FAILURE(GiveToOther(Path(u"others"_s)));
    // As a plain user, whose folders are all their own, the folder of another's is root's.
    const QString others = geteuid() == 0 ? Path(u"others"_s) : u"/"_s;
    for (const QString &program : {u"trevalon"_s, u"updater"_s}) {
        SCOPED_TRACE(program.toStdString());
        SUpdaterIni ini = HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
        ini.session.display = u":9"_s;
        ini.session.runtimeFolder = others;
        ini.SetOption(UpdaterOption::LaunchApp, 1);
        WriteIni(ini);

        const SRun run = Run(program, {});
        EXPECT_EQ(run.exitCode, -13);
        ASSERT_FALSE(run.shown.isEmpty());
        EXPECT_TRUE(run.shown[0].startsWith(u"message:An error occurred while processing the update package."_s)
            && run.shown[0].contains(u"RuntimeDir = "_s + others))
            << run.shown.join(u'\n').toStdString();
        EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld);
        EXPECT_FALSE(QFileInfo::exists(ini.archive));
        // A restart would come after the run has ended.
        EXPECT_FALSE(QTest::qWaitFor([&] { return QFileInfo::exists(Path(u"marker/restarted"_s)); }, 3000));
    }
}

// The program started again gets the session the hand-over names and nothing of the updater's own:
// a variable the hand-over leaves out (here WAYLAND_DISPLAY, which the updater's environment has) is
// not set for it, so that it does not open on a display its user never named. So whoever runs the
// updater: root for the user (a root run) or the user, whose own installation it is.
TEST_F(UserFolders, RestartedProgramGetsNoSessionVariableTheHandOverDoesNotName)
{
    WriteBytes(InstallPath(u"quillestra"_s),
        "#!/bin/sh\n"
        "printf '%s|%s\\n' \"${WAYLAND_DISPLAY-unset}\" \"${DISPLAY-unset}\" > \"$(dirname "
        "\"$0\")/../marker/session.part\"\n"
        "mv \"$(dirname \"$0\")/../marker/session.part\" \"$(dirname \"$0\")/../marker/session\"\n");
    const CScopedVariable wayland("WAYLAND_DISPLAY", "wayland-of-the-updater");
    for (const bool byTheUser : {false, true}) {
        // A plain user's test runs the updater as that user only.
        if (!byTheUser && geteuid() != 0)
            continue;
        SCOPED_TRACE(byTheUser ? "run by the user" : "run for the user");
        if (byTheUser)
            RunAsTheUser();
        WriteBytes(InstallPath(u"readme.txt"_s), kOld);
        QFile::remove(Path(u"marker/session"_s));
        SUpdaterIni ini = HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
        ini.session.display = u":9"_s;
        ini.SetOption(UpdaterOption::LaunchApp, 1);
        WriteIni(ini);

        const SRun run = Run(u"updater"_s, {u"/NoFinishDialog"_s});
        EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
        EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kNew);
        const QString record = Path(u"marker/session"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000))
            << "the program was not started again";
        EXPECT_EQ(ReadBytes(record), QByteArray("unset|:9\n"));
    }
}
