#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>

// The text a PDF reader gives for a glyph comes from its font's map of glyphs to text (the
// "ToUnicode" stream). Qt's writer names each glyph by the first code point the font maps to it,
// which for a glyph that several code points share is not always the one the text was drawn from.

// A font's map: each glyph to the UTF-16 text it gives.
using PdfTextMap = std::map<quint32, QString>;

// Calls retext with each font of pdf, by its PostScript name (as in its /BaseFont), and its map,
// which retext may change. Rewrites each map that changes, as one glyph-by-glyph map, and the offsets
// of the cross-reference table after it; every other byte stays. False, with pdf untouched, when the
// file is not laid out as Qt's writer lays it out (one cross-reference table, maps as plain streams).
bool RetextPdfFonts(QByteArray &pdf, const std::function<void(const QByteArray &font, PdfTextMap &map)> &retext);
