#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// Reading and rewriting the objects of a PDF as Qt's writer lays it out: one cross-reference table
// from object 0, objects in plain text, each where the table says.

// A dictionary without a stream is a few lines: how far to look for its end from its start.
constexpr qsizetype PDF_DICTIONARY_LIMIT = 4096;

struct SPdfXref
{
    qsizetype at = 0; // where "xref" starts
    qsizetype entriesEnd = 0;
    qsizetype trailerEnd = 0; // where "startxref" starts
    std::vector<qint64> offsets; // -1 for a free entry
};

qsizetype SkipPdfSpace(QByteArrayView text, qsizetype at);
bool IsPdfDelimiter(char c);
// The unsigned number at at (after white space); at moves past it.
std::optional<qint64> ReadPdfNumber(QByteArrayView text, qsizetype &at);
// The name after key in a dictionary's text, without its "/".
std::optional<QByteArray> PdfNameAfter(QByteArrayView dictionary, QByteArrayView key);
// The number after key in a dictionary's text; reference, when given, tells whether it starts an
// object's reference ("12 0 R").
std::optional<qint64> PdfNumberAfter(QByteArrayView dictionary, QByteArrayView key, bool *reference = nullptr);

// The file's one cross-reference table; nothing for a file updated after it was written.
std::optional<SPdfXref> ReadPdfXref(QByteArrayView pdf);
// Where object number's text starts, past "number 0 obj"; -1 when the table points elsewhere.
qsizetype PdfObjectBody(QByteArrayView pdf, const SPdfXref &xref, qint64 number);
// The text of object number's dictionary up to its "endobj", looked for within limit bytes, when it
// holds no stream.
std::optional<QByteArrayView> PdfDictionary(
    QByteArrayView pdf, const SPdfXref &xref, qint64 number, qsizetype limit = PDF_DICTIONARY_LIMIT);

// Where the data of object number's stream lies, with its dictionary.
struct SPdfStream
{
    QByteArrayView dictionary;
    qsizetype data = 0;
    qsizetype length = 0;
};
// Object number's stream, whose length is a number or an object holding one.
std::optional<SPdfStream> ReadPdfStream(QByteArrayView pdf, const SPdfXref &xref, qint64 number);

// Bytes that take the place of [from, to) of a file: an object's new text.
struct SPdfReplacement
{
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray bytes;
};
// pdf with each replacement made (none overlapping) and its cross-reference table moved to match.
QByteArray ReplacedInPdf(QByteArrayView pdf, const SPdfXref &xref, std::vector<SPdfReplacement> replacements);
