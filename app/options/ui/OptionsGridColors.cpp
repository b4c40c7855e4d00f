#include "app/options/ui/OptionsGridColors.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/options/OptionsValues.h"
#include "app/options/ui/ColorPickerButton.h"
#include "core/settings/SettingsStore.h"
#include "ui/DataExchange.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

namespace {

struct SColorRow
{
    int setting;
    const char16_t *label;
};

constexpr SColorRow kRows[] = {
    {NORMAL_COLOR, u"Normal (Editable) Cells"},
    {READ_ONLY_COLOR, u"Read-only Cells"},
    {INCOMPLETE_COLOR, u"Incomplete Rows (w/o associated hazards)"},
    {FILTERED_COLOR, u"Filtered Column Indicator"},
    {ACTIVE_COLOR, u"Active Row Indicator"},
};
static_assert(std::size(kRows) == COptionsGridColors::COLOR_COUNT);

} // namespace

COptionsGridColors::COptionsGridColors(SOptionsValues &values, QWidget *parent)
    : COptionsPage(IDD, u"Colors"_s, values, parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (int k = 0; k < COLOR_COUNT; ++k) {
        auto *picker = new CColorPickerButton(this);
        SetControlId(picker, IDC_FIRST_PICKER + k);
        auto *label = new QLabel(QString::fromUtf16(kRows[k].label), this);
        label->setBuddy(picker);
        auto *reset = new QPushButton(u"Reset"_s, this);
        SetControlId(reset, IDC_FIRST_RESET + k);
        grid->addWidget(label, k, 0);
        grid->addWidget(picker, k, 1);
        grid->addWidget(reset, k, 2);
        connect(reset, &QPushButton::clicked, this, [this, k] { OnReset(k); });
    }
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void COptionsGridColors::DoDataExchange(CDataExchange &dx)
{
    for (int k = 0; k < COLOR_COUNT; ++k) {
        auto *picker = qobject_cast<CColorPickerButton *>(FindControlById(this, IDC_FIRST_PICKER + k));
        if (!picker)
            continue;
        int &color = m_values.Number(kRows[k].setting);
        if (dx.IsSaving())
            color = int(picker->GetColor());
        else
            picker->SetColor(COLORREF(color));
    }
}

void COptionsGridColors::OnReset(int index)
{
    UpdateData(true);
    GetSettingsStore().GetDefault(kRows[index].setting, &m_values.Number(kRows[index].setting), nullptr);
    UpdateData(false);
}
