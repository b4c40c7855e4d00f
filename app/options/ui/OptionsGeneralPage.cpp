/*
 * Offers the start-up, warning, file size and automatic save options. The constructor lays out the
 * controls and ties the dependent ones to their check boxes, OnInitDialog asks the sheet for its
 * help button, and DoDataExchange links control ids to setting numbers. The values belong to the
 * sheet's shared set, so nothing is written to the settings store here.
 */
#include "app/options/ui/OptionsGeneralPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/options/OptionsValues.h"
#include "app/options/ui/OptionsSheet.h"
#include "ui/DataExchange.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

COptionsGeneralPage::COptionsGeneralPage(SOptionsValues &values, QWidget *parent)
    : COptionsPage(IDD, u"General"_s, values, parent)
{
    auto *layout = new QVBoxLayout(this);
    AddCheck(layout,
        IDC_REVIEW_WARNING,
        u"Always show the review analysis warning when switching to the Assess and Reduce Risk tab"_s);
    AddCheck(layout,
        IDC_RISK_MODEL_WARNING,
        u"Always display the Risk Scoring System Information Alert dialog before displaying the Risk Scoring "
        u"Systems dialog"_s);
    AddCheck(layout,
        IDC_SUB_PROCESS_VIEW_ALERT,
        u"Always display the Sub-process View Information dialog when displaying the sub-process selection "
        u"interface."_s);
    AddCheck(layout, IDC_WELCOME, u"Always display the Welcome dialog when starting the application"_s);
    AddCheck(layout, IDC_SPLASH, u"Always display the Splash screen when starting the application"_s);
    AddCheck(layout, IDC_FORCE_FIRST_RUN, u"Run the Setup Wizard when the application is next started"_s);

    auto *fileSize = new QGroupBox(this);
    auto *fileSizeLayout = new QVBoxLayout(fileSize);
    AddCheck(fileSizeLayout,
        IDC_FILE_SIZE_WARNING,
        u"Always display the File Size Warning for large analysis files and/or analysis files with a large "
        u"number of photo attachments using the criteria below."_s);
    auto *limits = new QHBoxLayout;
    // Both labels are created without a buddy and receive it from AddNumber, since each has to
    // enter the row before its field. The second label reads as the unit of the size and as the
    // caption of the picture count.
    QLabel *mbLabel = AddLabel(limits, u"File size exceeds"_s, nullptr, IDC_FILE_SIZE_MB_LABEL);
    // The limits 20 and 999 appear again in DoDataExchange for both fields; change them together,
    // or the field and the check will disagree.
    mbLabel->setBuddy(AddNumber(limits, IDC_FILE_SIZE_MB, IDC_FILE_SIZE_MB_SPIN, 20, 999));
    QLabel *countLabel = AddLabel(limits, u"MB or the picture count exceeds"_s, nullptr, IDC_FILE_SIZE_COUNT_LABEL);
    countLabel->setBuddy(AddNumber(limits, IDC_FILE_SIZE_COUNT, IDC_FILE_SIZE_COUNT_SPIN, 20, 999));
    limits->addStretch(1);
    fileSizeLayout->addLayout(limits);
    layout->addWidget(fileSize);

    auto *autoSave = new QGroupBox(this);
    auto *autoSaveLayout = new QVBoxLayout(autoSave);
    auto *every = new QHBoxLayout;
    // Made by hand rather than with AddCheck, because it shares a horizontal row with the minutes
    // and the sentence runs on through the field to "Minutes." It therefore needs its id set here.
    auto *enable = new QCheckBox(u"Enable &automatic save every "_s, this);
    SetControlId(enable, IDC_AUTO_SAVE);
    every->addWidget(enable);
    // The range of 5 to 90 minutes is repeated in DoDataExchange and has to match it.
    AddNumber(every, IDC_AUTO_SAVE_MINUTES, IDC_AUTO_SAVE_SPIN, 5, 90);
    AddLabel(every, u"Minutes."_s, nullptr);
    every->addStretch(1);
    autoSaveLayout->addLayout(every);
    AddCheck(autoSaveLayout, IDC_AUTO_SAVE_PROMPT, u"Prompt before saving"_s);
    layout->addWidget(autoSave);
    layout->addStretch(1);

    // Lists the labels and spin arrows besides the fields, so that the whole line of criteria
    // follows the check box. A control added to that line belongs in this list as well.
    FollowCheck(IDC_FILE_SIZE_WARNING,
        {IDC_FILE_SIZE_MB_LABEL,
            IDC_FILE_SIZE_MB,
            IDC_FILE_SIZE_MB_SPIN,
            IDC_FILE_SIZE_COUNT_LABEL,
            IDC_FILE_SIZE_COUNT,
            IDC_FILE_SIZE_COUNT_SPIN});
    // The prompt option follows automatic save too, although it sits in a row of its own.
    FollowCheck(IDC_AUTO_SAVE, {IDC_AUTO_SAVE_PROMPT, IDC_AUTO_SAVE_MINUTES, IDC_AUTO_SAVE_SPIN});
}

void COptionsGeneralPage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    // The cast gives null when the page sits in no sheet or in another kind of sheet, and the
    // button is then left out.
    if (auto *sheet = dynamic_cast<COptionsSheet *>(GetSheet()))
        sheet->AddTopicHelpButton();
}

// Each control is bound to a reference into the shared map, where an id not yet present starts as
// 0. A new control on this page needs a line here and its setting a row in the settings table;
// without the row its value would never be stored.
void COptionsGeneralPage::DoDataExchange(CDataExchange &dx)
{
    DDX_Check(dx, IDC_REVIEW_WARNING, m_values.Number(REVIEW_WARNING_DEFAULT));
    DDX_Check(dx, IDC_RISK_MODEL_WARNING, m_values.Number(RISK_MODEL_WARNING));
    DDX_Check(dx, IDC_SUB_PROCESS_VIEW_ALERT, m_values.Number(SUB_PROCESS_VIEW_ALERT));
    DDX_Check(dx, IDC_WELCOME, m_values.Number(WELCOME_DIALOG));
    DDX_Check(dx, IDC_SPLASH, m_values.Number(SPLASH));
    DDX_Check(dx, IDC_FORCE_FIRST_RUN, m_values.Number(FORCE_FIRST_RUN));
    DDX_Check(dx, IDC_FILE_SIZE_WARNING, m_values.Number(FILE_SIZE_WARNING));
    DDX_Text(dx, IDC_FILE_SIZE_MB, m_values.Number(FILE_SIZE_WARNING_MB));
    // Works on the number the line above has exchanged, so a check must directly follow its field.
    // It runs whatever the state of the warning's check box: a size of 10 is out of range even
    // when the warning is off.
    DDV_MinMaxInt(dx, m_values.Number(FILE_SIZE_WARNING_MB), 20, 999);
    DDX_Text(dx, IDC_FILE_SIZE_COUNT, m_values.Number(FILE_SIZE_WARNING_COUNT));
    DDV_MinMaxInt(dx, m_values.Number(FILE_SIZE_WARNING_COUNT), 20, 999);
    DDX_Check(dx, IDC_AUTO_SAVE, m_values.Number(AUTO_SAVE_FILE_ENABLE));
    DDX_Text(dx, IDC_AUTO_SAVE_MINUTES, m_values.Number(AUTO_SAVE_FILE_MINUTES));
    // Likewise independent of the automatic save check box, so 3 minutes is out of range with
    // saving turned off.
    DDV_MinMaxInt(dx, m_values.Number(AUTO_SAVE_FILE_MINUTES), 5, 90);
    DDX_Check(dx, IDC_AUTO_SAVE_PROMPT, m_values.Number(AUTO_SAVE_FILE_PROMPT));
}
