#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Detached Ed25519 signatures of update packages (libsodium's multi-part form, Ed25519ph: the file
// is hashed with SHA-512 as it is read, so a package of any size needs one chunk of memory).
//
// The release's private key signs each package with the package tool; the program verifies with the
// public key built into it (ReleasePublicKey) before anything in a package is unscrambled, copied or
// run. Keys and signatures are stored as text: upper-case hexadecimal with a check byte
// (BytesToHexChecked), one line.

inline constexpr int PACKAGE_PUBLIC_KEY_BYTES = 32;
inline constexpr int PACKAGE_SECRET_KEY_BYTES = 64;
inline constexpr int PACKAGE_SIGNATURE_BYTES = 64;

// The signature file of a package: the package's path with ".sig" appended.
QString PackageSignaturePath(const QString &packagePath);

// Decodes a key or signature text of the given byte size; nothing when the text is not such a text
// (wrong length, bad check byte). Surrounding blanks and line ends are ignored.
std::optional<QByteArray> DecodeSignatureText(const QString &text, int byteCount);
QString EncodeSignatureText(const QByteArray &bytes);

// The whole signature file, decoded; nothing when it is missing, unreadable or not a signature.
std::optional<QByteArray> ReadSignatureFile(const QString &path);

enum class SignatureCheck
{
    Valid,
    Invalid, // not made by the key's owner, or the file changed after signing
    Unreadable, // the file cannot be read
};

// Verifies signature over the whole file with publicKey.
SignatureCheck VerifyFileSignature(const QString &path, const QByteArray &signature, const QByteArray &publicKey);

// Signs the whole file with secretKey; nothing when the file cannot be read or the key is not one.
std::optional<QByteArray> SignFile(const QString &path, const QByteArray &secretKey);

struct SPackageKeyPair
{
    QByteArray publicKey;
    QByteArray secretKey;
};

// A new random key pair.
SPackageKeyPair GeneratePackageKeyPair();

// The release's public key built into the program; empty when its text is not a key.
QByteArray ReleasePublicKey();

// The key's text, defined alone in the release-key library (ReleaseKey.cpp). A test program defines
// it in its own sources, which then take the place of the library's, and signs with a key pair it
// generates; the program itself has no way to change the key.
const char *ReleasePublicKeyText();
