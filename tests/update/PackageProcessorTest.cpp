#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "core/services/StringTable.h"
#include "core/services/UpdateMutexNames.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/profile/ProfileFile.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"
#include "tests/update/UpdateTestSupport.h"
#include "tools/package/PackageBuilder.h"
#include "update/HandOverTempFiles.h"
#include "update/PackageCopier.h"
#include "update/PackageSignature.h"
#include "update/ProductIdentity.h"
#include "update/StringIds.h"
#include "update/UpdaterIni.h"
#include "update/WorkFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Message(unsigned id, const QStringList &args = {})
{
    return FillPrintfFields(LoadResString(id), args);
}

void FlipByte(const QString &path, qint64 offset)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(offset);
    char byte = 0;
    file.getChar(&byte);
    file.seek(offset);
    file.putChar(char(byte ^ 0x01));
}

// Sets environment variables (an empty value unsets one) for as long as it lives.
class CScopedVariables final
{
public:
    explicit CScopedVariables(const std::vector<std::pair<const char *, QString>> &values)
    {
        for (const auto &[name, value] : values) {
            m_was.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            Set(name, value.isEmpty() ? std::nullopt : std::optional(QFile::encodeName(value)));
        }
    }
    ~CScopedVariables()
    {
        for (const auto &[name, value] : m_was)
            Set(name, value);
    }
    CScopedVariables(const CScopedVariables &) = delete;
    CScopedVariables &operator=(const CScopedVariables &) = delete;

private:
    static void Set(const char *name, const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_was;
};

class PackageProcessor : public UpdateFolderTest
{
protected:
    // A package of the content folder made as releases are, signed with secretKey (the test's
    // release key when empty).
    QString MakePackage(const QString &name, SPackageContents contents = {}, QByteArray secretKey = {})
    {
        const QString folder = Path(name);
        QDir().mkpath(folder);
        if (contents.sourceFolder.isEmpty())
            contents.sourceFolder = ContentFolder(name + u"-content"_s);
        if (contents.version.isEmpty())
            contents.version = u"9.1.2"_s;
        if (secretKey.isEmpty())
            secretKey = TestReleaseKeyPair().secretKey;
        const QString package = QDir(folder).filePath(u"update.dat"_s);
        QString reason;
        EXPECT_TRUE(BuildPackage(contents, package, secretKey, &reason)) << reason.toStdString();
        return package;
    }

    // A package that carries a new Updater.
    QString MakePackageWithUpdater(const QString &name)
    {
        const QString updater = Path(u"NewUpdater"_s);
        QFile file(updater);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new updater program");
        file.close();
        SPackageContents contents;
        contents.updaterFile = updater;
        return MakePackage(name, contents);
    }

    // The package as a download of it stands: the values of the manifest beside it.
    static SPackageSource Downloaded(const QString &package)
    {
        CProfileFile manifest;
        EXPECT_TRUE(manifest.Load(QFileInfo(package).dir().filePath(u"product.inf"_s)));
        SPackageSource source;
        source.path = package;
        source.availableVersion = manifest.Value(u"Versions"_s, u"Product"_s).value_or(QString());
        source.md5Signature = manifest.Value(u"Product"_s, u"Signature"_s).value_or(QString());
        source.packageSignature = manifest.Value(u"Product"_s, u"PackageSignature"_s).value_or(QString());
        source.announcedSize = manifest.Value(u"Product"_s, u"Size"_s).value_or(QString()).toUInt();
        return source;
    }

    static SPackageSource ByHand(const QString &package)
    {
        SPackageSource source;
        source.path = package;
        source.givenByHand = true;
        return source;
    }

    QStringList Shown() const
    {
        QStringList texts;
        for (const CScriptedPrompt::Shown &shown : const_cast<CScopedScriptedPrompt &>(m_prompt).Get().GetShown())
            texts.append(shown.text);
        return texts;
    }

    QString UpdaterIniPath() const { return Path(u"Updates/Updater.ini"_s); }

    CRecordingProcessUi m_ui;
    CRecordingLauncher m_launcher;
};

struct RefusedCase
{
    const char *label;
    bool byHand;
    enum class Fault
    {
        TamperedByte,
        OtherKey,
        Unsigned,
    } fault;
    unsigned message;
};
void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.label;
}

const RefusedCase kRefusedCases[] = {
    {"downloaded_tampered", false, RefusedCase::Fault::TamperedByte, IDS_PACKAGE_DOWNLOAD_SIGNATURE_INVALID},
    {"downloaded_other_key", false, RefusedCase::Fault::OtherKey, IDS_PACKAGE_DOWNLOAD_SIGNATURE_INVALID},
    {"downloaded_unsigned", false, RefusedCase::Fault::Unsigned, IDS_PACKAGE_SIGNATURE_MISSING},
    {"by_hand_tampered", true, RefusedCase::Fault::TamperedByte, IDS_PACKAGE_SIGNATURE_INVALID},
    {"by_hand_other_key", true, RefusedCase::Fault::OtherKey, IDS_PACKAGE_SIGNATURE_INVALID},
    {"by_hand_unsigned", true, RefusedCase::Fault::Unsigned, IDS_PACKAGE_SIGNATURE_MISSING},
};

class PackageSignatureRefusal : public PackageProcessor, public testing::WithParamInterface<RefusedCase>
{
};

} // namespace

// Every fault is refused before the package is unscrambled: the index of these packages names
// another product, which the unscrambled package would have told (message 594) instead.
TEST_P(PackageSignatureRefusal, RefusesBeforeUnscrambling)
{
    const RefusedCase &c = GetParam();
    SPackageContents contents;
    contents.productCode = u"{5e2c7a19-8d4b-4f06-9c3a-71b0d2e4f685}"_s;
    const QByteArray key = c.fault == RefusedCase::Fault::OtherKey ? GeneratePackageKeyPair().secretKey : QByteArray();
    const QString package = MakePackage(u"pkg"_s, contents, key);
    SPackageSource source = c.byHand ? ByHand(package) : Downloaded(package);
    if (c.fault == RefusedCase::Fault::TamperedByte)
        FlipByte(package, QFileInfo(package).size() / 2);
    if (c.fault == RefusedCase::Fault::Unsigned) {
        QFile::remove(PackageSignaturePath(package));
        source.packageSignature.clear();
    }
    const QByteArray before = [&] {
        QFile file(package);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    EXPECT_FALSE(processor.ProcessPackage(source));

    const QStringList args = c.message == IDS_PACKAGE_SIGNATURE_MISSING
        ? QStringList{QDir::toNativeSeparators(PackageSignaturePath(package))}
        : QStringList{};
    EXPECT_EQ(Shown(), QStringList{Message(c.message, args)});
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u' ').toStdString();
    EXPECT_FALSE(processor.LaunchUpdater({}));
    EXPECT_EQ(m_launcher.starts, 0);
    // The package itself stays, as it was, for another attempt.
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
INSTANTIATE_TEST_SUITE_P(Faults, PackageSignatureRefusal, testing::ValuesIn(kRefusedCases), [](const auto &info) {
    return std::string(info.param.label);
});

TEST_F(PackageProcessor, GoodDownloadIsHandedOverWithUpdaterIni)
{
    const QString package = MakePackage(u"Updates"_s);
    m_ui.visible = true;
    SUpdateEnvironment environment = Environment();
    environment.allowRestrictedUsers = true;
    CPackageProcessor processor(environment, m_ui, m_launcher);
    // The user's session, which the updaters take rather than guess at as root.
    ASSERT_TRUE(QDir().mkpath(Path(u"runtime/gdm"_s)));
    ASSERT_TRUE(QFile::setPermissions(Path(u"runtime"_s), QFileDevice::Permissions(0x7700)));
    ASSERT_TRUE(QFile(Path(u"runtime/gdm/Xauthority"_s)).open(QIODevice::WriteOnly));
    const CScopedVariables session({{"DISPLAY", u":7"_s},
        {"XAUTHORITY", Path(u"runtime/gdm/Xauthority"_s)},
        {"WAYLAND_DISPLAY", {}},
        {"XDG_RUNTIME_DIR", Path(u"runtime"_s)},
        {"DBUS_SESSION_BUS_ADDRESS", u"unix:path=/run/user/7/bus"_s}});

    ASSERT_TRUE(processor.ProcessPackage(Downloaded(package))) << Shown().join(u'\n').toStdString();
    ASSERT_TRUE(processor.ConfirmInstall());
    ASSERT_TRUE(processor.LaunchUpdater(u"/NoFinishDialog"_s));

    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(m_ui.calls, (QStringList{u"wait:Processing Update"_s, u"wait:end"_s, u"confirm:quillestra:9.1.2"_s}));
    EXPECT_EQ(m_launcher.lastProgram, QFileInfo(Path(u"program"_s)).canonicalFilePath() + u"/trevalon"_s);
    EXPECT_EQ(m_launcher.lastArguments,
        (QStringList{u"/NoFinishDialog"_s, u"/UpdatesDir"_s, QFileInfo(Path(u"Updates"_s)).canonicalFilePath()}));

    const std::optional<SUpdaterIni> ini = ReadUpdaterIni(UpdaterIniPath());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->archive, processor.GetArchivePath());
    EXPECT_EQ(ini->dat, package);
    EXPECT_EQ(ini->currentVersion, u"9.1.1"_s);
    EXPECT_EQ(ini->packageVersion, u"9.1.2"_s);
    EXPECT_EQ(ini->productCode, u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s);
    EXPECT_EQ(ini->productNameShort, u"quillestra"_s);
    EXPECT_EQ(ini->productNameLong, u"quillestra 9"_s);
    EXPECT_EQ(ini->parentModule, Path(u"program/quillestra"_s));
    EXPECT_EQ(ini->libraryDir, Path(u"Library"_s));
    EXPECT_TRUE(ini->Option(UpdaterOption::AllowRestrictedUsers));
    EXPECT_TRUE(ini->Option(UpdaterOption::LaunchApp));
    EXPECT_TRUE(ini->newUpdater.isEmpty());
    CProfileFile file;
    ASSERT_TRUE(file.Load(UpdaterIniPath()));
    QStringList keys{u"Archive"_s,
        u"Dat"_s,
        u"CurrentVersion"_s,
        u"PackageVersion"_s,
        u"ProductCode"_s,
        u"ProductNameShort"_s,
        u"ProductNameLong"_s,
        u"ParentModule"_s,
        u"LibraryDir"_s,
        u"SharedLibraryDir"_s,
        u"AllowRestrictedUsers"_s,
        u"LaunchApp"_s,
        u"PackageSignature"_s,
        u"ArchiveDigest"_s,
        u"SettingsFile"_s,
        u"Display"_s,
        u"XAuthority"_s,
        u"RuntimeDir"_s,
        u"ConfigHome"_s,
        u"SessionBus"_s};
    // A path of the session only when it names something.
    if (ini->session.settingsFile.isEmpty())
        keys.removeOne(u"SettingsFile"_s);
    if (ini->session.configHome.isEmpty())
        keys.removeOne(u"ConfigHome"_s);
    EXPECT_EQ(file.KeyNames(u"General"_s), keys);
    // The settings file the program reads, when there is one.
    EXPECT_EQ(ini->session.settingsFile,
        QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Tarrowmere"_s, u"quillestra"_s).fileName())
            .canonicalFilePath());
    EXPECT_EQ(ini->session.display, u":7"_s);
    EXPECT_EQ(ini->session.xAuthority, QFileInfo(Path(u"runtime/gdm/Xauthority"_s)).canonicalFilePath());
    EXPECT_EQ(ini->session.runtimeFolder, QFileInfo(Path(u"runtime"_s)).canonicalFilePath());
    // A program started with this configuration folder reads the same settings file.
    if (!ini->session.settingsFile.isEmpty()) {
        EXPECT_EQ(ini->session.settingsFile, ini->session.configHome + u"/Tarrowmere/quillestra.conf"_s);
    }
    EXPECT_EQ(ini->session.sessionBus, u"unix:path=/run/user/7/bus"_s);
    // What the updaters check the archive against again.
    EXPECT_EQ(ini->packageSignature, EncodeSignatureText(*ReadSignatureFile(PackageSignaturePath(package))));
    EXPECT_EQ(ini->archiveDigest, ComputeArchiveDigest(processor.GetArchivePath()).value_or(QString()));
    EXPECT_EQ(ini->archiveDigest.size(), 64);

    // The archive is the unscrambled zip, which Updater opens; it is the only temporary file left.
    EXPECT_EQ(TempFiles(), QStringList{QFileInfo(processor.GetArchivePath()).fileName()});
    QFile archive(processor.GetArchivePath());
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    EXPECT_EQ(archive.read(4), QByteArray("PK\x03\x04", 4));
}

// "ApplyUpdate" on the command line: no main window, so no question is asked, but the signature holds
// all the same, and the updater switches reach the pre-updater one argument each.
TEST_F(PackageProcessor, CommandLinePackageHandsOverWithoutLaunchAppOrDat)
{
    const QString package = MakePackage(u"given"_s);
    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    ASSERT_TRUE(processor.ProcessPackage(ByHand(package))) << Shown().join(u'\n').toStdString();
    ASSERT_TRUE(processor.LaunchUpdater(u" /Silent   -launchapp "_s));

    EXPECT_TRUE(m_ui.calls.isEmpty());
    EXPECT_EQ(m_launcher.lastArguments,
        (QStringList{
            u"/Silent"_s, u"/LaunchApp"_s, u"/UpdatesDir"_s, QFileInfo(Path(u"Updates"_s)).canonicalFilePath()}));
    const std::optional<SUpdaterIni> ini = ReadUpdaterIni(UpdaterIniPath());
    ASSERT_TRUE(ini);
    EXPECT_TRUE(ini->dat.isEmpty());
    EXPECT_FALSE(ini->Option(UpdaterOption::LaunchApp));
    EXPECT_FALSE(ini->Option(UpdaterOption::AllowRestrictedUsers));
}

// The switches are checked before the package is copied, let alone unscrambled or read.
TEST_F(PackageProcessor, UnknownUpdaterSwitchRefusesTheUpdateFirst)
{
    const QString package = MakePackage(u"given"_s);
    m_ui.visible = true;
    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    EXPECT_FALSE(processor.ProcessPackage(ByHand(package), u"/Silent /Exec:/bin/sh"_s));

    EXPECT_TRUE(m_ui.calls.isEmpty()) << m_ui.calls.join(u' ').toStdString();
    EXPECT_TRUE(processor.GetArchivePath().isEmpty());
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_FALSE(processor.LaunchUpdater(u"/Silent"_s));
    EXPECT_EQ(m_launcher.starts, 0);
    EXPECT_FALSE(QFileInfo::exists(UpdaterIniPath()));
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(u"\"/Exec:/bin/sh\""_s)) << Shown().first().toStdString();
}

// "ApplyUpdate" names any file: a device or a pipe is refused at once, without reading it or waiting
// on it, and so is a file larger than a package can be.
TEST_F(PackageProcessor, OnlyARegularFileOfAPackagesSizeIsTaken)
{
    const QString pipe = Path(u"pipe.dat"_s);
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = Path(u"huge.dat"_s);
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(CPackageCopier::MAX_PACKAGE_BYTES + 1)); // sparse: takes no space
    }
    const struct
    {
        QString path;
        unsigned message;
        QStringList args;
    } cases[] = {
        {u"/dev/zero"_s, IDS_PACKAGE_NOT_A_FILE, {u"/dev/zero"_s}},
        {pipe, IDS_PACKAGE_NOT_A_FILE, {pipe}},
        {Path(u"tmp"_s), IDS_PACKAGE_NOT_A_FILE, {Path(u"tmp"_s)}},
        {huge, IDS_PACKAGE_TOO_LARGE, {huge, u"1024 MB"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        CScopedScriptedPrompt prompt;
        CPackageProcessor processor(Environment(), m_ui, m_launcher);
        EXPECT_FALSE(processor.ProcessPackage(ByHand(c.path)));
        QStringList shown;
        for (const CScriptedPrompt::Shown &message : prompt.Get().GetShown())
            shown.append(message.text);
        EXPECT_EQ(shown, QStringList{Message(c.message, c.args)});
        EXPECT_TRUE(TempFiles().isEmpty());
    }
}

// The signature file beside a package given by hand is read only as a small regular file: a pipe is
// not waited on, a device not read without end, and neither is taken for a signature.
TEST_F(PackageProcessor, TheSignatureFileIsReadOnlyAsASmallRegularFile)
{
    const QString package = MakePackage(u"given"_s);
    const QString signature = PackageSignaturePath(package);
    const std::function<void()> plants[] = {
        [&] { ASSERT_EQ(mkfifo(QFile::encodeName(signature).constData(), 0600), 0); },
        [&] { ASSERT_TRUE(QFile::link(u"/dev/zero"_s, signature)); },
        [&] {
            QFile file(signature);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(2048, 'A'));
        },
    };
    for (const auto &plant : plants) {
        QFile::remove(signature);
        ASSERT_NO_FATAL_FAILURE(plant());
        CScopedScriptedPrompt prompt;
        CPackageProcessor processor(Environment(), m_ui, m_launcher);
        EXPECT_FALSE(processor.ProcessPackage(ByHand(package)));
        ASSERT_EQ(prompt.Get().GetShown().size(), 1u);
        EXPECT_EQ(prompt.Get().GetShown()[0].text, Message(IDS_PACKAGE_SIGNATURE_MISSING, {signature}));
        EXPECT_TRUE(TempFiles().isEmpty());
    }
}

// The copy itself takes only a regular file, and stops at the most a package may hold, whatever the
// file turned into or grew to after it was looked at.
TEST(PackageCopier, RefusesWhatIsNoRegularFileAndStopsAtTheLimit)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(u"pipe"_s);
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString target = dir.filePath(u"copy"_s);
    QString reason;
    EXPECT_FALSE(CPackageCopier::Copy(pipe, target, CPackageCopier::DEFAULT_CHUNK_SIZE, &reason));
    EXPECT_TRUE(reason.contains(u"not a regular file"_s)) << reason.toStdString();
    EXPECT_FALSE(CPackageCopier::Copy(u"/dev/zero"_s, target, CPackageCopier::DEFAULT_CHUNK_SIZE, &reason));

    const QString source = dir.filePath(u"package"_s);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(10000, 'p'));
    file.close();
    EXPECT_FALSE(CPackageCopier::Copy(source, target, CPackageCopier::DEFAULT_CHUNK_SIZE, &reason, 9999));
    EXPECT_TRUE(CPackageCopier::Copy(source, target, CPackageCopier::DEFAULT_CHUNK_SIZE, &reason, 10000));
    EXPECT_EQ(QFileInfo(target).size(), 10000);
}

// The manifest is not signed: a genuine package of another version than the manifest announced, or
// one not newer than the installation, is not installed from a download.
TEST_F(PackageProcessor, DownloadMustBeTheNewerVersionItsManifestAnnounced)
{
    const struct
    {
        QString packageVersion; // the package's own, in its index
        QString announced; // [Versions] Product of the manifest
        unsigned message; // 0: handed over
        QStringList args;
    } cases[] = {
        {u"9.0.5"_s, u"9.9"_s, IDS_PACKAGE_NOT_NEWER, {u"9.0.5"_s, u"9.1.1"_s}},
        {u"9.1.1"_s, u"9.1.1"_s, IDS_PACKAGE_NOT_NEWER, {u"9.1.1"_s, u"9.1.1"_s}},
        {u"9.1.2"_s, u"9.9"_s, IDS_PACKAGE_NOT_ANNOUNCED, {u"9.1.2"_s, u"9.9"_s}},
        {u"9.1.2"_s, u"9.1.2.0"_s, 0, {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.packageVersion.toStdString() + " announced as " + c.announced.toStdString());
        CScopedScriptedPrompt prompt;
        SPackageContents contents;
        contents.version = c.packageVersion;
        const QString package = MakePackage(u"Updates%1"_s.arg(++n), contents);
        SPackageSource source = Downloaded(package);
        source.availableVersion = c.announced;
        CPackageProcessor processor(Environment(), m_ui, m_launcher);
        EXPECT_EQ(processor.ProcessPackage(source), c.message == 0);
        QStringList shown;
        for (const CScriptedPrompt::Shown &message : prompt.Get().GetShown())
            shown.append(message.text);
        EXPECT_EQ(shown, c.message == 0 ? QStringList{} : QStringList{Message(c.message, c.args)});
        if (c.message != 0) {
            EXPECT_TRUE(TempFiles().isEmpty());
        }
        processor.DeleteArchive();
    }
}

// The space is measured where the archive is written, the updates folder (made first when missing),
// whatever volume the temporary folder lies on.
TEST_F(PackageProcessor, TempSpaceOfAPackageGivenByHandIsItsSize)
{
    ASSERT_FALSE(QFileInfo::exists(Path(u"Updates"_s)));
    const QString package = MakePackage(u"given"_s);
    const quint64 size = QFileInfo(package).size();
    ASSERT_GT(size, 1024u);
    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    QList<quint64> asked;
    processor.SetDiskSpaceCheck([&](const QString &folder, quint64 kilobytes, unsigned messageId) {
        EXPECT_EQ(folder, Path(u"Updates"_s));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(messageId, IDS_PACKAGE_TEMP_SPACE);
        asked.append(kilobytes);
        return false; // the user aborts
    });
    EXPECT_FALSE(processor.ProcessPackage(ByHand(package)));
    EXPECT_EQ(asked, QList<quint64>{size / 1024});
    EXPECT_TRUE(TempFiles().isEmpty());

    // A download is measured by the size its manifest announced.
    asked.clear();
    SPackageSource downloaded = Downloaded(package);
    downloaded.announcedSize = 10 * 1024 * 1024;
    EXPECT_FALSE(processor.ProcessPackage(downloaded));
    EXPECT_EQ(asked, QList<quint64>{10 * 1024});
}

TEST_F(PackageProcessor, PackageForAnotherProductIsRefusedAndKept)
{
    SPackageContents contents;
    contents.productCode = u"{5e2c7a19-8d4b-4f06-9c3a-71b0d2e4f685}"_s; // same code, lower case
    const QString package = MakePackage(u"Updates"_s, contents);
    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    EXPECT_FALSE(processor.ProcessPackage(Downloaded(package)));
    EXPECT_EQ(Shown(), QStringList{Message(IDS_PACKAGE_NOT_FOR_PRODUCT)});
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(package));
}

TEST_F(PackageProcessor, MissingPackageIsNamedInTheMessage)
{
    const QString missing = Path(u"no such update.dat"_s);
    CExpectWarning expected(u"could not be copied"_s);
    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    EXPECT_FALSE(processor.ProcessPackage(ByHand(missing)));
    EXPECT_EQ(Shown(), QStringList{Message(IDS_PACKAGE_UNREADABLE, {missing})});
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(PackageProcessor, WrongDigestOfADownloadIsRefused)
{
    const QString package = MakePackage(u"Updates"_s);
    SPackageSource source = Downloaded(package);
    source.md5Signature = u"00000000000000000000000000000000"_s + u"00"_s;
    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    EXPECT_FALSE(processor.ProcessPackage(source));
    EXPECT_EQ(Shown(), QStringList{Message(IDS_PACKAGE_DOWNLOAD_SIGNATURE_INVALID)});
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(PackageProcessor, InformationOnAPackageGivenByHandDecides)
{
    const QString package = MakePackage(u"given"_s);
    m_ui.visible = true;
    m_ui.informationAnswer = 7; // IDNO
    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    EXPECT_FALSE(processor.ProcessPackage(ByHand(package)));
    EXPECT_TRUE(Shown().isEmpty()); // the user's own answer: no message
    EXPECT_TRUE(m_ui.calls.contains(u"info:1:9.1.1:9.1.2"_s)) << m_ui.calls.join(u' ').toStdString();
    EXPECT_TRUE(TempFiles().isEmpty());

    m_ui.calls.clear();
    m_ui.informationAnswer = 6; // IDYES
    EXPECT_TRUE(processor.ProcessPackage(ByHand(package)));
    m_ui.confirmAnswer = false;
    EXPECT_FALSE(processor.ConfirmInstall());
    EXPECT_TRUE(TempFiles().isEmpty());
}

// The installed updater's FileVersion is 9.1.2.3 (a version resource like the program's).
TEST_F(PackageProcessor, NewUpdaterIsTakenOnlyWhenNewerOrNotComparable)
{
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/core/formats/version-info.exe"), Path(u"program/updater"_s)));
    const QString updater = Path(u"NewUpdater"_s);
    QFile file(updater);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new updater program");
    file.close();

    const struct
    {
        QString version; // [Updater] Version of the package
        bool taken;
    } cases[] = {
        {u"9.1.2.4"_s, true},
        {u"9.1.2.3"_s, false},
        {u"9.1.2"_s, false}, // 9.1.2 counts as 9.1.2.0: older
        {u""_s, true}, // no version: always taken
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        SPackageContents contents;
        contents.updaterFile = updater;
        contents.updaterVersion = c.version;
        const QString package = MakePackage(u"given%1"_s.arg(++n), contents);
        CPackageProcessor processor(Environment(), m_ui, m_launcher);
        ASSERT_TRUE(processor.ProcessPackage(ByHand(package)));
        ASSERT_TRUE(processor.LaunchUpdater({}));
        const QString taken = ReadUpdaterIni(UpdaterIniPath())->newUpdater;
        EXPECT_EQ(taken, processor.GetNewUpdaterPath());
        EXPECT_EQ(!taken.isEmpty(), c.taken);
        if (!taken.isEmpty()) {
            QFile copy(taken);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), QByteArray("new updater program"));
        }
    }
}

// A hand-over that does not happen leaves nothing in the temporary folder: neither the archive nor the
// new Updater taken out of the package.
TEST_F(PackageProcessor, HandOverThatFailsLeavesNoTemporaryFiles)
{
    const QString package = MakePackageWithUpdater(u"given"_s);

    for (const char *failure : {"start_fails", "confirmation_cancelled", "unknown_switch"}) {
        SCOPED_TRACE(failure);
        const std::string how = failure;
        m_launcher.result = how != "start_fails";
        m_ui.confirmAnswer = how != "confirmation_cancelled";
        CPackageProcessor processor(Environment(), m_ui, m_launcher);
        ASSERT_TRUE(processor.ProcessPackage(ByHand(package)));
        ASSERT_FALSE(processor.GetNewUpdaterPath().isEmpty());
        const bool handedOver =
            processor.ConfirmInstall() && processor.LaunchUpdater(how == "unknown_switch" ? u"/Exec"_s : QString());
        EXPECT_FALSE(handedOver);
        EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u' ').toStdString();
    }
}

// The pre-updater is started from the installation folder as it really is, whatever link the program
// was started through, since the system's policy names that path; the updates folder follows the
// switches, resolved as well. So is every path Updater.ini names, since the updaters take none through
// a link: the library and the Updates folder in a home reached through one, the files handed over
// there, the program and the session's cookie file.
TEST_F(PackageProcessor, PreUpdaterAndEveryPathHandedOverAreReachedThroughNoLink)
{
    QDir().mkpath(Path(u"program"_s));
    QDir().mkpath(Path(u"real/Updates"_s));
    QDir().mkpath(Path(u"real/Library"_s));
    QDir().mkpath(Path(u"runtime"_s));
    ASSERT_TRUE(QFile(Path(u"runtime/Xauthority"_s)).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(Path(u"program"_s), Path(u"linked"_s)));
    ASSERT_TRUE(QFile::link(Path(u"real"_s), Path(u"home"_s)));
    ASSERT_TRUE(QFile::link(Path(u"runtime/Xauthority"_s), Path(u"home/.Xauthority"_s)));
    const CScopedVariables session({{"XAUTHORITY", Path(u"home/.Xauthority"_s)}});
    SUpdateEnvironment environment = Environment();
    environment.programFolder = Path(u"linked"_s);
    environment.programPath = Path(u"linked/quillestra"_s);
    environment.libraryFolder = Path(u"home/Library"_s);
    environment.updatesFolder = Path(u"home/Updates"_s);
    const QString package = MakePackage(u"home/Updates"_s);
    CPackageProcessor processor(environment, m_ui, m_launcher);
    ASSERT_TRUE(processor.ProcessPackage(Downloaded(package)));
    ASSERT_TRUE(processor.LaunchUpdater(u"/Silent"_s));

    const auto real = [this](const QString &path) { return QFileInfo(Path(path)).canonicalFilePath(); };
    EXPECT_EQ(m_launcher.lastProgram, real(u"program"_s) + u"/trevalon"_s);
    EXPECT_EQ(m_launcher.lastArguments, (QStringList{u"/Silent"_s, u"/UpdatesDir"_s, real(u"real/Updates"_s)}));
    const std::optional<SUpdaterIni> ini = ReadUpdaterIni(Path(u"real/Updates/Updater.ini"_s));
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->libraryDir, real(u"real/Library"_s));
    EXPECT_EQ(QFileInfo(ini->archive).path(), real(u"real/Updates"_s));
    EXPECT_EQ(ini->dat, real(u"real/Updates/update.dat"_s));
    EXPECT_EQ(ini->parentModule, real(u"program"_s) + u"/quillestra"_s);
    EXPECT_EQ(ini->session.xAuthority, real(u"runtime/Xauthority"_s));
}

// How an elevated start ended decides what the user hears. A pre-updater that ran and failed installed
// nothing: the user is told why, in the words of its exit code, and the archive goes. A run the wait
// gave up on may still install the update: it counts as handed over, keeps its files and is told with
// where to look; the please-wait window covered the wait.
TEST_F(PackageProcessor, ElevatedStartThatFailedOrStillRunsIsTold)
{
    const QString updates = QDir::toNativeSeparators(Path(u"Updates"_s));
    struct SCase
    {
        const char *label;
        int exitCode;
        QString reason;
    };
    const SCase failures[] = {
        {"no hand-over", 255, FillPrintfFields(LoadResString(IDS_REASON_NO_HAND_OVER), {updates})},
        {"already running", 254, LoadResString(IDS_REASON_ALREADY_RUNNING)},
        {"no targets", 252, LoadResString(IDS_REASON_NO_TARGETS)},
        {"updater not replaced", 251, LoadResString(IDS_REASON_UPDATER_NOT_REPLACED)},
        {"needs administrator", 250, LoadResString(IDS_REASON_NEEDS_ADMINISTRATOR)},
        {"updater not started", 249, LoadResString(IDS_REASON_UPDATER_NOT_STARTED)},
        {"hand-over refused", 243, FillPrintfFields(LoadResString(IDS_REASON_HAND_OVER_REFUSED), {updates})},
        {"other code", 253, FillPrintfFields(LoadResString(IDS_REASON_EXIT_CODE), {u"-3"_s})},
        {"small code", 1, FillPrintfFields(LoadResString(IDS_REASON_EXIT_CODE), {u"1"_s})},
        {"killed", -1, LoadResString(IDS_REASON_STOPPED)},
    };
    const QString package = MakePackage(u"given"_s);
    m_ui.visible = true;
    for (const SCase &c : failures) {
        SCOPED_TRACE(c.label);
        m_prompt.Get().ClearShown();
        m_ui.calls.clear();
        m_launcher.result = false;
        m_launcher.elevated = {ElevatedEnd::Failed, c.exitCode, 42, u"pkexec"_s};
        CPackageProcessor processor(Environment(), m_ui, m_launcher);
        ASSERT_TRUE(processor.ProcessPackage(ByHand(package)));
        EXPECT_FALSE(processor.LaunchUpdater({}));
        EXPECT_EQ(Shown(), QStringList{FillPrintfFields(LoadResString(IDS_UPDATE_NOT_INSTALLED), {c.reason})});
        EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u' ').toStdString();
    }

    m_prompt.Get().ClearShown();
    m_ui.calls.clear();
    m_launcher.result = true;
    m_launcher.elevated = {ElevatedEnd::StillRunning, 0, 4711, u"/usr/bin/pkexec"_s};
    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    ASSERT_TRUE(processor.ProcessPackage(ByHand(package)));
    EXPECT_TRUE(processor.LaunchUpdater({}));
    EXPECT_EQ(Shown(),
        QStringList{FillPrintfFields(
            LoadResString(IDS_UPDATE_STILL_STARTING), {u"quillestra"_s, u"4711"_s, u"pkexec"_s, updates})});
    EXPECT_TRUE(QFileInfo::exists(processor.GetArchivePath()));
    EXPECT_TRUE(QFileInfo::exists(UpdaterIniPath()));
    EXPECT_EQ(m_ui.calls.mid(m_ui.calls.size() - 2), (QStringList{u"wait:Starting Update"_s, u"wait:end"_s}));
}

// A work folder that a killed Updater left behind goes at the next update; other folders of the
// temporary folder stay, however they are named.
TEST_F(PackageProcessor, StaleWorkFolderOfAKilledUpdaterIsRemoved)
{
    CWorkFolder killed;
    ASSERT_TRUE(killed.Create(Path(u"tmp"_s)));
    QFile left(killed.FilePath(u"package.zip"_s));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    const QString stale = killed.Path();
    const QString foreign = Path(u"tmp/qlxABCDEF"_s);
    QDir().mkpath(foreign);

    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    ASSERT_TRUE(processor.ProcessPackage(ByHand(MakePackage(u"given"_s))));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo(foreign).isDir());
}

// A hand-over that never ran (its authentication was cancelled, or the updater was killed) leaves its
// archive and new Updater in the temporary folder: the next update removes them, and only them. The
// archive and the new Updater it makes itself carry the names it recognises.
TEST_F(PackageProcessor, HandOverFilesOfAnEarlierHandOverAreRemoved)
{
    const QStringList stale{
        u"tmp/qlx-archive-STALE1.tmp"_s, u"tmp/qlx-updater-STALE1.tmp"_s, u"Updates/qlx-archive-STALE3.tmp"_s};
    const QStringList foreign{
        u"tmp/qlxABCDEF.tmp"_s, u"tmp/qlx-archive-STALE1.zip"_s, u"tmp/sub/qlx-archive-STALE2.tmp"_s};
    QDir().mkpath(Path(u"tmp/sub"_s));
    QDir().mkpath(Path(u"Updates"_s));
    for (const QString &file : stale + foreign) {
        QFile made(Path(file));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(Path(u"victim"_s), Path(u"tmp/qlx-updater-LINKED.tmp"_s)));

    CPackageProcessor processor(Environment(), m_ui, m_launcher);
    ASSERT_TRUE(processor.ProcessPackage(ByHand(MakePackageWithUpdater(u"given"_s))));
    for (const QString &file : stale)
        EXPECT_FALSE(QFileInfo::exists(Path(file))) << file.toStdString();
    for (const QString &file : foreign)
        EXPECT_TRUE(QFileInfo::exists(Path(file))) << file.toStdString();
    EXPECT_TRUE(QFileInfo(Path(u"tmp/qlx-updater-LINKED.tmp"_s)).isSymLink());
    EXPECT_TRUE(IsHandOverTempName(QFileInfo(processor.GetArchivePath()).fileName(), HandOverTempKind::Archive));
    EXPECT_TRUE(IsHandOverTempName(QFileInfo(processor.GetNewUpdaterPath()).fileName(), HandOverTempKind::NewUpdater));
    EXPECT_FALSE(IsHandOverTempName(QFileInfo(processor.GetArchivePath()).fileName(), HandOverTempKind::NewUpdater));
}

// While an updater program runs, the work folders and hand-over files are its own: none is removed.
TEST_F(PackageProcessor, WorkFoldersStayWhileAnUpdaterProgramRuns)
{
    SetMutexFolder(Path(u"mutexes"_s));
    SetUpdateMutexBaseName(UPDATE_PRODUCT_CODE);
    const QString archive = Path(u"tmp/qlx-archive-INUSE1.tmp"_s);
    for (const UpdateMutexKind kind : {UpdateMutexKind::Updater, UpdateMutexKind::PreUpdater}) {
        CWorkFolder running;
        ASSERT_TRUE(running.Create(Path(u"tmp"_s)));
        QFile handedOver(archive);
        ASSERT_TRUE(handedOver.open(QIODevice::WriteOnly));
        handedOver.close();
        const std::unique_ptr<CNamedMutex> mutex = CreateOpenMutex(false, GetUpdateMutexNames().GetName(kind));
        ASSERT_TRUE(mutex);
        CPackageProcessor processor(Environment(), m_ui, m_launcher);
        ASSERT_TRUE(processor.ProcessPackage(ByHand(MakePackage(u"given"_s))));
        EXPECT_TRUE(QFileInfo(running.Path()).isDir()) << GetUpdateMutexNames().GetName(kind).toStdString();
        EXPECT_TRUE(QFileInfo::exists(archive)) << GetUpdateMutexNames().GetName(kind).toStdString();
    }
    SetMutexFolder({});
}
