/*
 * Builds the pages that hold only texts and check boxes, and moves their values between widgets
 * and public members. Each constructor lays out the controls and gives them ids, OnInitDialog
 * limits how much can be typed, and DoDataExchange pairs each id with its member. The same classes
 * serve the sheet and the wizard; the template id picks the title, while the controls stay the
 * same.
 */
#include "analysisinfo/InfoTabTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "analysisinfo/AnalysisInformation.h"
#include "ui/DataExchange.h"
#include "ui/HelpServices.h"
#include "ui/HyperLink.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A labelled edit under the ones before it.
QLineEdit *AddEdit(QWidget *page, QVBoxLayout *layout, int id, const QString &label)
{
    // The id matters more than the returned pointer: DoDataExchange finds the edit by it, so
    // callers keep the pointer only when they need to limit the typing.
    auto *edit = new QLineEdit(page);
    SetControlId(edit, id);
    KeepToCodePage(edit);
    auto *caption = new QLabel(label, page);
    // The buddy makes the letter after & in the label a shortcut that moves the focus to this
    // edit.
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);
    return edit;
}

// A link under the controls before it that tells the page when it is followed.
CHyperLink *AddLink(QWidget *page, QVBoxLayout *layout, int id, const QString &text)
{
    auto *link = new CHyperLink(text, QString(), page);
    SetControlId(link, id);
    // The first argument holds the style bits to remove and the second those to add, so the other
    // styles stay as they are.
    link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    layout->addWidget(link);
    return link;
}

} // namespace

CInfoTabCompany::CInfoTabCompany(unsigned templateId, QWidget *parent)
    : CInfoTabPage(templateId,
        templateId == IDD_WIZARD ? u"Information Wizard - Supplemental Information"_s : u"Supplemental"_s,
        parent)
{
    auto *layout = new QVBoxLayout(this);
    AddEdit(this, layout, IDC_COMPANY, u"&Company Name:"_s);
    m_facility = AddEdit(this, layout, IDC_FACILITY, u"Facility &Location:"_s);
    m_productId =
        AddEdit(this, layout, IDC_PRODUCT_ID, u"&Machine/equipment/product identifier (model or serial number):"_s);
    AddEdit(this, layout, IDC_LIFECYCLE, u"Lifecycle Stage:"_s);
    CHyperLink *stages = AddLink(this, layout, IDC_LIFECYCLE_DIAGRAM, u"View Lifecycle Stages Diagram"_s);
    connect(stages, &CHyperLink::linkClicked, this, [this] {
        GetHelpServices().ShowGuidePage(u"Lifecycle Stages"_s, u"LifecycleStages.html"_s, this);
    });
    layout->addStretch();
}

// Only the location and the identifier get a typing limit here; the company name and the lifecycle
// stage get none.
void CInfoTabCompany::OnInitDialog()
{
    LimitTyping(m_facility, InfoTextLimit::FACILITY_LOCATION);
    LimitTyping(m_productId, InfoTextLimit::PRODUCT_IDENTIFIER);
    CInfoTabPage::OnInitDialog();
}

void CInfoTabCompany::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, IDC_COMPANY, m_company);
    DDX_Text(dx, IDC_FACILITY, m_facilityLocation);
    DDX_Text(dx, IDC_PRODUCT_ID, m_productIdentifier);
    DDX_Text(dx, IDC_LIFECYCLE, m_lifecycleStage);
}

CInfoTabLimits::CInfoTabLimits(unsigned templateId, QWidget *parent)
    : CInfoTabPage(
        templateId, templateId == IDD_WIZARD ? u"Information Wizard - Limits of Assessment"_s : u"Limits"_s, parent)
{
    auto *layout = new QVBoxLayout(this);
    m_limitsEdit = AddEdit(this, layout, IDC_LIMITS, u"&Limits of the assessment:"_s);
    auto *types = new QGroupBox(u"Assessment Type"_s, this);
    auto *checks = new QVBoxLayout(types);
    const QString captions[] = {u"&Preliminary"_s, u"&Detailed"_s, u"&Targeted"_s, u"&Alternative Method"_s};
    // The index k ties together caption, control id and array element, so the three must keep the
    // same order. For k = 2 the caption is Targeted, the id is 2019 + 2 = 2021 and the value is
    // m_assessmentTypes[2].
    for (int k = 0; k < 4; ++k) {
        auto *check = new QCheckBox(captions[k], types);
        SetControlId(check, IDC_PRELIMINARY + k);
        checks->addWidget(check);
    }
    layout->addWidget(types);
    CHyperLink *whatIs = AddLink(this, layout, IDC_ALTERNATIVE_METHOD_LINK, u"What is an Alternative Method?"_s);
    connect(whatIs, &CHyperLink::linkClicked, this, [] { GetHelpServices().OpenTopic(ALTERNATIVE_METHOD_TOPIC); });
    layout->addStretch();
}

void CInfoTabLimits::OnInitDialog()
{
    LimitTyping(m_limitsEdit, InfoTextLimit::LIMITS);
    CInfoTabPage::OnInitDialog();
}

void CInfoTabLimits::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, IDC_LIMITS, m_limits);
    for (int k = 0; k < 4; ++k) {
        // The exchange works on an int, so the bool goes through a local. The same lines serve
        // both directions: when the boxes are being filled the value comes back unchanged, and
        // when they are being read it carries the new state.
        int checked = m_assessmentTypes[size_t(k)] ? 1 : 0;
        DDX_Check(dx, IDC_PRELIMINARY + k, checked);
        m_assessmentTypes[size_t(k)] = checked != 0;
    }
}

CInfoTabSources::CInfoTabSources(unsigned templateId, QWidget *parent)
    : CInfoTabPage(
        templateId, templateId == IDD_WIZARD ? u"Information Wizard - Information Sources"_s : u"Sources"_s, parent)
{
    auto *layout = new QVBoxLayout(this);
    m_sourcesEdit = AddEdit(this, layout, IDC_SOURCES, u"&Information sources:"_s);
    layout->addStretch();
}

void CInfoTabSources::OnInitDialog()
{
    LimitTyping(m_sourcesEdit, InfoTextLimit::SOURCES);
    CInfoTabPage::OnInitDialog();
}

void CInfoTabSources::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, IDC_SOURCES, m_sources);
}
