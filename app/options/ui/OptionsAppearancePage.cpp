/*
 * Lets the user choose the guide and grid fonts and keeps each choice as text in the shared
 * values. Each font has an SFontControls that joins its setting id, holder, sample and size
 * limits, so one set of methods serves both. After a change the holder comes first, then the text
 * made from it, then the sample. The page has no data exchange of its own, because the texts are
 * updated at once.
 */
#include "app/options/ui/OptionsAppearancePage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/options/OptionsValues.h"
#include "app/options/ui/FontSample.h"
#include "core/services/Prompt.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/GridTextMeasure.h"
#include "ui/FontDlg.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

namespace {

constexpr COLORREF BLACK = 0;

} // namespace

COptionsAppearancePage::COptionsAppearancePage(SOptionsValues &values, QWidget *parent)
    : COptionsPage(IDD, u"Fonts"_s, values, parent)
{
    // The setting id has no default in the struct, and the handlers and OnInitDialog use it as the
    // key to the stored text, so it is assigned before any control exists.
    m_guide.setting = GUIDE_FONT;
    m_guide.minPoints = GUIDE_MIN_POINTS;
    m_guide.maxPoints = GUIDE_MAX_POINTS;
    m_grid.setting = GRID_FONT;
    auto *layout = new QVBoxLayout(this);
    AddFont(u"Risk Assessment Guide"_s, m_guide, {IDC_GUIDE_SAMPLE, IDC_GUIDE_FONT, IDC_GUIDE_RESET});
    AddFont(u"Risk Assessment Grid"_s, m_grid, {IDC_GRID_SAMPLE, IDC_GRID_FONT, IDC_GRID_RESET});
    layout->addStretch(1);
}

// ids: the sample, "Font..." and "Reset".
void COptionsAppearancePage::AddFont(const QString &title, SFontControls &font, const int (&ids)[3])
{
    auto *box = new QGroupBox(title, this);
    auto *row = new QHBoxLayout(box);
    font.sample = new CFontSample(box);
    SetControlId(font.sample, ids[0]);
    row->addWidget(font.sample, 1);
    auto *choose = new QPushButton(u"Font..."_s, box);
    SetControlId(choose, ids[1]);
    auto *reset = new QPushButton(u"Reset"_s, box);
    SetControlId(reset, ids[2]);
    row->addWidget(choose);
    row->addWidget(reset);
    // The constructor must have installed the box layout before calling AddFont; the cast relies
    // on that.
    static_cast<QBoxLayout *>(layout())->addWidget(box);
    // The lambdas keep a reference to the font passed in. It has to be a member such as m_guide,
    // since a local one would be gone by the time of the click.
    connect(choose, &QPushButton::clicked, this, [this, &font] { ChooseFont(font); });
    connect(reset, &QPushButton::clicked, this, [this, &font] { ResetFont(font); });
}

LOGFONT COptionsAppearancePage::GridDefaultLogFont()
{
    const QFont standard = GridCellFont(SGridStyle(), 100);
    LOGFONT font;
    font.lfFaceName = standard.family().left(MAX_FACE_NAME);
    // QFont reports a pixel size of -1 when its size was set in points, and the point size is
    // converted then. A negative lfHeight means character height, so 12 pixels become -12.
    font.lfHeight =
        standard.pixelSize() > 0 ? -standard.pixelSize() : PointsToLogFontHeight(qRound(standard.pointSizeF()));
    font.lfWeight = standard.weight();
    font.lfItalic = standard.italic() ? 1 : 0;
    return font;
}

void COptionsAppearancePage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    for (SFontControls *font : {&m_guide, &m_grid}) {
        QString &text = m_values.Text(font->setting);
        if (!text.isEmpty()) {
            font->holder.FromString(text);
        } else {
            font->holder.SetLogFont(GridDefaultLogFont());
            // The default is also put into the shared values, so once this page has been
            // initialised, OK stores a full description in place of the empty text.
            text = font->holder.ToString();
        }
        font->sample->SetFont(&font->holder);
    }
}

void COptionsAppearancePage::ChooseFont(SFontControls &font)
{
    // Any answer but OK leaves the stored text and the sample as they were.
    if (font.holder.ChooseFont(nullptr, this, font.minPoints, font.maxPoints) != PromptButtons::IDOK)
        return;
    m_values.Text(font.setting) = font.holder.ToString();
    font.sample->SetFont(&font.holder);
}

void COptionsAppearancePage::ResetFont(SFontControls &font)
{
    font.holder.SetLogFont(GridDefaultLogFont());
    // A LOGFONT carries no colour, so the text colour has to be reset separately, and before
    // ToString makes the text to be stored.
    font.holder.SetTextColor(BLACK);
    m_values.Text(font.setting) = font.holder.ToString();
    font.sample->SetFont(&font.holder);
}
