/*
 * Builds the temporary installation and the signed packages that update tests work on. One key
 * pair serves the whole process: BuildTestPackage() signs with its secret half, and
 * ReleasePublicKeyText() hands out the public half, so the two must keep using the same pair. The
 * fixture lays its folders under one temporary root, and Environment() describes them as an
 * installation. ContentFolder() fills a folder with files to package, and TempFiles() shows what a
 * run left behind.
 */
#include "tests/update/UpdateTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tools/package/PackageBuilder.h"
#include "update/HandOverTempFiles.h"

using namespace Qt::Literals::StringLiterals;

const SPackageKeyPair &TestReleaseKeyPair()
{
    static const SPackageKeyPair pair = GeneratePackageKeyPair();
    return pair;
}

// Takes the place of the release-key library's definition in this test program.
const char *ReleasePublicKeyText()
{
    // The array is static because the returned pointer refers to its buffer, which must outlive
    // the call.
    static const QByteArray text = EncodeSignatureText(TestReleaseKeyPair().publicKey).toLatin1();
    return text.constData();
}

bool BuildTestPackage(const QString &packagePath, const QString &version, const QString &packageUrl, QString *reason)
{
    // The content folder takes its name from the package, so one.dat and two.dat in the same
    // folder use content-one and content-two.
    const QString content = QFileInfo(packagePath).dir().filePath(u"content-"_s + QFileInfo(packagePath).baseName());
    QFile readme(content + u"/readme.txt"_s);
    // The order matters: the folder must exist before the file in it can be opened.
    if (!QDir().mkpath(content) || !readme.open(QIODevice::WriteOnly) || readme.write("What is new.\r\n") < 0) {
        *reason = readme.errorString();
        return false;
    }
    // Closing writes out buffered text, so that BuildPackage() finds the whole file on disk.
    readme.close();
    SPackageContents contents;
    contents.sourceFolder = content;
    contents.version = version;
    contents.packageUrl = packageUrl;
    return BuildPackage(contents, packagePath, TestReleaseKeyPair().secretKey, reason);
}

UpdateFolderTest::UpdateFolderTest()
{
    // Updates is not created here; until something makes it, TempFiles() simply lists nothing from
    // it.
    for (const QString &folder : {u"program"_s, u"Library"_s, u"tmp"_s})
        QDir(m_root.path()).mkpath(folder);
}

SUpdateEnvironment UpdateFolderTest::Environment() const
{
    SUpdateEnvironment environment;
    environment.updatesFolder = Path(u"Updates"_s);
    environment.tempFolder = Path(u"tmp"_s);
    environment.programFolder = Path(u"program"_s);
    environment.programPath = Path(u"program/quillestra"_s);
    environment.libraryFolder = Path(u"Library"_s);
    environment.installedVersion = u"9.1.1"_s;
    return environment;
}

QString UpdateFolderTest::ContentFolder(const QString &name)
{
    const QString folder = Path(name);
    QDir(folder).mkpath(u"help"_s);
    const auto write = [&](const QString &file, const QByteArray &bytes) {
        QFile out(QDir(folder).filePath(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    write(u"readme.txt"_s, "What is new in this update.\r\n");
    // Bytes that do not compress, so that the package is some kilobytes large.
    QByteArray noise(5000, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run. The unsigned arithmetic wraps at 32 bits, and
    // the top byte is taken because the low bits of such a generator repeat quickly.
    quint32 state = 12345;
    for (char &byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    write(u"help/index.html"_s, noise);
    return folder;
}

QStringList UpdateFolderTest::TempFiles() const
{
    QStringList files = QDir(Path(u"tmp"_s)).entryList(QDir::Files);
    for (const QString &name : QDir(Path(u"Updates"_s)).entryList(QDir::Files)) {
        // Other files in the updates folder, such as packages, are not leftovers and are passed
        // over.
        if (IsAnyHandOverTempName(name))
            files.append(name);
    }
    return files;
}
