/*
 * Keeps a font description in LOGFONT form together with a text colour, and derives a QFont from
 * the description. The description is the source: the constructor, SetLogFont and FromString
 * change it and then call CreateFont, which rebuilds the QFont from scratch. Code that alters
 * m_logFont must do the same, or the two drift apart.
 */
#include "ui/LogFont.h"

#include <QFontMetrics>

#include <algorithm>

#include "core/services/Prompt.h"
#include "ui/FontDlg.h"

namespace {

QFont::StyleHint StyleHintOfFamily(quint8 pitchAndFamily)
{
    // The upper four bits hold the family and the lowest two the pitch, which CreateFont reads
    // separately.
    switch (pitchAndFamily & 0xF0) {
    case 0x10:
        return QFont::Serif; // roman
    case 0x20:
        return QFont::SansSerif; // swiss
    case 0x30:
        return QFont::TypeWriter; // modern
    case 0x40:
        return QFont::Cursive; // script
    case 0x50:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

} // namespace

CLogFont::CLogFont()
    : m_logFont(DefaultLogFont())
{
    CreateFont();
}

void CLogFont::SetLogFont(const LOGFONT &font)
{
    m_logFont = font;
    m_logFont.lfFaceName.truncate(MAX_FACE_NAME);
    CreateFont();
}

void CLogFont::FromString(const QString &text)
{
    LogFontFromString(text, m_logFont, m_textColor);
    CreateFont();
}

// start replaces only the font the dialog opens with; the colour is this object's own. Cancelling
// leaves both unchanged.
int CLogFont::ChooseFont(const CLogFont *start, QWidget *parent, int minPoints, int maxPoints)
{
    CFontDlg dialog(start ? start->m_logFont : m_logFont, m_textColor, minPoints, maxPoints, parent);
    if (dialog.exec() != QDialog::Accepted)
        return PromptButtons::IDCANCEL;
    SetLogFont(dialog.GetLogFont());
    SetTextColor(dialog.GetColor());
    return PromptButtons::IDOK;
}

QColor CLogFont::GetQColor() const
{
    // Red is in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(int(m_textColor & 0xFF), int((m_textColor >> 8) & 0xFF), int((m_textColor >> 16) & 0xFF));
}

void CLogFont::CreateFont()
{
    QFont font;
    if (!m_logFont.lfFaceName.isEmpty())
        font.setFamily(m_logFont.lfFaceName);
    font.setStyleHint(StyleHintOfFamily(m_logFont.lfPitchAndFamily));
    font.setFixedPitch((m_logFont.lfPitchAndFamily & 0x3) == 1);
    // A negative height is the characters' height, a positive one the whole cell's, leading included;
    // 0 keeps the default size.
    if (m_logFont.lfHeight < 0) {
        // Widened before negating, because the smallest int has no positive counterpart.
        font.setPixelSize(std::min(-qint64(m_logFont.lfHeight), qint64(4096)));
    } else if (m_logFont.lfHeight > 0) {
        // The cap also keeps cell * cell below within int.
        const int cell = std::min(m_logFont.lfHeight, 4096);
        font.setPixelSize(cell);
        const int measured = QFontMetrics(font).height();
        // Scales the size so that the measured line height comes close to the cell: a cell of 20
        // that measures 24 gives 400 / 24 = 16. The lower bound of 1 is there because Qt rejects a
        // pixel size of 0.
        if (measured > 0)
            font.setPixelSize(std::max(1, cell * cell / measured));
    }
    // A weight of 0 leaves the default weight in place.
    if (m_logFont.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(m_logFont.lfWeight, 1, 1000)));
    font.setItalic(m_logFont.lfItalic != 0);
    font.setUnderline(m_logFont.lfUnderline != 0);
    font.setStrikeOut(m_logFont.lfStrikeOut != 0);
    m_font = font;
}
