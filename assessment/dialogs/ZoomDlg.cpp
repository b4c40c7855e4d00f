/*
 * Lets the user pick a preset or a custom percent and turns the choice into one zoom value. The
 * constructor builds the controls, OnInitDialog checks the button that matches the current zoom,
 * and DoDataExchange moves the custom percent in and out and settles the result on saving. Typing,
 * the arrow buttons and the arrow keys all end in OnCustomEdited, which switches the choice to
 * Custom.
 */
#include "assessment/dialogs/ZoomDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "assessment/ZoomRule.h"
#include "ui/DataExchange.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The presets in the dialog's order, with their buttons' numbers and captions.
struct SPresetButton
{
    int id;
    const char16_t *caption;
};
// An index into this table is also used for m_presets and ZoomRule::PRESETS, so all three must
// keep the same order. The header gives m_presets five elements, which PRESET_COUNT must not
// exceed. The character after each ampersand is the access key and differs from row to row.
const SPresetButton kPresetButtons[ZoomRule::PRESET_COUNT] = {
    {CZoomDlg::IDC_ZOOM_200, u"&200%"},
    {CZoomDlg::IDC_ZOOM_150, u"15&0%"},
    {CZoomDlg::IDC_ZOOM_125, u"12&5%"},
    {CZoomDlg::IDC_ZOOM_100, u"&100%"},
    {CZoomDlg::IDC_ZOOM_75, u"&75%"},
};

// Auto-repeat keeps sending clicks while the arrow is held down. Without a focus policy a click
// leaves the focus in the percent field, and the ignored vertical size hint lets the two arrows
// fit the height they are given.
QToolButton *MakeArrow(QWidget *parent, Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    return button;
}

} // namespace

CZoomDlg::CZoomDlg(QWidget *parent, int currentZoom, int customZoom)
    : CHelpDialog(IDD, parent)
    , m_zoom(currentZoom)
    , m_customPercent(ZoomRule::InitialCustomPercent(currentZoom, customZoom))
{
    setWindowTitle(u"Zoom"_s);
    auto *layout = new QVBoxLayout(this);
    auto *choices = new QGridLayout;
    for (int k = 0; k < ZoomRule::PRESET_COUNT; ++k) {
        m_presets[k] = new QRadioButton(QString::fromUtf16(kPresetButtons[k].caption), this);
        SetControlId(m_presets[k], kPresetButtons[k].id);
        choices->addWidget(m_presets[k], k, 0, 1, 2);
    }
    m_custom = new QRadioButton(u"&Custom:"_s, this);
    SetControlId(m_custom, IDC_CUSTOM);
    choices->addWidget(m_custom, ZoomRule::PRESET_COUNT, 0);

    auto *field = new QHBoxLayout;
    field->setSpacing(0);
    m_customEdit = new QLineEdit(this);
    SetControlId(m_customEdit, IDC_CUSTOM_PERCENT);
    m_customEdit->setObjectName(u"CustomPercent"_s);
    LimitTyping(m_customEdit, 3);
    m_customEdit->setMaximumWidth(m_customEdit->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
    field->addWidget(m_customEdit);
    // The spin control: two arrows beside the field, as one control.
    auto *spin = new QWidget(this);
    SetControlId(spin, IDC_CUSTOM_SPIN);
    spin->setObjectName(u"CustomSpin"_s);
    auto *arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    QToolButton *up = MakeArrow(spin, Qt::UpArrow);
    QToolButton *down = MakeArrow(spin, Qt::DownArrow);
    up->setObjectName(u"SpinUp"_s);
    down->setObjectName(u"SpinDown"_s);
    arrows->addWidget(up);
    arrows->addWidget(down);
    field->addWidget(spin);
    field->addSpacing(4);
    field->addWidget(new QLabel(u"%"_s, this));
    field->addStretch(1);
    choices->addLayout(field, ZoomRule::PRESET_COUNT, 1);
    layout->addLayout(choices);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), 1);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CZoomDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CZoomDlg::reject);
    layout->addWidget(buttons);

    // textEdited is sent for the user's typing but not for setText, so filling the field from code
    // does not switch the choice to Custom.
    connect(m_customEdit, &QLineEdit::textEdited, this, &CZoomDlg::OnCustomEdited);
    connect(up, &QToolButton::clicked, this, [this] { StepCustom(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepCustom(-1); });
    m_customEdit->installEventFilter(this);
}

void CZoomDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    // A negative index means the current zoom is no preset, and Custom is checked instead.
    const int preset = ZoomRule::PresetIndex(m_zoom);
    if (preset >= 0)
        m_presets[preset]->setChecked(true);
    else
        m_custom->setChecked(true);
    UpdateData(false);
}

void CZoomDlg::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, IDC_CUSTOM_PERCENT, m_customPercent);
    // The custom percent is checked whichever button is chosen: the field never holds a value OK
    // would refuse once the user picks Custom.
    DDV_MinMaxInt(dx, m_customPercent, ZoomRule::MIN_PERCENT, ZoomRule::MAX_PERCENT);
    // On loading, or after a failed conversion or range check, the result members keep their
    // earlier values.
    if (!dx.IsSaving() || dx.HasFailed())
        return;
    m_customChosen = m_custom->isChecked();
    if (m_customChosen) {
        m_zoom = m_customPercent;
        return;
    }
    // The radio buttons share the dialog as parent and exclude one another, so at most one preset
    // matches. With the fourth one checked, k is 3 and the zoom becomes PRESETS[3].
    for (int k = 0; k < ZoomRule::PRESET_COUNT; ++k) {
        if (m_presets[k]->isChecked())
            m_zoom = ZoomRule::PRESETS[k];
    }
}

bool CZoomDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys in the field step it like the arrows beside it.
    if (watched == m_customEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepCustom(key == Qt::Key_Up ? 1 : -1);
            // Returning true ends the key press here, so the line edit does not handle it as well.
            return true;
        }
    }
    return CHelpDialog::eventFilter(watched, event);
}

void CZoomDlg::OnCustomEdited()
{
    if (!m_custom->isChecked())
        m_custom->setChecked(true);
}

// Steps from the text now in the field, not from m_customPercent, which is not updated until the
// next data exchange. The new number is selected so that typing replaces it. OnCustomEdited is
// called directly because setText does not send textEdited.
void CZoomDlg::StepCustom(int delta)
{
    m_customEdit->setText(QString::number(ZoomRule::StepCustomPercent(m_customEdit->text(), delta)));
    m_customEdit->selectAll();
    OnCustomEdited();
}
