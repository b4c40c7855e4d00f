#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QStringView>

#include <bitset>
#include <set>

// The letters the text of a PDF was drawn from, and the fonts it was drawn in, so that its text
// layer can give back what was drawn. A font often draws several code points with one glyph: a Han
// letter and the radical of the same shape (风 and U+2EDB), a letter and its compatibility form.
// The PDF names such a glyph by the lowest of them, and a reader would find the radical where the
// letter was typed.
class CDrawnText
{
public:
    // text is drawn in font (and in the fonts that stand in for it where it lacks a letter).
    void Note(const QFont &font, QStringView text);
    // pdf, written by Qt's writer from the noted texts, with each glyph of its text layer giving
    // the code point it was drawn from where the font draws that one and the named one alike, and
    // the letters a glyph is formed of ("fi") where its name stands for them. A glyph named by a code
    // point that was drawn too keeps its name.
    QByteArray Mend(QByteArray pdf) const;

private:
    bool Drawn(char32_t code) const;

    QList<QFont> m_fonts;
    std::bitset<0x10000> m_basic;
    std::set<char32_t> m_supplementary;
};
