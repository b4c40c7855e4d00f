#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "update/ProductIdentity.h"

// Makes an update package as releases are made: the files of a folder zipped with their index.inf,
// scrambled into a .dat, signed with the release's private key (the .dat's ".sig" beside it), and the
// manifest product.inf that announces it.

struct SPackageContents
{
    QString sourceFolder; // its files (and those of its subfolders) are the files to install
    QString target = QStringLiteral("[InstallDir]"); // installation folder of the source folder's files
    QString dataFolder; // files for the installation's data folder ("[DataDir]"); none when empty
    QString updaterProgramsFolder; // files for the updater programs' folder ("[UpdaterDir]"); none when empty
    QString version; // [General] Version, and the manifest's [Versions] Product
    QString productCode = UPDATE_PRODUCT_CODE;
    QString updaterFile; // a new Updater to carry; none when empty
    QString updaterVersion; // its [Updater] Version
    QString packageUrl; // the manifest's UpdateURL; the package's file name when empty
    QString infoUrl; // the manifest's InfoURL; the package URL when empty
    QString releaseNotes; // plain text; line breaks become "[\n]"
};

// Writes packagePath (replaced when it exists; its folder made when missing), packagePath + ".sig" and
// product.inf in the package's folder. Each file keeps its subfolder and its permission bits. False
// with the reason when anything cannot be read or written.
bool BuildPackage(
    const SPackageContents &contents, const QString &packagePath, const QByteArray &secretKey, QString *reason);

// Writes a new key pair as two key files (the private one readable by its owner only).
bool WriteKeyPair(const QString &privateKeyPath, const QString &publicKeyPath, QString *reason);

// Reads a private key file; nothing when it holds no private key.
std::optional<QByteArray> ReadPrivateKeyFile(const QString &path, QString *reason);
