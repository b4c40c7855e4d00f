#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/services/UpdateMutexNames.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"
#include "tools/package/PackageBuilder.h"
#include "update/HistoryLog.h"
#include "update/PackageProcessor.h"
#include "update/PreUpdaterLauncher.h"
#include "update/ProductIdentity.h"
#include "updaters/PreUpdaterRun.h"

#include <functional>
#include <future>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class CQuietProcessUi final : public IPackageProcessUi
{
public:
    bool IsMainWindowVisible() const override { return true; }
    void ShowPleaseWait(const QString &, const QString &) override { }
    void HidePleaseWait() override { }
    int ShowUpdateInformation(int, const QString &, const QString &) override { return 6; }
    bool ConfirmInstall(const QString &, const QString &) override { return true; }
};

class CRecordingLauncher final : public IPreUpdaterLauncher
{
public:
    bool Start(const QString &program, const QStringList &arguments) override
    {
        started = program;
        args = arguments;
        return true;
    }
    QString started;
    QStringList args;
};

const QByteArray kOld = "old contents\n";
const QByteArray kNew = "new contents\n";

} // namespace

class UpdaterProgram : public UpdaterProcessTest
{
protected:
    UpdaterProgram() { WriteBytes(InstallPath(u"readme.txt"_s), kOld); }
    // Processes a package given by hand as the main program does, and hands it over for a Silent run.
    // The main program has a temporary folder of its own, which the updaters do not see: pkexec gives
    // root's programs root's.
    void HandOverByHand(const QString &package, CRecordingLauncher &launcher)
    {
        CScopedScriptedPrompt prompt;
        CQuietProcessUi ui;
        SUpdateEnvironment environment;
        environment.updatesFolder = Path(u"Updates"_s);
        ASSERT_TRUE(QDir().mkpath(Path(u"usertmp"_s)));
        environment.tempFolder = Path(u"usertmp"_s);
        environment.programFolder = Path(u"install"_s);
        environment.programPath = InstallPath(u"quillestra"_s);
        environment.libraryFolder = Path(u"Library"_s);
        environment.installedVersion = u"9.1.1"_s;
        CPackageProcessor processor(environment, ui, launcher);
        SPackageSource source;
        source.path = package;
        source.givenByHand = true;
        ASSERT_TRUE(processor.ProcessPackage(source)) << prompt->GetShown().size();
        ASSERT_TRUE(processor.LaunchUpdater(u"/Silent"_s));
        // The test stands for the user's program, but its session is the test's own (root's runtime
        // folder, the toolkit's test folders): the hand-over is made as an older program's, which
        // names no session.
        std::optional<SUpdaterIni> ini = ReadUpdaterIni(Path(u"Updates/Updater.ini"_s));
        ASSERT_TRUE(ini);
        ini->session = {};
        ASSERT_TRUE(WriteUpdaterIni(Path(u"Updates/Updater.ini"_s), *ini));
        // The main program runs as the user who asks for the update.
        for (const QString &folder : {u"usertmp/"_s, u"Updates/"_s}) {
            for (const QString &made : QDir(Path(folder)).entryList(QDir::Files))
                GiveToUser(Path(folder) + made);
        }
    }
    // Runs this build's quill-package in the test's folder.
    void RunPackageTool(const QStringList &arguments)
    {
        QProcess tool;
        tool.setWorkingDirectory(m_root.path());
        tool.start(QUILL_BUILT_FILE(QUILL_PACKAGE_TOOL), arguments);
        ASSERT_TRUE(tool.waitForFinished(30000));
        ASSERT_EQ(tool.exitCode(), 0) << arguments.join(u' ').toStdString() << ": "
                                      << tool.readAllStandardError().toStdString();
    }
    std::vector<SHistoryEntry> History() const { return ReadHistoryLog(Path(u"Updates/History.log"_s)); }
    QString Restarted() const { return QString::fromLatin1(ReadBytes(Path(u"marker/restarted"_s))).trimmed(); }
};

// The whole way: a package made by the package tool, handed over by the main program's processing,
// installed by the updater, which records the run and starts the program again as the user.
TEST_F(UpdaterProgram, FullUpdateFromASignedPackage)
{
    const QString content = Path(u"content"_s);
    QDir().mkpath(content);
    WriteBytes(content + u"/readme.txt"_s, kNew);
    SPackageContents contents;
    contents.sourceFolder = content;
    contents.version = u"9.1.2"_s;
    const QString package = Path(u"given/update.dat"_s);
    QDir().mkpath(Path(u"given"_s));
    QString reason;
    ASSERT_TRUE(BuildPackage(contents, package, TestKeyPair().secretKey, &reason)) << reason.toStdString();
    // The installed file is older than the package's.
    QFile installed(InstallPath(u"readme.txt"_s));
    ASSERT_TRUE(installed.open(QIODevice::ReadWrite));
    installed.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    installed.close();

    CRecordingLauncher launcher;
    ASSERT_NO_FATAL_FAILURE(HandOverByHand(package, launcher));
    EXPECT_EQ(launcher.started, InstallPath(u"trevalon"_s));

    const SRun run = Run(u"updater"_s, launcher.args);
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_TRUE(run.shown.isEmpty()) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kNew);
    const std::vector<SHistoryEntry> history = History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].result, 0);
    EXPECT_EQ(history[0].version, u"9.1.2"_s);
    EXPECT_EQ(history[0].priorVersion, u"9.1.1"_s);
    EXPECT_FALSE(history[0].updaterVersion.isEmpty()); // the updater's own ProductVersion
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Restarted().isEmpty(); }, 10000));
    EXPECT_EQ(Restarted(), QString::number(ExpectedRestartUser()));
    // The hand-over is used up: Updater.ini, the archive and the run's work folder are gone. The log is
    // the user's, whose later updates add to it.
    EXPECT_EQ(QDir(Path(u"Updates"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"History.log"_s});
    EXPECT_EQ(QFileInfo(Path(u"Updates/History.log"_s)).ownerId(), ExpectedRestartUser());
    EXPECT_TRUE(QDir(Path(u"tmp"_s)).isEmpty());
    EXPECT_TRUE(QDir(Path(u"usertmp"_s)).isEmpty());
    EXPECT_TRUE(QFile::exists(package));
}

namespace {

// The commands of the read-me's release example, as written there: lines continued with "\\" joined,
// comments left out.
QStringList ReadmeReleaseCommands()
{
    QFile readme(QUILL_BUILT_FILE(QUILL_README));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype intro = text.indexOf(u"Releases are made with"_s);
    const qsizetype start = text.indexOf(u"```sh\n"_s, intro);
    const qsizetype end = text.indexOf(u"\n```"_s, start);
    if (intro < 0 || start < 0 || end < 0)
        return {};
    QString block = text.mid(start + 6, end - start - 6);
    block.replace(u"\\\n"_s, u" "_s);
    QStringList commands;
    for (QString line : block.split(u'\n')) {
        const qsizetype comment = line.indexOf(u" #"_s);
        if (comment >= 0)
            line.truncate(comment);
        if (!line.trimmed().isEmpty())
            commands << line.simplified();
    }
    return commands;
}

} // namespace

// A release made with the commands of the read-me, exactly as written there (a relative folder, an
// output folder that does not exist yet), installs into a scratch installation: a changed file, a new
// program that stays a program, a file of the data folder and one of the updater programs' folder.
TEST_F(UpdaterProgram, ReleaseMadeAsTheReadmeSaysInstallsEverywhere)
{
    const QStringList commands = ReadmeReleaseCommands();
    ASSERT_EQ(commands.size(), 2) << commands.join(u'\n').toStdString();
    ASSERT_TRUE(commands[0].startsWith(u"quill-package genkey "_s)) << commands[0].toStdString();
    ASSERT_TRUE(commands[1].startsWith(u"quill-package build "_s)) << commands[1].toStdString();
    ASSERT_TRUE(commands[1].endsWith(u" out/quillestra-9.1.2.dat"_s)) << commands[1].toStdString();

    QDir().mkpath(Path(u"share/quillestra/Help"_s));
    QDir().mkpath(Path(u"staging"_s));
    QDir().mkpath(Path(u"staging-data/Help"_s));
    QDir().mkpath(Path(u"staging-updaters"_s));
    WriteBytes(Path(u"staging/readme.txt"_s), kNew);
    WriteBytes(Path(u"staging/qlx-helper"_s), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(Path(u"staging/qlx-helper"_s), QFileDevice::Permissions(0x7755));
    WriteBytes(Path(u"staging-data/Help/guide.html"_s), "<p>new guide</p>\n");
    WriteBytes(Path(u"staging-updaters/libqlxinst.so"_s), "new library\n");
    QFile installed(InstallPath(u"readme.txt"_s));
    ASSERT_TRUE(installed.open(QIODevice::ReadWrite));
    installed.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    installed.close();

    const auto runTool = [&](const QString &command) {
        QStringList words = QProcess::splitCommand(command);
        words.removeFirst(); // "quill-package": the tool of this build
        RunPackageTool(words);
    };
    ASSERT_NO_FATAL_FAILURE(runTool(commands[0]));
    ASSERT_TRUE(QFileInfo(Path(u"release.key"_s)).isFile());
    ASSERT_TRUE(QFileInfo(Path(u"release.pub"_s)).isFile());
    // The programs under test hold the tests' public key in place of the release key: the key made
    // once is that key pair's secret half.
    WriteBytes(Path(u"release.key"_s), EncodeSignatureText(TestKeyPair().secretKey).toLatin1() + "\n");
    ASSERT_NO_FATAL_FAILURE(runTool(commands[1]));
    const QString package = Path(u"out/quillestra-9.1.2.dat"_s);
    ASSERT_TRUE(QFileInfo::exists(Path(u"out/product.inf"_s)));

    CRecordingLauncher launcher;
    ASSERT_NO_FATAL_FAILURE(HandOverByHand(package, launcher));

    const SRun run = Run(u"updater"_s, launcher.args);
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kNew);
    EXPECT_EQ(ReadBytes(InstallPath(u"qlx-helper"_s)), QByteArray("#!/bin/sh\nexit 0\n"));
    EXPECT_TRUE(QFileInfo(InstallPath(u"qlx-helper"_s)).isExecutable());
    EXPECT_EQ(ReadBytes(Path(u"share/quillestra/Help/guide.html"_s)), QByteArray("<p>new guide</p>\n"));
    // A build tree keeps the updater programs beside the program.
    EXPECT_EQ(ReadBytes(InstallPath(u"libqlxinst.so"_s)), QByteArray("new library\n"));
    // Nothing of the staging folder's name found its way into a place.
    EXPECT_FALSE(QFileInfo::exists(InstallPath(u"staging"_s)));
}

// An installation keeps the updater programs apart from the program, in a private folder of its own
// (lib/quillestra beside bin, the data in share/quillestra): a release made with the package tool
// reaches each of its folders, that of the updater programs and of what lies beside them included.
TEST_F(UpdaterProgram, ReleaseReachesEveryFolderOfAnInstallation)
{
    const QString bin = Path(QStringLiteral("usr/" QUILL_INSTALL_BINDIR));
    const QString updaters = Path(QStringLiteral("usr/" QUILL_UPDATERS_INSTALL_DIR));
    const QString data = Path(u"usr/share/quillestra"_s);
    for (const QString &folder :
        {bin, updaters, data, Path(u"staging"_s), Path(u"staging-updaters"_s), Path(u"staging-data"_s)})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(InstallPath(u"updater"_s), updaters + u"/updater"_s));
    ASSERT_TRUE(QFile::copy(InstallPath(u"quillestra"_s), bin + u"/quillestra"_s));
    WriteBytes(updaters + u"/trevalon"_s, kOld);
    QFile installed(updaters + u"/trevalon"_s);
    ASSERT_TRUE(installed.open(QIODevice::ReadWrite));
    installed.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    installed.close();
    WriteBytes(Path(u"staging/readme.txt"_s), kNew);
    WriteBytes(Path(u"staging-updaters/trevalon"_s), "#!/bin/sh\n");
    QFile::setPermissions(Path(u"staging-updaters/trevalon"_s), QFileDevice::Permissions(0x7755));
    WriteBytes(Path(u"staging-updaters/libqlxinst.so"_s), kNew);
    WriteBytes(Path(u"staging-data/guide.html"_s), kNew);
    WriteBytes(Path(u"release.key"_s), EncodeSignatureText(TestKeyPair().secretKey).toLatin1() + "\n");
    ASSERT_NO_FATAL_FAILURE(RunPackageTool({u"build"_s,
        u"--key"_s,
        u"release.key"_s,
        u"--version"_s,
        u"9.1.2"_s,
        u"--data"_s,
        u"staging-data"_s,
        u"--updater-dir"_s,
        u"staging-updaters"_s,
        u"staging"_s,
        u"out/quillestra-9.1.2.dat"_s}));

    CRecordingLauncher launcher;
    ASSERT_NO_FATAL_FAILURE(HandOverByHand(Path(u"out/quillestra-9.1.2.dat"_s), launcher));
    const SRun run = Run(updaters + u"/updater"_s, launcher.args);
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(bin + u"/readme.txt"_s), kNew);
    EXPECT_EQ(ReadBytes(updaters + u"/trevalon"_s), QByteArray("#!/bin/sh\n"));
    EXPECT_TRUE(QFileInfo(updaters + u"/trevalon"_s).isExecutable());
    EXPECT_EQ(ReadBytes(updaters + u"/libqlxinst.so"_s), kNew);
    EXPECT_EQ(ReadBytes(data + u"/guide.html"_s), kNew);
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld); // another installation
}

struct SRefusal
{
    const char *label;
    int exitCode;
    const char *message; // part of the message shown
};
void PrintTo(const SRefusal &c, std::ostream *os)
{
    *os << c.label;
}

class UpdaterRefusal : public UpdaterProgram, public testing::WithParamInterface<SRefusal>
{
};

const SRefusal kRefusals[] = {
    {"bad_signature", -5, "does not match the signature"},
    {"changed_archive", -5, "does not match the signature"},
    {"dot_dot_name", -8, "not allowed: .."},
    {"slash_name", -8, "not allowed: sub/readme.txt"},
    {"target_outside_roots", -8, "not allowed: [InstallDir]\\..\\outside"},
    {"target_absolute", -8, "not allowed: /etc"},
    {"archive_outside_folders", -3, "outside the updates and temporary folders"},
    {"package_outside_folders", -3, "outside the updates and temporary folders"},
    {"target_is_folder", -8, "already exist as directories"},
};

// Whatever Updater.ini and the archive say, nothing is installed from a package that is not the one the
// main program checked, nor to a place outside the installation's folders.
TEST_P(UpdaterRefusal, RefusesAndChangesNothing)
{
    const std::string label = GetParam().label;
    QStringList names{u"readme.txt"_s};
    QString target = u"[InstallDir]"_s;
    if (label == "dot_dot_name")
        names = {u".."_s};
    else if (label == "slash_name")
        names = {u"sub/readme.txt"_s};
    else if (label == "target_outside_roots")
        target = u"[InstallDir]\\..\\outside"_s;
    else if (label == "target_absolute")
        target = u"/etc"_s;
    else if (label == "target_is_folder") {
        names = {u"notes"_s};
        QDir().mkpath(InstallPath(u"notes"_s));
    }
    const QByteArray key = label == "bad_signature" ? GeneratePackageKeyPair().secretKey : QByteArray();
    SUpdaterIni ini = HandOver(Index(names, target), {{u"Files\\"_s + names[0], kNew}}, key);
    if (label == "changed_archive") {
        QFile archive(ini.archive);
        ASSERT_TRUE(archive.open(QIODevice::Append));
        archive.write("x");
        archive.close();
        ini.archiveDigest = ComputeArchiveDigest(ini.archive).value_or(QString());
        WriteIni(ini);
    } else if (label == "package_outside_folders") {
        // The downloaded package is deleted after a successful update: it must be one of ours.
        ini.dat = InstallPath(u"readme.txt"_s);
        WriteIni(ini);
    } else if (label == "archive_outside_folders") {
        const QString outside = Path(u"install/qlx.tmp"_s);
        ASSERT_TRUE(QFile::rename(ini.archive, outside));
        ini.archive = outside;
        WriteIni(ini);
    }
    const QStringList before = QDir(Path(u"install"_s)).entryList(QDir::Files);

    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    ASSERT_EQ(run.shown.size(), 1) << run.shown.join(u'\n').toStdString();
    EXPECT_TRUE(run.shown[0].contains(QString::fromUtf8(GetParam().message))) << run.shown[0].toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld);
    EXPECT_EQ(QDir(Path(u"install"_s)).entryList(QDir::Files), before);
    EXPECT_FALSE(QFileInfo::exists(Path(u"outside"_s)));
    ASSERT_EQ(History().size(), 1u);
    EXPECT_EQ(History()[0].result, GetParam().exitCode);
    // Only the run's own work folder went; nothing else of the temporary folder is touched.
    for (const QString &left : QDir(Path(u"tmp"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ADD_FAILURE() << "left behind: " << left.toStdString();
}
INSTANTIATE_TEST_SUITE_P(Cases, UpdaterRefusal, testing::ValuesIn(kRefusals), [](const auto &info) {
    return std::string(info.param.label);
});

TEST_F(UpdaterProgram, ReadOnlyTargetSkippedOrAborted)
{
    QFile::setPermissions(InstallPath(u"readme.txt"_s), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const auto handOver = [&] {
        SPackageIndex index = Index({u"readme.txt"_s, u"notes.txt"_s});
        HandOver(index, {{u"Files\\readme.txt"_s, kNew}, {u"Files\\notes.txt"_s, kNew}});
    };

    handOver();
    SRun run = Run(u"updater"_s, {u"/NoFinishDialog"_s}, u"no"_s);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.shown.contains(u"ask:129:readme.txt:no"_s)) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld);
    EXPECT_EQ(ReadBytes(InstallPath(u"notes.txt"_s)), kNew);
    EXPECT_EQ(History().size(), 1u);

    QFile::remove(InstallPath(u"notes.txt"_s));
    handOver();
    run = Run(u"updater"_s, {u"/NoFinishDialog"_s}, u"cancel"_s);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld);
    EXPECT_FALSE(QFile::exists(InstallPath(u"notes.txt"_s)));
    // A cancelled run is recorded too: nothing of the package was installed.
    ASSERT_EQ(History().size(), 2u);
    EXPECT_EQ(History()[1].result, 1);
    EXPECT_EQ(History()[1].outcome, u"The update process was cancelled by the user."_s);
    EXPECT_EQ(History()[1].notInstalled, u"the whole update package"_s);
}

// A file with a Date is replaced unless the installed one was written after that date; written at the
// very minute it still counts as older. Files kept by the rules are named when the run ends.
TEST_F(UpdaterProgram, DateRuleKeepsOnlyFilesWrittenAfterTheDate)
{
    const QDateTime date(QDate(2020, 3, 15), QTime(14, 5));
    const std::pair<QString, QDateTime> installed[] = {
        {u"at.txt"_s, date},
        {u"after.txt"_s, date.addSecs(60)},
        {u"before.txt"_s, date.addSecs(-60)},
    };
    SPackageIndex index = Index({u"at.txt"_s, u"after.txt"_s, u"before.txt"_s});
    std::map<QString, QByteArray> entries;
    for (SPackageFileEntry &entry : index.files) {
        entry.date = u"3/15/2020 14:05"_s;
        entries[u"Files\\"_s + entry.name] = kNew;
    }
    for (const auto &[name, written] : installed) {
        WriteBytes(InstallPath(name), kOld);
        QFile file(InstallPath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    HandOver(index, entries);

    const SRun run = Run(u"updater"_s, {});
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"at.txt"_s)), kNew);
    EXPECT_EQ(ReadBytes(InstallPath(u"after.txt"_s)), kOld);
    EXPECT_EQ(ReadBytes(InstallPath(u"before.txt"_s)), kNew);
    ASSERT_FALSE(run.shown.isEmpty());
    EXPECT_TRUE(run.shown.last().startsWith(u"complete:0:"_s)) << run.shown.last().toStdString();
    EXPECT_TRUE(run.shown.last().contains(u"after.txt"_s)) << run.shown.last().toStdString();
    EXPECT_FALSE(run.shown.last().contains(u"at.txt"_s)) << run.shown.last().toStdString();
}

// The library is the user's to write, and the update may run as root: a link planted at a target name
// is refused and left alone (dialog 615, here answered Skip), and the file it names keeps its contents
// and its mode, read-only or not, even where read-only targets are replaced without asking; the
// package's other files are installed.
TEST_F(UpdaterProgram, LinkAtATargetNameIsNeverFollowed)
{
    QDir().mkpath(Path(u"outside"_s));
    const QString readOnlyVictim = Path(u"outside/passwd"_s);
    const QString writableVictim = Path(u"outside/group"_s);
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions writable = readOnly | QFileDevice::WriteOwner;
    for (const auto &[victim, mode] : {std::pair{readOnlyVictim, readOnly}, std::pair{writableVictim, writable}}) {
        WriteBytes(victim, kOld);
        QFile::setPermissions(victim, mode);
    }
    ASSERT_TRUE(QFile::link(readOnlyVictim, Path(u"Library/readme.txt"_s)));
    ASSERT_TRUE(QFile::link(writableVictim, Path(u"Library/group.txt"_s)));
    HandOver(Index({u"readme.txt"_s, u"group.txt"_s, u"notes.txt"_s}, u"[LibraryDir]"_s),
        {{u"Files\\readme.txt"_s, kNew}, {u"Files\\group.txt"_s, kNew}, {u"Files\\notes.txt"_s, kNew}});

    const SRun run = Run(u"updater"_s, {u"/NoFinishDialog"_s, u"/IgnoreReadOnly"_s}, u"no,no"_s);
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(run.shown.filter(QRegularExpression(u"^ask:"_s)),
        QStringList({u"ask:615:readme.txt:no"_s, u"ask:615:group.txt:no"_s}))
        << run.shown.join(u'\n').toStdString();
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    for (const auto &[victim, mode] : {std::pair{readOnlyVictim, readOnly}, std::pair{writableVictim, writable}}) {
        EXPECT_EQ(ReadBytes(victim), kOld) << victim.toStdString();
        EXPECT_EQ(QFile::permissions(victim) & ownerGroupOther, mode) << victim.toStdString();
    }
    EXPECT_EQ(QFileInfo(Path(u"Library/readme.txt"_s)).symLinkTarget(), readOnlyVictim);
    EXPECT_EQ(QFileInfo(Path(u"Library/group.txt"_s)).symLinkTarget(), writableVictim);
    EXPECT_EQ(ReadBytes(Path(u"Library/notes.txt"_s)), kNew);
}

// A read-only target is replaced as any other, by a new file renamed over its name, which its owner may
// write as the cleared read-only attribute let him before; the file it replaces is never changed. So a
// hard link planted in the library at a read-only target gives the run no hold on the file it shares:
// that file keeps its mode and its contents under its other name.
TEST_F(UpdaterProgram, ReadOnlyTargetIsReplacedWithoutChangingTheOldFile)
{
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QDir().mkpath(Path(u"outside"_s));
    const QString victim = Path(u"outside/passwd"_s);
    WriteBytes(victim, kOld);
    QFile::setPermissions(victim, readOnly);
    ASSERT_EQ(
        ::link(QFile::encodeName(victim).constData(), QFile::encodeName(Path(u"Library/readme.txt"_s)).constData()), 0);
    QFile::setPermissions(InstallPath(u"readme.txt"_s), readOnly);
    QFile replaced(InstallPath(u"readme.txt"_s)); // held open: its file outlives its name
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    SPackageIndex index = Index({u"readme.txt"_s});
    SPackageFileEntry library = index.files[0];
    library.source = u"Library"_s;
    library.target = u"[LibraryDir]"_s;
    index.files.push_back(library);
    HandOver(index, {{u"Files\\readme.txt"_s, kNew}, {u"Library\\readme.txt"_s, kNew}});

    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    for (const QString &name : {InstallPath(u"readme.txt"_s), Path(u"Library/readme.txt"_s)}) {
        EXPECT_EQ(ReadBytes(name), kNew) << name.toStdString();
        EXPECT_EQ(QFile::permissions(name) & ownerGroupOther, readOnly | QFileDevice::WriteOwner) << name.toStdString();
    }
    EXPECT_EQ(ReadBytes(victim), kOld);
    EXPECT_EQ(QFile::permissions(victim) & ownerGroupOther, readOnly);
    struct stat old
    {
    };
    ASSERT_EQ(::fstat(replaced.handle(), &old), 0);
    EXPECT_EQ(old.st_mode & 07777, 0444u);
}

// A folder the update makes is made without following a link: one slipped into the library after the
// targets were checked (here while the read-only question waits) does not lead the update elsewhere.
TEST_F(UpdaterProgram, FolderMadeForATargetNeverFollowsALink)
{
    QFile::setPermissions(InstallPath(u"readme.txt"_s), QFileDevice::ReadOwner);
    QDir().mkpath(Path(u"outside"_s));
    SPackageIndex index = Index({u"readme.txt"_s, u"notes.txt"_s});
    index.files[1].target = u"[LibraryDir]\\sub\\deeper"_s;
    HandOver(index, {{u"Files\\readme.txt"_s, kNew}, {u"Files\\notes.txt"_s, kNew}});

    auto run = std::async(std::launch::async, [&] { return Run(u"updater"_s, {u"/NoFinishDialog"_s}, u"hold"_s); });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ReadBytes(Path(u"shown.txt"_s)).contains("ask:129:readme.txt:hold"); }, 30000));
    ASSERT_TRUE(QFile::link(Path(u"outside"_s), Path(u"Library/sub"_s)));
    WriteBytes(Path(u"shown.txt.go"_s), {});
    const SRun ended = run.get();

    EXPECT_EQ(ended.exitCode, -12) << ended.shown.join(u'\n').toStdString();
    EXPECT_TRUE(QDir(Path(u"outside"_s)).isEmpty());
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld);
}

// A read-only target's folder swapped for a link while the question waits leads neither the install
// nor any change of mode to the file the link names.
TEST_F(UpdaterProgram, ReadOnlyTargetIsReplacedOnlyWhereItWasChecked)
{
    QDir().mkpath(Path(u"Library/sub"_s));
    QDir().mkpath(Path(u"outside"_s));
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString &file : {Path(u"Library/sub/readme.txt"_s), Path(u"outside/readme.txt"_s)}) {
        WriteBytes(file, kOld);
        QFile::setPermissions(file, readOnly);
    }
    HandOver(Index({u"readme.txt"_s}, u"[LibraryDir]\\sub"_s), {{u"Files\\readme.txt"_s, kNew}});

    auto run = std::async(std::launch::async, [&] { return Run(u"updater"_s, {u"/NoFinishDialog"_s}, u"hold:yes"_s); });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ReadBytes(Path(u"shown.txt"_s)).contains("ask:129:readme.txt:hold:yes"); }, 30000));
    ASSERT_TRUE(QFile::rename(Path(u"Library/sub"_s), Path(u"Library/sub.moved"_s)));
    ASSERT_TRUE(QFile::link(Path(u"outside"_s), Path(u"Library/sub"_s)));
    WriteBytes(Path(u"shown.txt.go"_s), {});
    const SRun ended = run.get();

    // The target's folder is no longer the one checked: nothing is installed there either.
    EXPECT_EQ(ended.exitCode, -12) << ended.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(Path(u"outside/readme.txt"_s)), kOld);
    EXPECT_EQ(QFile::permissions(Path(u"outside/readme.txt"_s)) & QFileDevice::Permissions(0x7077), readOnly);
}

// The updates folder is the user's, and the run may be root's: neither History.log nor Updater.ini is
// written, nor made writable, through a link planted in its place.
TEST_F(UpdaterProgram, UpdatesFolderFilesAreNeverWrittenThroughALink)
{
    QDir().mkpath(Path(u"outside"_s));
    const QString log = Path(u"outside/log"_s);
    const QString ini = Path(u"outside/ini"_s);
    const QByteArray logContents = "[General]\r\nCount=4\r\n";
    WriteBytes(log, logContents);
    HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
    ASSERT_TRUE(QFile::rename(Path(u"Updates/Updater.ini"_s), ini));
    const QByteArray iniContents = ReadBytes(ini);
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString &victim : {log, ini})
        QFile::setPermissions(victim, readOnly);
    ASSERT_TRUE(QFile::link(log, Path(u"Updates/History.log"_s)));
    ASSERT_TRUE(QFile::link(ini, Path(u"Updates/Updater.ini"_s)));

    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kNew);
    EXPECT_EQ(ReadBytes(log), logContents);
    EXPECT_EQ(ReadBytes(ini), iniContents);
    for (const QString &victim : {log, ini})
        EXPECT_EQ(QFile::permissions(victim) & QFileDevice::Permissions(0x7077), readOnly) << victim.toStdString();
    EXPECT_EQ(QFileInfo(Path(u"Updates/History.log"_s)).symLinkTarget(), log);
}

// What the run removes and writes at its end lies where it was checked: an updates folder replaced by a
// link while the run waits for an answer loses no file of the folder the link names, and gets no log.
// That folder is someone else's, which the user cannot change (as root), even where the file of the
// package's name in it is the user's.
TEST_F(UpdaterProgram, UpdatesFolderSwappedForALinkMeanwhileIsLeftAlone)
{
    QFile::setPermissions(InstallPath(u"readme.txt"_s), QFileDevice::ReadOwner);
    SUpdaterIni ini = HandOver(
        Index({u"readme.txt"_s, u"notes.txt"_s}), {{u"Files\\readme.txt"_s, kNew}, {u"Files\\notes.txt"_s, kNew}});
    ini.dat = Path(u"Updates/update.dat"_s);
    WriteBytes(ini.dat, "package\n");
    WriteIni(ini);
    QDir().mkpath(Path(u"outside"_s));
    WriteBytes(Path(u"outside/update.dat"_s), "another file of that name\n");
    GiveToUser(Path(u"outside/update.dat"_s));
    GiveToOther(Path(u"outside"_s));

    auto run = std::async(std::launch::async, [&] { return Run(u"updater"_s, {u"/NoFinishDialog"_s}, u"hold"_s); });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ReadBytes(Path(u"shown.txt"_s)).contains("ask:129:readme.txt:hold"); }, 30000));
    ASSERT_TRUE(QFile::rename(Path(u"Updates"_s), Path(u"Updates.moved"_s)));
    ASSERT_TRUE(QFile::link(Path(u"outside"_s), Path(u"Updates"_s)));
    WriteBytes(Path(u"shown.txt.go"_s), {});
    const SRun ended = run.get();

    EXPECT_EQ(ended.exitCode, 0) << ended.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"notes.txt"_s)), kNew);
    EXPECT_EQ(QDir(Path(u"outside"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{u"update.dat"_s});
}

// A run that was killed leaves its work folder, with the package copy in it; the next run removes it,
// and only it: a folder of that name without the work folders' mark is somebody else's.
TEST_F(UpdaterProgram, WorkFolderOfAKilledRunGoesWithTheNextRun)
{
    const QString killed = Path(u"tmp/qlxK1lled"_s);
    const QString foreign = Path(u"tmp/qlxABCDEF"_s);
    ASSERT_TRUE(QDir().mkpath(killed));
    ASSERT_TRUE(QDir().mkpath(foreign));
    QFile::setPermissions(killed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    WriteBytes(killed + u"/.quillestra-work"_s, {});
    WriteBytes(killed + u"/package.zip"_s, "left behind");
    HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});

    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo(foreign).isDir());
}

// The new updater the main program took out of the package goes at the end of the run, with the
// archive, and the downloaded package after a success.
TEST_F(UpdaterProgram, TheNewUpdaterGoesWithTheArchive)
{
    SUpdaterIni ini = HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
    ini.newUpdater = Path(u"tmp/qlx-updater-TEST01.tmp"_s);
    ini.dat = Path(u"Updates/quillestra-9.1.2.dat"_s);
    for (const QString &made : {ini.newUpdater, ini.dat}) {
        WriteBytes(made, "#!/bin/sh\n");
        GiveToUser(made);
    }
    WriteIni(ini);

    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(ini.archive));
    EXPECT_FALSE(QFile::exists(ini.newUpdater));
    EXPECT_FALSE(QFile::exists(ini.dat));
}

// Updater.ini lies in a folder its user writes, and both programs may run as root for that user: of
// what it names as the archive, the new updater and the downloaded package, only a hand-over file of
// the user's own goes. A file of another user, one in a folder below the temporary folder (a private
// one above all), or one reached through a link stays, whether the run fails or succeeds.
TEST_F(UpdaterProgram, RootRemovesNoFileUpdaterIniNamesThatIsNotTheUsers)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to run for another user";
    const QStringList planted{u"tmp/a.dat"_s,
        u"tmp/private/b.state"_s,
        u"tmp/qlx-archive-OTHERS.tmp"_s,
        u"tmp/qlx-updater-OTHERS.tmp"_s,
        u"tmp/private/qlx-archive-INSIDE.tmp"_s,
        u"Updates/other.dat"_s};
    const auto plant = [&] {
        ASSERT_TRUE(QDir().mkpath(Path(u"tmp/private"_s)));
        ASSERT_TRUE(QDir().mkpath(Path(u"Updates"_s)));
        for (const QString &file : planted) {
            WriteBytes(Path(file), "not theirs");
            GiveToOther(Path(file));
        }
        GiveToUser(Path(u"tmp/private/qlx-archive-INSIDE.tmp"_s)); // the user's, but beyond their reach
        GiveToOther(Path(u"tmp/private"_s));
        QFile::setPermissions(
            Path(u"tmp/private"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(Path(u"tmp/qlx-updater-LINKED.tmp"_s));
        ASSERT_TRUE(QFile::link(Path(u"tmp/private/b.state"_s), Path(u"tmp/qlx-updater-LINKED.tmp"_s)));
        GiveToUser(Path(u"tmp/qlx-updater-LINKED.tmp"_s));
    };

    struct SCase
    {
        const char *label;
        QString archive, newUpdater, dat; // relative; an empty archive: a genuine hand-over of the user's
    };
    const SCase cases[] = {
        {"plain files", u"tmp/a.dat"_s, u"tmp/private/b.state"_s, u"Updates/other.dat"_s},
        {"our names, another's files",
            u"tmp/qlx-archive-OTHERS.tmp"_s,
            u"tmp/qlx-updater-OTHERS.tmp"_s,
            u"tmp/a.dat"_s},
        {"our names, out of place",
            u"tmp/private/qlx-archive-INSIDE.tmp"_s,
            u"tmp/qlx-updater-LINKED.tmp"_s,
            u"tmp/private/b.state"_s},
        {"successful update", {}, u"tmp/qlx-updater-OTHERS.tmp"_s, u"Updates/other.dat"_s},
        {"successful update, private package", {}, u"tmp/private/b.state"_s, u"tmp/private/b.state"_s},
    };
    for (const SCase &c : cases) {
        for (const QString &program : {u"trevalon"_s, u"updater"_s}) {
            SCOPED_TRACE(std::string(c.label) + ", " + program.toStdString());
            ASSERT_NO_FATAL_FAILURE(plant());
            SUpdaterIni ini;
            if (c.archive.isEmpty()) {
                ini = HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
            } else {
                ini.archive = Path(c.archive);
                ini.productCode = UPDATE_PRODUCT_CODE;
            }
            ini.newUpdater = Path(c.newUpdater);
            ini.dat = Path(c.dat);
            WriteIni(ini);
            const SRun run = Run(program, {u"/Silent"_s});
            if (c.archive.isEmpty() && program == u"updater"_s) {
                EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
            }
            for (const QString &file : planted)
                EXPECT_TRUE(QFileInfo::exists(Path(file))) << file.toStdString();
            EXPECT_TRUE(QFileInfo(Path(u"tmp/qlx-updater-LINKED.tmp"_s)).isSymLink());
        }
    }
}

// A run that was killed leaves the hand-over it was given (the archive, the new updater) in the
// temporary folder, and a half-written file beside its target; so does a hand-over whose
// authentication was cancelled. The next run removes them: files of those names of ours only, directly
// in their folder, of their owner's, never through a link, and not while the pre-updater, which
// writes such files too, runs.
TEST_F(UpdaterProgram, LeftoversOfAnEarlierRunGoWithTheNextRun)
{
    const QStringList ours{u"tmp/qlx-archive-STALE1.tmp"_s,
        u"tmp/qlx-updater-STALE1.tmp"_s,
        u"Updates/qlx-archive-STALE3.tmp"_s,
        u"install/.qlx-part-k1lled.readme.txt"_s,
        u"install/.qlx-part-k1lled.program"_s};
    QStringList foreign{u"tmp/qlx-archive-STALE1"_s,
        u"tmp/qlxABCDEF.tmp"_s,
        u"tmp/sub/qlx-updater-STALE2.tmp"_s,
        u"install/.readme.txt.k1lled"_s,
        u"install/sub/.qlx-part-k1lled.readme.txt"_s};
    // Files of our names that belong to another user: only root can plant them.
    QStringList others;
    if (geteuid() == 0)
        others = {u"tmp/qlx-archive-OTHERS.tmp"_s, u"install/.qlx-part-0thers.readme.txt"_s};
    ASSERT_TRUE(QDir().mkpath(Path(u"tmp/sub"_s)));
    ASSERT_TRUE(QDir().mkpath(InstallPath(u"sub"_s)));
    const auto plant = [&] {
        for (const QString &file : ours + foreign) {
            WriteBytes(Path(file), "left behind");
            if (!file.startsWith(u"install/"_s))
                GiveToUser(Path(file));
        }
        for (const QString &file : others) {
            WriteBytes(Path(file), "another's");
            GiveToOther(Path(file));
        }
        for (const QString &link : {u"tmp/qlx-archive-LINKED.tmp"_s, u"install/.qlx-part-l1nked.readme.txt"_s}) {
            QFile::remove(Path(link));
            ASSERT_TRUE(QFile::link(Path(u"victim"_s), Path(link)));
        }
    };
    WriteBytes(Path(u"victim"_s), "victim");

    for (const bool preUpdaterRuns : {true, false}) {
        SCOPED_TRACE(preUpdaterRuns ? "while the pre-updater runs" : "alone");
        ASSERT_NO_FATAL_FAILURE(plant());
        SetMutexFolder(Path(u"run"_s));
        std::unique_ptr<CNamedMutex> preUpdater;
        if (preUpdaterRuns) {
            // Named as the programs name it, whatever names this process built before.
            preUpdater =
                CreateOpenMutex(false, CUpdateMutexNames(UPDATE_PRODUCT_CODE).GetName(UpdateMutexKind::PreUpdater));
            ASSERT_TRUE(preUpdater);
        }
        SetMutexFolder({});
        HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
        const SRun run = Run(u"updater"_s, {u"/Silent"_s});
        EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
        EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kNew);
        for (const QString &file : ours)
            EXPECT_EQ(QFileInfo::exists(Path(file)), preUpdaterRuns) << file.toStdString();
        for (const QString &file : foreign + others)
            EXPECT_TRUE(QFileInfo::exists(Path(file))) << file.toStdString();
        for (const QString &link : {u"tmp/qlx-archive-LINKED.tmp"_s, u"install/.qlx-part-l1nked.readme.txt"_s})
            EXPECT_TRUE(QFileInfo(Path(link)).isSymLink()) << link.toStdString();
        EXPECT_EQ(ReadBytes(Path(u"victim"_s)), "victim");
    }
}

// A file that cannot be written: a Silent run, where nobody answers, retries it for a while and then
// ends saying which file and why; otherwise the user may abort at the question. Either way the run is
// recorded with the files it did not install.
TEST_F(UpdaterProgram, FileThatCannotBeWrittenIsToldAndRecorded)
{
    const struct
    {
        const char *label;
        QStringList arguments;
        int exitCode;
        QString shown; // the start of what the run showed
    } cases[] = {
        {"silent",
            {u"/Silent"_s},
            -11,
            u"message:An error occurred while updating the product. The file readme.txt in "_s},
        {"aborted", {u"/NoFinishDialog"_s}, 1, u"ask:615:readme.txt:cancel"_s},
    };
    QFile::remove(InstallPath(u"readme.txt"_s));
    ASSERT_TRUE(QFile::link(Path(u"gone/readme.txt"_s), InstallPath(u"readme.txt"_s)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        HandOver(
            Index({u"notes.txt"_s, u"readme.txt"_s}), {{u"Files\\notes.txt"_s, kNew}, {u"Files\\readme.txt"_s, kNew}});
        const SRun run = Run(u"updater"_s, c.arguments, u"cancel"_s);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The last thing shown: the progress dialog comes first where the run is not Silent.
        ASSERT_FALSE(run.shown.isEmpty());
        EXPECT_TRUE(run.shown.back().startsWith(c.shown)) << run.shown.join(u'\n').toStdString();
        EXPECT_EQ(QFileInfo(InstallPath(u"readme.txt"_s)).symLinkTarget(), Path(u"gone/readme.txt"_s));
        EXPECT_EQ(ReadBytes(InstallPath(u"notes.txt"_s)), kNew);
        ASSERT_FALSE(History().empty());
        EXPECT_EQ(History().back().result, c.exitCode);
        EXPECT_TRUE(History().back().outcome.contains(u"The file readme.txt in "_s + Path(u"install"_s)))
            << History().back().outcome.toStdString();
        EXPECT_EQ(History().back().notInstalled, u"readme.txt"_s);
        QFile::remove(InstallPath(u"notes.txt"_s));
    }
}

class TrevalonProgram : public UpdaterProcessTest
{
protected:
    // A new updater that records the arguments it was started with.
    const QByteArray m_newUpdater = "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/../marker/newupdater\"\n";

    SUpdaterIni HandOverNewUpdater(const QByteArray &namedBytes)
    {
        SPackageIndex index = Index({u"readme.txt"_s});
        index.updaterSource = u"Updater"_s;
        index.updaterVersion = u"9.2"_s;
        SUpdaterIni ini = HandOver(index, {{u"Files\\readme.txt"_s, kNew}, {u"Updater\\Updater.exe"_s, m_newUpdater}});
        ini.newUpdater = Path(u"tmp/qlx-updater-TEST01.tmp"_s);
        WriteBytes(ini.newUpdater, namedBytes);
        GiveToUser(ini.newUpdater);
        WriteIni(ini);
        return ini;
    }
};

TEST_F(TrevalonProgram, ReplacesUpdaterWithTheVerifiedOneAndStartsIt)
{
    const SUpdaterIni ini = HandOverNewUpdater(m_newUpdater);
    const SRun run = Run(u"trevalon"_s, {u"/Silent"_s, u"/LaunchApp"_s});
    EXPECT_EQ(run.exitCode, 0) << run.shown.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"updater"_s)), m_newUpdater);
    const QString marker = Path(u"marker/newupdater"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(marker).size() > 0; }, 10000));
    EXPECT_EQ(ReadBytes(marker), "/Silent /LaunchApp\n");
    EXPECT_TRUE(QFile::exists(ini.archive)); // for the updater
    EXPECT_TRUE(QFile::exists(Path(u"Updates/Updater.ini"_s)));
}

// The file Updater.ini names as the new updater is run with the installation's rights: one that is
// not what the checked package carries is refused, and the installed updater stays.
TEST_F(TrevalonProgram, RefusesANewUpdaterThePackageDoesNotCarry)
{
    const QByteArray installed = ReadBytes(InstallPath(u"updater"_s));
    const SUpdaterIni ini = HandOverNewUpdater("#!/bin/sh\necho forged\n");
    const SRun run = Run(u"trevalon"_s, {u"/Silent"_s});
    EXPECT_EQ(run.exitCode, -5);
    ASSERT_EQ(run.shown.size(), 1);
    EXPECT_TRUE(run.shown[0].contains(u"could not be updated"_s));
    EXPECT_EQ(ReadBytes(InstallPath(u"updater"_s)), installed);
    EXPECT_FALSE(QFile::exists(ini.archive)); // a failed hand-over leaves no archive, nor the new updater
    EXPECT_FALSE(QFile::exists(ini.newUpdater));
    EXPECT_FALSE(QFile::exists(Path(u"marker/newupdater"_s)));
}

// The file named as the new updater lies in a folder its user can write: it is read only as a regular
// file, never through a link (not even to the genuine updater) nor without a limit, and the message
// says why it was not used.
TEST_F(TrevalonProgram, ReadsTheNamedNewUpdaterOnlyAsARegularFileOfBoundedSize)
{
    struct SCase
    {
        const char *label;
        std::function<void(const QString &)> plant;
        QString reason;
    };
    const SCase cases[] = {
        {"link to the genuine updater",
            [&](const QString &path) {
                WriteBytes(Path(u"tmp/genuine"_s), m_newUpdater);
                ASSERT_TRUE(QFile::link(Path(u"tmp/genuine"_s), path));
            },
            u"it is a symbolic link"_s},
        {"pipe",
            [](const QString &path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
            u"it is not a regular file"_s},
        {"past the limit",
            [](const QString &path) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                ASSERT_TRUE(file.resize(MAX_NEW_UPDATER_BYTES + 1)); // sparse: no disk is used
            },
            u"it is larger than 256 MB"_s},
    };
    const QByteArray installed = ReadBytes(InstallPath(u"updater"_s));
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        const SUpdaterIni ini = HandOverNewUpdater(m_newUpdater);
        QFile::remove(ini.newUpdater);
        ASSERT_NO_FATAL_FAILURE(c.plant(ini.newUpdater));
        const SRun run = Run(u"trevalon"_s, {u"/Silent"_s});
        EXPECT_EQ(run.exitCode, -5);
        ASSERT_EQ(run.shown.size(), 1);
        EXPECT_TRUE(run.shown[0].contains(u"%1, is not used: %2."_s.arg(ini.newUpdater, c.reason)))
            << run.shown[0].toStdString();
        EXPECT_EQ(ReadBytes(InstallPath(u"updater"_s)), installed);
        EXPECT_FALSE(QFile::exists(ini.archive));
        EXPECT_FALSE(QFile::exists(Path(u"marker/newupdater"_s)));
        QFile::remove(ini.newUpdater);
    }
}
