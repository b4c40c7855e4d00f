#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QStringView>

#include <bitset>
#include <set>
#include <vector>

class QGlyphRun;

// The letters the text of a PDF was drawn from, and the fonts it was drawn in, so that its text
// layer can give back what was drawn. Qt's writer names each glyph of a font by the lowest code point
// below 65,536 that the font draws with it. Where several share a glyph (a Han letter and the radical
// of the same shape, 风 and U+2EDB) a reader finds the radical where the letter was typed; a glyph
// only a letter beyond them draws (𠮷, U+20BB7) it names by nothing, and a reader finds no letter.
class CDrawnText
{
public:
    // text is drawn in font (and in the fonts that stand in for it where it lacks a letter).
    void Note(const QFont &font, QStringView text);
    // run is drawn. The writer numbers a font's glyphs in the order they first come: where every
    // glyph of a font comes through here, the glyphs it names by nothing are known by that order.
    void NoteGlyphs(const QGlyphRun &run);

    // pdf, written by Qt's writer from the noted texts, with each glyph of its text layer giving the
    // code point it was drawn from where the font draws that one and the named one alike, the letters
    // a glyph is formed of ("fi") where its name stands for them, and the letter of a glyph it named
    // by nothing. A glyph named by a code point that was drawn too keeps its name.
    QByteArray Mend(QByteArray pdf) const;

private:
    // A font's glyphs in the order they were first drawn, from glyph 0, which the writer puts first.
    struct SGlyphOrder
    {
        QRawFont font;
        std::vector<quint32> glyphs{0};
        std::vector<bool> seen{true};
    };

    bool Drawn(char32_t code) const;

    QList<QFont> m_fonts;
    std::bitset<0x10000> m_basic;
    std::set<char32_t> m_supplementary;
    QHash<QRawFont, QByteArray> m_names; // the PostScript name of each font a run was drawn in
    QHash<QByteArray, SGlyphOrder> m_orders;
};
