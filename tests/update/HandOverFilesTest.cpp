#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/profile/ProfileFile.h"
#include "tests/support/QtPrinters.h"
#include "update/HistoryLog.h"
#include "update/PackageIndex.h"
#include "update/UpdateFolders.h"
#include "update/UpdaterIni.h"

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SPackageIndex IndexWithFiles(int count)
{
    SPackageIndex index;
    index.productCode = u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s;
    index.version = u"9.1.2"_s;
    index.updaterVersion = u"9.1.2.0"_s;
    index.updaterSource = u"Updater"_s;
    for (int n = 1; n <= count; ++n) {
        SPackageFileEntry entry;
        entry.name = u"file%1.dat"_s.arg(n);
        entry.source = u"Files\\part%1"_s.arg(n % 7);
        entry.target = u"[InstallDir]\\part%1"_s.arg(n % 7);
        entry.version = n % 2 ? u"9.1.%1"_s.arg(n) : QString();
        entry.date = n % 3 ? u"3/15/2008 14:%1"_s.arg(n % 60, 2, 10, QChar(u'0')) : QString();
        entry.size = n * 1000;
        index.files.push_back(entry);
    }
    return index;
}

} // namespace

TEST(PackageIndex, RoundTripsThousandAndOneFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"index.inf"_s);
    const SPackageIndex written = IndexWithFiles(SPackageIndex::MAX_FILES);
    ASSERT_TRUE(WritePackageIndex(path, written));

    const SPackageIndexResult read = ReadPackageIndex(path);
    EXPECT_EQ(read.error, PackageIndexError::None);
    EXPECT_EQ(read.index.productCode, written.productCode);
    EXPECT_EQ(read.index.version, written.version);
    EXPECT_EQ(read.index.updaterVersion, written.updaterVersion);
    EXPECT_EQ(read.index.updaterSource, written.updaterSource);
    ASSERT_EQ(read.index.files.size(), written.files.size());
    for (size_t i = 0; i < written.files.size(); ++i) {
        SCOPED_TRACE(i);
        const SPackageFileEntry &a = written.files[i], &b = read.index.files[i];
        EXPECT_EQ(std::tie(a.name, a.source, a.target, a.version, a.date, a.size),
            std::tie(b.name, b.source, b.target, b.version, b.date, b.size));
    }

    // One more file section is one too many.
    ASSERT_TRUE(WritePackageIndex(path, IndexWithFiles(SPackageIndex::MAX_FILES + 1)));
    const SPackageIndexResult tooMany = ReadPackageIndex(path);
    EXPECT_EQ(tooMany.error, PackageIndexError::TooManyFiles);
    EXPECT_EQ(tooMany.errorSection, 1002);
}

TEST(PackageIndex, FileListEndsAtTheFirstSectionWithoutName)
{
    struct Case
    {
        const char *label;
        QByteArray text;
        PackageIndexError error;
        int errorSection;
        qsizetype files;
    };
    const Case cases[] = {
        {"gap_ends_the_list",
            "[File1]\r\nName=a\r\nSource=S\r\nTarget=T\r\n[File2]\r\nName=b\r\nSource=S\r\nTarget=T\r\n"
            "[File4]\r\nName=d\r\nSource=S\r\nTarget=T\r\n",
            PackageIndexError::None,
            0,
            2},
        {"first_without_name", "[File1]\r\nName=\r\nSource=S\r\nTarget=T\r\n", PackageIndexError::NoFiles, 0, 0},
        {"no_file_sections", "[General]\r\nProductCode=x\r\n", PackageIndexError::NoFiles, 0, 0},
        {"name_without_target",
            "[File1]\r\nName=a\r\nSource=S\r\nTarget=T\r\n[File2]\r\nName=b\r\nSource=S\r\n",
            PackageIndexError::IncompleteFile,
            2,
            1},
        {"name_without_source", "[File1]\r\nName=a\r\nTarget=T\r\n", PackageIndexError::IncompleteFile, 1, 0},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"index.inf"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        WriteText(path, c.text);
        const SPackageIndexResult read = ReadPackageIndex(path);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.errorSection, c.errorSection);
        EXPECT_EQ(qsizetype(read.index.files.size()), c.files);
    }
    EXPECT_EQ(ReadPackageIndex(dir.filePath(u"missing.inf"_s)).error, PackageIndexError::Unreadable);
}

TEST(PackageIndex, DatesFollowTheRules)
{
    struct Case
    {
        QString text;
        std::optional<QDateTime> date;
    };
    const QDateTime leapDay(QDate(2008, 2, 29), QTime(23, 59), Qt::LocalTime);
    const Case cases[] = {
        {u"2/29/2008 23:59"_s, leapDay},
        {u"3/15/2008"_s, QDateTime(QDate(2008, 3, 15), QTime(0, 0), Qt::LocalTime)},
        {u"1/1/1900 0:00"_s, QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::LocalTime)},
        {u"12/31/2050 23:59"_s, QDateTime(QDate(2050, 12, 31), QTime(23, 59), Qt::LocalTime)},
        {u"13/1/2008"_s, std::nullopt},
        {u"0/1/2008"_s, std::nullopt},
        {u"1/32/2008"_s, std::nullopt},
        {u"1/1/1899"_s, std::nullopt},
        {u"1/1/2051"_s, std::nullopt},
        {u"1/1/2008 24:00"_s, std::nullopt},
        {u"1/1/2008 12:60"_s, std::nullopt},
        {u"1/1/2008 12"_s, std::nullopt},
        {u"2/30/2008"_s, std::nullopt},
        {u"1/1"_s, std::nullopt},
        {u"1/1/2008/1"_s, std::nullopt},
        {u"a/1/2008"_s, std::nullopt},
        {u"-1/1/2008"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParseIndexDate(c.text), c.date);
    }
    EXPECT_EQ(FormatIndexDate(leapDay), u"2/29/2008 23:59"_s);
    EXPECT_EQ(ParseIndexDate(FormatIndexDate(leapDay)), leapDay);
}

// A Mode keeps a program a program, and nothing more: set-user-id, set-group-id and sticky bits are
// never taken from a package.
TEST(PackageIndex, ModesArePermissionBitsOnly)
{
    struct Case
    {
        QString text;
        std::optional<unsigned> mode;
    };
    const Case cases[] = {
        {u"755"_s, 0755u},
        {u"0644"_s, 0644u},
        {u"4755"_s, std::nullopt},
        {u"2755"_s, std::nullopt},
        {u"1777"_s, std::nullopt},
        {u"758"_s, std::nullopt},
        {u"-755"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParseFileMode(c.text), c.mode);
    }
}

TEST(UpdaterIni, RoundTripsTheHandOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Updater.ini"_s);
    SUpdaterIni ini;
    ini.archive = u"/tmp/qlx1.tmp"_s;
    ini.dat = u"/home/u/Updates/update.dat"_s;
    ini.currentVersion = u"9.1.1"_s;
    ini.packageVersion = u"9.1.2"_s;
    ini.productCode = u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s;
    ini.productNameShort = u"quillestra"_s;
    ini.productNameLong = u"quillestra 9"_s;
    ini.parentModule = u"/opt/quillestra/quillestra"_s;
    ini.libraryDir = u"/home/u/Library"_s;
    ini.newUpdater = u"/tmp/qlx2.tmp"_s;
    ini.packageSignature = u"0A1B"_s;
    ini.archiveDigest = u"C2D3"_s;
    ini.session.settingsFile = u"/home/u/.config/Tarrowmere/quillestra.conf"_s;
    ini.session.display = u":1"_s;
    ini.session.xAuthority = u"/run/user/1000/gdm/Xauthority"_s;
    ini.session.runtimeFolder = u"/run/user/1000"_s;
    ini.session.configHome = u"/home/u/.config"_s;
    ini.session.sessionBus = u"unix:path=/run/user/1000/bus"_s;
    ini.SetOption(UpdaterOption::AllowRestrictedUsers, 1);
    ini.SetOption(UpdaterOption::LaunchApp, 1);
    ASSERT_TRUE(WriteUpdaterIni(path, ini));

    EXPECT_EQ(ReadBytes(path),
        "[General]\r\nArchive=/tmp/qlx1.tmp\r\nDat=/home/u/Updates/update.dat\r\nCurrentVersion=9.1.1\r\n"
        "PackageVersion=9.1.2\r\nProductCode={5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}\r\n"
        "ProductNameShort=quillestra\r\nProductNameLong=quillestra 9\r\nParentModule=/opt/quillestra/quillestra\r\n"
        "LibraryDir=/home/u/Library\r\nSharedLibraryDir=\r\nAllowRestrictedUsers=1\r\nLaunchApp=1\r\n"
        "NewUpdater=/tmp/qlx2.tmp\r\nPackageSignature=0A1B\r\nArchiveDigest=C2D3\r\n"
        "SettingsFile=/home/u/.config/Tarrowmere/quillestra.conf\r\nDisplay=:1\r\n"
        "XAuthority=/run/user/1000/gdm/Xauthority\r\nRuntimeDir=/run/user/1000\r\nConfigHome=/home/u/.config\r\n"
        "SessionBus=unix:path=/run/user/1000/bus\r\n");
    const std::optional<SUpdaterIni> read = ReadUpdaterIni(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->archive, ini.archive);
    EXPECT_EQ(read->dat, ini.dat);
    EXPECT_EQ(read->packageVersion, ini.packageVersion);
    EXPECT_EQ(read->parentModule, ini.parentModule);
    EXPECT_EQ(read->newUpdater, ini.newUpdater);
    EXPECT_EQ(read->packageSignature, ini.packageSignature);
    EXPECT_EQ(read->archiveDigest, ini.archiveDigest);
    EXPECT_EQ(read->options, ini.options);
    EXPECT_EQ(read->session, ini.session);

    // A package given by hand over a read-only file an administrator left with an option of his own:
    // the file is written, Dat, LaunchApp, NewUpdater and a session value the program no longer has go,
    // the administrator's option stays.
    WriteText(path, "[General]\r\nSilent=1\r\nDat=old.dat\r\nLaunchApp=1\r\nNewUpdater=x\r\nXAuthority=x\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    ini.dat.clear();
    ini.newUpdater.clear();
    ini.session.xAuthority.clear();
    ini.SetOption(UpdaterOption::LaunchApp, 0);
    ASSERT_TRUE(WriteUpdaterIni(path, ini));
    const std::optional<SUpdaterIni> byHand = ReadUpdaterIni(path);
    ASSERT_TRUE(byHand);
    EXPECT_TRUE(byHand->dat.isEmpty());
    EXPECT_TRUE(byHand->newUpdater.isEmpty());
    EXPECT_EQ(byHand->session, ini.session);
    EXPECT_FALSE(byHand->Option(UpdaterOption::LaunchApp));
    EXPECT_TRUE(byHand->Option(UpdaterOption::Silent));
    EXPECT_EQ(byHand->archive, ini.archive);
}

TEST(UpdaterIni, OptionValuesReadAsUnsignedNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Updater.ini"_s);
    WriteText(path, "[General]\r\nSilent=0\r\nForceAll=7\r\nnodeleteini=2abc\r\nLaunchApp=\r\nIgnoreDates=x\r\n");
    const std::optional<SUpdaterIni> read = ReadUpdaterIni(path);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->Option(UpdaterOption::Silent));
    EXPECT_EQ(read->options[int(UpdaterOption::ForceAll)], 7u);
    EXPECT_EQ(read->options[int(UpdaterOption::NoDeleteIni)], 2u);
    EXPECT_FALSE(read->Option(UpdaterOption::LaunchApp));
    EXPECT_FALSE(read->Option(UpdaterOption::IgnoreDates));
    EXPECT_FALSE(ReadUpdaterIni(dir.filePath(u"missing.ini"_s)));
}

TEST(UpdaterIni, SwitchesAreTheTenOptionsOnly)
{
    struct Case
    {
        QString text;
        QStringList switches, unknown;
    };
    const Case cases[] = {
        {u"/Silent /LaunchApp"_s, {u"/Silent"_s, u"/LaunchApp"_s}, {}},
        {u"  -silent\t/FORCEALL "_s, {u"/Silent"_s, u"/ForceAll"_s}, {}},
        {u""_s, {}, {}},
        {u"/Silent & rm -rf ~"_s, {u"/Silent"_s}, {u"&"_s, u"rm"_s, u"-rf"_s, u"~"_s}},
        {u"/Silent;/LaunchApp"_s, {}, {u"/Silent;/LaunchApp"_s}},
        {u"Silent /"_s, {}, {u"Silent"_s, u"/"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList unknown;
        EXPECT_EQ(ParseUpdaterSwitches(c.text, &unknown), c.switches);
        EXPECT_EQ(unknown, c.unknown);
    }
}

TEST(HistoryLog, AppendsEntriesThatReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Updates/History.log"_s); // the folder is made on the way
    SHistoryEntry first;
    first.date = u"3/15/2008 14:05"_s;
    first.version = u"9.1.1"_s;
    first.priorVersion = u"9.1.0"_s;
    first.updaterVersion = u"9.1.1.0"_s;
    SHistoryEntry failed = first;
    failed.version = u"9.1.2"_s;
    failed.priorVersion = u"9.1.1"_s;
    failed.result = -8;
    ASSERT_TRUE(AppendHistoryLog(path, first));
    QFile::setPermissions(path, QFileDevice::ReadOwner); // made writable again
    ASSERT_TRUE(AppendHistoryLog(path, failed));

    EXPECT_EQ(ReadBytes(path),
        "[General]\r\nCount=2\r\n[Update1]\r\nComponent=Product\r\nDate=3/15/2008 14:05\r\nVersion=9.1.1\r\n"
        "PriorVersion=9.1.0\r\nResult=0\r\nUpdaterVersion=9.1.1.0\r\n[Update2]\r\nComponent=Product\r\n"
        "Date=3/15/2008 14:05\r\nVersion=9.1.2\r\nPriorVersion=9.1.1\r\nResult=-8\r\nUpdaterVersion=9.1.1.0\r\n");
    const std::vector<SHistoryEntry> read = ReadHistoryLog(path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].version, u"9.1.1"_s);
    EXPECT_EQ(read[0].result, 0);
    EXPECT_EQ(read[1].result, -8);
    EXPECT_EQ(read[1].priorVersion, u"9.1.1"_s);
    EXPECT_TRUE(ReadHistoryLog(dir.filePath(u"missing.log"_s)).empty());
}

// The log lies in its user's folder and may be written as root: a read-only log that shares its file
// with another name is not made writable, which would change that name's file too, and is not written.
TEST(HistoryLog, ReadOnlyLogSharingItsFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(u"other.txt"_s);
    const QString path = dir.filePath(u"History.log"_s);
    const QByteArray contents = "[General]\r\nCount=1\r\n";
    WriteText(other, contents);
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(other, readOnly);
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);

    QString reason;
    EXPECT_FALSE(AppendHistoryLog(path, SHistoryEntry{}, &reason));
    EXPECT_TRUE(reason.contains(u"read-only"_s)) << reason.toStdString();
    EXPECT_EQ(ReadBytes(other), contents);
    EXPECT_EQ(QFile::permissions(other) & QFileDevice::Permissions(0x7077), readOnly);
}

TEST(HistoryLog, MissingCountStartsAtOneAndHugeCountStopsAtTheSections)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"History.log"_s);
    WriteText(path, "[General]\r\n");
    ASSERT_TRUE(AppendHistoryLog(path, SHistoryEntry{}));
    CProfileFile file;
    ASSERT_TRUE(file.Load(path));
    EXPECT_TRUE(file.HasSection(u"Update1"_s));

    WriteText(path, "[General]\r\nCount=4294967295\r\n[Update1]\r\nResult=1\r\n");
    EXPECT_LE(ReadHistoryLog(path).size(), 2u);
}

TEST(UpdateFolders, UpdatesFolderLiesBesideTheLibrary)
{
    EXPECT_EQ(GetUpdatesFolder(u"/home/u/quillestra/Library/"_s, u"/opt/q"_s), u"/home/u/quillestra/Updates"_s);
    EXPECT_EQ(GetUpdatesFolder(u"/home/u/quillestra/Library"_s, u"/opt/q"_s), u"/home/u/quillestra/Updates"_s);
    EXPECT_EQ(GetUpdatesFolder(u"C:\\Data\\Library"_s, u"/opt/q"_s), u"C:\\Data/Updates"_s);
    EXPECT_EQ(GetUpdatesFolder(u""_s, u"/opt/q"_s), u"/opt/q/Updates"_s);
    EXPECT_EQ(GetUpdatesFolder(u"Library"_s, u"/opt/q"_s), u"/opt/q/Updates"_s);
}
