#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class CAnsiCodePage;

// Text in stored files (archives, INI files, property sets, text renderings) is in the "ANSI code
// page" of the system, as on the system the file formats were defined on. The language of the locale
// chooses it, as a Windows system of that language would (AnsiCodePageForLocale): Windows-1252 for
// Western languages and for the C locale, 1250 for Polish or Czech, 932 for Japanese, and so on. The
// functions below are the only place where stored bytes become text and back, always in that code
// page; characters it cannot hold are written as "?", one per character. A text read and written
// again without an edit keeps its bytes, whatever they are: bytes that make no character of the code
// page read as byte escapes, which write them again (AnsiCodePage.h).

QString DecodeAnsi(const QByteArray &bytes);
QString DecodeAnsi(const char *bytes, qsizetype length);
QByteArray EncodeAnsi(const QString &text);
// The same into out, which must hold MaxAnsiBytes(text.size()) bytes; returns the number of bytes
// written. For the hot paths that store many short texts.
qsizetype EncodeAnsi(QStringView text, char *out);
// The same for a text rendering, which shows text: a byte escape is a "?", as a replacement character.
qsizetype EncodeAnsiShown(QStringView text, char *out);
QByteArray EncodeAnsiShown(QStringView text);
// The most bytes a text of that many UTF-16 units can take: the units themselves under a single-byte
// code page, twice as many under a double-byte one.
qsizetype MaxAnsiBytes(qsizetype units);

// How many bytes text takes in the code page: what the stored formats' length limits count.
qsizetype AnsiByteLength(QStringView text);
// How many units of text make its longest beginning that takes at most maxBytes bytes, never ending
// inside a character (neither a double-byte character nor a surrogate pair).
qsizetype AnsiUnitsWithin(QStringView text, qsizetype maxBytes);
// Whether byte starts a double-byte character (never under a single-byte code page).
bool IsAnsiLeadByte(char byte);

// The text as it reads back once stored: what the code page cannot hold becomes "?", a national form
// the form the code page reads ("〜" under 932 "～"). Texts that fit come back shared, without a copy.
QString ThroughCodePage(const QString &text);

// The text as it leaves stored files in another form (UTF-8, an XML document, a report, a text
// rendering, the clipboard): each byte escape becomes the replacement character U+FFFD, which no
// code page holds. Texts without one come back shared, without a copy.
QString WithoutByteEscapes(const QString &text);

// The byte of one character, or '?' when the code page has none or needs two bytes for it.
char EncodeAnsiChar(QChar c);

// The characters of text that the code page cannot hold, each once, in the order they first come (one
// outside the Basic Multilingual Plane as its surrogate pair): what a save would turn into "?". Every
// field, import and export that tells the user of such characters asks this one rule.
QString CharactersOutsideCodePage(QStringView text);
// The text without those characters.
QString KeepCodePageCharacters(QStringView text);

// The code page in use: the system's, unless a CScopedAnsiCodePage chose another.
const CAnsiCodePage &ActiveAnsiCodePage();
int AnsiCodePage();
// The code page of the system: that of the locale the C library reads for character types (LC_ALL,
// then LC_CTYPE, then LANG, the first that is set and not empty), decided once on first use. The
// name's language counts, not its character set, and the locale need not be installed.
int SystemAnsiCodePage();
// The code page a system of that locale ("pl_PL.UTF-8", "zh_TW", "sr_RS@latin", "C") uses: 1252 for
// Western and unknown languages and for C and POSIX.
int AnsiCodePageForLocale(QByteArrayView locale);

// Makes another code page the one in use for as long as it lives, for the whole process, then gives
// back the one before. For tests, which type Polish or Japanese into fields and files: create it
// before the texts are made and keep it until they are checked; nothing else may run the codec on
// another thread meanwhile. An unsupported number chooses Windows-1252.
class CScopedAnsiCodePage
{
public:
    explicit CScopedAnsiCodePage(int codePage);
    ~CScopedAnsiCodePage();
    CScopedAnsiCodePage(const CScopedAnsiCodePage &) = delete;
    CScopedAnsiCodePage &operator=(const CScopedAnsiCodePage &) = delete;

private:
    const CAnsiCodePage *m_previous;
};
