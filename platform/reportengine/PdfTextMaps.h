#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The text a PDF reader gives for a glyph comes from its font's map of glyphs to text (the
// "ToUnicode" stream). Qt's writer names each glyph by the first code point the font maps to it,
// which for a glyph that several code points share is not always the one the text was drawn from.

// Calls retext for each glyph of each font of pdf that its map names by one code point: with the
// font's PostScript name (as in its /BaseFont) and that code point; it returns the text the glyph
// should give (empty: as named). Rewrites each map that changes, as one glyph-by-glyph map, and the
// offsets of the cross-reference table after it; every other byte stays. False, with pdf untouched,
// when the file is not laid out as Qt's writer lays it out (one cross-reference table, maps as plain
// streams).
bool RetextPdfFonts(QByteArray &pdf, const std::function<QString(const QByteArray &font, char32_t named)> &retext);
