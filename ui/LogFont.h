#pragma once

#include <QColor>
#include <QFont>

class QWidget;

#include "ui/core/LogFontText.h"

// A font kept together with the description it was made from and a text colour, stored as one line
// of text (the grid fonts of the options).
class CLogFont
{
public:
    CLogFont();

    void SetLogFont(const LOGFONT &font);
    const LOGFONT &GetLogFont() const { return m_logFont; }
    QString ToString() const { return LogFontToString(m_logFont, m_textColor); }
    void FromString(const QString &text);
    // The font dialog, started from start's font (this holder's without one), sizes limited to
    // minPoints..maxPoints (-1: no limit). On OK the font and its colour become this holder's. Returns
    // the dialog's answer, IDOK or IDCANCEL.
    int ChooseFont(const CLogFont *start, QWidget *parent, int minPoints, int maxPoints);

    void SetTextColor(COLORREF color) { m_textColor = color; }
    COLORREF GetTextColor() const { return m_textColor; }
    QColor GetQColor() const;

    // The font made from the description.
    const QFont &GetFont() const { return m_font; }

private:
    void CreateFont();

    LOGFONT m_logFont;
    COLORREF m_textColor = 0;
    QFont m_font;
};
