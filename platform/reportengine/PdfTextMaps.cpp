#include "platform/reportengine/PdfTextMaps.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

namespace {

// A cross-reference entry is ten digits of offset, five of generation and its kind, in 20 bytes.
constexpr qsizetype XREF_ENTRY = 20;
// A font's dictionary is a few lines: where to look for it from the start of its object.
constexpr qsizetype FONT_DICTIONARY_LIMIT = 4096;
// A map section holds at most 100 entries.
constexpr int SECTION_ENTRIES = 100;

bool IsDelimiter(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) || QByteArrayView("()<>[]{}/%").contains(c);
}

qsizetype SkipSpace(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// The unsigned number at at (after white space); at moves past it.
std::optional<qint64> ReadNumber(QByteArrayView text, qsizetype &at)
{
    at = SkipSpace(text, at);
    const qsizetype start = at;
    qint64 value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < 12)
        value = value * 10 + (text[at++] - '0');
    if (at == start)
        return std::nullopt;
    return value;
}

// The name after key in a dictionary's text, without its "/".
std::optional<QByteArray> NameAfter(QByteArrayView dictionary, QByteArrayView key)
{
    const qsizetype found = dictionary.indexOf(key);
    if (found < 0)
        return std::nullopt;
    qsizetype at = SkipSpace(dictionary, found + key.size());
    if (at >= dictionary.size() || dictionary[at] != '/')
        return std::nullopt;
    const qsizetype start = ++at;
    while (at < dictionary.size() && !IsDelimiter(dictionary[at]))
        ++at;
    return dictionary.sliced(start, at - start).toByteArray();
}

// The number after key in a dictionary's text; reference, when given, tells whether it starts an
// object's reference ("12 0 R").
std::optional<qint64> NumberAfter(QByteArrayView dictionary, QByteArrayView key, bool *reference = nullptr)
{
    const qsizetype found = dictionary.indexOf(key);
    if (found < 0)
        return std::nullopt;
    qsizetype at = found + key.size();
    const std::optional<qint64> number = ReadNumber(dictionary, at);
    if (reference) {
        qsizetype next = at;
        const bool generation = ReadNumber(dictionary, next).has_value();
        next = SkipSpace(dictionary, next);
        *reference = generation && next < dictionary.size() && dictionary[next] == 'R';
    }
    return number;
}

struct SXref
{
    qsizetype at = 0; // where "xref" starts
    qsizetype entriesEnd = 0;
    qsizetype trailerEnd = 0; // where "startxref" starts
    std::vector<qint64> offsets; // -1 for a free entry
};

std::optional<SXref> ReadXref(QByteArrayView pdf)
{
    SXref xref;
    xref.trailerEnd = pdf.lastIndexOf("startxref");
    if (xref.trailerEnd < 0)
        return std::nullopt;
    qsizetype at = xref.trailerEnd + 9;
    const std::optional<qint64> start = ReadNumber(pdf, at);
    if (!start || *start >= xref.trailerEnd || !pdf.sliced(*start).startsWith("xref"))
        return std::nullopt;
    xref.at = qsizetype(*start);
    at = xref.at + 4;
    const std::optional<qint64> first = ReadNumber(pdf, at);
    const std::optional<qint64> count = ReadNumber(pdf, at);
    at = SkipSpace(pdf, at);
    // One section from object 0: a file updated after it was written has more.
    if (first != 0 || !count || *count <= 0 || *count > (xref.trailerEnd - at) / XREF_ENTRY)
        return std::nullopt;
    for (qint64 i = 0; i < *count; ++i, at += XREF_ENTRY) {
        const QByteArrayView entry = pdf.sliced(at, XREF_ENTRY);
        qsizetype digits = 0;
        const std::optional<qint64> offset = ReadNumber(entry, digits);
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

// Where object number's text starts, past "number 0 obj"; -1 when the table points elsewhere.
qsizetype ObjectBody(QByteArrayView pdf, const SXref &xref, qint64 number)
{
    if (number <= 0 || number >= qint64(xref.offsets.size()) || xref.offsets[size_t(number)] < 0)
        return -1;
    qsizetype at = qsizetype(xref.offsets[size_t(number)]);
    if (ReadNumber(pdf, at) != number || ReadNumber(pdf, at) != 0)
        return -1;
    at = SkipSpace(pdf, at);
    return pdf.sliced(at).startsWith("obj") ? at + 3 : -1;
}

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
        } else if (IsDelimiter(c)) {
            ++at;
        } else {
            const qsizetype start = at;
            while (at < map.size() && !IsDelimiter(map[at]))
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
    auto hexAt = [&](size_t i) { return i < tokens.size() && tokens[i].kind == SToken::HEX; };
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != SToken::WORD)
            continue;
        if (tokens[i].text == "beginbfchar") {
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
                if (!low || !high || *high < *low || *high - *low > 0xFFFF)
                    return std::nullopt;
                i += 2;
                if (hexAt(i)) {
                    // Consecutive glyphs give texts whose last unit counts up.
                    std::optional<QString> text = HexText(tokens[i++].text);
                    if (!text || text->isEmpty())
                        return std::nullopt;
                    for (quint32 glyph = *low; glyph <= *high; ++glyph) {
                        entries[glyph] = *text;
                        text->back() = QChar(char16_t(text->back().unicode() + 1));
                    }
                } else if (i < tokens.size() && tokens[i].kind == SToken::OPEN) {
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

QByteArray Hex(const QString &text)
{
    QByteArray bytes;
    for (QChar unit : text) {
        bytes.append(char(unit.unicode() >> 8));
        bytes.append(char(unit.unicode() & 0xFF));
    }
    return bytes.toHex().toUpper();
}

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
        for (; entry != entries.end() && count < SECTION_ENTRIES; ++entry) {
            if (entry->first > 0xFFFF || entry->second.isEmpty())
                continue;
            ++count;
            section += '<' + QByteArray::number(entry->first, 16).toUpper().rightJustified(4, '0') + "> <"
                + Hex(entry->second) + ">\n";
        }
        if (count > 0)
            map += QByteArray::number(count) + " beginbfchar\n" + section + "endbfchar\n";
    }
    map += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return map;
}

struct SReplacement
{
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray bytes;
};

// The new text of a font's map object from its start up to its stream's end, when retext changes it.
std::optional<SReplacement> RetextFont(QByteArrayView pdf,
    const SXref &xref,
    qint64 mapObject,
    const QByteArray &font,
    const std::function<void(const QByteArray &, PdfTextMap &)> &retext)
{
    const qsizetype body = ObjectBody(pdf, xref, mapObject);
    if (body < 0)
        return std::nullopt;
    const qsizetype streamWord = pdf.indexOf("stream", body);
    const qsizetype end = pdf.indexOf("endobj", body);
    if (streamWord < 0 || end < streamWord)
        return std::nullopt;
    const QByteArrayView dictionary = pdf.sliced(body, streamWord - body);
    bool reference = false;
    const std::optional<qint64> length = NumberAfter(dictionary, "/Length", &reference);
    if (!length || reference || dictionary.contains("/Filter"))
        return std::nullopt;
    qsizetype data = streamWord + 6;
    if (pdf.sliced(data).startsWith("\r\n"))
        data += 2;
    else if (pdf.sliced(data).startsWith("\n"))
        ++data;
    else
        return std::nullopt;
    if (*length > xref.at - data || !pdf.sliced(data + qsizetype(*length)).trimmed().startsWith("endstream"))
        return std::nullopt;
    std::optional<PdfTextMap> entries = ReadTextMap(pdf.sliced(data, qsizetype(*length)));
    if (!entries)
        return std::nullopt;
    const PdfTextMap named = *entries;
    retext(font, *entries);
    if (*entries == named)
        return std::nullopt;
    const QByteArray map = WriteTextMap(*entries);
    SReplacement replacement;
    replacement.from = qsizetype(xref.offsets[size_t(mapObject)]);
    replacement.to = data + qsizetype(*length);
    replacement.bytes =
        QByteArray::number(mapObject) + " 0 obj\n<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map;
    return replacement;
}

} // namespace

bool RetextPdfFonts(QByteArray &pdf, const std::function<void(const QByteArray &font, PdfTextMap &map)> &retext)
{
    const QByteArrayView view(pdf);
    const std::optional<SXref> xref = ReadXref(view);
    if (!xref)
        return false;
    std::vector<SReplacement> replacements;
    std::vector<qint64> retexted;
    for (qint64 number = 1; number < qint64(xref->offsets.size()); ++number) {
        const qsizetype body = ObjectBody(view, *xref, number);
        if (body < 0)
            continue;
        // A font is a dictionary alone: an object with a stream is something else.
        QByteArrayView dictionary = view.sliced(body, std::min(FONT_DICTIONARY_LIMIT, xref->at - body));
        const qsizetype end = dictionary.indexOf("endobj");
        if (end < 0)
            continue;
        dictionary.truncate(end);
        if (!dictionary.trimmed().startsWith("<<") || dictionary.contains("stream") || !dictionary.contains("/Type0"))
            continue;
        const std::optional<QByteArray> font = NameAfter(dictionary, "/BaseFont");
        bool reference = false;
        const std::optional<qint64> map = NumberAfter(dictionary, "/ToUnicode", &reference);
        if (!font || !map || !reference || std::find(retexted.begin(), retexted.end(), *map) != retexted.end())
            continue;
        retexted.push_back(*map);
        if (std::optional<SReplacement> replacement = RetextFont(view, *xref, *map, *font, retext))
            replacements.push_back(std::move(*replacement));
    }
    if (replacements.empty())
        return true;
    std::sort(replacements.begin(), replacements.end(), [](const SReplacement &a, const SReplacement &b) {
        return a.from < b.from;
    });

    // Each object moves by what the maps before it grew or shrank.
    auto moved = [&](qint64 offset) {
        qint64 shift = 0;
        for (const SReplacement &replacement : replacements) {
            if (replacement.from < offset)
                shift += replacement.bytes.size() - (replacement.to - replacement.from);
        }
        return offset + shift;
    };
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype copied = 0;
    for (const SReplacement &replacement : replacements) {
        out += view.sliced(copied, replacement.from - copied);
        out += replacement.bytes;
        copied = replacement.to;
    }
    out += view.sliced(copied, xref->at - copied);
    out += "xref\n0 " + QByteArray::number(qsizetype(xref->offsets.size())) + '\n';
    for (size_t i = 0; i < xref->offsets.size(); ++i) {
        const qsizetype entry = xref->entriesEnd - XREF_ENTRY * qsizetype(xref->offsets.size() - i);
        if (xref->offsets[i] < 0)
            out += view.sliced(entry, XREF_ENTRY);
        else
            out += QByteArray::number(moved(xref->offsets[i])).rightJustified(10, '0') + " 00000 n \n";
    }
    out += view.sliced(xref->entriesEnd, xref->trailerEnd - xref->entriesEnd);
    out += "startxref\n" + QByteArray::number(moved(xref->at)) + "\n%%EOF\n";
    pdf = std::move(out);
    return true;
}
