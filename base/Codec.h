#pragma once

#include <QByteArray>
#include <QString>

// Text in stored files (archives, INI files, property sets) is Windows-1252, the "ANSI code page" the
// file formats were defined with. These two functions are the only place where stored bytes become
// text and back; characters that Windows-1252 cannot hold are written as "?".

QString DecodeAnsi(const QByteArray &bytes);
QString DecodeAnsi(const char *bytes, qsizetype length);
QByteArray EncodeAnsi(const QString &text);
// The same into out, which must hold text.size() bytes; returns the number of bytes written (a
// surrogate pair gives one byte). For the hot paths that store many short texts.
qsizetype EncodeAnsi(QStringView text, char *out);

// The text as Windows-1252 can hold it: what the code page cannot hold becomes "?". Texts that fit
// come back shared, without a copy.
QString ThroughCodePage(const QString &text);

// Windows-1252 code of one character, or '?' when it has none.
char EncodeAnsiChar(QChar c);

// The characters of text that Windows-1252 cannot hold, each once, in the order they first come (one
// outside the Basic Multilingual Plane as its surrogate pair): what a save would turn into "?". Every
// field, import and export that tells the user of such characters asks this one rule.
QString CharactersOutsideCodePage(QStringView text);
// The text without those characters.
QString KeepCodePageCharacters(QStringView text);
