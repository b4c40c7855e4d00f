/*
 * Edits a LOGFONT and a colour through a form of controls and shows the outcome live in a sample
 * label. The constructor fills the controls from the given font and then connects their change
 * signals to UpdateSample, which uses the same getters as the caller, so the sample shows what
 * would be returned. The getters read the controls themselves, so they must be called while the
 * dialog still exists. Two free functions convert between LOGFONT heights and points at the
 * primary screen's resolution.
 */
#include "ui/FontDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "ui/LogFont.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// The sixteen colours of the colour list, as 0x00BBGGRR with their names.
const struct
{
    COLORREF color;
    const char16_t *name;
} kColors[] = {
    {0x000000, u"Black"},
    {0x000080, u"Maroon"},
    {0x008000, u"Green"},
    {0x008080, u"Olive"},
    {0x800000, u"Navy"},
    {0x800080, u"Purple"},
    {0x808000, u"Teal"},
    {0x808080, u"Gray"},
    {0xC0C0C0, u"Silver"},
    {0x0000FF, u"Red"},
    {0x00FF00, u"Lime"},
    {0x00FFFF, u"Yellow"},
    {0xFF0000, u"Blue"},
    {0xFF00FF, u"Fuchsia"},
    {0xFFFF00, u"Aqua"},
    {0xFFFFFF, u"White"},
};

double ScreenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

void SetId(QWidget *widget, int id)
{
    widget->setProperty("id", id);
}

} // namespace

// The sign is dropped, so heights of -16 and 16 both give 12 points at 96 dpi: 16 * 72 / 96.
int LogFontHeightToPoints(qint32 height)
{
    return int(std::lround(std::abs(double(height)) * 72.0 / ScreenDpi()));
}

// The result is negative, which in a LOGFONT means the height of the characters and not of the
// cell: 12 points at 96 dpi give -16. Both conversions round to whole numbers, so -14 reads as 11
// points and comes back as -15.
qint32 PointsToLogFontHeight(int points)
{
    return -qint32(std::lround(points * ScreenDpi() / 72.0));
}

CFontDlg::CFontDlg(const LOGFONT &font, COLORREF color, int minPoints, int maxPoints, QWidget *parent)
    : QDialog(parent)
    , m_start(font)
{
    setWindowTitle(u"Font"_s);
    auto *form = new QFormLayout;
    m_family = new QFontComboBox(this);
    SetId(m_family, IDC_FAMILY);
    m_family->setCurrentFont(QFont(font.lfFaceName));
    form->addRow(u"&Font:"_s, m_family);

    m_style = new QComboBox(this);
    SetId(m_style, IDC_STYLE);
    m_style->addItems({u"Regular"_s, u"Italic"_s, u"Bold"_s, u"Bold Italic"_s});
    // The index is a sum in which bold adds 2 and italic 1, matching the order of the items above:
    // weight 700 with italic gives 3, Bold Italic. GetLogFont takes it apart the same way, so the
    // order of the items cannot change alone.
    m_style->setCurrentIndex((font.lfWeight >= FW_BOLD ? 2 : 0) + (font.lfItalic ? 1 : 0));
    form->addRow(u"Font st&yle:"_s, m_style);

    m_size = new QSpinBox(this);
    SetId(m_size, IDC_SIZE);
    // A limit of zero or below counts as none. The range is set before the value because a spin
    // box clamps each value to the range in force, which by default ends at 99.
    m_size->setRange(minPoints > 0 ? minPoints : 1, maxPoints > 0 ? maxPoints : 1638);
    m_size->setValue(LogFontHeightToPoints(font.lfHeight));
    form->addRow(u"&Size:"_s, m_size);

    m_strikeOut = new QCheckBox(u"Stri&keout"_s, this);
    SetId(m_strikeOut, IDC_STRIKEOUT);
    m_strikeOut->setChecked(font.lfStrikeOut != 0);
    m_underline = new QCheckBox(u"&Underline"_s, this);
    SetId(m_underline, IDC_UNDERLINE);
    m_underline->setChecked(font.lfUnderline != 0);
    form->addRow(m_strikeOut);
    form->addRow(m_underline);

    m_color = new QComboBox(this);
    SetId(m_color, IDC_COLOR);
    for (const auto &entry : kColors)
        m_color->addItem(QString::fromUtf16(entry.name), entry.color);
    int index = m_color->findData(color);
    // A colour outside the list gets an entry of its own, so that GetColor returns it unchanged
    // unless the user picks another.
    if (index < 0) {
        m_color->addItem(u"Custom"_s, color);
        index = m_color->count() - 1;
    }
    m_color->setCurrentIndex(index);
    form->addRow(u"&Color:"_s, m_color);

    m_sample = new QLabel(u"AaBbYyZz"_s, this);
    SetId(m_sample, IDC_SAMPLE);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(60);
    m_sample->setFrameShape(QFrame::StyledPanel);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);

    connect(m_family, &QFontComboBox::currentFontChanged, this, &CFontDlg::UpdateSample);
    connect(m_style, &QComboBox::currentIndexChanged, this, &CFontDlg::UpdateSample);
    connect(m_size, &QSpinBox::valueChanged, this, &CFontDlg::UpdateSample);
    connect(m_strikeOut, &QCheckBox::toggled, this, &CFontDlg::UpdateSample);
    connect(m_underline, &QCheckBox::toggled, this, &CFontDlg::UpdateSample);
    connect(m_color, &QComboBox::currentIndexChanged, this, &CFontDlg::UpdateSample);
    // The controls were filled before the signals were connected, so the first sample has to be
    // asked for.
    UpdateSample();
}

LOGFONT CFontDlg::GetLogFont() const
{
    LOGFONT font = m_start;
    font.lfFaceName = m_family->currentFont().family().left(MAX_FACE_NAME);
    font.lfHeight = PointsToLogFontHeight(m_size->value());
    // The list knows two weights, so a font that came in at 900 shows as Bold and goes out as 700.
    // Italic is set at the odd indexes, 1 and 3.
    font.lfWeight = m_style->currentIndex() >= 2 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = m_style->currentIndex() % 2;
    font.lfStrikeOut = m_strikeOut->isChecked();
    font.lfUnderline = m_underline->isChecked();
    return font;
}

COLORREF CFontDlg::GetColor() const
{
    return m_color->currentData().toUInt();
}

void CFontDlg::UpdateSample()
{
    CLogFont sample;
    sample.SetLogFont(GetLogFont());
    sample.SetTextColor(GetColor());
    m_sample->setFont(sample.GetFont());
    // The label's palette is copied and changed in one role, which keeps its other colours.
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, sample.GetQColor());
    m_sample->setPalette(palette);
}
