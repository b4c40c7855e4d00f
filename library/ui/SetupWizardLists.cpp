/*
 * Holds the panes where the user picks industries, then checklists and risk scoring systems, and
 * last the two defaults. Each pane copies its controls into the wizard's shared choices when it is
 * left, and the next panes build on them: industries decide the recommended files, and chosen
 * files decide what the default combos offer. The list and defaults panes remember the industries
 * they last worked for, and start afresh only when these have changed. OnWizardNext holds the user
 * on a pane until it has a usable choice.
 */
#include "library/ui/SetupWizardLists.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "base/LanguageText.h"
#include "core/services/Prompt.h"
#include "library/Industry.h"
#include "library/LibraryImages.h"
#include "library/ui/SetupWizard.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HelpServices.h"
#include "ui/HyperLink.h"
#include "ui/ImageComboBox.h"
#include "ui/ImageList.h"
#include "ui/ImageListManager.h"
#include "ui/LibraryDialogParts.h"
#include "ui/ListItemModel.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CHECK_IMAGES = 2;
constexpr int CHECKLIST_IMAGES = 10;
constexpr int RISK_SYSTEM_IMAGES = 11;
constexpr int COMBO_DROP_ITEMS = 10;
constexpr unsigned IDS_SELECT_INDUSTRY = 990;
constexpr unsigned IDS_NO_CHECKLIST = 770;
constexpr unsigned IDS_NO_RISK_SYSTEM = 771;
constexpr unsigned IDS_NO_RECOMMENDED_CHECKLIST = 63760;
constexpr unsigned IDS_NO_RECOMMENDED_RISK_SYSTEM = 63761;
constexpr unsigned IDS_NO_DEFAULTS = 63762;
constexpr unsigned LEARN_MORE_CHECKLISTS = 40002;
constexpr unsigned LEARN_MORE_RISK_SYSTEMS = 40003;

CEmptyTextListCtrl *MakeCheckList(QWidget *parent, int id)
{
    auto *list = new CEmptyTextListCtrl(parent);
    SetControlId(list, id);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->SetShowSelAlways(true);
    // The check boxes are drawn from the state images; the small images stay free for the icons of
    // the files.
    list->SetImageList(GetImageListManager().GetImageList(CHECK_IMAGES), LVSIL_STATE);
    // Keeps about seven text lines visible however small the wizard gets.
    list->setMinimumHeight(list->fontMetrics().height() * 7);
    return list;
}

// Where a row of the given text goes in a list sorted ascending without regard to case.
int SortedRow(const CEmptyTextListCtrl *list, const QString &text)
{
    int row = 0;
    // Equal texts are passed over, so a new row goes after its equals: "b" put into A, B, C gets
    // row 2.
    while (row < list->GetItemCount() && CompareText(list->GetItemText(row, 0), text) <= 0)
        ++row;
    return row;
}

// The pressed picture of a checked box counts as well, so a box caught in that state is not taken
// for unchecked.
bool IsChecked(const CEmptyTextListCtrl *list, int row)
{
    return list->GetCheck(row) == CHECK_CHECKED || list->GetCheck(row) == CHECK_CHECKED_PRESSED;
}

// One file of the catalog as the lists and combos show it. The name is also the key under which
// the choices keep the file; the image is an index into the image list of its kind.
struct SCatalogRow
{
    QString name;
    QString description;
    int image;
};

// Reads the catalog from its start on each call, so the list panes and the combos get their rows,
// images included, in the same way.
QList<SCatalogRow> CatalogRows(CLibraryCatalog &catalog, SetupListKind kind)
{
    QList<SCatalogRow> rows;
    // Stands before the first entry; the loops read on until the catalog reports that there is no
    // further one.
    int index = -1;
    if (kind == SetupListKind::Checklists) {
        CChecklistFileEntry entry;
        while (catalog.GetNextChecklist(index, entry))
            rows.append({entry.name, entry.description, GetLibraryFileImage(false, entry.readOnly, entry.locked)});
    } else {
        CRiskSystemFileEntry entry;
        while (catalog.GetNextRiskSystem(index, entry))
            rows.append(
                {entry.name, entry.description, GetLibraryItemImage(false, false, entry.readOnly, entry.locked)});
    }
    return rows;
}

} // namespace

// Industry

CSetupPaneIndustry::CSetupPaneIndustry(QWidget *parent)
    : CSetupPaneRTF(u"Industry"_s,
        u"SETUPWIZARD_INDUSTRY1"_s,
        QString(),
        u"Library Content - Industry Selection"_s,
        u"Step 2 of 6"_s,
        PSWIZB_BACK | PSWIZB_NEXT,
        IDD,
        parent)
    , m_list(MakeCheckList(this, IDC_LIST))
{
    // Replaces the extended selection set by MakeCheckList: here the check marks carry the choice,
    // and the selection just shows the current row.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->InsertColumn(0, u"Industry Name"_s);
    m_list->header()->setStretchLastSection(true);
    auto *selectAll = MakeLibraryDialogButton(this, IDC_SELECT_ALL, u"Select &All"_s);
    auto *selectNone = MakeLibraryDialogButton(this, IDC_SELECT_NONE, u"Select N&one"_s);
    connect(selectAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(selectNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addWidget(selectNone);
    buttons->addStretch(1);
    // The guidance is a short question here: the list gets the room.
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 4);
    Body()->setStretchFactor(m_text, 0);
    Body()->addWidget(m_list, 1);
    Body()->addLayout(buttons);
}

void CSetupPaneIndustry::OnInitDialog()
{
    CSetupPaneRTF::OnInitDialog();
    FillList();
}

void CSetupPaneIndustry::FillList()
{
    m_list->DeleteAllItems();
    const CIndustryTable &table = GetWizard()->GetIndustries();
    for (int k = 0; k < table.GetSize(); ++k) {
        const CIndustry &industry = table.GetAt(k);
        const int row = m_list->InsertItem(SortedRow(m_list, industry.m_name), industry.m_name);
        // The row keeps its table index because sorting breaks the table's order. With "Oil" at 0
        // and "Gas" at 1, Gas is inserted at row 0 and carries 1, which OnKillActive uses to find
        // the industry again.
        m_list->SetItemData(row, quintptr(k));
        m_list->SetCheck(row, industry.m_preselected ? CHECK_CHECKED : CHECK_UNCHECKED);
    }
    if (m_list->GetItemCount() > 0)
        m_list->setCurrentIndex(m_list->GetModel()->index(0, 0));
}

void CSetupPaneIndustry::CheckAll(bool checked)
{
    // Row -1 addresses the whole list.
    m_list->SetCheck(-1, checked ? CHECK_CHECKED : CHECK_UNCHECKED);
}

// Rebuilds the selected industries from the check marks when the pane is left. The base class can
// refuse first, and then the choices stay as they were.
bool CSetupPaneIndustry::OnKillActive()
{
    if (!CSetupPaneRTF::OnKillActive())
        return false;
    CSetupChoices &choices = GetWizard()->GetChoices();
    const CIndustryTable &table = GetWizard()->GetIndustries();
    // Cleared first, or industries from an earlier visit would remain and appear twice. The new
    // entries are pointers into the table, so the table has to outlive the choices.
    choices.selectedIndustries.clear();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (IsChecked(m_list, row))
            choices.selectedIndustries.push_back(&table.GetAt(int(m_list->GetItemData(row))));
    }
    return true;
}

// Returns 0 to go on and -1 to stay. It looks at the boxes themselves, since the stored industries
// are brought up to date in OnKillActive.
int CSetupPaneIndustry::OnWizardNext()
{
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (IsChecked(m_list, row))
            return 0;
    }
    PromptMessage(IDS_SELECT_INDUSTRY);
    m_list->setFocus();
    return -1;
}

// Checklists and risk scoring systems

const CSetupPaneList::SControls CSetupPaneList::CHECKLIST_CONTROLS = {645, 1561, 1464, 1465};
// The checklist pane and the risk system pane are one class; these ids and the texts picked by
// kind tell them apart.
const CSetupPaneList::SControls CSetupPaneList::RISK_SYSTEM_CONTROLS = {647, 1562, 1563, 1564};

// The list is created with m_ids.list, so the class must declare m_ids before m_list: members are
// initialised in the order of their declaration, whatever order stands here.
CSetupPaneList::CSetupPaneList(SetupListKind kind, QWidget *parent)
    : CSetupPaneRTF(kind == SetupListKind::Checklists ? u"Dynamic Checklists"_s : u"Risk Scoring Systems"_s,
        kind == SetupListKind::Checklists ? u"SETUPWIZARD_DICT1"_s : u"SETUPWIZARD_RSS1"_s,
        QString(),
        kind == SetupListKind::Checklists ? u"Library Content - Dynamic Checklists"_s
                                          : u"Library Content - Risk Scoring Systems"_s,
        kind == SetupListKind::Checklists ? u"Step 3 of 6"_s : u"Step 4 of 6"_s,
        PSWIZB_BACK | PSWIZB_NEXT,
        kind == SetupListKind::Checklists ? CHECKLIST_CONTROLS.templateId : RISK_SYSTEM_CONTROLS.templateId,
        parent)
    , m_kind(kind)
    , m_ids(kind == SetupListKind::Checklists ? CHECKLIST_CONTROLS : RISK_SYSTEM_CONTROLS)
    , m_list(MakeCheckList(this, m_ids.list))
{
    const bool checklists = kind == SetupListKind::Checklists;
    m_recommended = new QRadioButton(checklists ? u"Include recommended checklists (default)"_s
                                                : u"Include &recommended risk scoring systems (default)"_s,
        this);
    SetControlId(m_recommended, m_ids.recommended);
    m_selected = new QRadioButton(checklists ? u"Include the checklists &selected below:"_s
                                             : u"Include the risk scoring systems &selected below:"_s,
        this);
    SetControlId(m_selected, m_ids.selected);
    m_list->InsertColumn(0, u"Name"_s);
    m_list->InsertColumn(1, u"Description"_s);
    m_list->header()->setStretchLastSection(true);
    m_list->SetImageList(
        GetImageListManager().GetImageList(checklists ? CHECKLIST_IMAGES : RISK_SYSTEM_IMAGES), LVSIL_SMALL);
    // Mouse events of an item view arrive at its viewport. The filter sees them before a disabled
    // widget drops them, which lets eventFilter react to a click on the greyed list.
    m_list->viewport()->installEventFilter(this);
    m_selectAll = MakeLibraryDialogButton(this, IDC_SELECT_ALL, u"Select &All"_s);
    m_selectNone = MakeLibraryDialogButton(this, IDC_SELECT_NONE, u"Select N&one"_s);
    auto *learnMore = new CHyperLink(u"Learn More"_s, {}, this);
    SetControlId(learnMore, IDC_LEARN_MORE);
    learnMore->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    const unsigned topic = checklists ? LEARN_MORE_CHECKLISTS : LEARN_MORE_RISK_SYSTEMS;
    connect(learnMore, &CHyperLink::linkClicked, this, [topic] { GetHelpServices().OpenTopic(topic); });

    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 6);
    Body()->setStretchFactor(m_text, 0);
    Body()->addWidget(m_recommended);
    Body()->addWidget(m_selected);
    Body()->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_selectAll);
    buttons->addWidget(m_selectNone);
    buttons->addStretch(1);
    buttons->addWidget(learnMore);
    Body()->addLayout(buttons);

    // clicked comes from the user alone, unlike toggled, so the setChecked calls in OnSetActive
    // and SwitchToSelectedMode do not run these handlers. Going back to the recommended files
    // replaces the user's own check marks.
    connect(m_recommended, &QRadioButton::clicked, this, [this] {
        IncludeRecommended() = true;
        ApplyRecommended();
        UpdateControlStates();
    });
    // The check marks stay as they are, so the user starts from the recommended set and changes
    // it.
    connect(m_selected, &QRadioButton::clicked, this, [this] {
        IncludeRecommended() = false;
        UpdateControlStates();
    });
    connect(m_selectAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(m_selectNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(m_list, &CCheckListCtrl::CheckToggled, this, [this] { m_list->SyncChecks(); });
    // The list was made before the radios above it: Tab follows the screen.
    setTabOrder(m_recommended, m_selected);
    setTabOrder(m_selected, m_list);
    setTabOrder(m_list, m_selectAll);
}

// Returns a reference into the wizard's choices, so the same code reads and writes the flag of
// either kind. Chosen does the same for the names.
bool &CSetupPaneList::IncludeRecommended() const
{
    CSetupChoices &choices = GetWizard()->GetChoices();
    return m_kind == SetupListKind::Checklists ? choices.includeRecommendedChecklists
                                               : choices.includeRecommendedRiskSystems;
}

QStringList &CSetupPaneList::Chosen() const
{
    CSetupChoices &choices = GetWizard()->GetChoices();
    return m_kind == SetupListKind::Checklists ? choices.chosenChecklists : choices.chosenRiskSystems;
}

void CSetupPaneList::OnInitDialog()
{
    CSetupPaneRTF::OnInitDialog();
    // The rows must exist before ApplyRecommended can mark them, and the control states follow the
    // mode last.
    FillList();
    ApplyRecommended();
    UpdateControlStates();
}

void CSetupPaneList::FillList()
{
    m_list->DeleteAllItems();
    for (const SCatalogRow &each : CatalogRows(GetWizard()->GetCatalog(), m_kind)) {
        const int row = m_list->InsertItem(SortedRow(m_list, each.name), each.name, each.image);
        m_list->SetItemText(row, 1, each.description);
        // A provisional mark: OnInitDialog calls ApplyRecommended next, which sets each row anew.
        m_list->SetCheck(row, CHECK_CHECKED);
    }
    // With no rows there is neither a first row to select nor a width to measure.
    if (m_list->GetItemCount() == 0)
        return;
    m_list->setCurrentIndex(m_list->GetModel()->index(0, 0));
    // The names take what they need, the descriptions the rest: room for the check box, the image
    // and the margins beside the widest name.
    int widest = 0;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(m_list->GetItemText(row, 0)));
    // With a widest name of 200 pixels and a font height of 16, the column gets 200 + 48 + 12 =
    // 260 pixels.
    m_list->setColumnWidth(0, widest + 3 * m_list->fontMetrics().height() + 12);
}

// Checks the rows recommended for the selected industries and unchecks the others. It also notes
// the industries the marks were made for, which OnSetActive compares later to see whether they
// still hold.
void CSetupPaneList::ApplyRecommended()
{
    const std::vector<const CIndustry *> &industries = GetWizard()->GetChoices().selectedIndustries;
    m_markedFor = IndustryNames(industries);
    // The names are gathered in row order, so that marks[row] belongs to the same row in the loop
    // below.
    QStringList rows;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        rows.append(m_list->GetItemText(row, 0));
    const std::vector<bool> marks = MarkRecommended(industries, rows, m_kind);
    // The first marked row, or -1 while there is none; it is scrolled into view so that the user
    // sees a recommended file at once.
    int first = -1;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        m_list->SetCheck(row, marks[size_t(row)] ? CHECK_CHECKED : CHECK_UNCHECKED);
        if (first < 0 && marks[size_t(row)])
            first = row;
    }
    if (first >= 0)
        m_list->EnsureVisible(first);
}

void CSetupPaneList::UpdateControlStates()
{
    // The list and its two buttons work only while the user chooses by hand; in recommended mode
    // the marks are there to be read.
    const bool selectedMode = !IncludeRecommended();
    m_list->setEnabled(selectedMode);
    m_selectAll->setEnabled(selectedMode);
    m_selectNone->setEnabled(selectedMode);
}

void CSetupPaneList::CheckAll(bool checked)
{
    m_list->SetCheck(-1, checked ? CHECK_CHECKED : CHECK_UNCHECKED);
}

bool CSetupPaneList::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the list while it is disabled (recommended mode) means the user wants to choose.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress && !m_list->isEnabled()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // A click below the last row gives row -1, which still switches the mode but leaves
            // the current row alone.
            SwitchToSelectedMode(m_list->indexAt(mouse->position().toPoint()).row());
            // The press is used up here, so the same click does not go on to the list that has
            // just been enabled.
            return true;
        }
    }
    return CSetupPaneRTF::eventFilter(watched, event);
}

void CSetupPaneList::SwitchToSelectedMode(int clickedRow)
{
    // Must come before the flag is cleared below: StoreData sets the flag from the radio buttons,
    // and the recommended one is still checked at this point.
    StoreData();
    m_list->clearSelection();
    if (clickedRow >= 0)
        m_list->setCurrentIndex(m_list->GetModel()->index(clickedRow, 0));
    IncludeRecommended() = false;
    // setChecked does not emit clicked, so the handler of the radio button does not run and the
    // control states are updated by hand.
    m_selected->setChecked(true);
    UpdateControlStates();
    // Comes after UpdateControlStates, because a disabled list cannot take the focus.
    m_list->setFocus();
}

// Copies the checked names and the mode into the wizard's choices. The names are stored in
// recommended mode too, so later panes read one list whichever way it was made.
void CSetupPaneList::StoreData()
{
    QStringList &chosen = Chosen();
    chosen.clear();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (IsChecked(m_list, row))
            chosen.append(m_list->GetItemText(row, 0));
    }
    IncludeRecommended() = m_recommended->isChecked();
}

bool CSetupPaneList::OnSetActive()
{
    // Changed industries put the pane back into recommended mode and replace the marks, including
    // those made by hand. If the user goes back and returns with the same industries, mode and
    // marks are kept.
    if (!SameIndustryNames(m_markedFor, IndustryNames(GetWizard()->GetChoices().selectedIndustries))) {
        IncludeRecommended() = true;
        ApplyRecommended();
    }
    // The radio buttons follow the stored flag, which may just have been reset above; StoreData
    // later reads the mode back from them.
    m_recommended->setChecked(IncludeRecommended());
    m_selected->setChecked(!IncludeRecommended());
    UpdateControlStates();
    return CSetupPaneRTF::OnSetActive();
}

bool CSetupPaneList::OnKillActive()
{
    if (!CSetupPaneRTF::OnKillActive())
        return false;
    // Stored whichever way the pane is left, so a change made before going back is kept as well.
    StoreData();
    return true;
}

int CSetupPaneList::OnWizardNext()
{
    // The test below reads the stored names, so they have to match the marks now on screen.
    StoreData();
    if (!Chosen().isEmpty())
        return 0;
    // Recommended mode can choose nothing too (no recommended file is in the default library): an
    // empty library would then be configured with empty defaults.
    const bool checklists = m_kind == SetupListKind::Checklists;
    if (IncludeRecommended())
        PromptMessage(checklists ? IDS_NO_RECOMMENDED_CHECKLIST : IDS_NO_RECOMMENDED_RISK_SYSTEM);
    else
        PromptMessage(checklists ? IDS_NO_CHECKLIST : IDS_NO_RISK_SYSTEM);
    return -1;
}

// Settings Defaults

CSetupPaneActive::CSetupPaneActive(QWidget *parent)
    : CSetupPane(IDD,
        u"Setup Wizard - Settings Defaults"_s,
        u"Default Dynamic Checklist"_s,
        u"Step 5 of 6"_s,
        PSWIZB_BACK | PSWIZB_NEXT,
        parent)
    , m_checklists(new CImageComboBox(this))
    , m_riskSystems(new CImageComboBox(this))
{
    SetControlId(m_checklists, IDC_CHECKLIST);
    SetControlId(m_riskSystems, IDC_RISK_SYSTEM);
    for (CImageComboBox *combo : {m_checklists, m_riskSystems}) {
        combo->SetSorted(true);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The width is based on 40 characters plus the icon rather than on the longest name, so
        // long names do not widen the wizard.
        combo->setMinimumContentsLength(40);
        SetComboDropHeight(combo, COMBO_DROP_ITEMS);
    }
    m_checklists->SetImageList(GetImageListManager().GetImageList(CHECKLIST_IMAGES), false);
    m_riskSystems->SetImageList(GetImageListManager().GetImageList(RISK_SYSTEM_IMAGES), false);
    auto *checklistLabel = new QLabel(u"Dynamic &checklist:"_s, this);
    checklistLabel->setBuddy(m_checklists);
    Body()->addWidget(checklistLabel);
    Body()->addWidget(m_checklists, 0, Qt::AlignLeft);
    Body()->addSpacing(checklistLabel->fontMetrics().lineSpacing());
    AddHeading(IDC_SECOND_HEADING, u"Default Risk Scoring System"_s);
    auto *riskLabel = new QLabel(u"&Risk scoring system:"_s, this);
    riskLabel->setBuddy(m_riskSystems);
    Body()->addWidget(riskLabel);
    Body()->addWidget(m_riskSystems, 0, Qt::AlignLeft);
    Body()->addStretch(1);
}

// Offers just the files chosen on the two list panes, in their catalog images, and selects the
// stored default of each kind.
void CSetupPaneActive::FillCombos()
{
    CSetupWizard *wizard = GetWizard();
    const CSetupChoices &choices = wizard->GetChoices();
    // Serves both combos; clearing first keeps entries from an earlier visit from remaining.
    const auto fill = [](CImageComboBox *combo,
                          const QList<SCatalogRow> &rows,
                          const QStringList &chosen,
                          const QString &defaultName) {
        combo->clear();
        for (const SCatalogRow &row : rows) {
            if (chosen.contains(row.name))
                combo->AddItem(row.name, row.image);
        }
        // The names are read back from the combo because it sorts its entries: the index to select
        // must count in the combo's order, not the catalog's.
        QStringList entries;
        for (int k = 0; k < combo->count(); ++k)
            entries.append(combo->itemText(k));
        // An index of -1 leaves the combo without a selection, which OnWizardNext then catches.
        combo->setCurrentIndex(FindSetupDefaultEntry(entries, defaultName));
    };
    fill(m_checklists,
        CatalogRows(wizard->GetCatalog(), SetupListKind::Checklists),
        choices.chosenChecklists,
        choices.defaultChecklist);
    fill(m_riskSystems,
        CatalogRows(wizard->GetCatalog(), SetupListKind::RiskSystems),
        choices.chosenRiskSystems,
        choices.defaultRiskSystem);
}

bool CSetupPaneActive::OnSetActive()
{
    CSetupChoices &choices = GetWizard()->GetChoices();
    const QStringList industries = IndustryNames(choices.selectedIndustries);
    // New defaults are proposed on the first visit and after a change of industries. Otherwise the
    // defaults stored by OnKillActive stand, so a choice made by the user outlives a trip back.
    if (!m_activated || !SameIndustryNames(industries, m_lastIndustries)) {
        m_activated = true;
        m_lastIndustries = industries;
        choices.defaultChecklist =
            ProposeSetupDefault(choices.selectedIndustries, choices.chosenChecklists, SetupListKind::Checklists);
        choices.defaultRiskSystem =
            ProposeSetupDefault(choices.selectedIndustries, choices.chosenRiskSystems, SetupListKind::RiskSystems);
    }
    // Filled on each visit, since the chosen files can change while the industries stay the same.
    FillCombos();
    return CSetupPane::OnSetActive();
}

// Keeps the names shown in the combos as the defaults; a combo without a selection gives an empty
// name.
bool CSetupPaneActive::OnKillActive()
{
    if (!CSetupPane::OnKillActive())
        return false;
    CSetupChoices &choices = GetWizard()->GetChoices();
    choices.defaultChecklist = m_checklists->currentText();
    choices.defaultRiskSystem = m_riskSystems->currentText();
    return true;
}

int CSetupPaneActive::OnWizardNext()
{
    // Both combos need a selection. currentIndex is -1 when nothing is selected, as in an empty
    // combo, and then the pane stays.
    if (m_checklists->currentIndex() >= 0 && m_riskSystems->currentIndex() >= 0)
        return 0;
    PromptMessage(IDS_NO_DEFAULTS);
    return -1;
}
