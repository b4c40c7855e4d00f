// quill-package: makes the key pair that signs releases, and signed update packages.
//
//   quill-package genkey <private-key-file> <public-key-file>
//   quill-package build --key <private-key-file> --version <version> [options] <folder> <package.dat>
//
// "build" writes <package.dat>, <package.dat>.sig and product.inf beside it.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "tools/package/PackageBuilder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

int Usage(const QCommandLineParser &parser)
{
    std::fputs(qPrintable(parser.helpText()), stderr);
    std::fputs("\nCommands:\n"
               "  genkey <private-key-file> <public-key-file>   make the release key pair\n"
               "  build <folder> <package.dat>                  make a signed package of the folder's files\n",
        stderr);
    return 2;
}

int Error(const QString &text)
{
    std::fprintf(stderr, "quill-package: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Makes signed update packages of Quillestra."_s);
    parser.addHelpOption();
    const QCommandLineOption key(u"key"_s, u"The private key that signs the package."_s, u"file"_s);
    const QCommandLineOption version(u"version"_s, u"The package's version (9.1.2)."_s, u"version"_s);
    const QCommandLineOption target(
        u"target"_s, u"Installation folder of the files (default [InstallDir])."_s, u"folder"_s, u"[InstallDir]"_s);
    const QCommandLineOption data(
        u"data"_s, u"A folder of files for the installation's data folder (share/quillestra)."_s, u"folder"_s);
    const QCommandLineOption updaterDir(u"updater-dir"_s,
        u"A folder of files for the updater programs' folder (lib/quillestra, beside the program in a build tree)."_s,
        u"folder"_s);
    const QCommandLineOption updater(u"updater"_s, u"A new Updater program to carry."_s, u"file"_s);
    const QCommandLineOption updaterVersion(u"updater-version"_s, u"The new Updater's version."_s, u"version"_s);
    const QCommandLineOption url(u"url"_s, u"Where the package will be downloaded from."_s, u"url"_s);
    const QCommandLineOption infoUrl(u"info-url"_s, u"The page about this update."_s, u"url"_s);
    const QCommandLineOption notes(u"notes"_s, u"A text file of release notes."_s, u"file"_s);
    parser.addOptions({key, version, target, data, updaterDir, updater, updaterVersion, url, infoUrl, notes});
    parser.addPositionalArgument(u"command"_s, u"genkey or build"_s);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() == 3 && args[0] == u"genkey"_s) {
        QString reason;
        if (!WriteKeyPair(args[1], args[2], &reason))
            return Error(reason);
        return 0;
    }
    if (args.size() != 3 || args[0] != u"build"_s || !parser.isSet(key) || !parser.isSet(version))
        return Usage(parser);

    QString reason;
    const std::optional<QByteArray> secretKey = ReadPrivateKeyFile(parser.value(key), &reason);
    if (!secretKey)
        return Error(reason);
    SPackageContents contents;
    contents.sourceFolder = args[1];
    contents.version = parser.value(version);
    contents.target = parser.value(target);
    contents.dataFolder = parser.value(data);
    contents.updaterProgramsFolder = parser.value(updaterDir);
    contents.updaterFile = parser.value(updater);
    contents.updaterVersion = parser.value(updaterVersion);
    contents.packageUrl = parser.value(url);
    contents.infoUrl = parser.value(infoUrl);
    if (parser.isSet(notes)) {
        QFile file(parser.value(notes));
        if (!file.open(QIODevice::ReadOnly))
            return Error(u"%1: %2"_s.arg(file.fileName(), file.errorString()));
        contents.releaseNotes = QString::fromUtf8(file.readAll());
    }
    if (!BuildPackage(contents, QFileInfo(args[2]).absoluteFilePath(), *secretKey, &reason))
        return Error(reason);
    return 0;
}
