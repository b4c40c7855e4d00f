#pragma once

#include <QJsonObject>
#include <QString>

// Reads a compound file with an independent implementation (Python's olefile), so tests check our
// files against a reader that shares no code with ours. Returns an object with "streams" (path
// "Storage/Stream" -> {"size", "sha1"}), "metadata" (the summary information as olefile parses
// it) or "error". Empty when the reader is not installed.
QJsonObject ReadWithOlefile(const QString &path);

// Whether the independent reader can run here.
bool HasOlefile();
