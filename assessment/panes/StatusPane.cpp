#include "assessment/panes/StatusPane.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/CheckedDateEdit.h"
#include "assessment/panes/PaneWidgets.h"
#include "core/records/HazardInfo.h"
#include "ui/TextDrawing.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int STATUS_COUNT = 5;

// The explanations of the statuses: the name in bold, then what it means.
struct SStatusText
{
    int labelId;
    const char16_t *name;
    const char16_t *text;
};

constexpr SStatusText STATUS_TEXTS[] = {
    {1296,
        u"Complete",
        u"Risk reduction completed and risk reduced to an acceptable level.  No other risk reduction "
        u"efforts are needed."},
    {1297, u"On-going", u"Requires on-going or continual implementation (e.g. training)."},
    {1298, u"In-process", u"Efforts started but not complete; requires additional work."},
    {1299, u"TBD", u"To Be Done. "},
    {1303, u"Action Item", u"Item requires further action."},
};

void ShowIfDiffers(QWidget *control, bool show)
{
    if (control->isHidden() == show)
        control->setVisible(show);
}

} // namespace

CStatusPane::CStatusPane(IDetailsPaneOwner &owner, QWidget *parent)
    : CDetailsPaneDlg(IDD, owner, parent)
{
    auto *statusBox = new QGroupBox(u"Indicate the current status of the risk reduction methods"_s, this);
    m_status = new QComboBox(statusBox);
    SetControlId(m_status, PaneControls::STATUS);
    for (int status = 0; status < STATUS_COUNT; ++status) {
        QString name;
        GetStatusName(status, name);
        m_status->addItem(name);
    }
    m_date = new CCheckedDateEdit(statusBox);
    SetControlId(m_date, PaneControls::DATE);
    m_completionLabel = MakePaneLabel(statusBox, u"Completion &Date:"_s, PaneControls::COMPLETION_DATE_LABEL);
    m_targetLabel = MakePaneLabel(statusBox, u"Target &Date:"_s, PaneControls::TARGET_DATE_LABEL);
    m_completionLabel->setBuddy(m_date);
    m_targetLabel->setBuddy(m_date);
    m_frequency = new QComboBox(statusBox);
    SetControlId(m_frequency, PaneControls::FREQUENCY);
    for (int frequency = 0; frequency < STATUS_COUNT; ++frequency) {
        QString name;
        GetFrequencyName(frequency, name);
        m_frequency->addItem(name);
    }
    m_frequencyLabel = MakePaneLabel(statusBox, u"Ongoing fre&quency:"_s, PaneControls::FREQUENCY_LABEL);
    m_frequencyLabel->setBuddy(m_frequency);
    // The list has a label of its own, so that an access key reaches it as it reaches the fields below.
    auto *statusLabel = MakePaneLabel(statusBox, u"S&tatus:"_s);
    statusLabel->setBuddy(m_status);

    auto *status = new QGridLayout(statusBox);
    status->addWidget(statusLabel, 0, 0);
    status->addWidget(m_status, 0, 1);
    // The two date labels share a place; the frequency takes the same row when it shows instead.
    status->addWidget(m_completionLabel, 1, 0);
    status->addWidget(m_targetLabel, 1, 0);
    status->addWidget(m_date, 1, 1);
    status->addWidget(m_frequencyLabel, 2, 0);
    status->addWidget(m_frequency, 2, 1);
    const QFont bold = CreateBoldFontForWindow(this);
    auto *explanations = new QGridLayout;
    int row = 0;
    for (const SStatusText &text : STATUS_TEXTS) {
        QLabel *name = MakePaneLabel(statusBox, QString::fromUtf16(text.name), text.labelId);
        name->setFont(bold);
        QLabel *meaning = MakePaneLabel(statusBox, QString::fromUtf16(text.text));
        meaning->setWordWrap(true);
        explanations->addWidget(name, row, 0, Qt::AlignTop);
        explanations->addWidget(meaning, row, 1, Qt::AlignTop);
        ++row;
    }
    explanations->setColumnStretch(1, 1);
    status->addLayout(explanations, 0, 2, 4, 1);
    status->setColumnStretch(2, 1);
    status->setRowStretch(3, 1);

    auto *personBox = new QGroupBox(u"Indicate the person responsible for the risk reduction efforts"_s, this);
    m_person = MakePaneLineEdit(personBox, PaneControls::PERSON, false, PERSON_LIMIT);
    auto *personLabel = MakePaneLabel(personBox, u"&Person Responsible:"_s, PaneControls::PERSON_LABEL);
    personLabel->setBuddy(m_person);
    auto *person = new QHBoxLayout(personBox);
    person->addWidget(personLabel);
    person->addWidget(m_person, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(statusBox, 1);
    layout->addWidget(personBox);

    {
        const CLoadingGuard loading(*this);
        m_status->setCurrentIndex(0);
        m_frequency->setCurrentIndex(0);
        UpdateStatusControls();
    }
    connect(m_status, &QComboBox::currentIndexChanged, this, &CStatusPane::OnStatusChosen);
    connect(m_frequency, &QComboBox::currentIndexChanged, this, &CStatusPane::OnFrequencyChosen);
    connect(m_person, &QLineEdit::textChanged, this, &CStatusPane::OnPersonEdited);
    connect(m_date, &CCheckedDateEdit::DaysChanged, this, &CStatusPane::OnDateChanged);
}

CPaneControlTable CStatusPane::GetControlTable() const
{
    return StatusPaneControls();
}

int CStatusPane::GetPaneGroup() const
{
    return PaneGroup::STATUS;
}

void CStatusPane::LoadFromItem(CHazardInfo *hazard)
{
    const CLoadingGuard loading(*this);
    m_item = hazard;
    SetStatus(hazard ? hazard->m_status : CHazardInfo::STATUS_NONE);
    SetDate(hazard ? hazard->GetStatusDate() : 0);
    SetFrequency(hazard ? hazard->m_frequency : 0);
    ShowPerson(hazard ? hazard->m_personResponsible : QString());
}

void CStatusPane::SetStatus(int status)
{
    const CLoadingGuard loading(*this);
    m_status->setCurrentIndex(status >= 0 && status < STATUS_COUNT ? status : -1);
    UpdateStatusControls();
}

void CStatusPane::SetDate(int days)
{
    const CLoadingGuard loading(*this);
    m_date->SetDays(days);
}

void CStatusPane::SetFrequency(int frequency)
{
    const CLoadingGuard loading(*this);
    m_frequency->setCurrentIndex(frequency >= 0 && frequency < STATUS_COUNT ? frequency : 0);
}

void CStatusPane::ShowPerson(const QString &text)
{
    const CLoadingGuard loading(*this);
    ShowTextAtEnd(m_person, text);
}

void CStatusPane::UpdateStatusControls()
{
    const SStatusControls shown = StatusControlsFor(m_status->currentIndex());
    ShowIfDiffers(m_date, shown.date);
    if (m_date->isEnabled() != shown.date)
        m_date->setEnabled(shown.date);
    ShowIfDiffers(m_completionLabel, shown.completionLabel);
    ShowIfDiffers(m_targetLabel, shown.targetLabel);
    ShowIfDiffers(m_frequency, shown.frequency);
    if (m_frequency->isEnabled() != shown.frequency)
        m_frequency->setEnabled(shown.frequency);
    ShowIfDiffers(m_frequencyLabel, shown.frequency);
}

void CStatusPane::OnStatusChosen(int index)
{
    if (index < 0 || index >= STATUS_COUNT)
        return;
    if (ReportsEdits()) {
        SendEdit(AssessField::STATUS, index);
        if (index == CHazardInfo::STATUS_ONGOING)
            SendEdit(AssessField::FREQUENCY, m_frequency->currentIndex());
    }
    UpdateStatusControls();
}

void CStatusPane::OnFrequencyChosen(int index)
{
    if (ReportsEdits() && index >= 0)
        SendEdit(AssessField::FREQUENCY, index);
}

void CStatusPane::OnPersonEdited()
{
    if (ReportsEdits())
        SendEdit(AssessField::PERSON, m_person->text());
}

void CStatusPane::OnDateChanged(int days)
{
    if (ReportsEdits())
        SendEdit(AssessField::STATUS_DATE, days);
}
