/*
 * Wraps the text objects of drawn lines in a PDF's page contents in marked spans that carry the
 * text they were drawn from. The cross-reference table is read first, then the page tree gives
 * each page's object, and each page's content is unpacked, cut into text objects and compared in
 * order with the runs drawn. A page that does not match is passed over without stopping the
 * others. All positions refer to the bytes as they came in, so new contents are gathered as
 * replacements and applied in one step at the end.
 */
#include "platform/reportengine/PdfMarkedText.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <optional>

#include <zlib.h>

#include "platform/reportengine/PdfObjects.h"

namespace {

// A text object of a page's content: where it lies, the font object it sets and its glyphs.
struct STextObject
{
    qsizetype from = 0;
    qsizetype to = 0; // past its "ET" line
    // Stays -1 until a font is set; no object has that number, so its name comes out empty and
    // matches no run.
    qint64 font = -1;
    qsizetype glyphs = 0;
};

// Unpacks a whole zlib stream of unknown unpacked size by growing the output until inflate reports
// the stream's end. Damaged or cut-off data gives nothing, not the part unpacked so far.
std::optional<QByteArray> Inflated(QByteArrayView data)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    QByteArray out;
    int result = Z_OK;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    while (result == Z_OK) {
        const qsizetype done = out.size();
        // Each round adds room for four times the input, but at least 65536 bytes: 1000 bytes of
        // input get 65536, 20000 get 80000. Resizing may move the buffer, so next_out is set anew
        // afterwards.
        out.resize(done + std::max<qsizetype>(data.size() * 4, 65536));
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + done);
        stream.avail_out = uInt(out.size() - done);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(qsizetype(stream.total_out));
        // No progress with input left is taken as a lack of room, so the loop goes on with a
        // larger buffer. With the input used up the stream is cut short, and the loop ends without
        // Z_STREAM_END.
        if (result == Z_BUF_ERROR && stream.avail_in > 0)
            result = Z_OK;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// Packs data in one call into a buffer of the largest size zlib may need, then cuts it to the size
// used. An empty result means failure, which MarkedPage checks for.
QByteArray Deflated(QByteArrayView data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()),
            &size,
            reinterpret_cast<const Bytef *>(data.data()),
            uLong(data.size()),
            Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

// The text objects of a content stream as Qt's writer writes them: "BT" and "ET" each on a line, the
// font set as "/F<object> <size> Tf" at the start of a line, each glyph shown by its own "<glyph> Tj".
std::optional<std::vector<STextObject>> TextObjects(QByteArrayView content)
{
    std::vector<STextObject> objects;
    std::optional<STextObject> open;
    for (qsizetype at = 0; at < content.size();) {
        qsizetype end = content.indexOf('\n', at);
        end = end < 0 ? content.size() : end + 1;
        const QByteArrayView line = content.sliced(at, end - at).trimmed();
        if (line == "BT") {
            // Text objects do not nest, so a second "BT" before an "ET" means the content is not
            // laid out as expected and the page is given up.
            if (open)
                return std::nullopt;
            open = STextObject{at, 0, -1, 0};
        } else if (line == "ET") {
            if (!open)
                return std::nullopt;
            open->to = end;
            objects.push_back(*open);
            open.reset();
        } else if (open && line.startsWith("/F") && line.contains(" Tf")) {
            // Starts past "/F", so "/F12 9 Tf" gives font object 12.
            qsizetype digits = 2;
            const std::optional<qint64> font = ReadPdfNumber(line, digits);
            // A second font in the same text object is refused, since a run has exactly one font
            // to compare with.
            if (!font || open->font >= 0)
                return std::nullopt;
            open->font = *font;
        } else if (open && line.endsWith(" Tj")) {
            ++open->glyphs;
        }
        at = end;
    }
    if (open)
        return std::nullopt;
    return objects;
}

// Appends the start of a span whose actual text is text, in UTF-16 as a PDF's text strings are.
void AppendActualText(QByteArray &content, const QString &text)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    content += "/Span <</ActualText <FEFF";
    // Each UTF-16 unit becomes four hex digits, so U+0E01 is written "0E01" and a character
    // outside the basic plane takes eight, as a surrogate pair.
    for (QChar unit : text) {
        const char16_t code = unit.unicode();
        const char hex[] = {
            DIGITS[code >> 12], DIGITS[(code >> 8) & 0xF], DIGITS[(code >> 4) & 0xF], DIGITS[code & 0xF]};
        content.append(hex, 4);
    }
    content += ">>> BDC\n";
}

// The objects (by number) of the pages, in their order.
std::optional<std::vector<qint64>> Pages(QByteArrayView pdf, const SPdfXref &xref)
{
    bool reference = false;
    // Follows the references from the trailer to the catalog to the page tree's root; each step
    // must be a reference, not a plain number.
    const std::optional<qint64> root =
        PdfNumberAfter(pdf.sliced(xref.entriesEnd, xref.trailerEnd - xref.entriesEnd), "/Root", &reference);
    if (!root || !reference)
        return std::nullopt;
    const std::optional<QByteArrayView> catalog = PdfDictionary(pdf, xref, *root);
    const std::optional<qint64> tree = catalog ? PdfNumberAfter(*catalog, "/Pages", &reference) : std::nullopt;
    if (!tree || !reference)
        return std::nullopt;
    // The list of kids grows with the page count, so the search for this dictionary's end may run
    // up to the cross-reference table instead of the usual limit.
    const std::optional<QByteArrayView> pages = PdfDictionary(pdf, xref, *tree, xref.at);
    const qsizetype kids = pages ? pages->indexOf("/Kids") : -1;
    if (kids < 0)
        return std::nullopt;
    qsizetype at = SkipPdfSpace(*pages, kids + 5);
    if (at >= pages->size() || (*pages)[at] != '[')
        return std::nullopt;
    std::vector<qint64> numbers;
    for (++at;;) {
        const std::optional<qint64> number = ReadPdfNumber(*pages, at);
        if (!number)
            break;
        // Each kid must read "<number> 0 R", so "[3 0 R 7 0 R]" gives 3 and 7. The kids are taken
        // as the pages themselves; nested tree nodes are not followed.
        if (ReadPdfNumber(*pages, at) != 0 || (at = SkipPdfSpace(*pages, at)) >= pages->size() || (*pages)[at] != 'R')
            return std::nullopt;
        numbers.push_back(*number);
        ++at;
    }
    at = SkipPdfSpace(*pages, at);
    if (at >= pages->size() || (*pages)[at] != ']')
        return std::nullopt;
    return numbers;
}

// The page's content (object number contents) with each line drawn on it marked, when its text
// objects are those drawn.
std::optional<SPdfReplacement> MarkedPage(QByteArrayView pdf,
    const SPdfXref &xref,
    qint64 contents,
    const PdfDrawnPage &drawn,
    QHash<qint64, QByteArray> &fontNames)
{
    const std::optional<SPdfStream> stream = ReadPdfStream(pdf, xref, contents);
    if (!stream)
        return std::nullopt;
    const std::optional<QByteArray> filter = PdfNameAfter(stream->dictionary, "/Filter");
    if (filter && *filter != "FlateDecode")
        return std::nullopt;
    const QByteArrayView data = pdf.sliced(stream->data, stream->length);
    const std::optional<QByteArray> content = filter ? Inflated(data) : std::optional<QByteArray>(data.toByteArray());
    if (!content)
        return std::nullopt;
    const std::optional<std::vector<STextObject>> objects = TextObjects(*content);
    if (!objects)
        return std::nullopt;

    // Looks up a font's name once for all pages, as the cache belongs to the caller. A font that
    // cannot be read is kept as an empty name, which never matches because runs without a font
    // name are refused.
    const auto fontName = [&](qint64 number) {
        auto found = fontNames.constFind(number);
        if (found == fontNames.cend()) {
            const std::optional<QByteArrayView> font = PdfDictionary(pdf, xref, number);
            found =
                fontNames.insert(number, font ? PdfNameAfter(*font, "/BaseFont").value_or(QByteArray()) : QByteArray());
        }
        return *found;
    };
    // Index of the first text object not yet matched to a run. If the first line has two runs and
    // the second one, the lines take objects 0 to 1 and object 2, and the first span reaches from
    // the start of object 0 to the end of object 1.
    size_t next = 0;
    QByteArray marked;
    marked.reserve(content->size() + content->size() / 2);
    qsizetype copied = 0;
    bool any = false;
    for (const SPdfDrawnLine &line : drawn) {
        const size_t first = next;
        for (const SPdfDrawnRun &run : line.runs) {
            if (next >= objects->size())
                return std::nullopt;
            const STextObject &object = (*objects)[next++];
            if (object.glyphs != run.glyphs || run.font.isEmpty() || fontName(object.font) != run.font)
                return std::nullopt;
        }
        // A line without text still uses up its objects, so the lines after it stay in step; its
        // bytes are copied later with the next gap or the tail.
        if (line.text.isEmpty() || next == first)
            continue;
        const STextObject &start = (*objects)[first];
        const STextObject &end = (*objects)[next - 1];
        marked += QByteArrayView(*content).sliced(copied, start.from - copied);
        AppendActualText(marked, line.text);
        marked += QByteArrayView(*content).sliced(start.from, end.to - start.from);
        marked += "EMC\n";
        copied = end.to;
        any = true;
    }
    // Text objects left over mean the page holds more than was drawn, so the matches so far prove
    // nothing.
    if (next != objects->size() || !any)
        return std::nullopt;
    marked += QByteArrayView(*content).sliced(copied);

    const QByteArray written = filter ? Deflated(marked) : marked;
    if (written.isEmpty())
        return std::nullopt;
    SPdfReplacement replacement;
    // The replacement runs from the object's number to the last byte of its data, so the
    // "endstream" and "endobj" that follow stay in place. The new length is written directly, even
    // where the old one was a reference.
    replacement.from = qsizetype(xref.offsets[size_t(contents)]);
    replacement.to = stream->data + stream->length;
    replacement.bytes = QByteArray::number(contents) + " 0 obj\n<<\n/Length " + QByteArray::number(written.size())
        + (filter ? "\n/Filter /FlateDecode" : "") + "\n>>\nstream\n" + written;
    return replacement;
}

} // namespace

// Pairs the pages by position, so their count must agree before any is looked at. True means the
// file could be read, even if no page was marked.
bool MarkPdfLines(QByteArray &pdf, const std::vector<PdfDrawnPage> &pages)
{
    const QByteArrayView view(pdf);
    const std::optional<SPdfXref> xref = ReadPdfXref(view);
    if (!xref)
        return false;
    const std::optional<std::vector<qint64>> pageObjects = Pages(view, *xref);
    if (!pageObjects || pageObjects->size() != pages.size())
        return false;
    std::vector<SPdfReplacement> replacements;
    QHash<qint64, QByteArray> fontNames;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::optional<QByteArrayView> page = PdfDictionary(view, *xref, (*pageObjects)[i]);
        bool reference = false;
        const std::optional<qint64> contents = page ? PdfNumberAfter(*page, "/Contents", &reference) : std::nullopt;
        // Only a single referenced content stream is handled; a page with an array of them, or
        // none, is skipped.
        if (!contents || !reference)
            continue;
        if (std::optional<SPdfReplacement> marked = MarkedPage(view, *xref, *contents, pages[i], fontNames))
            replacements.push_back(std::move(*marked));
    }
    // The view points into pdf's own bytes, so pdf is assigned only once the new file has been
    // built from it.
    if (!replacements.empty())
        pdf = ReplacedInPdf(view, *xref, std::move(replacements));
    return true;
}
