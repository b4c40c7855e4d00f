#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A run of glyphs drawn in one font, which Qt's writer writes as one text object ("BT" to "ET").
struct SPdfDrawnRun
{
    QByteArray font; // its PostScript name, as the file's /BaseFont gives it
    qsizetype glyphs = 0;
};

// A line drawn as its runs, one after another, from text; text is empty where the glyphs' own map
// to text is to give it.
struct SPdfDrawnLine
{
    QString text;
    std::vector<SPdfDrawnRun> runs;
};

// The lines drawn on one page, in the order they were drawn.
using PdfDrawnPage = std::vector<SPdfDrawnLine>;

// Marks the text objects of each line drawn on each page of pdf as one span whose actual text is the
// line's text, so that a reader gives back what was typed where shaping made glyphs of several letters,
// several glyphs of one, or moved them (Thai, combining marks, punctuation a font substitutes), which a
// map of one glyph to one text cannot. A page is marked only where its text objects are the runs drawn
// on it, one to one, in their fonts with their glyph counts; any other page keeps its bytes. False, with
// pdf untouched, when the file is not laid out as Qt's writer lays it out or its pages are not those drawn.
bool MarkPdfLines(QByteArray &pdf, const std::vector<PdfDrawnPage> &pages);
