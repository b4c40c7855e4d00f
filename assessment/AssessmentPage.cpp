#include "assessment/AssessmentPage.h"

#include "assessment/AssessGridCommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "altmethod/ui/AltMethodPropertyPage.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessColumnWidths.h"
#include "assessment/AssessLocation.h"
#include "assessment/AssessStringIds.h"
#include "assessment/GridContextMenu.h"
#include "assessment/GridFilterMenu.h"
#include "assessment/GridFilterPopup.h"
#include "assessment/GridKeyboard.h"
#include "assessment/GridSpellRun.h"
#include "assessment/ZoomRule.h"
#include "assessment/dialogs/AnalysisReviewDlg.h"
#include "assessment/dialogs/ZoomDlg.h"
#include "assessment/panes/ControlSystemInfoPane.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/GeneralTaskForm.h"
#include "assessment/panes/HazardInfoForm.h"
#include "assessment/panes/NavigationPane.h"
#include "assessment/panes/ReferencesPane.h"
#include "assessment/panes/RiskFactorPane.h"
#include "assessment/panes/RiskReductionPane.h"
#include "assessment/panes/SafeguardPane.h"
#include "assessment/panes/SectionBar.h"
#include "assessment/panes/StatusPane.h"
#include "controlsystems/ui/CSAPropertyPage.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/QVChildArray.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ChangeNotification.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "photos/PhotoActions.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "ui/FocusChain.h"
#include "ui/ImageList.h"
#include "ui/ImageListManager.h"
#include "ui/MenuResources.h"
#include "ui/TextEditCommands.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/SheetSpellCycle.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Settings of the details area.
constexpr int SHOW_GRID_NAV_PANE = 56;
constexpr int SHOW_GRID_DETAILS_PANE = 57;
constexpr int ID_RISK_SCORING_SYSTEM = 33220;
constexpr int SETTING_REVIEW_WARNING = 5;
constexpr int SETTING_ZOOM_CUSTOM = 58;
// The change notices the page follows.
constexpr unsigned PAGE_CHANGE_KINDS = ChangeKinds::OPTIONS | ChangeKinds::ANALYSIS_INFO | ChangeKinds::NAVIGATION_PANE
    | ChangeKinds::PHOTO_SETS | ChangeKinds::CONTROL_SYSTEMS;
// The filter button's pictures.
constexpr int FILTER_OFF_IMAGES = 6;
constexpr int FILTER_ON_IMAGES = 7;
// The zoom button's pictures.
constexpr int ZOOM_100_IMAGES = 8;
constexpr int ZOOMED_IMAGES = 9;
// The navigation buttons under the grid.
constexpr int ID_NEXT_COLUMN = 32957;
constexpr int ID_PREVIOUS_COLUMN = 32960;
constexpr int ID_PREVIOUS_ROW = 32961;
constexpr int ID_NEXT_ROW = 32962;
// The page's request to open the link of a row.
constexpr int REQUEST_OPEN_HYPERLINK = -103;

// The items in the order the rows show them. The workspace may reorder items without changing what
// the file stores (a checklist entry moved), so the content checksum alone would miss it.
size_t ShownOrderKey(const CQVInfo &item, size_t seed = 0)
{
    const CQVChildArray &children = item.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        if (const CQVInfo *child = children.GetAt(k))
            seed = ShownOrderKey(*child, qHashMulti(seed, child, k));
    }
    return seed;
}

// An action entry of a list runs its request when it is chosen from the open list, and the cell keeps
// its value: the list shows the entry the cell held before. The closed list's keys and wheel never step
// onto an action, so that walking through the sets runs nothing.
class CActionEntryGuard final : public QObject
{
public:
    CActionEntryGuard(QComboBox *combo, int actions)
        : QObject(combo)
        , m_combo(combo)
        , m_actions(actions)
    {
        combo->installEventFilter(this);
        // The entry the cell shows: its value, then each set or none chosen; never an action.
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index < 0 || index >= m_actions)
                m_shown = index;
        });
        connect(combo, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && index < m_actions)
                m_combo->setCurrentIndex(m_shown);
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_combo->view()->isVisible())
            return false;
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & Qt::AltModifier)
            return false;
        const int current = m_combo->currentIndex();
        // Steps that would land on an action land on the first set instead.
        const auto toFirstSet = [this, current] {
            if (m_combo->count() > m_actions && current != m_actions) {
                m_combo->setCurrentIndex(m_actions);
                Q_EMIT m_combo->activated(m_actions);
            }
            return true;
        };
        switch (key->key()) {
        case Qt::Key_Up:
            return current <= m_actions;
        case Qt::Key_Home:
        case Qt::Key_PageUp:
            return toFirstSet();
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            return current < m_actions ? toFirstSet() : false;
        default:
            // Typing the actions' leading ">" would find an action by its text.
            return key->text().startsWith(u'>');
        }
    }

private:
    QComboBox *m_combo;
    int m_actions;
    int m_shown = -1;
};

void KeepValueOnAction(QWidget *editor, int actions)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        new CActionEntryGuard(combo, actions);
}

// The Edit commands that the focused text field of a pane takes whatever the pane's control table
// says: the table rules only the clipboard.
std::optional<TextEditCommand> FieldCommandOf(int id)
{
    switch (id) {
    case AssessCommand::UNDO:
        return TextEditCommand::Undo;
    case AssessCommand::REDO:
        return TextEditCommand::Redo;
    case AssessCommand::SELECT_ALL:
        return TextEditCommand::SelectAll;
    default:
        return std::nullopt;
    }
}

} // namespace

CAssessmentPage::CAssessmentPage(CQuillestraPropertySheet &sheet)
    : CSheetPage(IDD, CQuillestraPropertySheet::PageCaption(1), sheet)
    , m_core(m_grid, &m_guide, GetAssessColumnRegistry())
    , m_rowOps(m_grid, m_core, GetAssessColumnRegistry())
    , m_detailsVisible(GetSettingsStore().GetNumber(SHOW_GRID_DETAILS_PANE) != 0)
{
    setProperty("id", IDD);
    setObjectName(u"AssessmentPage"_s);
    m_guideView = new CGridView(m_guide, this);
    m_guideView->setProperty("id", IDC_GUIDE_GRID);
    m_guideView->setObjectName(u"GuideGrid"_s);
    m_guideView->SetGuideStrip(true);
    m_guideView->setFocusPolicy(Qt::NoFocus);
    m_gridView = new CGridView(m_grid, this);
    m_gridView->setProperty("id", IDC_ASSESSMENT_GRID);
    m_gridView->setObjectName(u"AssessmentGrid"_s);
    m_grid.SetListener(&m_core);
    m_gridCommands = std::make_unique<CAssessGridCommands>(*m_gridView, m_core, m_rowOps, GetAssessColumnRegistry());
    m_core.SetHeaderSortHandler([this](int row, int col) { return m_rowOps.OnHeaderSort(row, col); });
    // The Photos list's actions are the hazard form's three photo requests, in the same order; the
    // Control System list's one action is the control-system pane's link.
    m_core.SetActionHandler([this](int columnId, int action) {
        if (columnId == AssessColumn::PHOTOS)
            PostRequest(CHazardInfoForm::REQUEST_WORK_WITH_PHOTOS - action, 0);
        else if (columnId == AssessColumn::CONTROL_SYSTEM)
            PostRequest(CControlSystemInfoPane::REQUEST_WORK_WITH_CONTROL_SYSTEMS, 0);
    });
    // The factor and risk-level titles are the same before and after reduction: each phase's title
    // stands over its columns.
    m_gridView->SetColumnGroups([this](int col) { return m_core.GetColumnGroupTitle(col); });
    m_keyboard = new CGridKeyboard(*m_gridView);
    m_contextMenu = new CGridContextMenu(*m_gridView, *this);
    m_core.SetRightClickHandler(
        [this](int row, int col, int x, int y) { m_contextMenu->OnRightClick(row, col, x, y); });
    m_rowOps.SetAfterSortHandler([this] { OnRowsSorted(); });
    m_core.SetHyperlinkOpener(&m_hyperlinks);
    // The link opens once the click has ended, as a posted request would.
    m_core.SetHyperlinkClickHandler([this](int row) { PostRequest(REQUEST_OPEN_HYPERLINK, row); });
    m_gridView->Delegate().SetEditorHook([this](QWidget *editor, int, int col) {
        const int columnId = m_core.GetColumnIdAt(col);
        if (columnId == AssessColumn::PHOTOS)
            KeepValueOnAction(editor, CAssessChoiceLists::PHOTO_ACTIONS);
        else if (columnId == AssessColumn::CONTROL_SYSTEM)
            KeepValueOnAction(editor, CAssessChoiceLists::CONTROL_SYSTEM_ACTIONS);
    });

    auto *strip = new QHBoxLayout;
    strip->addWidget(m_guideView, 1);
    m_filter = std::make_unique<CGridFilter>(m_core, m_grid, &m_guide);
    m_filterButton = new QToolButton(this);
    m_filterButton->setProperty("id", IDC_FILTER_MENU);
    m_filterButton->setText(u">>"_s);
    m_filterButton->setToolTip(LoadResString(IDS_FILTER_TIP));
    connect(m_filterButton, &QToolButton::clicked, this, &CAssessmentPage::ShowFilterMenu);
    strip->addWidget(m_filterButton, 0, Qt::AlignTop);
    m_zoomButton = new QToolButton(this);
    m_zoomButton->setProperty("id", IDC_ZOOM_MENU);
    m_zoomButton->setText(u">>"_s);
    m_zoomButton->setToolTip(LoadResString(IDS_ZOOM_TIP));
    connect(m_zoomButton, &QToolButton::clicked, this, &CAssessmentPage::ShowZoomMenu);
    strip->addWidget(m_zoomButton, 0, Qt::AlignTop);
    // Under the grid, the details pane of the current column's group, and the navigation pane.
    m_detailsRow = new QWidget(this);
    m_detailsArea = new QWidget(m_detailsRow);
    m_detailsArea->setProperty("id", IDC_DETAILS_AREA);
    m_navigation = new CNavigationPane(*this, m_detailsRow);
    m_navigation->setProperty("id", IDC_NAVIGATION_AREA);
    auto *row = new QHBoxLayout(m_detailsRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_detailsArea, 1);
    row->addWidget(m_navigation);
    m_panes = std::make_unique<CDetailsPaneHost>(m_core, GetAssessColumnRegistry(), *m_detailsArea);
    m_panes->AddPane(std::make_unique<CGeneralTaskForm>(*this));
    m_panes->AddPane(std::make_unique<CHazardInfoForm>(*this));
    m_panes->AddPane(std::make_unique<CStatusPane>(*this));
    m_panes->AddPane(std::make_unique<CReferencesPane>(*this));
    m_panes->AddPane(std::make_unique<CRiskReductionPane>(*this, GetActiveChecklist()));
    m_panes->AddPane(std::make_unique<CControlSystemInfoPane>(*this));
    m_core.SetDetailsPanes(m_panes.get());
    m_navigation->EnsureInitialized();
    ShowNavigationButtons();
    m_detailsRow->setVisible(m_detailsVisible);
    m_core.SetCellButtonHandler([this](int row, int col) { OnCellButton(row, col); });
    m_sectionBar = new CSectionBar(*this, !m_detailsVisible, this);
    connect(m_sectionBar, &CSectionBar::DetailsPaneToggleRequested, this, [this] { ShowDetailsPane(-1); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(m_gridView, 1);
    layout->addWidget(m_sectionBar);
    layout->addWidget(m_detailsRow);
    OrderTabStops();
    UpdateZoomButton();
    RegisterChangeCallback(PAGE_CHANGE_KINDS, &CAssessmentPage::OnChangeNotify, this);
}

CAssessmentPage::~CAssessmentPage()
{
    UnregisterChangeCallback(PAGE_CHANGE_KINDS, &CAssessmentPage::OnChangeNotify, this);
    AssessColumnWidths::Save(m_grid, m_core, GetSettingsStore());
    m_core.SetDetailsPanes(nullptr);
    m_grid.SetListener(nullptr);
    // A view lets go of its grid as it goes, so the views go while the grids are here: the grids are
    // members, gone before the widget deletes its children.
    delete m_gridView;
    delete m_guideView;
}

void CAssessmentPage::ResetView(CQuillestraDoc *doc)
{
    m_doc = doc;
    // The widths the user left the analysis that went with are the next analysis's to start with.
    if (m_grid.GetRowCount() > 0)
        AssessColumnWidths::Save(m_grid, m_core, GetSettingsStore());
    // The rows shown so far belong to the analysis that went; the next refresh fills them again.
    m_panes->HideShownPane();
    m_core.ClearRows();
    m_core.ClearCurrentRowIdentity();
    m_criteria.Clear();
    m_filter->ClearValues();
    m_fillChecksum = 0;
    m_rebuildColumns = true;
    ApplyZoom(100);
}

bool CAssessmentPage::RefreshGrid(bool forceBuild, bool forceFill)
{
    if (forceBuild || m_rebuildColumns || m_fillChecksum == 0) {
        if (m_fillChecksum != 0)
            m_core.CaptureCurrentRowIdentity();
        m_fillChecksum = 0;
        if (m_grid.GetRowCount() > 0)
            AssessColumnWidths::Save(m_grid, m_core, GetSettingsStore());
        m_core.SetSettings(SAssessGridSettings::Read(GetSettingsStore()));
        m_core.SetAnalysis(m_doc ? m_doc->GetAnalysisInfo() : nullptr, m_doc ? m_doc->GetRiskModel() : nullptr);
        ApplyGridFonts(false);
        m_core.BuildColumns();
        m_built = true;
        m_gridCommands->OnGridBuilt();
        FitColumnsToTitles();
        FitGuideStripHeight();
        m_rebuildColumns = false;
        // The risk panes draw the risk scoring system of the columns: they are made again with them.
        m_panes->HideShownPane();
        m_panes->AddPane(std::make_unique<CPreRiskPane>(*this));
        m_panes->AddPane(std::make_unique<CSafeguardPane>(1, *this));
        m_panes->AddPane(std::make_unique<CPostRiskPane>(*this));
        m_panes->AddPane(std::make_unique<CSafeguardPane>(0, *this));
        OrderTabStops();
        CreateRiskScoringWindow();
    }
    const quint32 checksum = m_doc ? m_doc->ComputeChecksum() : 0;
    RefreshRiskScoringWindow();
    CAnalysisInfo *root = m_doc ? m_doc->GetAnalysisInfo() : nullptr;
    const size_t orderKey = root ? ShownOrderKey(*root) : 0;
    if (!forceFill && !m_refill && checksum == m_fillChecksum && m_fillChecksum != 0 && orderKey == m_fillOrderKey)
        return false;
    m_refill = false;
    m_core.CaptureCurrentRowIdentity();
    // The shown pane's hazard may be gone from the analysis: the fill shows the pane of its new
    // current cell, or none.
    m_panes->HideShownPane();
    UpdateControlSystemRiskModel();
    // Control systems and photo sets may have come with the change (a pasted hazard brings its own)
    // without a notice: the lists are read again, so that every row shows and offers what it holds.
    m_core.RefreshControlSystemChoices(false);
    m_core.RefreshPhotoSetChoices(false);
    m_core.FillRows();
    m_rowOps.ResetSortState();
    // Criteria whose value no row shows any more go; the rest hide rows again.
    m_filter->GatherValues();
    m_filter->Prune(m_criteria);
    ApplyFilter();
    if (m_grid.IsRowHidden(m_core.GetCurrentCell().row))
        m_grid.SetCurrentCell(m_filter->FindFirstVisibleHazardRow(), m_core.GetCurrentCell().col);
    m_fillChecksum = checksum == 0 ? 1 : checksum;
    m_fillOrderKey = orderKey;
    int row = 0, col = 0;
    m_fillCurrentCell = m_grid.GetCurrentCell(&row, &col) ? SGridRange::Cell(row, col) : SGridRange();
    m_gridView->setFocus();
    return true;
}

void CAssessmentPage::OnDocumentChanged(CQuillestraDoc *document)
{
    ShowRiskScoringWindow(0);
    ResetView(document);
    m_pendingKind = NO_CRITERION;
    m_pendingValue.clear();
    m_itemToLocate = nullptr;
    if (Sheet().GetCurrentPageIndex() == 1 && isVisible())
        RefreshGrid(false, false);
}

bool CAssessmentPage::OnSetActive()
{
    if (!CSheetPage::OnSetActive())
        return false;
    // The reminder to finish identifying hazards first. Anything but Continue refuses the page: the
    // sheet goes back to the page it showed, and then the Identify Hazards page shows for the review.
    if (GetSettingsStore().GetNumber(SETTING_REVIEW_WARNING) != 0
        && CAnalysisReviewDlg(this).Run() != CAnalysisReviewDlg::IDC_CONTINUE) {
        // What the entry was to show is declined with it: a later entry neither jumps to an item that
        // may be gone by then nor filters by a request the user turned back from.
        m_itemToLocate = nullptr;
        m_pendingKind = NO_CRITERION;
        m_pendingValue.clear();
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { Sheet().ShowPage(0); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        return false;
    }
    RefreshGrid(false, false);
    if (m_itemToLocate) {
        m_core.LocateItem(*m_itemToLocate);
        m_itemToLocate = nullptr;
    }
    if (m_pendingKind != NO_CRITERION) {
        SetFilterCriterion(m_pendingKind, m_pendingValue);
        m_pendingKind = NO_CRITERION;
        m_pendingValue.clear();
    }
    return true;
}

bool CAssessmentPage::OnKillActive()
{
    if (m_doc && m_fillChecksum != 0) {
        const quint32 checksum = m_doc->ComputeChecksum();
        m_fillChecksum = checksum == 0 ? 1 : checksum;
    }
    return CSheetPage::OnKillActive();
}

void CAssessmentPage::SetFilterCriterion(int code, const QString &value)
{
    const auto kind = static_cast<quint32>(code);
    const int columnId = kind == GridFilterKind::CONTROL_SYSTEM ? AssessColumn::CONTROL_SYSTEM
        : kind == GridFilterKind::PHOTO_SET                     ? AssessColumn::PHOTOS
                                                                : 0;
    ChangeFilter(
        [kind, &value](CGridFilterCriteria &criteria) {
            // Text kinds take the text, the others the number it holds.
            if (CGridFilterCriteria::IsTextKind(kind))
                criteria.SetText(kind, value);
            else
                criteria.SetValue(kind, value.toInt());
        },
        columnId > 0 ? qMax(0, m_core.FindColumn(columnId)) : 0);
}

void CAssessmentPage::ApplyFilter()
{
    m_filter->Apply(m_criteria);
    const CImageList *images =
        GetImageListManager().GetImageList(m_criteria.HasAny() ? FILTER_ON_IMAGES : FILTER_OFF_IMAGES);
    if (images && images->GetImageCount() > 0)
        m_filterButton->setIcon(images->GetImage(0));
}

void CAssessmentPage::OnRowsSorted()
{
    ApplyFilter();
    const CAssessmentGrid::SCell current = m_core.GetCurrentCell();
    if (current.row > 0 && m_grid.IsRowHidden(current.row))
        m_grid.SetCurrentCell(m_filter->FindFirstVisibleHazardRow(), current.col);
}

void CAssessmentPage::ChangeFilter(const std::function<void(CGridFilterCriteria &)> &change, int column)
{
    const bool locked = m_grid.LockUpdate(true);
    change(m_criteria);
    ApplyFilter();
    m_filter->SelectNearestVisibleRow(-1, true, true, column);
    m_grid.LockUpdate(locked);
}

void CAssessmentPage::ShowFilterMenu()
{
    m_filter->GatherPersonValues();
    const CGridFilterMenu menu(m_filter->GetValues(), m_criteria, FilterMenuInputsOf(m_core));
    const std::unique_ptr<QMenu> popup = MakeFilterPopup(menu.Root(), this);
    const int command = TrackMenuReturnCommand(popup.get(), MenuPointOf(m_filterButton, 1));
    m_gridView->setFocus();
    if (command == 0 || !menu.Apply(command, m_criteria))
        return;
    const bool locked = m_grid.LockUpdate(true);
    ApplyFilter();
    const CAssessmentGrid::SCell current = m_core.GetCurrentCell();
    if (m_grid.IsRowHidden(current.row))
        m_grid.SetCurrentCell(m_filter->FindFirstVisibleHazardRow(), current.col);
    m_grid.ScrollCellInView(m_core.GetCurrentCell().row, m_core.GetCurrentCell().col);
    m_grid.LockUpdate(locked);
}

void CAssessmentPage::FilterBySelectedItem(bool replace)
{
    const CAssessmentGrid::SCell cell = m_core.GetCurrentCell();
    ChangeFilter([&](CGridFilterCriteria &criteria) {
        if (replace)
            criteria.Clear();
        m_filter->AddCellCriterion(criteria, cell.row, cell.col);
    });
}

void CAssessmentPage::SetPendingCriterion(int code, const QString &value)
{
    m_pendingKind = code;
    m_pendingValue = value;
}

void CAssessmentPage::SetItemToLocate(CQVInfo *item)
{
    m_itemToLocate = item;
}

bool CAssessmentPage::OnCommand(int id)
{
    if (CAssessGridCommands::IsGridCommand(id)) {
        if (IsGridsCommandNow(id))
            return m_gridCommands->Run(id, this);
        if (const std::optional<TextEditCommand> command = FieldCommandOf(id)) {
            RunTextCommand(FocusedTextControl(*this), *command);
            return true;
        }
        if (id == AssessCommand::PASTE_ROW)
            id = ID_EDIT_PASTE;
    }
    switch (id) {
    case ID_EDIT_CUT:
        return RunEditCommand(PaneEditCommand::Cut);
    case ID_EDIT_COPY:
        return RunEditCommand(PaneEditCommand::Copy);
    case ID_EDIT_PASTE:
        return RunEditCommand(PaneEditCommand::Paste);
    case ID_RISK_SCORING_SYSTEM:
        ShowRiskScoringWindow(-1);
        return true;
    case ID_GRID_ZOOM:
        RunZoomDialog();
        return true;
    case ID_LOCATE_IN_ANALYSIS:
        LocateInAnalysis();
        return true;
    case ID_DETAILS_PANE:
        ShowDetailsPane(-1);
        return true;
    case ID_NAVIGATION_PANE:
        if (m_detailsVisible)
            ToggleNavigationPane();
        return true;
    case ID_PREVIOUS_ROW:
        MoveCurrentCell(0);
        return true;
    case ID_NEXT_ROW:
        MoveCurrentCell(1);
        return true;
    case ID_PREVIOUS_COLUMN:
        MoveCurrentCell(2);
        return true;
    case ID_NEXT_COLUMN:
        MoveCurrentCell(3);
        return true;
    case CGridFilterMenu::ID_FILTER_MENU:
        ShowFilterMenu();
        return true;
    case CGridFilterMenu::ID_FILTER_BY_SELECTED:
    case CGridFilterMenu::ID_ADD_SELECTED:
        FilterBySelectedItem(id == CGridFilterMenu::ID_FILTER_BY_SELECTED);
        return true;
    case CGridFilterMenu::ID_REMOVE_SELECTED: {
        const quint32 kind = GridFilterKind::OfColumn(m_core.GetColumnIdAt(m_core.GetCurrentCell().col));
        ChangeFilter([kind](CGridFilterCriteria &criteria) { criteria.Clear(kind); });
        return true;
    }
    case CGridFilterMenu::ID_CLEAR_FILTER:
        ChangeFilter([](CGridFilterCriteria &criteria) { criteria.Clear(); });
        return true;
    case ID_SPELLING:
        Sheet().SetSpellCheckOrigin(1);
        CheckSpelling();
        return true;
    default:
        return CSheetPage::OnCommand(id);
    }
}

bool CAssessmentPage::UpdateCommand(int id, QAction &action)
{
    if (id == ID_RISK_SCORING_SYSTEM) {
        action.setEnabled(true);
        action.setCheckable(true);
        action.setChecked(IsRiskScoringWindowVisible());
        return true;
    }
    if (id == ID_GRID_ZOOM || id == CGridFilterMenu::ID_FILTER_MENU || id == ID_SPELLING || id == ID_NEXT_COLUMN
        || id == ID_PREVIOUS_COLUMN || id == ID_PREVIOUS_ROW || id == ID_NEXT_ROW) {
        action.setEnabled(true);
        return true;
    }
    if (id == ID_LOCATE_IN_ANALYSIS) {
        action.setEnabled(m_core.GetCurrentCell().row > 0);
        if (!action.menu())
            action.setText(LoadResString(IDS_LOCATE_IN_ANALYSIS));
        return true;
    }
    if (id == ID_DETAILS_PANE || id == ID_NAVIGATION_PANE) {
        const bool navigation = GetSettingsStore().GetNumber(SHOW_GRID_NAV_PANE) != 0;
        action.setEnabled(id == ID_DETAILS_PANE || m_detailsVisible);
        action.setCheckable(true);
        action.setChecked(m_detailsVisible && (id == ID_DETAILS_PANE || navigation));
        return true;
    }
    if (id >= CGridFilterMenu::ID_ADD_SELECTED && id <= CGridFilterMenu::ID_CLEAR_FILTER) {
        const int columnId = m_core.GetColumnIdAt(m_core.GetCurrentCell().col);
        const bool filterable = GetAssessColumnRegistry().IsFilterable(columnId);
        const bool filtered = m_criteria.IsColumnFiltered(columnId);
        action.setEnabled(id == CGridFilterMenu::ID_FILTER_BY_SELECTED ? filterable
                : id == CGridFilterMenu::ID_ADD_SELECTED               ? filterable && !filtered
                : id == CGridFilterMenu::ID_REMOVE_SELECTED            ? filterable && filtered
                                                                       : m_criteria.HasAny());
        return true;
    }
    if (CAssessGridCommands::IsGridCommand(id)) {
        if (IsGridsCommandNow(id)) {
            action.setEnabled(m_gridCommands->CanRun(id));
            return true;
        }
        if (const std::optional<TextEditCommand> command = FieldCommandOf(id)) {
            action.setEnabled(CanRunTextCommand(FocusedTextControl(*this), *command));
            return true;
        }
        if (id == AssessCommand::PASTE_ROW)
            id = ID_EDIT_PASTE;
    }
    const PaneEditCommand command = id == ID_EDIT_CUT ? PaneEditCommand::Cut
        : id == ID_EDIT_COPY                          ? PaneEditCommand::Copy
                                                      : PaneEditCommand::Paste;
    if (id != ID_EDIT_CUT && id != ID_EDIT_COPY && id != ID_EDIT_PASTE)
        return CSheetPage::UpdateCommand(id, action);
    action.setEnabled(CanRunEditCommand(command));
    return true;
}

bool CAssessmentPage::IsGridsCommandNow(int id) const
{
    if (m_gridCommands->IsGridFocused() || !CAssessGridCommands::FollowsFocus(id))
        return true;
    // Undo, Redo and Select All act on a focused text field. A risk pane's levels hold no text, and
    // what they change is an undo step of the grid: there the commands act on the grid. Other pane
    // controls (the status and frequency lists) make no grid step, so the grid's last one, which the
    // user may not see, is not theirs to take back.
    const CDetailsPaneDlg *pane = GetFocusedPane();
    const int group = pane ? pane->GetPaneGroup() : PaneGroup::NONE;
    const bool riskPane = group == PaneGroup::INITIAL_RISK || group == PaneGroup::INITIAL_SAFEGUARD
        || group == PaneGroup::FINAL_RISK || group == PaneGroup::FINAL_SAFEGUARD;
    return riskPane && FieldCommandOf(id).has_value() && !FocusedTextControl(*this);
}

bool CAssessmentPage::focusNextPrevChild(bool next)
{
    // Tab goes through the page as it reads: the filter and zoom buttons, the grid, the details pane
    // shown under it, then the navigation pane beside it. The focus chain alone cannot hold this order:
    // the panes are made again with the columns, and one of them shows at a time.
    const QList<QWidget *> stops = KeyboardStops();
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = focus ? stops.indexOf(focus) : -1;
    if (at < 0 && focus && m_gridView->isAncestorOf(focus))
        at = stops.indexOf(m_gridView);
    const qsizetype to = at + (next ? 1 : -1);
    if (at < 0 || to < 0 || to >= stops.size())
        return CSheetPage::focusNextPrevChild(next);
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QList<QWidget *> CAssessmentPage::KeyboardStops() const
{
    QList<QWidget *> stops{m_filterButton, m_zoomButton, m_gridView};
    if (CDetailsPaneDlg *pane = m_panes->GetShownPane(); pane && pane->isVisible())
        stops += TabStopsOf(pane);
    if (m_navigation->isVisible())
        stops += TabStopsOf(m_navigation);
    stops.removeIf([](const QWidget *w) { return !w->isVisible() || !w->isEnabled(); });
    return stops;
}

CDetailsPaneDlg *CAssessmentPage::GetFocusedPane() const
{
    QWidget *focus = QApplication::focusWidget();
    CDetailsPaneDlg *shown = m_panes->GetShownPane();
    if (shown && focus && shown->isAncestorOf(focus))
        return shown;
    if (focus && m_navigation->isAncestorOf(focus))
        return m_navigation;
    return nullptr;
}

bool CAssessmentPage::CanRunEditCommand(PaneEditCommand command) const
{
    const CDetailsPaneDlg *pane = GetFocusedPane();
    if (!pane)
        return false;
    switch (command) {
    case PaneEditCommand::Cut:
        return pane->CanCut();
    case PaneEditCommand::Copy:
        return pane->CanCopy();
    case PaneEditCommand::Paste:
        return pane->CanPaste();
    }
    return false;
}

bool CAssessmentPage::RunEditCommand(PaneEditCommand command)
{
    CDetailsPaneDlg *pane = GetFocusedPane();
    if (pane && CanRunEditCommand(command)) {
        switch (command) {
        case PaneEditCommand::Cut:
            pane->Cut();
            break;
        case PaneEditCommand::Copy:
            pane->Copy();
            break;
        case PaneEditCommand::Paste:
            pane->Paste();
            break;
        }
    }
    return true;
}

bool CAssessmentPage::SetCellValue(int source, int fieldCode, const QVariant &value, int col, int row)
{
    return m_core.SetCellValue(source, fieldCode, value, col, row);
}

void CAssessmentPage::CheckSpelling()
{
    const SGridSpellRun run = RunGridSpelling(
        this, m_grid, m_core, GetAssessColumnRegistry(), !Sheet().IsSpellCheckOrigin(1), m_fillCurrentCell);
    if (run.goesOn)
        Sheet().OnPageSpellChecked(*this, {run.cancelled, run.problems});
}

void CAssessmentPage::PostRequest(int code, int value)
{
    // Runs once the pane's handler has returned, as a posted message would.
    QMetaObject::invokeMethod(
        this, [this, code, value] { OnRequest(code, value); }, Qt::QueuedConnection);
}

void CAssessmentPage::OnRequest(int code, int value)
{
    if (code == REQUEST_OPEN_HYPERLINK) {
        m_core.OpenRowHyperlink(value);
        return;
    }
    const AssessRowRecord *record = m_core.GetRowRecord(m_core.GetCurrentCell().row);
    CHazardInfo *hazard = record ? record->hazard : nullptr;
    CAnalysisInfo *analysis = m_doc ? m_doc->GetAnalysisInfo() : nullptr;
    if (!hazard || !analysis)
        return;
    // Moving the focus off the grid ends any cell edit before the hazard's photos change.
    m_filterButton->setFocus();
    switch (code) {
    case CHazardInfoForm::REQUEST_WORK_WITH_PHOTOS:
        WorkWithHazardPhotos(*analysis, *hazard, GetPhotoAttachments(), this, [this](qint32 setId) {
            SetFilterCriterion(int(GridFilterKind::PHOTO_SET), QString::number(setId));
        });
        break;
    case CHazardInfoForm::REQUEST_ADD_PHOTOS:
        AddHazardPhotos(*analysis, *hazard, GetPhotoAttachments(), this);
        break;
    case CHazardInfoForm::REQUEST_VIEW_PHOTOS:
        ViewHazardPhotos(*analysis, *hazard, GetPhotoAttachments(), this);
        break;
    case CControlSystemInfoPane::REQUEST_WORK_WITH_CONTROL_SYSTEMS:
        OpenControlSystemAssessment(*hazard);
        return;
    default:
        break;
    }
    m_gridView->setFocus();
}

void CAssessmentPage::MoveCurrentCell(int direction)
{
    int row = 0;
    int col = 0;
    if (!m_grid.GetCurrentCell(&row, &col))
        return;
    const int rowStep = direction == 0 ? -1 : direction == 1 ? 1 : 0;
    const int colStep = direction == 2 ? -1 : direction == 3 ? 1 : 0;
    // Hidden rows and columns, and cells that may not become current, are passed over.
    for (int r = row + rowStep, c = col + colStep;
         r >= 1 && r <= m_grid.GetRowCount() && c >= 1 && c <= m_grid.GetColCount();
         r += rowStep, c += colStep) {
        if (!m_grid.IsRowHidden(r) && !m_grid.IsColHidden(c) && m_grid.SetCurrentCell(r, c))
            break;
    }
    m_gridView->setFocus();
}

void CAssessmentPage::LocateInAnalysis()
{
    if (const std::optional<SAssessLocation> location = LocationOfRow(m_core, m_core.GetCurrentCell().row))
        Sheet().LocateInIdentifyPage(location->path, location->hazard, location->category);
}

void CAssessmentPage::ToggleNavigationPane()
{
    const int shown = GetSettingsStore().GetNumber(SHOW_GRID_NAV_PANE) == 0 ? 1 : 0;
    GetSettingsStore().SetValue(SHOW_GRID_NAV_PANE, &shown, nullptr);
    BroadcastChange(ChangeKinds::NAVIGATION_PANE);
}

void CAssessmentPage::ShowNavigationButtons()
{
    m_navigation->ShowControls(GetSettingsStore().GetNumber(SHOW_GRID_NAV_PANE) != 0);
}

void CAssessmentPage::OnChangeNotify(unsigned mask, void *context)
{
    auto *page = static_cast<CAssessmentPage *>(context);
    if ((mask & ChangeKinds::OPTIONS) && page->m_built)
        page->OnOptionsChanged();
    // The analysis's risk scoring system changed (its tab of the analysis information): the columns
    // and their lists are the system's, so they are built again, at once when the page shows, and the
    // rows read with them.
    if (mask & ChangeKinds::ANALYSIS_INFO) {
        page->RefreshRiskScoringWindow();
        if (page->m_built) {
            page->m_rebuildColumns = true;
            if (page->m_doc && page->Sheet().GetCurrentPageIndex() == 1 && page->isVisible())
                page->RefreshGrid(true, false);
        }
    }
    if (mask & ChangeKinds::NAVIGATION_PANE)
        page->ShowNavigationButtons();
    // Sets made, renamed or deleted anywhere (the photo windows, the hazards pane): every row shows its
    // hazard's set under its name now, in the list's new order.
    const CAssessChoiceLists &choices = page->m_core.GetChoiceLists();
    if ((mask & ChangeKinds::PHOTO_SETS) && page->m_doc) {
        const QString before = choices.GetPhotoSetChoiceText();
        page->m_core.RefreshPhotoSetChoices(true);
        if (before != choices.GetPhotoSetChoiceText())
            page->ForgetListCellSteps();
    }
    // Control systems and groups made, renamed or deleted on their page or in their dialog.
    if ((mask & ChangeKinds::CONTROL_SYSTEMS) && page->m_doc) {
        page->UpdateControlSystemRiskModel();
        const QString before = choices.GetControlSystemChoiceText();
        page->m_core.RefreshControlSystemChoices(true);
        if (before != choices.GetControlSystemChoiceText())
            page->ForgetListCellSteps();
    }
}

void CAssessmentPage::ForgetListCellSteps()
{
    // A list cell's undo step holds a position in the list as it was: in a list with entries added,
    // renamed or gone, undo and redo would give the hazard another set or control system than it had.
    m_grid.ClearUndo();
}

void CAssessmentPage::UpdateControlSystemRiskModel()
{
    const CAnalysisInfo *analysis = m_doc ? m_doc->GetAnalysisInfo() : nullptr;
    m_core.SetControlSystemRiskModel(
        analysis ? GetBuiltInSafetyRiskModel(analysis->GetControlSystemMethod(), false) : nullptr);
}

void CAssessmentPage::OrderTabStops()
{
    // Panes made again with the columns would otherwise be reached last, after the navigation pane.
    ChainFocus({m_zoomButton, m_gridView, m_sectionBar, m_detailsArea, m_navigation});
}

void CAssessmentPage::OnCellButton(int row, int col)
{
    auto *measures = dynamic_cast<CRiskReductionPane *>(m_panes->GetShownPane());
    if (!measures)
        return;
    const QRect cell = m_gridView->visualRect(m_gridView->Model().IndexOfCell(row, col));
    const QPoint at = m_gridView->viewport()->mapToGlobal(cell.bottomLeft());
    // The cell's editor ends first and keeps what was typed in it, so that the method the menu
    // inserts is not overwritten when the editor would close later.
    CGridDelegate &delegate = m_gridView->Delegate();
    if (QWidget *editor = delegate.GetActiveEditor()) {
        Q_EMIT delegate.commitData(editor);
        Q_EMIT delegate.closeEditor(editor);
    }
    m_gridView->setFocus();
    measures->ShowMethodsMenu(at.x(), at.y());
}

void CAssessmentPage::ShowDetailsPane(int show)
{
    bool visible = show == 1;
    if (show == -1) {
        visible = GetSettingsStore().GetNumber(SHOW_GRID_DETAILS_PANE) == 0;
        const int value = visible ? 1 : 0;
        GetSettingsStore().SetValue(SHOW_GRID_DETAILS_PANE, &value, nullptr);
    }
    m_detailsVisible = visible;
    // The grid takes the room of the details row while it is hidden; the bar stays between them.
    m_detailsRow->setVisible(visible);
    m_sectionBar->SetExpanded(!visible);
    m_gridView->setFocus();
}

void CAssessmentPage::ShowZoomMenu()
{
    const int remembered = GetSettingsStore().GetNumber(SETTING_ZOOM_CUSTOM);
    QMenu menu;
    const auto add = [&menu, this](const QString &text, int command) {
        QAction *action = menu.addAction(text);
        action->setData(command);
        action->setCheckable(true);
        action->setChecked(command == ZoomMenu::CheckedCommand(m_zoom));
    };
    add(u"&200%"_s, ZoomMenu::ZOOM_200);
    add(u"15&0%"_s, ZoomMenu::ZOOM_150);
    add(u"12&5%"_s, ZoomMenu::ZOOM_125);
    add(u"&100%"_s, ZoomMenu::ZOOM_100);
    add(u"&75%"_s, ZoomMenu::ZOOM_75);
    menu.addSeparator();
    menu.addAction(u"&Custom..."_s)->setData(ZoomMenu::CUSTOM_DIALOG);
    if (remembered != 0) {
        menu.addSeparator();
        add(u"C&ustom (%1%)"_s.arg(remembered), ZoomMenu::CUSTOM_REMEMBERED);
    }
    const int command = TrackMenuReturnCommand(&menu, MenuPointOf(m_zoomButton, 1));
    if (command == ZoomMenu::CUSTOM_DIALOG) {
        if (!RunZoomDialog())
            return;
    } else if (command == ZoomMenu::CUSTOM_REMEMBERED) {
        ApplyZoom(remembered);
    } else if (const int preset = ZoomMenu::PresetOfCommand(command)) {
        ApplyZoom(preset);
    }
    m_gridView->setFocus();
}

bool CAssessmentPage::RunZoomDialog()
{
    CZoomDlg dialog(this, m_grid.GetZoom(), GetSettingsStore().GetNumber(SETTING_ZOOM_CUSTOM));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.IsCustomChosen()) {
        const int custom = dialog.GetZoomPercent();
        GetSettingsStore().SetValue(SETTING_ZOOM_CUSTOM, &custom, nullptr);
    }
    ApplyZoom(dialog.GetZoomPercent());
    m_gridView->setFocus();
    return true;
}

void CAssessmentPage::ApplyZoom(int percent)
{
    const int previous = m_grid.GetZoom();
    m_zoom = percent;
    if (previous != percent)
        m_grid.SetZoom(percent);
    // The guide strip does not follow the grid's widths at another zoom: back at 100% it takes them.
    if (percent == 100 && previous != 100)
        AssessColumnWidths::RestoreGuide(m_grid, m_guide);
    UpdateZoomButton();
}

void CAssessmentPage::UpdateZoomButton()
{
    const CImageList *images = GetImageListManager().GetImageList(m_zoom == 100 ? ZOOM_100_IMAGES : ZOOMED_IMAGES);
    if (images && images->GetImageCount() > 0)
        m_zoomButton->setIcon(images->GetImage(0));
}

void CAssessmentPage::OpenControlSystemAssessment(const CHazardInfo &hazard)
{
    // The control-system page opens on what the hazard refers to: its group, else its control system.
    const qint32 groupId = hazard.m_assignedCSAId;
    const qint32 systemId =
        groupId == 0 && hazard.m_controlSystems.GetSize() > 0 ? hazard.m_controlSystems.GetAt(0)->GetId() : 0;
    if (auto *page = qobject_cast<CCSAPropertyPage *>(Sheet().GetSheetPage(2)))
        page->Preselect(groupId, systemId);
    Sheet().ActivateCSAPage(QString());
}

CSheetPage *MakeAssessmentSheetPage(int index, CQuillestraPropertySheet &sheet)
{
    if (index == 1)
        return new CAssessmentPage(sheet);
    if (index == 3)
        return MakeAltMethodSheetPage(sheet);
    return index == 2 ? MakeCSASheetPage(sheet) : nullptr;
}
