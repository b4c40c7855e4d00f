#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"
#include "update/FolderWithoutLinks.h"
#include "updaters/FileInstall.h"
#include "updaters/Privilege.h"
#include "updaters/TargetFolders.h"
#include "updaters/UpdateOptions.h"
#include "updaters/UpdaterRun.h"

using namespace Qt::Literals::StringLiterals;

// Packages of less than 1 KB once divided the bar's positions by a total of 0 KB.
TEST(UpdaterProgress, PositionsOfSmallAndEmptyTotals)
{
    EXPECT_EQ(ProgressPosition(0, 600), 0);
    EXPECT_EQ(ProgressPosition(300, 600), 500);
    EXPECT_EQ(ProgressPosition(600, 600), 1000);
    EXPECT_EQ(ProgressPosition(1, 1023), 0);
    EXPECT_EQ(ProgressPosition(700, 600), 1000);
    EXPECT_EQ(ProgressPosition(0, 0), 1000);
}

TEST(UpdaterNames, OnlyPlainFileNamesPass)
{
    for (const QString &name : {u"readme.txt"_s, u"quillestra"_s, u"a..b"_s, u".hidden"_s})
        EXPECT_TRUE(IsPlainFileName(name)) << name.toStdString();
    for (const QString &name :
        {u""_s, u"."_s, u".."_s, u"../x"_s, u"a/b"_s, u"a\\b"_s, u"tab\there"_s, u"bell\a"_s, u"del"_s + QChar(0x7f)})
        EXPECT_FALSE(IsPlainFileName(name)) << name.toStdString();
}

TEST(UpdaterTargets, StayUnderTheMacroRoots)
{
    QTemporaryDir root;
    for (const QString &folder : {u"install/help"_s, u"lib/quillestra"_s, u"Library"_s, u"tmp"_s, u"elsewhere"_s})
        QDir(root.path()).mkpath(folder);
    QFile::link(root.filePath(u"elsewhere"_s), root.filePath(u"install/link"_s));
    QFile::link(root.filePath(u"elsewhere"_s), root.filePath(u"lib/quillestra/link"_s));
    const CTargetFolders folders(root.filePath(u"tmp/"_s),
        root.filePath(u"install"_s),
        root.filePath(u"Library"_s),
        {},
        root.filePath(u"lib/quillestra/"_s));
    const QString install = QDir(root.filePath(u"install"_s)).canonicalPath();
    const QString updaters = QDir(root.filePath(u"lib/quillestra"_s)).canonicalPath();

    EXPECT_EQ(folders.ResolveTarget(u"[InstallDir]"_s), install);
    EXPECT_EQ(folders.ResolveTarget(u"[InstallDir]\\help\\"_s), install + u"/help"_s);
    EXPECT_EQ(folders.ResolveTarget(u"[InstallDir]\\new\\sub"_s), install + u"/new/sub"_s);
    EXPECT_EQ(folders.ResolveTarget(u"[InstallDir]\\help\\..\\help"_s), install + u"/help"_s);
    // The updater programs' folder, which an installation keeps apart from the program's.
    EXPECT_EQ(folders.ResolveTarget(u"[UpdaterDir]"_s), updaters);
    EXPECT_EQ(folders.ResolveTarget(u"[UpdaterDir]\\plugins"_s), updaters + u"/plugins"_s);
    EXPECT_EQ(folders.ResolveTarget(u"[InstallDir]\\..\\lib\\quillestra"_s), updaters);
    for (const QString &refused : {u"[InstallDir]\\..\\elsewhere"_s,
             u"[InstallDir]/../../etc"_s,
             u"/etc"_s,
             u"relative\\folder"_s,
             u"[WindowsDir]\\system32"_s,
             u"[WindowsSystemDir]"_s,
             u"[DataDir]"_s,
             u"[InstallDir]\\link"_s,
             u"[InstallDir]\\a\nb"_s,
             u"[UpdaterDir]\\.."_s,
             u"[UpdaterDir]\\..\\..\\elsewhere"_s,
             u"[UpdaterDir]\\link"_s})
        EXPECT_TRUE(folders.ResolveTarget(refused).isEmpty()) << refused.toStdString();
}

// The library and the temporary folder are the requesting user's, however a target reaches them: what
// is installed there is installed with that user's own rights; the installation's folders with the
// updater's.
TEST(UpdaterTargets, TheLibraryAndTheTemporaryFolderAreTheUsers)
{
    QTemporaryDir root;
    for (const QString &folder : {u"install"_s, u"Library"_s, u"tmp"_s, u"data"_s})
        QDir(root.path()).mkpath(folder);
    const CTargetFolders folders(root.filePath(u"tmp"_s),
        root.filePath(u"install"_s),
        root.filePath(u"Library"_s),
        root.filePath(u"data"_s),
        root.filePath(u"install"_s));
    for (const QString &users : {u"[LibraryDir]"_s,
             u"[LibraryDir]\\Checklists"_s,
             u"[TempDir]"_s,
             u"[InstallDir]\\..\\Library\\sub"_s,
             u"[DataDir]\\..\\tmp"_s})
        EXPECT_TRUE(folders.IsUsersFolder(users)) << users.toStdString();
    for (const QString &installation : {u"[InstallDir]"_s, u"[InstallDir]\\help"_s, u"[DataDir]"_s, u"[UpdaterDir]"_s})
        EXPECT_FALSE(folders.IsUsersFolder(installation)) << installation.toStdString();

    // The installation's shared default library as the user's library: the data folder stays the
    // installation's, what names the library is the user's to write.
    QDir(root.path()).mkpath(u"data/Library"_s);
    const CTargetFolders shared(root.filePath(u"tmp"_s),
        root.filePath(u"install"_s),
        root.filePath(u"data/Library"_s),
        root.filePath(u"data"_s),
        root.filePath(u"install"_s));
    EXPECT_TRUE(shared.IsUsersFolder(u"[LibraryDir]\\Checklists"_s));
    EXPECT_FALSE(shared.IsUsersFolder(u"[DataDir]\\Library\\Checklists"_s));
    EXPECT_FALSE(shared.IsUsersFolder(u"[DataDir]"_s));
}

TEST(UpdaterRestart, NeverAsRoot)
{
    EXPECT_EQ(RestartUser(1000, {}), std::optional<uid_t>(1000));
    EXPECT_EQ(RestartUser(0, "1000"), std::optional<uid_t>(1000)); // pkexec's caller
    EXPECT_EQ(RestartUser(1000, "1000"), std::optional<uid_t>(1000));
    EXPECT_EQ(RestartUser(0, {}), std::nullopt); // root without a caller to return to
    EXPECT_EQ(RestartUser(0, "0"), std::nullopt);
    EXPECT_EQ(RestartUser(1000, "1001"), std::nullopt); // cannot switch
    EXPECT_EQ(RestartUser(0, "x"), std::nullopt);
}

// What a root run may remove of the hand-over belongs to the user who asked for the update.
TEST(UpdaterRestart, RequestingUserIsPkexecsCaller)
{
    EXPECT_EQ(RequestingUser(1000, {}), 1000u);
    EXPECT_EQ(RequestingUser(0, "1000"), 1000u);
    EXPECT_EQ(RequestingUser(0, {}), 0u);
    EXPECT_EQ(RequestingUser(0, "x"), 0u);
    EXPECT_EQ(RequestingUser(1000, "1001"), 1000u); // only root runs for another
}

// The file written beside the target until it is complete has a name a later run recognises; the
// names of installed files and of other hidden files do not pass.
TEST(UpdaterInstallFile, HalfWrittenFileHasANameOfOurs)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"new"_s);
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(QByteArray(10000, 'n'));
    in.close();
    QStringList during;
    const auto progress = [&](qint64, qint64) {
        during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        return true;
    };
    ASSERT_TRUE(InstallFile(source, dir.filePath(u"readme.txt"_s), 4096, progress));
    ASSERT_EQ(during.size(), 2);
    during.removeAll(u"new"_s);
    EXPECT_TRUE(IsPartialInstallName(during.value(0))) << during.value(0).toStdString();
    for (const QString &name : {u"readme.txt"_s,
             u".readme.txt.abc"_s,
             u".qlx-part-"_s,
             u".qlx-part-abc."_s,
             u"qlx-part-abc.readme.txt"_s,
             u".qlx-part-a/b.c"_s})
        EXPECT_FALSE(IsPartialInstallName(name)) << name.toStdString();
}

// A full disk in the middle of the copy: the write fails, and the installed file stays whole.
TEST(UpdaterInstallFile, FullDiskLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"new"_s);
    const QString target = dir.filePath(u"installed"_s);
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(QByteArray(200000, 'n'));
    in.close();
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("old contents");
    out.close();

    QString reason;
    {
        const CFileSizeLimit limit(100000);
        EXPECT_FALSE(InstallFile(source, target, 4096, {}, &reason));
    }
    EXPECT_FALSE(reason.isEmpty());
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("old contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    EXPECT_TRUE(InstallFile(source, target, 4096, {}, &reason));
    EXPECT_EQ(QFileInfo(target).size(), 200000);
}

// Whatever is at a target's name that is not a regular file is refused and left as it is; a regular
// file is replaced by a new one renamed over its name, with the permission bits the package gives.
TEST(UpdaterInstallFile, OnlyRegularFilesAreReplaced)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"new"_s);
    const QString other = dir.filePath(u"other"_s);
    for (const QString &path : {source, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path == source ? "new" : "other");
    }
    QDir(dir.path()).mkdir(u"folder"_s);
    ASSERT_TRUE(QFile::link(other, dir.filePath(u"link"_s)));
    ASSERT_TRUE(QFile::link(dir.filePath(u"folder"_s), dir.filePath(u"folderlink"_s)));
    ASSERT_TRUE(QFile::link(dir.filePath(u"missing"_s), dir.filePath(u"dangling"_s)));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(u"pipe"_s)).constData(), 0600), 0);

    for (const QString &name : {u"link"_s, u"folderlink"_s, u"dangling"_s, u"pipe"_s, u"folder"_s}) {
        QString reason;
        EXPECT_EQ(GetTargetKind(dir.filePath(name)), TargetKind::Other) << name.toStdString();
        EXPECT_FALSE(InstallFile(source, dir.filePath(name), 4096, {}, &reason)) << name.toStdString();
        EXPECT_FALSE(MakeOwnerWritable(dir.filePath(name))) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(u"link"_s)).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"missing"_s)));
    QFile kept(other);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("other"));
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 7);

    // Permission bits only: a package never installs a set-user-id or set-group-id program.
    const QByteArray installed = QFile::encodeName(other);
    const auto installsPermissionBitsOnly = [&source, &other, &installed] {
        for (const unsigned mode : {0755u, 04755u, 02755u}) {
            struct stat info
            {
            };
            if (!InstallFile(source, other, 4096, {}, nullptr, mode) || ::stat(installed.constData(), &info) != 0
                || (info.st_mode & 07777) != 0755u)
                return false;
        }
        // Without a mode the new file takes the permission bits of the one it replaces, not its
        // set-user-id bit.
        struct stat info
        {
        };
        return ::chmod(installed.constData(), 04755) == 0 && InstallFile(source, other, 4096, {})
            && ::stat(installed.constData(), &info) == 0 && (info.st_mode & 07777) == 0755u;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(installsPermissionBitsOnly());
    } else {
        // A root run also gives the file its owner, which clears both bits whatever the mode: the mask
        // shows in a run of a plain user, here a child process that became one.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        ASSERT_EQ(::chown(QFile::encodeName(source).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chown(installed.constData(), 65534, 65534), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool plain = ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0
                && ::setresuid(65534, 65534, 65534) == 0;
            ::_exit(plain && installsPermissionBitsOnly() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a set-user-id or set-group-id bit was installed";
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(u"link"_s)).isSymLink());
}

TEST(UpdaterOptions, IniKeysDecideOverSwitches)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Updater.ini"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\r\nSilent=0\r\nForceAll=7\r\nNoDeleteIni=1\r\n");
    file.close();
    CUpdateOptions options;
    options.ParseArguments({u"/silent"_s, u"-LaunchApp"_s, u"Silent"_s});
    options.ReadIniFile(path);
    EXPECT_FALSE(options.GetOption(UpdaterOption::Silent));
    EXPECT_TRUE(options.GetOption(UpdaterOption::LaunchApp));
    EXPECT_TRUE(options.GetOption(UpdaterOption::ForceAll));
    EXPECT_TRUE(QFile::exists(path)); // NoDeleteIni
}
