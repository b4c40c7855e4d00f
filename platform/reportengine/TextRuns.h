#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <map>
#include <tuple>

class QPainter;
class QRectF;
class QTextLayout;

// How a report lays a text out, both to measure a cell and to draw it. Wrapped text breaks between
// words and, for a word wider than the line, inside that word, so no line is ever wider than
// lineWidth; lines lie a leading apart, each on a whole unit. Unwrapped text is one line. Line
// breaks start a line where the text wraps and are spaces where it does not; other control
// characters are spaces. Returns the height of the lines; width, when given, is set to the widest.
double LayOutText(QTextLayout &layout, double lineWidth, bool wrap, double leading, double *width = nullptr);

// Where a line of a laid-out text lies, from the top of its first line.
struct STextLine
{
    double top = 0;
    double bottom = 0;
    double width = 0;
};
// The lines of text as LayOutText lays it out in font.
QList<STextLine> TextLines(const QFont &font, double lineWidth, bool wrap, const QString &text);

// text, or its start ending in "..." when it is wider than width in font; never wider than width
// (empty when not even "..." fits).
QString ElidedText(const QFont &font, const QString &text, double width);

// Draws text in rect, aligned by flags (Qt::Alignment and Qt::TextDontClip; a line break starts a line,
// nothing wraps), where QPainter::drawText(rect, flags, text) draws it, and clipped to rect where it is
// wider or taller. On a PDF writer, the lines and the runs drawn are noted for the file's text layer.
void DrawAlignedText(QPainter &painter, const QFont &font, const QRectF &rect, int flags, const QString &text);

// Draws cell texts as LayOutText lays them out, at the top left of their rectangle, and shapes each
// text a report repeats (level names, measures, people, "Yes") once per font, width and wrapping:
// shaping and line breaking cost more than writing the glyphs. A text is kept only when it comes a
// second time, so the many texts shown once cost no more than laying them out.
//
// Keep one cache per painter.
class CTextRuns
{
public:
    // Draws text in rect's width (wrapped when wrap is set) from rect's top left; returns where its
    // lines lie (the widest line's width, the lines' height). Nothing is clipped: callers size the
    // rectangle from the same layout. Only the lines whose top lies in [from, to) are drawn, moved up
    // by from: a text that goes on over pages is drawn a part on each. On a PDF writer, the text and
    // the runs drawn are noted for the file's text layer.
    QRectF Draw(QPainter &painter,
        const QFont &font,
        const QRectF &rect,
        bool wrap,
        const QString &text,
        double from = 0,
        double to = std::numeric_limits<double>::infinity());

private:
    struct SLaidOut
    {
        bool shaped = false; // false: seen once, not kept yet
        QList<QGlyphRun> runs;
        QList<int> runLines; // the line of each run
        QList<STextLine> lines;
        QStringList lineTexts; // what each line draws
    };
    // Font (its key), line width (0: no wrapping) and whether the text wraps.
    using SKey = std::tuple<QString, double, bool>;

    static SLaidOut LayOut(const QFont &font, double width, bool wrap, const QString &text);

    std::map<SKey, QHash<QString, SLaidOut>> m_texts;
    // A font's key is a long string to build: the last one is kept, as cells come font by font.
    QFont m_keyedFont;
    QString m_fontKey;
};
