#pragma once

#include <QString>

// The manifest product.inf that the update site publishes: the newest version of the product, where
// its package lies, the package's size and digest, release notes and the pages to show after a check.
struct SManifest
{
    QString productCode;
    QString version; // [Versions] Product
    QString updateUrl;
    QString infoUrl;
    QString signature; // the package's MD5 digest
    QString packageSignature; // its Ed25519 signature, checked when the package is processed
    QString alwaysUrl;
    QString noUpdateUrl;
    quint32 packageSize = 0;
    QString releaseNotes;
    QString rtfReleaseNotes;
};

// The size assumed for a package whose manifest gives none.
inline constexpr quint32 DEFAULT_PACKAGE_SIZE = 10485760;

// Reads the manifest file. False when it lacks a required value (product code, version, package
// address, information page, size, signature) or belongs to another product than productCode
// (compared exactly); manifest is then left as read so far.
bool ReadManifest(const QString &path, const QString &productCode, SManifest &manifest);
