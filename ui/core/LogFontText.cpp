#include "ui/core/LogFontText.h"

#include <QStringList>

#include "core/util/TextUtils.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The part of rest before the first comma; rest keeps what follows it. Without a comma the field is
// empty and rest stays as it is.
QString TakeField(QString &rest)
{
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0)
        return {};
    const QString field = rest.left(comma);
    rest = rest.mid(comma + 1);
    return field;
}

} // namespace

LOGFONT DefaultLogFont()
{
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = 400;
    font.lfQuality = 2; // proof quality
    font.lfPitchAndFamily = 0x12; // variable pitch, roman family
    font.lfFaceName = u"Times New Roman"_s;
    return font;
}

QString LogFontToString(const LOGFONT &font, COLORREF color)
{
    QStringList fields;
    for (qint32 value : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
        fields.append(QString::number(value));
    for (quint8 value : {font.lfItalic,
             font.lfUnderline,
             font.lfStrikeOut,
             font.lfCharSet,
             font.lfOutPrecision,
             font.lfClipPrecision,
             font.lfQuality,
             font.lfPitchAndFamily})
        fields.append(QString::number(value));
    fields.append(font.lfFaceName);
    fields.append(QString::number(color));
    return fields.join(u',');
}

void LogFontFromString(const QString &text, LOGFONT &font, COLORREF &color)
{
    QString rest = text;
    for (qint32 *value : {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight})
        *value = ParseLeadingInt(TakeField(rest));
    // The byte fields keep the low eight bits of what is written, as the original byte members did.
    for (quint8 *value : {&font.lfItalic,
             &font.lfUnderline,
             &font.lfStrikeOut,
             &font.lfCharSet,
             &font.lfOutPrecision,
             &font.lfClipPrecision,
             &font.lfQuality,
             &font.lfPitchAndFamily})
        *value = quint8(ParseLeadingInt(TakeField(rest)));
    font.lfFaceName = TakeField(rest).left(MAX_FACE_NAME);
    color = COLORREF(ParseLeadingInt(rest));
}
