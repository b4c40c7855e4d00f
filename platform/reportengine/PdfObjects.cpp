/*
 * Finds objects in a PDF's bytes through its cross-reference table and writes the file anew when
 * some of them change size. ReadPdfXref comes first, because the object readers and the rewriting
 * take their positions from its result. Dictionaries are not parsed: keys are searched for in
 * their text, and the value is read from just behind the key. Results are mostly views into the
 * caller's bytes, which must outlive them.
 */
#include "platform/reportengine/PdfObjects.h"

#include <algorithm>
#include <cctype>

namespace {

// A cross-reference entry is ten digits of offset, five of generation and its kind, in 20 bytes.
constexpr qsizetype XREF_ENTRY = 20;

} // namespace

// White space counts as a delimiter too, so this alone tells where a name or word ends. The cast
// keeps bytes above 127 from reaching isspace as negative values, which is undefined.
bool IsPdfDelimiter(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) || QByteArrayView("()<>[]{}/%").contains(c);
}

// Returns the text's size when only white space is left, so callers compare the result with the
// size before reading there.
qsizetype SkipPdfSpace(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// Takes at most 12 digits, which keeps the value far inside 64 bits; further digits stay unread.
// Even without a number, at has moved past the white space.
std::optional<qint64> ReadPdfNumber(QByteArrayView text, qsizetype &at)
{
    at = SkipPdfSpace(text, at);
    const qsizetype start = at;
    qint64 value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < 12)
        value = value * 10 + (text[at++] - '0');
    if (at == start)
        return std::nullopt;
    return value;
}

// The first occurrence of key counts, and a value that is not a name gives nothing.
std::optional<QByteArray> PdfNameAfter(QByteArrayView dictionary, QByteArrayView key)
{
    const qsizetype found = dictionary.indexOf(key);
    if (found < 0)
        return std::nullopt;
    qsizetype at = SkipPdfSpace(dictionary, found + key.size());
    if (at >= dictionary.size() || dictionary[at] != '/')
        return std::nullopt;
    const qsizetype start = ++at;
    while (at < dictionary.size() && !IsPdfDelimiter(dictionary[at]))
        ++at;
    return dictionary.sliced(start, at - start).toByteArray();
}

// "/Length 44" gives 44 and no reference, "/Length 12 0 R" gives 12 and a reference. When key is
// missing, reference is left as it was, so callers test the number first.
std::optional<qint64> PdfNumberAfter(QByteArrayView dictionary, QByteArrayView key, bool *reference)
{
    const qsizetype found = dictionary.indexOf(key);
    if (found < 0)
        return std::nullopt;
    qsizetype at = found + key.size();
    const std::optional<qint64> number = ReadPdfNumber(dictionary, at);
    if (reference) {
        qsizetype next = at;
        const bool generation = ReadPdfNumber(dictionary, next).has_value();
        next = SkipPdfSpace(dictionary, next);
        *reference = generation && next < dictionary.size() && dictionary[next] == 'R';
    }
    return number;
}

// Works from the end of the file: the last "startxref" gives the table's position, and the trailer
// lies between the table and that word.
std::optional<SPdfXref> ReadPdfXref(QByteArrayView pdf)
{
    SPdfXref xref;
    xref.trailerEnd = pdf.lastIndexOf("startxref");
    if (xref.trailerEnd < 0)
        return std::nullopt;
    qsizetype at = xref.trailerEnd + 9;
    const std::optional<qint64> start = ReadPdfNumber(pdf, at);
    if (!start || *start >= xref.trailerEnd || !pdf.sliced(*start).startsWith("xref"))
        return std::nullopt;
    xref.at = qsizetype(*start);
    at = xref.at + 4;
    const std::optional<qint64> first = ReadPdfNumber(pdf, at);
    const std::optional<qint64> count = ReadPdfNumber(pdf, at);
    at = SkipPdfSpace(pdf, at);
    // One section from object 0: a file updated after it was written has more.
    if (first != 0 || !count || *count <= 0 || *count > (xref.trailerEnd - at) / XREF_ENTRY)
        return std::nullopt;
    // The count was checked against the room before "startxref", so each 20-byte slice lies inside
    // the file. Entries are stored in order, which makes an object's number its index in offsets.
    for (qint64 i = 0; i < *count; ++i, at += XREF_ENTRY) {
        const QByteArrayView entry = pdf.sliced(at, XREF_ENTRY);
        qsizetype digits = 0;
        const std::optional<qint64> offset = ReadPdfNumber(entry, digits);
        // Ten digits, a space, five digits and a space put the kind at index 17.
        const bool used = entry[17] == 'n';
        if (!offset || (!used && entry[17] != 'f') || (used && *offset >= xref.at))
            return std::nullopt;
        xref.offsets.push_back(used ? *offset : -1);
    }
    xref.entriesEnd = at;
    const QByteArrayView trailer = pdf.sliced(at, xref.trailerEnd - at);
    if (!trailer.contains("trailer") || trailer.contains("/Prev") || trailer.contains("/XRefStm"))
        return std::nullopt;
    return xref;
}

// Trusts an offset only if "<number> 0 obj" really stands there. Object 0, numbers past the table
// and free entries give -1.
qsizetype PdfObjectBody(QByteArrayView pdf, const SPdfXref &xref, qint64 number)
{
    if (number <= 0 || number >= qint64(xref.offsets.size()) || xref.offsets[size_t(number)] < 0)
        return -1;
    qsizetype at = qsizetype(xref.offsets[size_t(number)]);
    if (ReadPdfNumber(pdf, at) != number || ReadPdfNumber(pdf, at) != 0)
        return -1;
    at = SkipPdfSpace(pdf, at);
    return pdf.sliced(at).startsWith("obj") ? at + 3 : -1;
}

// Gives nothing when "endobj" does not come within limit bytes, or when the word "stream" occurs
// before it.
std::optional<QByteArrayView> PdfDictionary(QByteArrayView pdf, const SPdfXref &xref, qint64 number, qsizetype limit)
{
    const qsizetype body = PdfObjectBody(pdf, xref, number);
    if (body < 0)
        return std::nullopt;
    QByteArrayView dictionary = pdf.sliced(body, std::min(limit, xref.at - body));
    const qsizetype end = dictionary.indexOf("endobj");
    if (end < 0)
        return std::nullopt;
    dictionary.truncate(end);
    if (!dictionary.trimmed().startsWith("<<") || dictionary.contains("stream"))
        return std::nullopt;
    return dictionary;
}

std::optional<SPdfStream> ReadPdfStream(QByteArrayView pdf, const SPdfXref &xref, qint64 number)
{
    const qsizetype body = PdfObjectBody(pdf, xref, number);
    if (body < 0)
        return std::nullopt;
    const qsizetype streamWord = pdf.indexOf("stream", body);
    const qsizetype end = pdf.indexOf("endobj", body);
    // Also covers a missing "endobj", where end is -1. A "stream" behind the "endobj" belongs to a
    // later object.
    if (streamWord < 0 || end < streamWord)
        return std::nullopt;
    SPdfStream stream;
    stream.dictionary = pdf.sliced(body, streamWord - body);
    bool reference = false;
    std::optional<qint64> length = PdfNumberAfter(stream.dictionary, "/Length", &reference);
    // The length may stand in an object of its own: for "/Length 13 0 R" the number is read from
    // the body of object 13.
    if (length && reference) {
        const qsizetype held = PdfObjectBody(pdf, xref, *length);
        qsizetype at = held;
        length = held < 0 ? std::nullopt : ReadPdfNumber(pdf, at);
    }
    if (!length)
        return std::nullopt;
    stream.data = streamWord + 6;
    if (pdf.sliced(stream.data).startsWith("\r\n"))
        stream.data += 2;
    else if (pdf.sliced(stream.data).startsWith("\n"))
        ++stream.data;
    else
        return std::nullopt;
    // The length is checked against the room first, so the slice stays in bounds, and then against
    // the file: "endstream" must follow the data, apart from white space.
    if (*length > xref.at - stream.data
        || !pdf.sliced(stream.data + qsizetype(*length)).trimmed().startsWith("endstream"))
        return std::nullopt;
    stream.length = qsizetype(*length);
    return stream;
}

QByteArray ReplacedInPdf(QByteArrayView pdf, const SPdfXref &xref, std::vector<SPdfReplacement> replacements)
{
    std::sort(replacements.begin(), replacements.end(), [](const SPdfReplacement &a, const SPdfReplacement &b) {
        return a.from < b.from;
    });
    // Each object moves by what the replacements before it grew or shrank.
    auto moved = [&](qint64 offset) {
        qint64 shift = 0;
        for (const SPdfReplacement &replacement : replacements) {
            // Strictly less, so a replaced object keeps its own start and only what lies behind it
            // moves. If bytes 100 to 300 give way to 250 new ones, an object at 100 stays and one
            // at 400 moves to 450.
            if (replacement.from < offset)
                shift += replacement.bytes.size() - (replacement.to - replacement.from);
        }
        return offset + shift;
    };
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype copied = 0;
    for (const SPdfReplacement &replacement : replacements) {
        out += pdf.sliced(copied, replacement.from - copied);
        out += replacement.bytes;
        copied = replacement.to;
    }
    // Copies up to the old table, which is left out and written again below with the moved
    // offsets.
    out += pdf.sliced(copied, xref.at - copied);
    out += "xref\n0 " + QByteArray::number(qsizetype(xref.offsets.size())) + '\n';
    for (size_t i = 0; i < xref.offsets.size(); ++i) {
        // Counted back from the end of the entries: the last object's entry starts 20 bytes before
        // it.
        const qsizetype entry = xref.entriesEnd - XREF_ENTRY * qsizetype(xref.offsets.size() - i);
        // A free entry holds no file position, so it is copied unchanged. A used one is padded to
        // ten digits, which with the ten characters after it gives the 20 bytes an entry must
        // have.
        if (xref.offsets[i] < 0)
            out += pdf.sliced(entry, XREF_ENTRY);
        else
            out += QByteArray::number(moved(xref.offsets[i])).rightJustified(10, '0') + " 00000 n \n";
    }
    // The trailer stays valid as it is, because no object changes its number and none is added.
    out += pdf.sliced(xref.entriesEnd, xref.trailerEnd - xref.entriesEnd);
    out += "startxref\n" + QByteArray::number(moved(xref.at)) + "\n%%EOF\n";
    return out;
}
