#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr qsizetype MD5_DEFAULT_CHUNK_SIZE = 2048;

// The RFC 1321 MD5 digest (16 bytes) of a whole file, read chunkSize bytes at a time so that a file
// of any size needs one chunk of memory. Empty when the path names no file or the file cannot be
// opened; a read error part-way throws CFileException.
std::optional<QByteArray> ComputeFileMD5(const QString &path, qsizetype chunkSize = MD5_DEFAULT_CHUNK_SIZE);
