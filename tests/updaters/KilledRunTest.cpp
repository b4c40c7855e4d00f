#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"
#include "updaters/FileInstall.h"

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class KilledRun : public UpdaterProcessTest
{
protected:
    // Runs the updater with its progress shown, as a user starts it, until it is killed once the progress
    // of the copy passes killAt (of 1000).
    void RunUntilKilled(int killAt)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, Path(u"config"_s));
        environment.insert(u"TMPDIR"_s, Path(u"tmp"_s));
        environment.insert(u"QUILLESTRA_RUNTIME_DIR"_s, Path(u"run"_s));
        environment.insert(u"QUILL_TEST_PUBLIC_KEY"_s, QString::fromLatin1(ReleasePublicKeyText()));
        environment.insert(u"QUILL_TEST_RECORD"_s, Path(u"shown.txt"_s));
        environment.insert(u"QUILL_TEST_KILL_AT"_s, QString::number(killAt));
        if (geteuid() == 0)
            environment.insert(u"PKEXEC_UID"_s, QString::number(kPlainUser));
        QProcess updater;
        updater.setProcessEnvironment(environment);
        updater.start(InstallPath(u"updater"_s), {});
        ASSERT_TRUE(updater.waitForFinished(60000));
        ASSERT_EQ(updater.exitStatus(), QProcess::CrashExit) << "the updater was not killed";
    }
    QStringList PartialFiles(const QString &folder) const
    {
        QStringList found;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (IsPartialInstallName(name))
                found.append(name);
        }
        return found;
    }
};

} // namespace

struct SKilledTarget
{
    const char *name;
    const char *targetFolder; // as the package names it
    const char *folder;       // below the test's folder
};

void PrintTo(const SKilledTarget &target, std::ostream *out)
{
    *out << target.name;
}

class KilledRunTarget : public KilledRun, public ::testing::WithParamInterface<SKilledTarget>
{
};

// An update killed while it writes a file leaves that file half-written beside its target, in a folder
// the next package need not install into. The next run removes exactly what the killed run was
// writing, wherever it lies, and a file that only looks like one stays: in the installation, and in
// the user's library, where a run as root for the user wrote it with the user's own rights.
TEST_P(KilledRunTarget, FileItWasWritingGoesWithTheNextRunWhereverItLies)
{
    QByteArray big;
    for (int k = 0; k < 4 << 20; ++k)
        big.append(char(k * 7 % 253));
    SPackageIndex index = Index({u"big.bin"_s}, QString::fromLatin1(GetParam().targetFolder));
    index.files[0].size = int(big.size());
    HandOver(index, {{u"Files\\big.bin"_s, big}});
    ASSERT_NO_FATAL_FAILURE(RunUntilKilled(600));

    const QString sub = Path(QString::fromLatin1(GetParam().folder));
    const QStringList left = PartialFiles(sub);
    ASSERT_EQ(left.size(), 1) << "the killed run left no half-written file";
    EXPECT_GT(QFileInfo(QDir(sub).filePath(left[0])).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(sub).filePath(u"big.bin"_s)));
    const QString lookalike = QDir(sub).filePath(u".qlx-part-0ther5.big.bin"_s);
    WriteBytes(lookalike, "not written by an update");

    // The next package installs into the installation folder only.
    HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, "new contents\n"}});
    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), "new contents\n");
    EXPECT_EQ(PartialFiles(sub), QStringList{u".qlx-part-0ther5.big.bin"_s});
    EXPECT_EQ(ReadBytes(lookalike), "not written by an update");
    // The killed run's work folder went with it.
    EXPECT_EQ(QDir(Path(u"tmp"_s)).entryList({u"qlx??????"_s}, QDir::Dirs | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledRunTarget,
    ::testing::Values(SKilledTarget{"installation", "[InstallDir]\\sub", "install/sub"},
        SKilledTarget{"library", "[LibraryDir]\\sub", "Library/sub"}),
    [](const ::testing::TestParamInfo<SKilledTarget> &info) { return std::string(info.param.name); });
