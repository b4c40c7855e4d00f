#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <tuple>

class QPainter;
class QPointF;
class QRectF;
class QTextLayout;

// Breaks layout's text into lines lineWidth wide, placed as a painter's wrapped drawText places them
// (a leading apart, each on a whole unit). Returns the height of the lines; width, when given, is
// set to the widest.
double LayOutLines(QTextLayout &layout, double lineWidth, double leading, double *width = nullptr);

// Shapes each text a report repeats (level names, measures, people, "Yes") once per font, width and
// wrapping, and draws it again from its glyphs: shaping and line breaking cost more than writing the
// glyphs. A text is laid out only when it comes a second time, so the many texts shown once cost no
// more than before. Lines are placed as a painter's wrapped drawText places them, at the top left of
// the cell, so a page reads the same whichever way a cell was drawn.
//
// Glyphs belong to the device they were shaped for: keep one cache per painter.
class CTextRuns
{
public:
    // Draws text in rect (top left, wrapped at the rect's width when wrap is set, cut at its edges)
    // and returns true, or returns false and draws nothing: the caller draws the text itself. It
    // does so for a text seen the first time, one with control characters, and one taller than rect.
    bool DrawInRect(QPainter &painter, const QFont &font, const QRectF &rect, bool wrap, const QString &text);
    // The same for a single line whose baseline starts at origin; never clipped.
    bool DrawLine(QPainter &painter, const QFont &font, const QPointF &origin, const QString &text);

private:
    struct SLaidOut
    {
        bool shaped = false; // false: seen once, not laid out yet
        QList<QGlyphRun> runs;
        double width = 0; // the widest line
        double height = 0; // from the top of the first line to the bottom of the last
        double ascent = 0; // of the first line
    };
    // Font (its key), line width (0: no wrapping) and whether the text wraps.
    using SKey = std::tuple<QString, double, bool>;

    const SLaidOut *Find(QPainter &painter, const QFont &font, double width, bool wrap, const QString &text);

    std::map<SKey, QHash<QString, SLaidOut>> m_texts;
    // A font's key is a long string to build: the last one is kept, as cells come font by font.
    QFont m_keyedFont;
    QString m_fontKey;
};
