#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// Entry names as stored in a zip: the ANSI code page unless the entry's UTF-8 flag (bit 11) is set.
constexpr unsigned long ZIP_UTF8_NAME_FLAG = 0x800;

QString DecodeEntryName(const QByteArray &stored, unsigned long flags);

// The stored form of name: the ANSI code page when it holds every character, which is what other
// installations read; otherwise UTF-8, and utf8 is set so that the entry is flagged as such.
QByteArray EncodeEntryName(const QString &name, bool &utf8);

// The file name an entry may be extracted to: the part after its last "\" or "/". Nothing for
// names that could leave the target folder or name no file: empty, ".", "..", a ".." part, a
// leading separator, a drive, or control characters.
std::optional<QString> SafeEntryFileName(const QString &entryName);

// Entry names compared as the same path: "\" and "/" alike.
QString NormalizeEntryName(const QString &entryName);
