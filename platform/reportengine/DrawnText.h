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

#include "platform/reportengine/PdfMarkedText.h"

class QGlyphRun;

// The lines of text a PDF was drawn from, page by page, and the fonts they were drawn in, so that its
// text layer can give back what was drawn. Qt's writer names each glyph of a font by the lowest code
// point below 65,536 that the font draws with it. Where several share a glyph (a Han letter and the
// radical of the same shape, 风 and U+2EDB) a reader finds the radical where the letter was typed; a
// glyph only a letter beyond them draws (𠮷, U+20BB7), or one that shaping put in a letter's place
// (Thai marks, SARA AM drawn as two glyphs, punctuation a CJK font substitutes), it names by nothing,
// and a reader finds no letter.
class CDrawnText
{
public:
    // A line of text is drawn in font (and in the fonts that stand in for it where it lacks a letter)
    // as runs, in their order. The writer numbers a font's glyphs in the order they first come: where
    // every glyph of a font comes through here, the glyphs it names by nothing are known by that order.
    void NoteLine(const QFont &font, QStringView text, const QList<QGlyphRun> &runs);
    // What is drawn from now on is on a new page.
    void NewPage() { m_pages.emplace_back(); }

    // pdf, written by Qt's writer from the noted lines, with each line marked as the text it was drawn
    // from, and, for a reader that goes by glyphs (and for right-to-left lines, which a reader orders by
    // their glyphs), each glyph of its text layer giving the code point it was drawn from where the font
    // draws that one and the named one alike, the letters a glyph is formed of ("fi", an Arabic letter's
    // form) where its name stands for them, and the letter of a glyph it named by nothing. A glyph named
    // by a code point that was drawn too keeps its name.
    QByteArray Mend(QByteArray pdf) const;

private:
    // A font's glyphs in the order they were first drawn, from glyph 0, which the writer puts first.
    struct SGlyphOrder
    {
        QRawFont font;
        std::vector<quint32> glyphs{0};
        std::vector<bool> seen{true};
    };

    // Notes the order of run's glyphs; the PostScript name of its font (empty when it has none).
    QByteArray NoteGlyphs(const QGlyphRun &run);
    bool Drawn(char32_t code) const;

    QList<QFont> m_fonts;
    std::bitset<0x10000> m_basic;
    std::set<char32_t> m_supplementary;
    QHash<QRawFont, QByteArray> m_names; // the PostScript name of each font a run was drawn in
    QHash<QByteArray, SGlyphOrder> m_orders;
    std::vector<PdfDrawnPage> m_pages{1};
};
