#pragma once

#include <QString>

#include <cstdint>

// A font description as the settings store it: the fields of a Windows LOGFONT. Stored setting texts
// depend on the field order and the integer widths.
struct LOGFONT
{
    qint32 lfHeight = 0; // negative: character height in pixels; positive: cell height
    qint32 lfWidth = 0;
    qint32 lfEscapement = 0;
    qint32 lfOrientation = 0;
    qint32 lfWeight = 0; // 100 to 900, 400 normal, 700 bold, 0 the default
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0; // pitch in the low two bits, family in the high four
    QString lfFaceName; // at most MAX_FACE_NAME characters

    bool operator==(const LOGFONT &) const = default;
};

constexpr int MAX_FACE_NAME = 31;

// A colour as the settings store it: 0x00BBGGRR.
using COLORREF = quint32;

// The font the holder starts with: 12-pixel Times New Roman, proof quality, variable-pitch roman.
LOGFONT DefaultLogFont();

// "height,width,escapement,orientation,weight,italic,underline,strikeout,charset,outprecision,
// clipprecision,quality,pitchandfamily,face,colour", numbers in decimal.
QString LogFontToString(const LOGFONT &font, COLORREF color);

// Reads the text form back. Fields are taken up to each comma in turn; once no comma is left the
// remaining fields read as empty and the rest of the text is the colour. Empty or non-numeric fields
// read as 0, the face name is cut to MAX_FACE_NAME characters.
void LogFontFromString(const QString &text, LOGFONT &font, COLORREF &color);
