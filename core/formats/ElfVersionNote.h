#pragma once

#include <optional>
#include <utility>

#include <QByteArrayView>
#include <QList>
#include <QString>

// Our own executables are ELF files, which have no version resource: the build gives each of them
// a note section (see cmake/VersionNote.cmake) holding the same string values a version resource
// carries ("FileVersion", "ProductVersion", ...). This reads it from the file without running it.

inline constexpr char ELF_VERSION_NOTE_SECTION[] = ".note.quillestra.version";
inline constexpr char ELF_VERSION_NOTE_OWNER[] = "Quillestra";
inline constexpr quint32 ELF_VERSION_NOTE_TYPE = 1;

bool IsElfImage(QByteArrayView image);

// The (name, value) pairs of the version note of an ELF file (32- or 64-bit, either byte order);
// nothing when the file has no such note or any offset or size in the way points outside the file.
std::optional<QList<std::pair<QString, QString>>> ReadElfVersionNote(QByteArrayView image);
