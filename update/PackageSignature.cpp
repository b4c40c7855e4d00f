/*
 * Signs files and verifies detached signatures with libsodium, and converts keys and signatures to
 * and from checked hexadecimal text. SignFile and VerifyFileSignature follow the same order:
 * initialise libsodium, check the byte lengths, stream the file through HashFile into a fresh
 * signing state, then finalise it. Signature text read from disk and the built-in public key both
 * pass through DecodeSignatureText before use. The only shared state is the result of the one-time
 * initialisation.
 */
#include "update/PackageSignature.h"

#include <QFile>

#include <sodium.h>

#include "base/Codec.h"
#include "core/crypto/HexText.h"
#include "platform/profile/RegularFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 kReadChunk = 64 * 1024;
// A signature or key file is one line; anything longer is not one.
constexpr qint64 kMaxSignatureFile = 1024;

// The header repeats these sizes so that its users need not include sodium.h; the build stops if
// they ever differ from the library's.
static_assert(PACKAGE_PUBLIC_KEY_BYTES == crypto_sign_PUBLICKEYBYTES);
static_assert(PACKAGE_SECRET_KEY_BYTES == crypto_sign_SECRETKEYBYTES);
static_assert(PACKAGE_SIGNATURE_BYTES == crypto_sign_BYTES);

bool SodiumReady()
{
    // sodium_init returns 1 when it has already run, so only a negative result is a failure. The
    // static keeps the first outcome, a failure included, for the life of the process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Feeds the whole file into the signing state; false when it cannot be read.
bool HashFile(const QString &path, crypto_sign_state &state)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk(kReadChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), kReadChunk);
        if (got < 0)
            return false;
        // End of file. An empty file gets here at once and counts as read, hashed as an empty
        // message.
        if (got == 0)
            return true;
        crypto_sign_update(&state, reinterpret_cast<const unsigned char *>(chunk.constData()), quint64(got));
    }
}

const unsigned char *Bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

QString PackageSignaturePath(const QString &packagePath)
{
    return packagePath + u".sig"_s;
}

std::optional<QByteArray> DecodeSignatureText(const QString &text, int byteCount)
{
    const QString digits = text.trimmed();
    // Two digits a byte plus two for the check byte: a 64-byte signature takes 130 characters, a
    // 32-byte key 66.
    if (digits.size() != 2 * byteCount + 2)
        return std::nullopt;
    // The hex reader folds other characters into a byte without complaint: refuse them here.
    for (const QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    }
    QByteArray bytes;
    if (!HexToBytesChecked(digits, bytes, byteCount) || bytes.size() != byteCount)
        return std::nullopt;
    return bytes;
}

QString EncodeSignatureText(const QByteArray &bytes)
{
    return BytesToHexChecked(bytes);
}

std::optional<QByteArray> ReadSignatureFile(const QString &path)
{
    // It lies beside a package the user named: a device or a pipe there is neither read without end nor
    // waited on.
    QByteArray text;
    if (ReadRegularFile(path, kMaxSignatureFile, FileLinks::Follow, text, nullptr) != FileOpenResult::Opened)
        return std::nullopt;
    return DecodeSignatureText(DecodeAnsi(text), PACKAGE_SIGNATURE_BYTES);
}

SignatureCheck VerifyFileSignature(const QString &path, const QByteArray &signature, const QByteArray &publicKey)
{
    // A wrong length must stop here, because libsodium takes bare pointers and would read past a
    // short buffer.
    if (!SodiumReady() || signature.size() != PACKAGE_SIGNATURE_BYTES || publicKey.size() != PACKAGE_PUBLIC_KEY_BYTES)
        return SignatureCheck::Invalid;
    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!HashFile(path, state))
        return SignatureCheck::Unreadable;
    // Zero means the signature matches.
    const int verified = crypto_sign_final_verify(&state, Bytes(signature), Bytes(publicKey));
    return verified == 0 ? SignatureCheck::Valid : SignatureCheck::Invalid;
}

std::optional<QByteArray> SignFile(const QString &path, const QByteArray &secretKey)
{
    if (!SodiumReady() || secretKey.size() != PACKAGE_SECRET_KEY_BYTES)
        return std::nullopt;
    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!HashFile(path, state))
        return std::nullopt;
    QByteArray signature(PACKAGE_SIGNATURE_BYTES, Qt::Uninitialized);
    if (crypto_sign_final_create(&state, reinterpret_cast<unsigned char *>(signature.data()), nullptr, Bytes(secretKey))
        != 0)
        return std::nullopt;
    return signature;
}

QByteArray ReleasePublicKey()
{
    // A malformed key text becomes an empty array, which VerifyFileSignature answers with Invalid.
    return DecodeSignatureText(QString::fromLatin1(ReleasePublicKeyText()), PACKAGE_PUBLIC_KEY_BYTES)
        .value_or(QByteArray());
}

SPackageKeyPair GeneratePackageKeyPair()
{
    SPackageKeyPair pair;
    // Both keys stay empty when libsodium cannot be initialised, so callers can tell by their
    // size.
    if (!SodiumReady())
        return pair;
    pair.publicKey.resize(PACKAGE_PUBLIC_KEY_BYTES);
    pair.secretKey.resize(PACKAGE_SECRET_KEY_BYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
        reinterpret_cast<unsigned char *>(pair.secretKey.data()));
    return pair;
}
