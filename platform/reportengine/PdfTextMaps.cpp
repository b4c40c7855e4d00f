/*
 * Lets a caller change which text the glyphs of a PDF's fonts stand for. Each composite font's
 * /ToUnicode map is split into tokens, read into entries and handed to the caller's function with
 * the font's name. If the entries come back changed, the map is written anew as a whole, and the
 * new map objects go into the file together at the end. A map that cannot be read completely is
 * left alone, since rewriting it would lose the entries not understood.
 */
#include "platform/reportengine/PdfTextMaps.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "platform/reportengine/PdfObjects.h"

namespace {

// A map section holds at most 100 entries.
constexpr int SECTION_ENTRIES = 100;

// White space between digits is ignored, and an odd last digit is completed with a 0, as PDF does:
// "ABC" gives the bytes AB and C0. Any other character makes the string invalid.
std::optional<QByteArray> HexBytes(QByteArrayView hex)
{
    QByteArray digits;
    for (char c : hex) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.append(c);
        else if (!std::isspace(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    if (digits.size() % 2)
        digits.append('0');
    return QByteArray::fromHex(digits);
}

// Reads one to four bytes, high byte first, so "0041" gives 0x41. The number of bytes is not kept:
// "41" gives the same code.
std::optional<quint32> HexCode(QByteArrayView hex)
{
    const std::optional<QByteArray> bytes = HexBytes(hex);
    if (!bytes || bytes->isEmpty() || bytes->size() > 4)
        return std::nullopt;
    quint32 code = 0;
    for (char byte : *bytes)
        code = code << 8 | quint8(byte);
    return code;
}

// Two bytes make one UTF-16 unit, high byte first: "00660069" gives "fi". An empty string is valid
// and gives empty text, but an odd number of bytes is refused.
std::optional<QString> HexText(QByteArrayView hex)
{
    const std::optional<QByteArray> bytes = HexBytes(hex);
    if (!bytes || bytes->size() % 2)
        return std::nullopt;
    QString text;
    for (qsizetype i = 0; i < bytes->size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes->at(i)) << 8 | quint8(bytes->at(i + 1)))));
    return text;
}

// A piece of a map, as a view into the map's bytes, which must stay alive as long as the tokens. A
// hex string's text comes without its angle brackets.
struct SToken
{
    enum Kind
    {
        HEX,
        OPEN,
        CLOSE,
        WORD
    } kind;
    QByteArrayView text;
};

// The tokens of a map that its sections use: hex strings, array brackets and words; strings in
// parentheses and dictionary brackets are passed over.
std::vector<SToken> Tokens(QByteArrayView map)
{
    std::vector<SToken> tokens;
    for (qsizetype at = 0; at < map.size();) {
        const char c = map[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '<' && at + 1 < map.size() && map[at + 1] != '<') {
            const qsizetype end = map.indexOf('>', at);
            // A hex string without its end stops the reading; ReadTextMap then refuses the map if
            // a section was still open.
            if (end < 0)
                break;
            tokens.push_back({SToken::HEX, map.sliced(at + 1, end - at - 1)});
            at = end + 1;
        } else if (c == '(') {
            const qsizetype end = map.indexOf(')', at);
            at = end < 0 ? map.size() : end + 1;
        } else if (c == '[' || c == ']') {
            tokens.push_back({c == '[' ? SToken::OPEN : SToken::CLOSE, map.sliced(at, 1)});
            ++at;
        } else if (IsPdfDelimiter(c)) {
            // Comes after the tests for brackets and strings, which are delimiters too and would
            // be lost here. A name's slash is dropped in this way, so "/CMapName" becomes the word
            // "CMapName".
            ++at;
        } else {
            const qsizetype start = at;
            while (at < map.size() && !IsPdfDelimiter(map[at]))
                ++at;
            tokens.push_back({SToken::WORD, map.sliced(start, at - start)});
        }
    }
    return tokens;
}

// The entries of a map's "bfchar" and "bfrange" sections.
std::optional<PdfTextMap> ReadTextMap(QByteArrayView map)
{
    const std::vector<SToken> tokens = Tokens(map);
    PdfTextMap entries;
    // Checks the bounds as well, so the loops below can look ahead past the last token.
    auto hexAt = [&](size_t i) { return i < tokens.size() && tokens[i].kind == SToken::HEX; };
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != SToken::WORD)
            continue;
        if (tokens[i].text == "beginbfchar") {
            // Takes glyph and text in pairs and stops at the first token that does not fit, which
            // must then be the section's end word. The count written before the section is not
            // used, and a glyph given twice keeps its last text.
            for (++i; hexAt(i) && hexAt(i + 1); i += 2) {
                const std::optional<quint32> glyph = HexCode(tokens[i].text);
                const std::optional<QString> text = HexText(tokens[i + 1].text);
                if (!glyph || !text)
                    return std::nullopt;
                entries[*glyph] = *text;
            }
            if (i >= tokens.size() || tokens[i].text != "endbfchar")
                return std::nullopt;
        } else if (tokens[i].text == "beginbfrange") {
            for (++i; hexAt(i) && hexAt(i + 1);) {
                const std::optional<quint32> low = HexCode(tokens[i].text);
                const std::optional<quint32> high = HexCode(tokens[i + 1].text);
                // Besides a reversed range, this refuses one of more than 65536 glyphs, so a few
                // bytes of input cannot ask for a huge number of entries.
                if (!low || !high || *high < *low || *high - *low > 0xFFFF)
                    return std::nullopt;
                i += 2;
                if (hexAt(i)) {
                    // Consecutive glyphs give texts whose last unit counts up.
                    std::optional<QString> text = HexText(tokens[i++].text);
                    if (!text || text->isEmpty())
                        return std::nullopt;
                    for (quint32 glyph = *low; glyph <= *high; ++glyph) {
                        // For <0003> <0005> <0041>, glyphs 3, 4 and 5 get "A", "B" and "C". Only
                        // the last unit counts up; nothing carries into the unit before it.
                        entries[glyph] = *text;
                        text->back() = QChar(char16_t(text->back().unicode() + 1));
                    }
                } else if (i < tokens.size() && tokens[i].kind == SToken::OPEN) {
                    // Here each glyph has a text of its own: <0003> <0005> [<0041> <00660069>]
                    // gives glyph 3 "A" and glyph 4 "fi". Glyph 5 gets no entry, while more texts
                    // than glyphs make the map invalid, as the next token is then not the closing
                    // bracket.
                    quint32 glyph = *low;
                    for (++i; hexAt(i) && glyph <= *high; ++i, ++glyph) {
                        const std::optional<QString> text = HexText(tokens[i].text);
                        if (!text)
                            return std::nullopt;
                        entries[glyph] = *text;
                    }
                    if (i >= tokens.size() || tokens[i].kind != SToken::CLOSE)
                        return std::nullopt;
                    ++i;
                } else {
                    return std::nullopt;
                }
            }
            if (i >= tokens.size() || tokens[i].text != "endbfrange")
                return std::nullopt;
        }
    }
    return entries;
}

// The reverse of HexText: "fi" becomes "00660069".
QByteArray Hex(const QString &text)
{
    QByteArray bytes;
    for (QChar unit : text) {
        bytes.append(char(unit.unicode() >> 8));
        bytes.append(char(unit.unicode() & 0xFF));
    }
    return bytes.toHex().toUpper();
}

// Writes each entry as a single "bfchar" line, so ranges in the map that was read come out glyph
// by glyph. Codes are two bytes wide, as the code space range declares.
QByteArray WriteTextMap(const PdfTextMap &entries)
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n"
                     "12 dict begin\n"
                     "begincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n"
                     "/CMapType 2 def\n"
                     "1 begincodespacerange\n"
                     "<0000> <FFFF>\n"
                     "endcodespacerange\n";
    for (auto entry = entries.begin(); entry != entries.end();) {
        QByteArray section;
        int count = 0;
        // The inner loop moves the iterator on and the outer one starts a new section, so 250
        // entries give sections of 100, 100 and 50.
        for (; entry != entries.end() && count < SECTION_ENTRIES; ++entry) {
            // Codes that do not fit two bytes and entries without text are left out and not
            // counted, so the number before "beginbfchar" matches the lines written.
            if (entry->first > 0xFFFF || entry->second.isEmpty())
                continue;
            ++count;
            section += '<' + QByteArray::number(entry->first, 16).toUpper().rightJustified(4, '0') + "> <"
                + Hex(entry->second) + ">\n";
        }
        // The count is 0 when all the remaining entries were left out; no empty section is written
        // then.
        if (count > 0)
            map += QByteArray::number(count) + " beginbfchar\n" + section + "endbfchar\n";
    }
    map += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return map;
}

// The new text of a font's map object from its start up to its stream's end, when retext changes it.
std::optional<SPdfReplacement> RetextFont(QByteArrayView pdf,
    const SPdfXref &xref,
    qint64 mapObject,
    const QByteArray &font,
    const std::function<void(const QByteArray &, PdfTextMap &)> &retext)
{
    const std::optional<SPdfStream> stream = ReadPdfStream(pdf, xref, mapObject);
    // Only a map stored as plain text is read; one with a filter is left as it is.
    if (!stream || stream->dictionary.contains("/Filter"))
        return std::nullopt;
    std::optional<PdfTextMap> entries = ReadTextMap(pdf.sliced(stream->data, stream->length));
    if (!entries)
        return std::nullopt;
    // Kept to compare with after the call, so a map the caller did not change keeps its bytes.
    const PdfTextMap named = *entries;
    retext(font, *entries);
    if (*entries == named)
        return std::nullopt;
    const QByteArray map = WriteTextMap(*entries);
    SPdfReplacement replacement;
    replacement.from = qsizetype(xref.offsets[size_t(mapObject)]);
    // Ends with the old data, so the file's own "endstream" and "endobj" close the new object too.
    replacement.to = stream->data + stream->length;
    replacement.bytes =
        QByteArray::number(mapObject) + " 0 obj\n<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map;
    return replacement;
}

} // namespace

// Returns false only when the cross-reference table cannot be read; true does not mean that a map
// changed. The caller's function sees each map at most once, while pdf still has its old bytes.
bool RetextPdfFonts(QByteArray &pdf, const std::function<void(const QByteArray &font, PdfTextMap &map)> &retext)
{
    const QByteArrayView view(pdf);
    const std::optional<SPdfXref> xref = ReadPdfXref(view);
    if (!xref)
        return false;
    std::vector<SPdfReplacement> replacements;
    std::vector<qint64> retexted;
    for (qint64 number = 1; number < qint64(xref->offsets.size()); ++number) {
        // A font is a dictionary alone: an object with a stream is something else.
        const std::optional<QByteArrayView> dictionary = PdfDictionary(view, *xref, number);
        if (!dictionary || !dictionary->contains("/Type0"))
            continue;
        const std::optional<QByteArray> font = PdfNameAfter(*dictionary, "/BaseFont");
        bool reference = false;
        const std::optional<qint64> map = PdfNumberAfter(*dictionary, "/ToUnicode", &reference);
        // Fonts may share one map. Only the first is offered it, because a second replacement
        // would cover the same bytes, and replacements must not overlap.
        if (!font || !map || !reference || std::find(retexted.begin(), retexted.end(), *map) != retexted.end())
            continue;
        // Noted before the attempt, so a shared map that could not be read or was not changed is
        // not tried again for another font.
        retexted.push_back(*map);
        if (std::optional<SPdfReplacement> replacement = RetextFont(view, *xref, *map, *font, retext))
            replacements.push_back(std::move(*replacement));
    }
    // Done once after the loop, as the table's offsets hold only for the old bytes that view still
    // points to.
    if (!replacements.empty())
        pdf = ReplacedInPdf(view, *xref, std::move(replacements));
    return true;
}
