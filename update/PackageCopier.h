#pragma once

#include <QString>

class QFile;

// The scrambling of update packages: the zip is cut into 32-bit little-endian words from its first
// byte, and word i is XORed with word (i mod 4) of a fixed key; the 0 to 3 bytes after the last whole
// word stay as they are. Scrambling and unscrambling are the same operation. It only keeps a package
// from being taken for a zip on the way; the package's signature is what protects it.
//
// A package is first copied as it is into a private file (the archive), whose signature is then
// checked, and only then unscrambled in place: what is checked is exactly what is unpacked, however
// the package file changes meanwhile.
class CPackageCopier
{
public:
    static constexpr qsizetype DEFAULT_CHUNK_SIZE = 2048;
    // The most a package may hold: a package named by hand may be any file, and what is copied has to
    // fit into the temporary folder.
    static constexpr qint64 MAX_PACKAGE_BYTES = qint64(1) << 30;

    // Copies source into the existing file target (its content replaced), chunkSize bytes at a time.
    // Only a regular file is read (a device or a pipe is refused without waiting on it), and the copy
    // stops once it passes maxBytes. False with the reason when a file cannot be read or written.
    static bool Copy(const QString &source,
        const QString &target,
        qsizetype chunkSize = DEFAULT_CHUNK_SIZE,
        QString *reason = nullptr,
        qint64 maxBytes = MAX_PACKAGE_BYTES);

    // Opens file (named, not open) for reading when it is a regular file, without waiting on a pipe.
    static bool OpenRegularFile(QFile &file, QString *reason = nullptr);

    // Scrambles or unscrambles the file in place, chunkSize bytes at a time (a multiple of 16, so that
    // every chunk starts at key word 0). False with the reason when it cannot be read or written.
    static bool UnscrambleFile(
        const QString &path, qsizetype chunkSize = DEFAULT_CHUNK_SIZE, QString *reason = nullptr);

    // XORs each whole word of the chunk with the key, word 0 of the chunk with key word 0.
    static void Unscramble(char *chunk, qsizetype byteCount);
};
