#include "platform/reportengine/DrawnText.h"

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <algorithm>
#include <optional>

#include "platform/reportengine/PdfTextMaps.h"

namespace {

// The glyph font draws code with, 0 when it has none.
quint32 Glyph(const QRawFont &font, char32_t code)
{
    QChar units[2];
    int count = 1;
    if (QChar::requiresSurrogates(code)) {
        units[0] = QChar(QChar::highSurrogate(code));
        units[1] = QChar(QChar::lowSurrogate(code));
        count = 2;
    } else {
        units[0] = QChar(char16_t(code));
    }
    quint32 glyphs[2] = {0, 0};
    int glyphCount = 2;
    if (!font.glyphIndexesForChars(units, count, glyphs, &glyphCount) || glyphCount < 1)
        return 0;
    return glyphs[0];
}

// The font's PostScript name as a PDF names it (spaces made "_"); empty when its name table has none.
QByteArray PostScriptName(const QRawFont &font)
{
    const QByteArray table = font.fontTable("name");
    const auto at = [&](qsizetype offset) {
        return offset + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + offset) : quint16(0);
    };
    const int count = at(2);
    const qsizetype strings = at(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        if (record + 12 > table.size())
            break;
        const quint16 platform = at(record);
        const qsizetype length = at(record + 8);
        const qsizetype start = strings + at(record + 10);
        if (at(record + 6) != 6 || start + length > table.size())
            continue;
        QByteArray name;
        if (platform == 0 || platform == 3) {
            for (qsizetype unit = start; unit + 1 < start + length; unit += 2) {
                const quint16 letter = at(unit);
                name += letter < 0x80 ? char(letter) : '?';
            }
        } else if (platform == 1) {
            name = table.mid(start, length);
        } else {
            continue;
        }
        return name.replace(' ', '_');
    }
    return {};
}

bool RightToLeft(char32_t code)
{
    const QChar::Direction direction = QChar::direction(code);
    return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirRLE
        || direction == QChar::DirRLO || direction == QChar::DirRLI;
}

// The text a line gives back: line breaks and other control characters are spaces, as drawn, and the
// spaces that end the line are left out.
QString LineText(QStringView text)
{
    QString line = text.toString();
    for (QChar &letter : line) {
        if (letter.unicode() < 0x20 || letter.unicode() == 0x7F || letter == QChar::LineSeparator
            || letter == QChar::ParagraphSeparator)
            letter = u' ';
    }
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

bool Shown(char32_t code)
{
    return code >= 0x20 && !(code >= 0x7F && code < 0xA0) && code != 0x2028 && code != 0x2029
        && !(code >= 0xD800 && code < 0xE000);
}

} // namespace

void CDrawnText::NoteLine(const QFont &font, QStringView text, const QList<QGlyphRun> &runs)
{
    if ((m_fonts.isEmpty() || m_fonts.back() != font) && !m_fonts.contains(font))
        m_fonts.append(font);
    bool rightToLeft = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(unit, text[++i].unicode());
            m_supplementary.insert(code);
            rightToLeft = rightToLeft || RightToLeft(code);
        } else {
            m_basic.set(unit);
            rightToLeft = rightToLeft || RightToLeft(unit);
        }
    }
    SPdfDrawnLine line;
    // A reader puts the letters of a marked line in the order of the glyphs' places, left to right,
    // and then turns right-to-left words round: those it reads from their glyphs.
    if (!rightToLeft)
        line.text = LineText(text);
    for (const QGlyphRun &run : runs) {
        QByteArray name = NoteGlyphs(run);
        if (!run.glyphIndexes().isEmpty())
            line.runs.push_back({std::move(name), run.glyphIndexes().size()});
    }
    m_pages.back().push_back(std::move(line));
}

QByteArray CDrawnText::NoteGlyphs(const QGlyphRun &run)
{
    const QRawFont font = run.rawFont();
    auto name = m_names.constFind(font);
    if (name == m_names.cend())
        name = m_names.insert(font, PostScriptName(font));
    if (name->isEmpty())
        return {};
    SGlyphOrder &order = m_orders[*name];
    if (!order.font.isValid())
        order.font = font;
    for (quint32 glyph : run.glyphIndexes()) {
        // A font holds at most 65,536 glyphs.
        if (glyph > 0xFFFF)
            continue;
        if (glyph >= order.seen.size())
            order.seen.resize(size_t(glyph) + 1);
        if (!order.seen[glyph]) {
            order.seen[glyph] = true;
            order.glyphs.push_back(glyph);
        }
    }
    return *name;
}

bool CDrawnText::Drawn(char32_t code) const
{
    return code < 0x10000 ? m_basic.test(code) : m_supplementary.count(code) > 0;
}

QByteArray CDrawnText::Mend(QByteArray pdf) const
{
    std::vector<char32_t> drawn;
    for (char32_t code = 0; code < 0x10000; ++code) {
        if (m_basic.test(code) && Shown(code))
            drawn.push_back(code);
    }
    drawn.insert(drawn.end(), m_supplementary.begin(), m_supplementary.end());
    if (drawn.empty())
        return pdf;

    // The fonts the letters were drawn in, by the name the PDF gives them: those of the runs noted,
    // and the fonts of texts drawn otherwise with their stand-ins, into whose runs the letters fall
    // when laid out.
    struct SFace
    {
        QRawFont font;
        bool read = false;
        QHash<quint32, char32_t> letters; // glyph to the lowest letter drawn with it
    };
    QHash<QByteArray, SFace> faces;
    for (auto order = m_orders.cbegin(); order != m_orders.cend(); ++order)
        faces.insert(order.key(), {order->font, false, {}});
    const QString letters = QString::fromUcs4(drawn.data(), qsizetype(drawn.size()));
    for (const QFont &font : m_fonts) {
        QTextLayout layout(letters, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(double(0x01000000));
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            if (const QByteArray name = PostScriptName(raw); !name.isEmpty() && !faces.contains(name))
                faces.insert(name, {raw, false, {}});
        }
    }
    const auto letterOf = [&drawn](SFace &face, quint32 glyph) -> std::optional<char32_t> {
        if (!face.read) {
            for (char32_t code : drawn) {
                const quint32 index = Glyph(face.font, code);
                if (index && !face.letters.contains(index))
                    face.letters.insert(index, code);
            }
            face.read = true;
        }
        const auto found = face.letters.constFind(glyph);
        return found == face.letters.cend() ? std::nullopt : std::optional<char32_t>(*found);
    };

    // A file laid out otherwise than the writer lays it out keeps the writer's maps.
    RetextPdfFonts(pdf, [&](const QByteArray &name, PdfTextMap &map) {
        const auto face = faces.find(name);
        for (auto &[glyph, text] : map) {
            const QList<uint> codes = text.toUcs4();
            if (codes.size() != 1 || Drawn(codes.front()))
                continue;
            const char32_t named = codes.front();
            if (face != faces.end()) {
                if (const std::optional<char32_t> letter = letterOf(*face, Glyph(face->font, named))) {
                    text = QString::fromUcs4(&*letter, 1);
                    continue;
                }
            }
            // A glyph the font forms of several letters ("fi") gives them, and one of a letter in the
            // form its place in a word gives it (Arabic) gives that letter. A joined pair of Arabic
            // letters (lam with alef) keeps its name: a reader puts a pair's letters in the order of
            // their places on the page, the wrong way round for right-to-left text.
            const QChar::Decomposition tag = QChar::decompositionTag(named);
            const bool form =
                tag == QChar::Initial || tag == QChar::Medial || tag == QChar::Final || tag == QChar::Isolated;
            if (tag == QChar::Compat || form) {
                const QString formed = QChar::decomposition(named);
                const QList<uint> parts = formed.toUcs4();
                if ((form ? parts.size() == 1 : parts.size() > 1)
                    && std::all_of(parts.begin(), parts.end(), [this](uint code) { return Drawn(code); }))
                    text = formed;
            }
        }
        const auto order = m_orders.constFind(name);
        if (face == faces.end() || order == m_orders.cend())
            return;
        // The order holds only if each glyph the map names is where the order puts it.
        for (const auto &[glyph, text] : map) {
            const QList<uint> codes = text.toUcs4();
            if (glyph == 0 || codes.size() != 1)
                continue;
            if (glyph >= order->glyphs.size() || Glyph(face->font, codes.front()) != order->glyphs[glyph])
                return;
        }
        for (quint32 glyph = 1; glyph < order->glyphs.size(); ++glyph) {
            if (map.count(glyph) == 0) {
                if (const std::optional<char32_t> letter = letterOf(*face, order->glyphs[glyph]))
                    map[glyph] = QString::fromUcs4(&*letter, 1);
            }
        }
    });
    MarkPdfLines(pdf, m_pages);
    return pdf;
}
