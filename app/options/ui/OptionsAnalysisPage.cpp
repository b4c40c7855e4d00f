/*
 * Builds the analysis options and exchanges them with the values shared by the sheet's pages. The
 * constructor creates the controls under fixed ids, and the exchange later pairs those ids with
 * setting numbers. The two threshold groups are built by the same helpers and differ in their ids,
 * texts and the dialog their link opens.
 */
#include "app/options/ui/OptionsAnalysisPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/options/OptionsValues.h"
#include "ui/DataExchange.h"
#include "ui/HyperLink.h"
#include "ui/UiHelpers.h"
#include "workspace/GuidanceDialogs.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

namespace {

// Used both for the number fields and for the checks in DoDataExchange, so that what a field
// offers and what is accepted stay the same.
constexpr int MIN_PAIRS = 10;
constexpr int MAX_PAIRS = 5000;

} // namespace

COptionsAnalysisPage::COptionsAnalysisPage(SOptionsValues &values, QWidget *parent)
    : COptionsPage(IDD, u"Analysis"_s, values, parent)
{
    auto *layout = new QVBoxLayout(this);
    AddCheck(layout, IDC_NUMBERED_ITEMS, u"Display item numbering in the analysis tree"_s);
    // The position of an item is its value: the first is index 0, stored as 1, and the second is
    // index 1, stored as 0. Swapping the texts would reverse what existing settings mean.
    AddDropList(layout,
        IDC_NEW_ITEM_STORAGE,
        u"Default storage for new items:"_s,
        {u"Dynamic Checklist (Permanent Items)"_s, u"Analysis File Only (Temporary Items)"_s});

    auto *speeding = new QGroupBox(this);
    auto *speedingLayout = new QVBoxLayout(speeding);
    AddCheck(speedingLayout, IDC_SPEEDING, u"Enable the &Speeding The Assessment dialog"_s);
    AddThreshold(speedingLayout,
        u"Speeding The Assessment Threshold: "_s,
        {IDC_SPEEDING_LABEL, IDC_SPEEDING_COUNT, IDC_SPEEDING_SPIN, IDC_SPEEDING_UNIT});
    AddLink(speedingLayout,
        IDC_VIEW_SPEEDING,
        u"View the Speeding The Assessment Alert dialog"_s,
        &ShowSpeedingAssessmentInfo);
    layout->addWidget(speeding);

    auto *overAnalysis = new QGroupBox(this);
    auto *overLayout = new QVBoxLayout(overAnalysis);
    AddCheck(overLayout, IDC_OVER_ANALYSIS, u"Enable the &Over-Analysis Caution dialog"_s);
    AddThreshold(overLayout,
        u"Over-Analysis Threshold: "_s,
        {IDC_OVER_ANALYSIS_LABEL, IDC_OVER_ANALYSIS_COUNT, IDC_OVER_ANALYSIS_SPIN, IDC_OVER_ANALYSIS_UNIT});
    AddLink(overLayout, IDC_VIEW_OVER_ANALYSIS, u"View the Over-Analysis Caution dialog"_s, &ShowOverAnalysisCaution);
    layout->addWidget(overAnalysis);
    layout->addStretch(1);

    // Ties the label, field, arrows and unit of each threshold to the check box of its group. A
    // control added to a threshold row has to be listed here too.
    FollowCheck(IDC_OVER_ANALYSIS,
        {IDC_OVER_ANALYSIS_COUNT, IDC_OVER_ANALYSIS_LABEL, IDC_OVER_ANALYSIS_UNIT, IDC_OVER_ANALYSIS_SPIN});
    FollowCheck(IDC_SPEEDING, {IDC_SPEEDING_COUNT, IDC_SPEEDING_LABEL, IDC_SPEEDING_UNIT, IDC_SPEEDING_SPIN});
}

// ids: the label before, the field, its spin arrows and the label after.
void COptionsAnalysisPage::AddThreshold(QBoxLayout *layout, const QString &label, const int (&ids)[4])
{
    auto *row = new QHBoxLayout;
    // The label is created without a buddy because it must enter the row before the field, which
    // does not exist yet. The next statement supplies the buddy, and the unit label then gets the
    // same field through buddy().
    QLabel *before = AddLabel(row, label, nullptr, ids[0]);
    before->setBuddy(AddNumber(row, ids[1], ids[2], MIN_PAIRS, MAX_PAIRS));
    AddLabel(row, u"task-hazard pairs"_s, before->buddy(), ids[3]);
    row->addStretch(1);
    layout->addLayout(row);
}

// The link shows its dialog for viewing only: nothing the dialog offers is stored.
void COptionsAnalysisPage::AddLink(QBoxLayout *layout, int id, const QString &text, int (*show)(bool, QWidget *))
{
    auto *link = new CHyperLink(text, QString(), this);
    link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    link->setToolTip(QString());
    SetControlId(link, id);
    // The function pointer is captured by value, so it stays valid after AddLink returns. The
    // number that show returns is dropped. With the page as context object, the connection ends
    // when the page is destroyed.
    connect(link, &CHyperLink::linkClicked, this, [this, show] { show(true, this); });
    layout->addWidget(link, 0, Qt::AlignLeft);
}

// Number returns a reference into the shared map, so the exchange works directly on the values
// that are written later; an id not yet in the map is created as 0.
void COptionsAnalysisPage::DoDataExchange(CDataExchange &dx)
{
    DDX_Check(dx, IDC_NUMBERED_ITEMS, m_values.Number(NUMBERED_ITEMS_IN_ANALYSIS));
    DDX_CBIndex(dx, IDC_NEW_ITEM_STORAGE, m_values.Number(ADD_NEW_ITEMS_TO_DICTIONARY));
    DDX_Check(dx, IDC_SPEEDING, m_values.Number(SPEEDING_ANALYSIS_ALERT));
    DDX_Text(dx, IDC_SPEEDING_COUNT, m_values.Number(SPEEDING_ANALYSIS_COUNT));
    // Checks the number exchanged in the line above, so each pair must keep this order. The check
    // does not depend on the group's check box: a count of 5 is below the minimum of 10 even with
    // the dialog turned off.
    DDV_MinMaxInt(dx, m_values.Number(SPEEDING_ANALYSIS_COUNT), MIN_PAIRS, MAX_PAIRS);
    DDX_Check(dx, IDC_OVER_ANALYSIS, m_values.Number(OVER_ANALYSIS_WARNING));
    DDX_Text(dx, IDC_OVER_ANALYSIS_COUNT, m_values.Number(OVER_ANALYSIS_COUNT));
    DDV_MinMaxInt(dx, m_values.Number(OVER_ANALYSIS_COUNT), MIN_PAIRS, MAX_PAIRS);
}
