#pragma once

#include <QColor>
#include <QFont>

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
