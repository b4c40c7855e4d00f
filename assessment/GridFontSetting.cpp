/*
 * Replaces the font fields and text colour of a grid style with those parsed from a stored
 * setting.
 */
#include "assessment/GridFontSetting.h"

#include "assessment/RiskGridCells.h"
#include "ui/core/LogFontText.h"

namespace {

// Weights from semi-bold up show bold: the grid knows no finer steps.
constexpr qint32 kBoldWeight = 600;

} // namespace

SGridStyle WithFontSetting(
    SGridStyle standard, const QString &setting, const std::function<int(qint32 height)> &heightToPoints)
{
    // Cleared before the empty check, so an empty setting returns no font overrides rather than
    // the incoming ones.
    standard.fontFace.reset();
    standard.fontSize.reset();
    standard.bold.reset();
    standard.italic.reset();
    standard.underline.reset();
    standard.strikeOut.reset();
    standard.textColor.reset();
    if (setting.trimmed().isEmpty())
        return standard;
    LOGFONT font;
    COLORREF color = 0;
    LogFontFromString(setting, font, color);
    if (!font.lfFaceName.isEmpty())
        standard.fontFace = font.lfFaceName;
    // A height without a positive point size leaves the size unset.
    if (font.lfHeight != 0) {
        const int points = heightToPoints(font.lfHeight);
        if (points > 0)
            standard.fontSize = points;
    }
    // From here the flags are set even when false: weight 400 stores bold as false, 700 as true.
    standard.bold = font.lfWeight >= kBoldWeight;
    standard.italic = font.lfItalic != 0;
    standard.underline = font.lfUnderline != 0;
    standard.strikeOut = font.lfStrikeOut != 0;
    standard.textColor = RiskGridCells::FromColorRef(color);
    return standard;
}
