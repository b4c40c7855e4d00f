/*
 * Sets up a private installation in a temporary folder and runs the updater programs in it. The
 * fixture's constructor lays out folders, programs and settings; HandOver then packs and signs an
 * archive and writes the Updater.ini naming it, and Run starts a program whose environment points
 * at those same folders, returning its exit code and recorded windows. Signing and the public key
 * given to the programs share one key pair. Under root, ownership is handed out to stand for a
 * plain user's files; otherwise giving files away does nothing. RunAsTheUser belongs after the
 * installation's files are in place and before Run.
 */
#include "tests/updaters/UpdaterTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/formats/ZipArchive.h"
#include "core/settings/QSettingsRegistry.h"
#include "core/settings/SettingsStore.h"
#include "update/PackageCopier.h"
#include "update/ProductIdentity.h"

using namespace Qt::Literals::StringLiterals;

const SPackageKeyPair &TestKeyPair()
{
    // Generated once per process, so that each signature made here matches the public key Run
    // passes on.
    static const SPackageKeyPair pair = GeneratePackageKeyPair();
    return pair;
}

const char *ReleasePublicKeyText()
{
    // Static because the caller gets a bare pointer into this buffer.
    static const QByteArray text = EncodeSignatureText(TestKeyPair().publicKey).toLatin1();
    return text.constData();
}

QString BuiltFile(const char *variable, const char *builtPath)
{
    const QString copy = qEnvironmentVariable(variable);
    return copy.isEmpty() ? QString::fromUtf8(builtPath) : copy;
}

CScopedVariable::CScopedVariable(const char *name, const QByteArray &value)
    : m_name(name)
    , m_had(qEnvironmentVariableIsSet(name))
    , m_old(qgetenv(name))
{
    // Null and empty differ: an empty but non-null value sets the variable to an empty string.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

CScopedVariable::~CScopedVariable()
{
    // m_had tells a variable that was set but empty from one that was not set; m_old is empty for
    // both.
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

uint UpdaterProcessTest::ExpectedRestartUser()
{
    return geteuid() == 0 ? kPlainUser : geteuid();
}

void UpdaterProcessTest::GiveToUser(const QString &path)
{
    // lchown changes a link itself, not what it points to. A failed ASSERT leaves only this
    // function, so callers that must stop wrap the call in ASSERT_NO_FATAL_FAILURE.
    if (geteuid() == 0) {
        ASSERT_EQ(lchown(QFile::encodeName(path).constData(), kPlainUser, kPlainUser), 0);
    }
}

void UpdaterProcessTest::RunAsTheUser()
{
    m_asTheUser = true;
    if (geteuid() != 0)
        return;
    // The shown messages' record lies beside the installation.
    QFile::setPermissions(m_root.path(), QFileDevice::Permissions(0x7777));
    // The constructor has already given away Library and Updates, and opened tmp and marker to
    // everybody. Files a test adds to these three folders later stay root's.
    for (const QString &folder : {u"install"_s, u"config"_s, u"run"_s}) {
        GiveToUser(Path(folder));
        // The iterator yields what is in the folder but not the folder itself, hence the separate
        // call before it.
        QDirIterator files(
            Path(folder), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext())
            GiveToUser(files.next());
    }
}

void UpdaterProcessTest::GiveToOther(const QString &path)
{
    if (geteuid() == 0) {
        ASSERT_EQ(lchown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser), 0);
    }
}

void UpdaterProcessTest::ShutOut(const QString &folder, bool readable)
{
    const QByteArray path = QFile::encodeName(folder);
    if (geteuid() == 0) {
        // Only the direct entries change owner; what lies deeper keeps its own.
        for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            GiveToOther(QDir(folder).filePath(name));
        GiveToOther(folder);
        ASSERT_EQ(chmod(path.constData(), readable ? 0755 : 0700), 0);
    } else {
        // Without write permission (0555) entries cannot be added, removed or renamed; without
        // execute permission (0600) nothing inside can be reached.
        ASSERT_EQ(chmod(path.constData(), readable ? 0555 : 0600), 0);
    }
}

void UpdaterProcessTest::LetIn(const QString &folder)
{
    // Root needs no rights back, since permission bits do not keep it out.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
}

UpdaterProcessTest::UpdaterProcessTest()
{
    // The restarted program may run as another user, who must reach its folder and the marker's.
    QFile::setPermissions(m_root.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    for (const QString &folder :
        {u"install"_s, u"Library"_s, u"Updates"_s, u"tmp"_s, u"config"_s, u"run"_s, u"marker"_s})
        QDir(m_root.path()).mkpath(folder);
    GiveToUser(Path(u"Library"_s));
    GiveToUser(Path(u"Updates"_s));
    ::chmod(QFile::encodeName(Path(u"tmp"_s)).constData(), 01777);
    QFile::setPermissions(Path(u"marker"_s), QFileDevice::Permissions(0x7777));
    // EXPECT, as the return inside ASSERT is not allowed in a constructor.
    EXPECT_TRUE(QFile::copy(QUILL_BUILT_FILE(QUILL_TEST_UPDATER), InstallPath(u"updater"_s)));
    EXPECT_TRUE(QFile::copy(QUILL_BUILT_FILE(QUILL_TEST_TREVALON), InstallPath(u"trevalon"_s)));
    WriteBytes(InstallPath(u"quillestra"_s), "#!/bin/sh\nid -u > \"$(dirname \"$0\")/../marker/restarted\"\n");
    // Qt's permissions take one hex digit each for owner, current user, group and others: 0x7555
    // lets the owner write and everybody read and run.
    QFile::setPermissions(InstallPath(u"quillestra"_s), QFileDevice::Permissions(0x7555));

    // The settings file lies under the folder Run passes as XDG_CONFIG_HOME, where the programs
    // look for the library.
    CQSettingsRegistry registry(Path(u"config/Tarrowmere/quillestra.conf"_s), Path(u"machine.conf"_s));
    CSettingsStore store(registry);
    const QString library = Path(u"Library"_s);
    EXPECT_TRUE(store.SetValue(100, nullptr, &library));
}

QByteArray UpdaterProcessTest::ReadBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void UpdaterProcessTest::WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

SPackageIndex UpdaterProcessTest::Index(const QStringList &names, const QString &target)
{
    SPackageIndex index;
    index.productCode = UPDATE_PRODUCT_CODE;
    index.version = u"9.1.2"_s;
    for (const QString &name : names) {
        SPackageFileEntry entry;
        entry.name = name;
        entry.source = u"Files"_s;
        entry.target = target;
        // A nominal size, independent of the bytes HandOver packs: three names add up to 300.
        entry.size = 100;
        index.files.push_back(entry);
    }
    return index;
}

SUpdaterIni UpdaterProcessTest::HandOver(
    const SPackageIndex &index, const std::map<QString, QByteArray> &entries, const QByteArray &secretKey)
{
    QTemporaryDir staging;
    const QString indexPath = staging.filePath(PACKAGE_INDEX_FILE_NAME);
    EXPECT_TRUE(WritePackageIndex(indexPath, index));
    const QString archive = Path(u"tmp/qlx-archive-TEST01.tmp"_s);
    // The archive's name is fixed, so a second hand-over in one test replaces the first.
    QFile::remove(archive);
    CZipArchive zip;
    EXPECT_TRUE(zip.Open(archive, true));
    EXPECT_TRUE(zip.AddFile(indexPath, PACKAGE_INDEX_FILE_NAME));
    int n = 0;
    for (const auto &[entry, bytes] : entries) {
        // Staged files are numbered, so an entry name with slashes or dots never becomes a path on
        // disk.
        const QString file = staging.filePath(QString::number(++n));
        WriteBytes(file, bytes);
        EXPECT_TRUE(zip.AddFile(file, entry));
    }
    // The archive must be closed, and so complete, before it is copied, signed and digested.
    EXPECT_EQ(zip.Close(), 0);
    GiveToUser(archive);

    // Signed as released: scrambled.
    const QString scrambled = staging.filePath(u"package.dat"_s);
    // A copy is transformed, so the signature covers the scrambled bytes while the archive and its
    // digest stay unscrambled.
    EXPECT_TRUE(QFile::copy(archive, scrambled));
    EXPECT_TRUE(CPackageCopier::UnscrambleFile(scrambled));
    const std::optional<QByteArray> signature =
        SignFile(scrambled, secretKey.isEmpty() ? TestKeyPair().secretKey : secretKey);
    EXPECT_TRUE(signature);

    SUpdaterIni ini;
    ini.archive = archive;
    ini.currentVersion = u"9.1.1"_s;
    ini.packageVersion = u"9.1.2"_s;
    ini.productCode = UPDATE_PRODUCT_CODE;
    ini.productNameShort = UPDATE_PRODUCT_NAME_SHORT;
    ini.productNameLong = UPDATE_PRODUCT_NAME_LONG;
    ini.libraryDir = Path(u"Library"_s);
    ini.packageSignature = EncodeSignatureText(signature.value_or(QByteArray()));
    ini.archiveDigest = ComputeArchiveDigest(archive).value_or(QString());
    WriteIni(ini);
    // Returned so that a test can alter a field and write it again with WriteIni.
    return ini;
}

void UpdaterProcessTest::WriteIni(const SUpdaterIni &ini)
{
    ASSERT_TRUE(WriteUpdaterIni(Path(u"Updates/Updater.ini"_s), ini));
    GiveToUser(Path(u"Updates/Updater.ini"_s));
}

UpdaterProcessTest::SRun UpdaterProcessTest::Run(
    const QString &program, const QStringList &arguments, const QString &answers, qint64 fileSizeLimit)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, Path(u"config"_s));
    environment.insert(u"TMPDIR"_s, Path(u"tmp"_s));
    environment.insert(u"QUILLESTRA_RUNTIME_DIR"_s, Path(u"run"_s));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"QUILL_TEST_PUBLIC_KEY"_s, QString::fromLatin1(ReleasePublicKeyText()));
    environment.insert(u"QUILL_TEST_ANSWERS"_s, answers);
    environment.insert(u"QUILL_TEST_RECORD"_s, Path(u"shown.txt"_s));
    // A root run stands for one started through pkexec by a plain user, unless it runs as that user.
    const bool dropToUser = m_asTheUser && geteuid() == 0;
    if (geteuid() == 0 && !dropToUser)
        environment.insert(u"PKEXEC_UID"_s, QString::number(kPlainUser));
    else
        environment.remove(u"PKEXEC_UID"_s);
    // Otherwise a program that shows nothing would seem to have shown the previous run's messages.
    QFile::remove(Path(u"shown.txt"_s));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(QDir::isAbsolutePath(program) ? program : InstallPath(program));
    process.setArguments(arguments);
    if (fileSizeLimit > 0 || dropToUser) {
        // Runs in the child before the program starts, so the test keeps its own user and limits.
        process.setChildProcessModifier([fileSizeLimit, dropToUser] {
            if (fileSizeLimit > 0) {
                // The signal's default action would kill the program; ignored, which survives
                // exec, it lets the write fail with an error instead.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // Groups go first, because after setuid the process may no longer change them. A
            // failed step exits rather than running the program as root.
            if (dropToUser && (setgroups(0, nullptr) != 0 || setgid(kPlainUser) != 0 || setuid(kPlainUser) != 0))
                _exit(126);
        });
    }
    process.start();
    SRun run;
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        // The exit code stays -1000, which no finished run can give, as those lie between -128 and
        // 127.
        return run;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAllStandardError().toStdString();
    // For example, -3 arrives as 253 and becomes -3 again.
    run.exitCode = qint8(process.exitCode()); // the programs' negative codes arrive as one byte
    run.shown = QString::fromUtf8(ReadBytes(Path(u"shown.txt"_s))).split(u'\n', Qt::SkipEmptyParts);
    return run;
}
