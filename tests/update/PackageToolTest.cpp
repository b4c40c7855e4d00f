/*
 * Runs the packaging tool as a separate process and checks what it leaves on disk. One test builds
 * a signed package with a key written for the run, reads the manifest the tool put beside it, and
 * feeds those values to the program's own package processor, so both sides must agree on format
 * and signature. The other makes a key pair, then checks that a second run leaves the secret file
 * unchanged and that a public key cannot sign a build.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/profile/ProfileFile.h"
#include "tests/support/QtPrinters.h"
#include "tests/update/UpdateTestSupport.h"
#include "update/PackageSignature.h"
#include "update/UpdaterIni.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class PackageTool : public UpdateFolderTest
{
protected:
    // Runs quill-package; its exit code, with what it wrote to stderr in errors.
    int Run(const QStringList &arguments, QString *errors = nullptr)
    {
        QProcess tool;
        tool.start(QStringLiteral(QUILL_PACKAGE_TOOL), arguments);
        // False on a failed start as well as after 30 seconds; errors then stays untouched, and
        // the QProcess destructor kills a tool that is still running.
        if (!tool.waitForFinished(30000))
            return -1;
        if (errors)
            *errors = QString::fromLocal8Bit(tool.readAllStandardError());
        // A crash gives -1, so a test that expects 1 passes only when the tool itself exits with
        // that code.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QString WriteTestPrivateKey()
    {
        const QString path = Path(u"release.key"_s);
        QFile file(path);
        // EXPECT, since ASSERT needs a function returning void. The file closes on return, so the
        // key is on disk before Run starts the tool.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodeSignatureText(TestReleaseKeyPair().secretKey).toLatin1() + "\n");
        return path;
    }
};

} // namespace

// A release made with the tool, downloaded as its manifest announces it, is handed over.
TEST_F(PackageTool, BuildsPackagesTheProgramAccepts)
{
    QDir().mkpath(Path(u"Updates"_s));
    const QString package = Path(u"Updates/quillestra-9.1.2.dat"_s);
    QString errors;
    ASSERT_EQ(Run({u"build"_s,
                      u"--key"_s,
                      WriteTestPrivateKey(),
                      u"--version"_s,
                      u"9.1.2"_s,
                      u"--url"_s,
                      u"https://updates.example/quillestra-9.1.2.dat"_s,
                      ContentFolder(),
                      package},
                  &errors),
        0)
        << errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(PackageSignaturePath(package)));

    CProfileFile manifest;
    ASSERT_TRUE(manifest.Load(Path(u"Updates/product.inf"_s)));
    EXPECT_EQ(manifest.Value(u"General"_s, u"ProductCode"_s), u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s);
    EXPECT_EQ(manifest.Value(u"Product"_s, u"UpdateURL"_s), u"https://updates.example/quillestra-9.1.2.dat"_s);
    EXPECT_EQ(manifest.Value(u"Product"_s, u"Size"_s), QString::number(QFileInfo(package).size()));
    // Filled from the manifest, not from the test's constants, so that the tool's own output is
    // what gets verified.
    SPackageSource source;
    source.path = package;
    source.availableVersion = manifest.Value(u"Versions"_s, u"Product"_s).value_or(QString());
    source.md5Signature = manifest.Value(u"Product"_s, u"Signature"_s).value_or(QString());
    source.packageSignature = manifest.Value(u"Product"_s, u"PackageSignature"_s).value_or(QString());

    CRecordingProcessUi ui;
    CRecordingLauncher launcher;
    CPackageProcessor processor(Environment(), ui, launcher);
    ASSERT_TRUE(processor.ProcessPackage(source));
    ASSERT_TRUE(processor.LaunchUpdater({}));
    EXPECT_EQ(ReadUpdaterIni(Path(u"Updates/Updater.ini"_s))->packageVersion, u"9.1.2"_s);
}

TEST_F(PackageTool, MakesAKeyPairAndNeverOverwritesOne)
{
    const QString secret = Path(u"new.key"_s), key = Path(u"new.pub"_s);
    ASSERT_EQ(Run({u"genkey"_s, secret, key}), 0);
    // Mode 0600 leaves nothing under this mask; 0640 would leave ReadGroup and fail.
    EXPECT_EQ(QFileInfo(secret).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    QFile publicFile(key);
    ASSERT_TRUE(publicFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(DecodeSignatureText(QString::fromLatin1(publicFile.readAll()), PACKAGE_PUBLIC_KEY_BYTES));
    // The lambda closes the file again before the second genkey run.
    const QByteArray before = [&] {
        QFile file(secret);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    QString errors;
    // Only the secret path is repeated; the public one is new, so the existing secret is what must
    // stop the run.
    EXPECT_EQ(Run({u"genkey"_s, secret, Path(u"other.pub"_s)}, &errors), 1);
    EXPECT_FALSE(errors.isEmpty());
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    // A public key is no private key: nothing is built.
    EXPECT_EQ(
        Run({u"build"_s, u"--key"_s, key, u"--version"_s, u"9.1.2"_s, ContentFolder(), Path(u"p.dat"_s)}, &errors), 1);
    // Run replaces errors on each finished call, so this text cannot come from the genkey run
    // above.
    EXPECT_TRUE(errors.contains(u"no private key"_s)) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(u"p.dat"_s)));
}
