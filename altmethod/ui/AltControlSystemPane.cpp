/*
 * Lets the analyst say where the method's control system is documented: chosen from the analysis's
 * own list, or kept in a separate file. ControlSystemSeparate in the record holds the choice, and
 * UpdateControlStates enables one half of the pane or the other from it. FillList builds the rows
 * from the analysis at initialisation, on Refresh and when a change to control systems is
 * notified; OnChecksToggled writes the checks back. The flag m_filling keeps a refill from being
 * taken for the analyst's own input.
 */
#include "altmethod/ui/AltControlSystemPane.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "altmethod/AltControlSystems.h"
#include "altmethod/AltListStringIds.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/services/StringTable.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "ui/CheckListCtrl.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HyperLink.h"
#include "ui/ImageListManager.h"
#include "ui/UiHelpers.h"
#include "ui/WrappingButton.h"
#include "workspace/QuillestraPropertySheet.h"
#include "ui/AnyFileDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CONTROL_SYSTEM_IMAGES = 17;
constexpr int CHECK_IMAGES = 2;
constexpr int NAME_COLUMN = 0;
constexpr int SPECIFICATION_COLUMN = 1;

qint32 &Separate(CAltMethodInfo &record)
{
    return record.ControlSystemSeparate;
}

} // namespace

CAMControlSystemPane::CAMControlSystemPane(CAltMethodPropertyPage &page)
    : CAMBoundPane(IDD, u"Control System"_s, page)
{
    QVBoxLayout *left = LeftLayout();
    auto *group = new QGroupBox(u"Control System Location"_s, this);
    SetControlId(group, IDC_LOCATION_GROUP);
    AddTextControl(IDC_LOCATION_GROUP);
    auto *inside = new QVBoxLayout(group);

    m_inThisFile = new CWrappingRadioButton(
        u"Select the control system(s) for this Alternative Method from within this file"_s, group);
    SetControlId(m_inThisFile, IDC_IN_THIS_FILE);
    inside->addWidget(m_inThisFile);
    m_list = new CEmptyTextListCtrl(group);
    SetControlId(m_list, IDC_LIST);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->InsertColumn(NAME_COLUMN, u"Name"_s);
    m_list->InsertColumn(SPECIFICATION_COLUMN, u"Design Specification [Factors]"_s);
    m_list->SetImageList(GetImageListManager().GetImageList(CONTROL_SYSTEM_IMAGES), LVSIL_SMALL);
    m_list->SetImageList(GetImageListManager().GetImageList(CHECK_IMAGES), LVSIL_STATE);
    // Room for about seven lines of text: at a font height of 16 pixels this is 112.
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 7);
    inside->addWidget(m_list, 1);
    m_csaLink = AddCommandLink(
        IDC_CSA_LINK,
        u"Click here to jump to the Control System Assessment"_s,
        [this] { GetPage().Sheet().ActivateCSAPage(QString()); },
        inside);

    // Shares its parent with the first radio button, and Qt makes sibling radio buttons exclusive,
    // so checking one clears the other without a button group.
    m_separate = new CWrappingRadioButton(
        u"The control system(s) for this Alternative Method is documented separately"_s, group);
    SetControlId(m_separate, IDC_SEPARATE);
    inside->addWidget(m_separate);
    auto *file = new QHBoxLayout;
    QLabel *fileLabel = AddStatic(IDC_FILE_LABEL, u"File: "_s, file);
    fileLabel->setWordWrap(false);
    QPlainTextEdit *location = AddEdit(IDC_LOCATION, AMField::Text<&CAltMethodInfo::ControlSystemLocation>, file, 2);
    fileLabel->setBuddy(location);
    m_browse = new QPushButton(u"..."_s, group);
    SetControlId(m_browse, IDC_BROWSE);
    m_browse->setToolTip(LoadResString(IDS_AM_SELECT_CONTROL_SYSTEM_FILE));
    file->addWidget(m_browse, 0, Qt::AlignTop);
    inside->addLayout(file);
    AddStatic(IDC_NOTE,
        u"Note: Provide the location or documentation of your control system(s) here. You can also use the "
        u"Browse(...) button to locate your file."_s,
        inside);
    AddCheckBox(IDC_ASSESSMENT_ATTACHED,
        u"The Control System Assessment conducted as part of the risk assessment is attached (see below)"_s,
        AMField::Int<&CAltMethodInfo::ControlSystemAssessmentAttached>,
        inside);
    AddStatic(IDC_ATTACH_NOTE,
        u"You can also attach your control system documentation to this analysis file via the File Properties "
        u"dialog."_s,
        inside);
    AddAttachmentLink(IDC_ATTACHMENT_LINK, inside);
    left->addWidget(group, 1);

    AddRichEditBlock(IDC_GUIDANCE_BLOCK, u"AMCONTROLSYSTEM_BLOCK1"_s);

    // clicked comes from the user's action, not from setChecked, so showing the stored choice in
    // OnInitDialog writes nothing to the record.
    connect(m_inThisFile, &QRadioButton::clicked, this, [this] { OnLocationChosen(false); });
    connect(m_separate, &QRadioButton::clicked, this, [this] { OnLocationChosen(true); });
    connect(m_list, &CCheckListCtrl::CheckToggled, this, &CAMControlSystemPane::OnChecksToggled);
    connect(m_browse, &QPushButton::clicked, this, &CAMControlSystemPane::OnBrowse);
    RegisterChangeCallback(ChangeKinds::CONTROL_SYSTEMS, &CAMControlSystemPane::OnChangeNotify, this);
}

// The callback was registered with a bare pointer to this pane, so it is withdrawn with the same
// arguments before the pane goes; otherwise a later notification would call FillList on a deleted
// object.
CAMControlSystemPane::~CAMControlSystemPane()
{
    UnregisterChangeCallback(ChangeKinds::CONTROL_SYSTEMS, &CAMControlSystemPane::OnChangeNotify, this);
}

void CAMControlSystemPane::OnChangeNotify(unsigned mask, void *context)
{
    // The mask is tested for the bit rather than compared, so a notification that combines several
    // kinds still refills the list.
    if (mask & ChangeKinds::CONTROL_SYSTEMS)
        static_cast<CAMControlSystemPane *>(context)->FillList();
}

void CAMControlSystemPane::OnInitDialog()
{
    CAMBoundPane::OnInitDialog();
    FillList();
    FitColumns();
    // With no record, or a stored 0, the first choice is the one checked.
    const CAltMethodInfo *record = GetRecord();
    (record && record->ControlSystemSeparate != 0 ? m_separate : m_inThisFile)->setChecked(true);
    UpdateControlStates();
}

void CAMControlSystemPane::Refresh(int)
{
    FillList();
}

void CAMControlSystemPane::UpdateControlStates()
{
    const CAltMethodInfo *record = GetRecord();
    // With no record the list, its link and the file controls are all disabled. A record with 0
    // enables the list and link, and any other value enables the file controls instead.
    const bool separate = record && record->ControlSystemSeparate != 0;
    m_list->setEnabled(record && !separate);
    m_csaLink->setEnabled(record && !separate);
    for (const int id : {IDC_FILE_LABEL,
             IDC_LOCATION,
             IDC_BROWSE,
             IDC_NOTE,
             IDC_ATTACH_NOTE,
             IDC_ATTACHMENT_LINK,
             IDC_ASSESSMENT_ATTACHED}) {
        if (QWidget *control = GetControl(id))
            control->setEnabled(separate);
    }
}

void CAMControlSystemPane::OnLocationChosen(bool separate)
{
    if (CAltMethodInfo *record = GetRecord())
        Separate(*record) = separate ? 1 : 0;
    UpdateControlStates();
}

void CAMControlSystemPane::FillList()
{
    const CAnalysisInfo *analysis = GetAnalysis();
    // The selection is remembered by id, since a refill can move the control system to another row
    // or drop it; if it is dropped, its selection is not restored.
    const int current = m_list->GetNextSelectedItem();
    const qint32 currentId = current >= 0 ? qint32(m_list->GetItemData(current)) : 0;
    // Holds off OnChecksToggled while rows are added: a check signal during the fill would
    // otherwise write a half-built list back to the analysis.
    m_filling = true;
    m_list->DeleteAllItems();
    if (analysis) {
        // Each row's levels are read in the method's system, as the assessment page shows them.
        const CRiskModelBase *system = GetBuiltInSafetyRiskModel(analysis->GetControlSystemMethod(), false);
        for (const SAltControlSystemRow &row : BuildAltControlSystemRows(*analysis, system)) {
            const int index = m_list->InsertItem(m_list->GetItemCount(), row.name, 0);
            m_list->SetItemText(index, SPECIFICATION_COLUMN, row.designSpecification);
            // Going through quint32 keeps the id's 32 bits without sign extension: -1 is stored as
            // 4294967295 and turns back into -1 where it is read as qint32.
            m_list->SetItemData(index, quintptr(quint32(row.id)));
            // Rows are known by id: the check is the row's own, never remembered by its name.
            m_list->CCheckListCtrl::SetCheck(index, row.checked ? CHECK_CHECKED : CHECK_UNCHECKED);
            if (row.id == currentId)
                m_list->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
    }
    m_filling = false;
}

void CAMControlSystemPane::FitColumns()
{
    // The name column is four times as wide as its heading; the levels column fills the rest.
    const int nameWidth = m_list->header()->sectionSizeHint(NAME_COLUMN);
    m_list->setColumnWidth(NAME_COLUMN, nameWidth * 4);
    m_list->header()->setStretchLastSection(true);
}

void CAMControlSystemPane::resizeEvent(QResizeEvent *event)
{
    CAMBoundPane::resizeEvent(event);
    // Each resize sets the name column again, so a width the user dragged lasts only until the
    // next one.
    FitColumns();
}

// The handler is not told which row changed, so it writes the state of every row to the analysis
// by id, unchecked rows included. A state other than CHECK_CHECKED counts as unchecked.
void CAMControlSystemPane::OnChecksToggled()
{
    CAnalysisInfo *analysis = GetAnalysis();
    if (m_filling || !analysis || !GetRecord())
        return;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        SetAltControlSystemChecked(
            *analysis, qint32(quint32(m_list->GetItemData(row))), m_list->GetCheck(row) == CHECK_CHECKED);
    }
}

void CAMControlSystemPane::OnBrowse()
{
    const QString path = GetOpenFileOfAnyName(this, LoadResString(IDS_AM_SELECT_CONTROL_SYSTEM_FILE));
    // An empty path means that no file was chosen, and the location stays as it was.
    if (!path.isEmpty())
        SetBoundText(IDC_LOCATION, path);
}
