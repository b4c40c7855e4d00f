/*
 * Shows the hazard categories of a checklist on the left and the hazards of the selected category
 * on the right, where ticked hazards are the records of the pane's task. Selecting a category
 * refills the hazard list, and toggling a check box runs SyncChecks, which creates or removes
 * records until they agree with the ticks. The first category row is a pseudo-entry that lists the
 * hazards of the categories together; commands that need one real category are refused there. Each
 * hazard row has its category at the same index in m_rowCategories, so rows and that vector must
 * change together. m_filling is set while rows are rebuilt, so that half-filled lists trigger
 * neither a refill nor a sync.
 */
#include "workspace/HazardsPane.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/LanguageText.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/records/QVInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/services/ChecklistService.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ConfirmDeleteCategoryDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "library/ui/ItemForm.h"
#include "ui/ImageListManager.h"
#include "ui/InPlaceEditors.h"
#include "ui/ListHelpers.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemRename.h"
#include "workspace/ListLabelEdit.h"
#include "workspace/PaneControls.h"
#include "workspace/PaneMenu.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/dialogs/EditCausesDlg.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_ALL_CATEGORIES = 289;
constexpr unsigned IDS_HAZARD = 154;
constexpr unsigned IDS_CATEGORY = 155;
constexpr unsigned IDS_CATEGORY_EXISTS = 157;
constexpr unsigned IDS_HIDDEN_MAKE_VISIBLE = 517;
constexpr unsigned IDS_HIDDEN_NOW_EDITED = 544;
constexpr unsigned IDS_CAUSES_NOT_SPECIFIED = 291;
constexpr int ASSESSMENT_PAGE = 1;
constexpr int ID_LOCATE = 32930;
constexpr int IMAGE_HAZARD = 3;
constexpr int IMAGE_CATEGORY = 13;
constexpr int CHECK_IMAGES = 2;
constexpr int MARKER_IMAGES = 4;
constexpr int NAME_COLUMN = CHazardsPane::NAME_COLUMN;
constexpr int CAUSE_COLUMN = CHazardsPane::CAUSE_COLUMN;
constexpr int PHOTOS_COLUMN = CHazardsPane::PHOTOS_COLUMN;
// Widths in pixels that FitHazardColumns adds to the measured texts, for the check box, the image
// and the space around the text.
constexpr int IMAGE_WIDTH = 20;
constexpr int COLUMN_MARGIN = 16;
const QString DESCRIPTION = u"description"_s;

void ShowMessage(const QString &text)
{
    GetPromptService().MessageBox(text, PromptButtons::MB_OK);
}

} // namespace

// Builds the two lists with their buttons, then connects signals, label editing and menus. The
// lists are left empty here; OnInitDialog fills them.
CHazardsPane::CHazardsPane(
    CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &task, CDynamicChecklist &checklist)
    : CChecklistPane(IDD, page, node, task, checklist, ChecklistLists::HAZARDS)
    , m_categories(new CListCtrlEx(this))
    , m_hazards(new CTipListCtrl(this))
{
    SetUpList(m_categories, IDC_CATEGORIES, MARKER_IMAGES);
    m_categories->InsertColumn(0, QString());
    m_categories->setHeaderHidden(true);

    SetUpList(m_hazards, IDC_HAZARDS, CHECK_IMAGES);
    m_hazards->InsertColumn(NAME_COLUMN, u"Name"_s);
    m_hazards->InsertColumn(CAUSE_COLUMN, u"Cause / Failure Mode"_s);
    // The photo column is wide enough for a set's name: its heading and twenty blanks.
    const QString photos = u"Photo(s)"_s;
    m_hazards->InsertColumn(PHOTOS_COLUMN,
        photos,
        LVCFMT_LEFT,
        m_hazards->fontMetrics().horizontalAdvance(photos + QString(20, u' ')) + COLUMN_MARGIN);

    auto *grid = new QGridLayout(this);
    auto *categoriesLabel = new QLabel(u"Categories:"_s, this);
    categoriesLabel->setBuddy(m_categories);
    auto *hazardsLabel = new QLabel(u"Hazards:"_s, this);
    hazardsLabel->setBuddy(m_hazards);
    grid->addWidget(categoriesLabel, 0, 0);
    grid->addWidget(hazardsLabel, 0, 1);
    grid->addWidget(m_categories, 1, 0);
    grid->addWidget(m_hazards, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);

    auto *categoryButtons = new QHBoxLayout;
    AddButton(categoryButtons, u"Add..."_s, IDC_ADD_CATEGORY, [this] { OnAddCategory(); });
    AddButton(categoryButtons, u"Edit..."_s, IDC_EDIT_CATEGORY, [this] { OnEditCategory(); });
    AddButton(categoryButtons, u"Delete"_s, IDC_DELETE_CATEGORY, [this] { OnDeleteCategory(); });
    auto *categoryMoves = new QHBoxLayout;
    AddButton(categoryMoves, u"Move u&p"_s, IDC_CATEGORY_UP, [this] { OnMoveCategory(true); });
    AddButton(categoryMoves, u"&Move down"_s, IDC_CATEGORY_DOWN, [this] { OnMoveCategory(false); });
    auto *categoryColumn = new QVBoxLayout;
    categoryColumn->addLayout(categoryButtons);
    categoryColumn->addLayout(categoryMoves);
    grid->addLayout(categoryColumn, 2, 0);
    // The category list keeps the width of its buttons at their usual size, so that its names stay
    // readable: where the pane has little room, the hazards' buttons narrow first.
    grid->setColumnMinimumWidth(0, categoryColumn->sizeHint().width());

    auto *hazardButtons = new QHBoxLayout;
    AddButton(hazardButtons, u"Add..."_s, IDC_ADD_HAZARD, [this] { OnAddHazard(); });
    AddButton(hazardButtons, u"Edit..."_s, IDC_EDIT_HAZARD, [this] { OnEditHazard(); });
    AddButton(hazardButtons, u"Delete"_s, IDC_DELETE_HAZARD, [this] { OnDeleteHazard(); });
    AddButton(hazardButtons, u"Duplicate"_s, IDC_DUPLICATE, [this] { OnDuplicate(); });
    hazardButtons->addStretch(1);
    auto *hazardMoves = new QHBoxLayout;
    AddButton(hazardMoves, u"Move &up"_s, IDC_HAZARD_UP, [this] { OnMoveHazard(true); });
    AddButton(hazardMoves, u"Move &down"_s, IDC_HAZARD_DOWN, [this] { OnMoveHazard(false); });
    hazardMoves->addStretch(1);
    // The cause editor opens from the hazard list's menu; its button stays hidden.
    AddButton(hazardMoves, u"Edit Cause/Failure Mode..."_s, IDC_EDIT_CAUSES, [this] { OnEditCauses(); })->hide();
    auto *hazardColumn = new QVBoxLayout;
    hazardColumn->addLayout(hazardButtons);
    hazardColumn->addLayout(hazardMoves);
    grid->addLayout(hazardColumn, 2, 1);
    AddStepRow(grid, 3, 2, [this] { OnNextStep(); });

    // The selection, not the current row: a click makes the row current before it selects it, and the
    // fill reads the selected row.
    connect(m_categories->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Rebuilding the category list changes its selection several times. Without this test each
        // change would refill the hazards from a list that is still incomplete.
        if (!m_filling)
            FillHazards(0);
    });
    // The signal is used just as a trigger: SyncChecks goes through every row rather than relying
    // on which one was toggled.
    connect(m_hazards, &CCheckListCtrl::CheckToggled, this, &CHazardsPane::SyncChecks);
    m_hazards->provider = this;
    m_hazards->installEventFilter(this);
    m_hazards->viewport()->installEventFilter(this);
    connect(m_hazards->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CHazardsPane::UpdateButtons);
    // A double click on the pseudo-entry must do nothing, since it cannot be edited.
    connect(m_categories, &CListCtrlOD::doubleClicked, this, [this] {
        if (HasCategory())
            OnEditCategory();
    });
    connect(m_hazards, &CListCtrlOD::doubleClicked, this, [this] {
        if (SelectedHazardRow() >= 0)
            OnEditHazard();
    });
    // "{all categories}" is no checklist category: its text never changes.
    m_categoryEdit = AttachLabelEdit(
        m_categories,
        [this](int row, const QString &text) { OnCategoryLabelEdited(row, text); },
        [](int row) { return row > ALL_CATEGORIES_ROW; });
    AddVideo(1);
    AddVideo(8);
    AddVideo(9);
    // The commands and their states are worked out inside the function, so they fit the selection
    // at the time it is called. Locate is listed but disabled, because a category has no record of
    // its own to locate.
    AttachPaneMenu(m_categories, [this] {
        const int row = SelectedCategoryRow();
        const bool has = HasCategory();
        return std::vector<SPaneMenuCommand>{
            {32860, u"Add..."_s, true, -1, [this] { OnAddCategory(); }},
            {32861, u"Edit..."_s, has, -1, [this] { OnEditCategory(); }},
            {32862, u"Delete"_s, has, -1, [this] { OnDeleteCategory(); }},
            {0, {}, true, -1, {}},
            {32863, u"Move up"_s, row > ALL_CATEGORIES_ROW + 1, -1, [this] { OnMoveCategory(true); }},
            {32864,
                u"Move down"_s,
                has && row < m_categories->GetItemCount() - 1,
                -1,
                [this] { OnMoveCategory(false); }},
            {0, {}, true, -1, {}},
            {ID_LOCATE, u"&Locate In Assessment\tCtrl+L"_s, false, -1, [] {}},
        };
    });
    // Edit needs just a selected row, because OnEditHazard takes the category from the row and so
    // also works under the pseudo-entry. Delete, Duplicate and the moves work on the selected
    // category and need a real one. The last two commands need a record, which means a ticked
    // hazard.
    AttachPaneMenu(m_hazards, [this] {
        const int row = SelectedHazardRow();
        const bool has = HasCategory() && row >= 0;
        CQVInfo *record = RowRecord(row);
        return std::vector<SPaneMenuCommand>{
            {32865, u"Add..."_s, HasCategory(), -1, [this] { OnAddHazard(); }},
            {32866, u"Edit..."_s, row >= 0, -1, [this] { OnEditHazard(); }},
            {32867, u"Delete..."_s, has, -1, [this] { OnDeleteHazard(); }},
            {32870, u"Duplicate"_s, has, -1, [this] { OnDuplicate(); }},
            {0, {}, true, -1, {}},
            {32868, u"Move up"_s, has && row > 0, -1, [this] { OnMoveHazard(true); }},
            {32869, u"Move down"_s, has && row < m_hazards->GetItemCount() - 1, -1, [this] { OnMoveHazard(false); }},
            {0, {}, true, -1, {}},
            {ID_EDIT_CAUSES, u"Edit failure mode..."_s, record != nullptr, -1, [this] { OnEditCauses(); }},
            {ID_LOCATE,
                u"&Locate In Assessment\tCtrl+L"_s,
                record != nullptr,
                -1,
                [this, record] { m_page.LocateItemInAssessment(record); }},
        };
    });
}

// The cell editors are closed here, while the hazard list still exists; the child widgets are
// destroyed after this body has run.
CHazardsPane::~CHazardsPane()
{
    CloseCellEditors(false);
}

// Row 1 is the first real category. If the checklist shows none, Refresh falls back to the
// pseudo-entry.
void CHazardsPane::OnInitDialog()
{
    CChecklistPane::OnInitDialog();
    Refresh(1);
    UpdateButtons();
}

// Gives a record only while the hazard list has the focus, and null when nothing is selected or
// the selected hazard is not ticked.
CQVInfo *CHazardsPane::GetCopyItem()
{
    return m_hazards->hasFocus() ? RowRecord(SelectedHazardRow()) : nullptr;
}

CQVInfo *CHazardsPane::GetLocateItem()
{
    // Also from the cause cell's editor: the command takes its text first, and locates its hazard.
    const bool causeFocused = m_causeEdit && m_causeEdit->hasFocus();
    return causeFocused ? RowRecord(SelectedHazardRow()) : GetCopyItem();
}

// The category has to come first: selecting it refills the hazard list, and the name is then
// looked up among the new rows.
void CHazardsPane::SelectEntry(const QString &name, const QString &group)
{
    SelectCategoryNamed(group);
    SelectHazardNamed(name);
    m_hazards->setFocus();
}

// An empty name means that the category itself is to be moved. Otherwise the category is selected
// first, as in SelectEntry, so that the hazard is among the rows.
void CHazardsPane::MoveEntry(const QString &group, const QString &name, bool up)
{
    SelectCategoryNamed(group);
    if (name.isEmpty()) {
        m_categories->setFocus();
        OnMoveCategory(up);
        return;
    }
    SelectHazardNamed(name);
    m_hazards->setFocus();
    OnMoveHazard(up);
}

// The category names are measured rather than asked of the view: right after a row is added or renamed the
// view has not laid it out yet and would size the column for nothing, leaving every name blank.
void CHazardsPane::FitCategoryColumn()
{
    m_categories->setColumnWidth(0, ListCtrlContentWidth(*m_categories, 0, true));
}

// Rebuilds the category list and then the hazards. A select of 0 or more is the row to select; a
// negative one keeps the category selected before, found again by its name because rows may have
// come, gone or moved.
void CHazardsPane::Refresh(int select)
{
    // An open label editor belongs to a row that is about to be deleted.
    m_categoryEdit->Cancel();
    QString remembered;
    // The name has to be read before the rows are deleted.
    if (select < 0)
        remembered = m_categories->GetItemText(SelectedCategoryRow(), 0);
    int rememberedRow = -1;
    m_filling = true;
    m_categories->DeleteAllItems();
    m_categories->InsertItem(ALL_CATEGORIES_ROW, LoadResString(IDS_ALL_CATEGORIES), IMAGE_CATEGORY);
    const bool showHidden = ShowHiddenItems();
    int index = -1;
    QString name;
    quint8 temporary = 0;
    quint8 hidden = 0;
    while (m_checklist.NextItemByMask(ChecklistLists::HAZARDS, index, name, &temporary, 0, 0, &hidden)) {
        // Hidden categories are skipped here one by one, so the rows need not match the positions
        // in the checklist.
        if (hidden && !showHidden)
            continue;
        const int row = m_categories->InsertItem(
            m_categories->GetItemCount(), name, EntryImage(IMAGE_CATEGORY, temporary != 0, hidden != 0));
        if (!remembered.isEmpty() && name == remembered)
            rememberedRow = row;
    }
    UpdateMarkers();
    // A row that does not exist gives way to the pseudo-entry: with no category listed the count
    // is 1, so a select of 1 fails the test 1 < 1 and the first row is taken.
    const int row = select >= 0 ? select : rememberedRow;
    SelectRow(m_categories, row >= 0 && row < m_categories->GetItemCount() ? row : ALL_CATEGORIES_ROW);
    m_filling = false;
    FitCategoryColumn();
    // The records may have changed meanwhile (a cause edited on the assessment page): the hazard rows
    // are filled again, on the hazard row selected before when the category stays.
    FillHazards(select < 0 && rememberedRow >= 0 ? REFRESH_KEEP : 0);
}

// Rebuilds the hazard rows for the selected category row. A negative select keeps the row number,
// not the name, that was selected before.
void CHazardsPane::FillHazards(int select)
{
    // Open cell editors are closed before the rows under them go away, and before the selected row
    // is read.
    CloseCellEditors(true);
    const int keep = SelectedHazardRow();
    m_filling = true;
    m_hazards->DeleteAllItems();
    // Cleared together with the rows, since FillCategory appends to both.
    m_rowCategories.clear();
    const int categoryRow = SelectedCategoryRow();
    // A real category lists its own hazards and the pseudo-entry those of the visible categories
    // in turn. With no category row selected neither branch runs and the list stays empty.
    if (categoryRow > ALL_CATEGORIES_ROW) {
        FillCategory(m_categories->GetItemText(categoryRow, 0));
    } else if (categoryRow == ALL_CATEGORIES_ROW) {
        // Hidden categories stay out of this view even while hidden items are shown.
        int index = -1;
        QString name;
        quint8 temporary = 0;
        quint8 hidden = 0;
        while (m_checklist.NextItemByMask(ChecklistLists::HAZARDS, index, name, &temporary, -3, 2, &hidden))
            FillCategory(name);
    }
    m_filling = false;
    // If the kept row no longer exists, nothing is selected here: keeping row 5 in a list that now
    // has 3 rows fails the test.
    const int row = select >= 0 ? select : keep;
    if (row >= 0 && row < m_hazards->GetItemCount())
        SelectRow(m_hazards, row);
    FitHazardColumns();
    UpdateButtons();
}

// A renamed or changed photo set affects just the texts, so the rows are rewritten in place. This
// spares a refill and leaves the ticks and the selection alone.
void CHazardsPane::OnAppChange(unsigned mask)
{
    CChecklistPane::OnAppChange(mask);
    if (mask & ChangeKinds::PHOTO_SETS) {
        for (int row = 0; row < m_hazards->GetItemCount(); ++row)
            ShowRecord(row, RowRecord(row));
    }
}

// Appends the hazards of one category, so calling it for several categories builds the combined
// view. It first adds the rows unticked, then ticks those that have a record.
void CHazardsPane::FillCategory(const QString &category)
{
    const bool showHidden = ShowHiddenItems();
    const int first = m_hazards->GetItemCount();
    int index = -1;
    QString name;
    quint8 temporary = 0;
    quint8 hidden = 0;
    while (m_checklist.GetNext(ChecklistLists::HAZARDS, index, category, name, &temporary, 0, 0, &hidden)) {
        if (hidden && !showHidden)
            continue;
        const int row = m_hazards->InsertItem(
            m_hazards->GetItemCount(), name, EntryImage(IMAGE_HAZARD, temporary != 0, hidden != 0));
        m_hazards->SetCheck(row, CHECK_UNCHECKED);
        // One category per row, hidden hazards excluded in both, keeps the vector in step with the
        // list.
        m_rowCategories.push_back(category);
    }
    const int end = m_hazards->GetItemCount();
    // Starting at first leaves out the rows of categories appended by earlier calls, which have
    // been looked up already.
    for (int row = first; row < end; ++row) {
        if (CQVInfo *record = m_sync.FindRecord(category, m_hazards->GetItemText(row, NAME_COLUMN))) {
            m_hazards->SetCheck(row, CHECK_CHECKED);
            ShowRecord(row, record);
        }
    }
}

// Writes the cause and photo columns of a row. A null record, or one that is no hazard, blanks
// both, which is how unticking clears a row.
void CHazardsPane::ShowRecord(int row, CQVInfo *record)
{
    const auto *hazard = dynamic_cast<const CHazardInfo *>(record);
    m_hazards->SetItemText(row, CAUSE_COLUMN, hazard ? hazard->m_cause : QString());
    // The record keeps a copy of its set; the name shown is the analysis's own, which may have been
    // renamed since.
    QString photos;
    const auto *root = dynamic_cast<const CAnalysisInfo *>(m_page.GetRoot());
    if (hazard && root) {
        // The photo column stays blank when the analysis has no set matching the record's copy.
        if (const CPhotoSetInfo *set = FindHazardPhotoSet(root->GetPhotoSets(), hazard->m_photos))
            photos = set->GetName();
    }
    m_hazards->SetItemText(row, PHOTOS_COLUMN, photos);
}

// Compares each row's tick with its record and acts where they differ: ticked without a record
// creates one, unticked with a record removes it. Rows that agree are left alone, so it can be
// called again after any change, and several changed rows are handled in one call.
void CHazardsPane::SyncChecks()
{
    // A fill lists rows unticked before it looks up their records. A sync in between would take
    // those rows as unticked by the user and remove the records.
    if (m_filling)
        return;
    for (int row = 0; row < m_hazards->GetItemCount(); ++row) {
        const bool ticked = m_hazards->GetCheck(row) >= CHECK_CHECKED;
        CQVInfo *record = RowRecord(row);
        const QString category = RowCategory(row);
        const QString name = m_hazards->GetItemText(row, NAME_COLUMN);
        if (ticked && !record) {
            // Asked before the tick, because afterwards the row is drawn as a visible entry and
            // the earlier state is needed to know that its image must change.
            const bool wasHidden = m_sync.IsHidden(category, name);
            CQVInfo &added = m_sync.Tick(category, name, false);
            if (wasHidden)
                m_hazards->SetItemImage(row, EntryImage(IMAGE_HAZARD, m_sync.IsTemporary(category, name), false));
            ShowRecord(row, &added);
            SelectRow(m_hazards, row);
            // Makes OnNextStep ask about causes before the user leaves this step.
            m_newHazardsWithoutCauses = true;
            OnPairsAdded(1);
        } else if (!ticked && record) {
            // Untick reports through leaves how many pairs went, and that number is passed on to
            // OnPairsRemoved. The record pointer must not be used after the call, so ShowRecord
            // gets null.
            int leaves = 0;
            m_sync.Untick(*record, false, &leaves);
            ShowRecord(row, nullptr);
            SelectRow(m_hazards, row);
            OnPairsRemoved(leaves);
        }
    }
    UpdateMarkers();
    UpdateButtons();
}

// Sets the marker in front of each category that has at least one record in this task; the
// pseudo-entry is marked when there are any records at all. The comparison ignores case, so a
// record labelled "electrical" marks the category "Electrical".
void CHazardsPane::UpdateMarkers()
{
    const CQVChildArray &records = GetItem().GetChildren();
    CListItemModel *model = m_categories->GetModel();
    model->SetStateImage(ALL_CATEGORIES_ROW, records.IsEmpty() ? 0 : 1);
    for (int row = ALL_CATEGORIES_ROW + 1; row < m_categories->GetItemCount(); ++row) {
        const QString category = m_categories->GetItemText(row, 0);
        bool marked = false;
        for (int k = 0; k < records.GetSize() && !marked; ++k) {
            const CQVInfo *record = records.GetAt(k);
            marked = record && SameText(record->GetTypeLabel(), category, Qt::CaseInsensitive);
        }
        model->SetStateImage(row, marked ? 1 : 0);
    }
}

// Derives each button's state from the two selections, with the pseudo-entry counting as no
// category.
void CHazardsPane::UpdateButtons()
{
    const int category = SelectedCategoryRow();
    const int categories = m_categories->GetItemCount();
    const int hazard = SelectedHazardRow();
    const bool hasCategory = category > ALL_CATEGORIES_ROW;
    const bool hasHazard = hazard >= 0;
    EnableButton(IDC_EDIT_CATEGORY, hasCategory);
    EnableButton(IDC_DELETE_CATEGORY, hasCategory);
    // With the pseudo-entry and two categories the count is 3. At row 1 Move up is off, as 1 > 1
    // fails, and Move down is on, as 1 < 2; at row 2 it is the other way round.
    EnableButton(IDC_CATEGORY_UP, category > ALL_CATEGORIES_ROW + 1);
    EnableButton(IDC_CATEGORY_DOWN, hasCategory && category < categories - 1);
    EnableButton(IDC_ADD_HAZARD, hasCategory);
    EnableButton(IDC_EDIT_HAZARD, hasCategory && hasHazard);
    EnableButton(IDC_DELETE_HAZARD, hasCategory && hasHazard);
    EnableButton(IDC_DUPLICATE, hasCategory && hasHazard);
    EnableButton(IDC_HAZARD_UP, hasCategory && hazard > 0);
    EnableButton(IDC_HAZARD_DOWN, hasCategory && hasHazard && hazard < m_hazards->GetItemCount() - 1);
    // The cause editor works on the records of the task, so it needs a ticked hazard somewhere but
    // no selected row.
    EnableButton(IDC_EDIT_CAUSES, !GetItem().HasNoChildren());
    UpdateStepButtons();
    // After the last task Next leads on to the assessment page.
    EnableButton(IDC_NEXT, true);
}

void CHazardsPane::FitHazardColumns()
{
    // The list draws its own rows, so the view cannot measure them: the widest text plus the check box
    // and the image in front of the name, and the cause column at least as wide as its heading.
    const QFontMetrics metrics = m_hazards->fontMetrics();
    const auto widest = [&](int column, int least) {
        int width = least;
        for (int row = 0; row < m_hazards->GetItemCount(); ++row)
            width = std::max(width, metrics.horizontalAdvance(m_hazards->GetItemText(row, column)));
        return width + COLUMN_MARGIN;
    };
    // A widest name of 100 pixels gives 100 + 16 + 2 * 20 = 156. The photo column is not fitted
    // here and keeps the width it was created with.
    m_hazards->setColumnWidth(NAME_COLUMN, widest(NAME_COLUMN, 0) + 2 * IMAGE_WIDTH);
    m_hazards->setColumnWidth(CAUSE_COLUMN,
        widest(CAUSE_COLUMN, metrics.horizontalAdvance(m_hazards->GetModel()->GetColumnHeading(CAUSE_COLUMN))));
}

int CHazardsPane::SelectedCategoryRow() const
{
    return m_categories->GetNextSelectedItem();
}

int CHazardsPane::SelectedHazardRow() const
{
    return m_hazards->GetNextSelectedItem();
}

// Empty under the pseudo-entry or without a selection. The hazard commands test for this empty
// text to refuse work that needs one category.
QString CHazardsPane::SelectedCategory() const
{
    return HasCategory() ? m_categories->GetItemText(SelectedCategoryRow(), 0) : QString();
}

// The category a row was filled from, which is also right under the pseudo-entry, where rows of
// several categories are mixed. A row out of range gives an empty text.
QString CHazardsPane::RowCategory(int row) const
{
    return row >= 0 && row < int(m_rowCategories.size()) ? m_rowCategories[size_t(row)] : QString();
}

// Null for a negative row as well as for a hazard without a record, so callers can pass the
// selected row unchecked.
CQVInfo *CHazardsPane::RowRecord(int row) const
{
    // Looked up each time rather than kept in the row: records may go while the pane is open.
    return row >= 0 ? m_sync.FindRecord(RowCategory(row), m_hazards->GetItemText(row, NAME_COLUMN)) : nullptr;
}

// Reads both flags from the checklist at the time of the call, for rows whose state has just
// changed there.
int CHazardsPane::HazardImage(const QString &category, const QString &name) const
{
    return EntryImage(IMAGE_HAZARD, m_sync.IsTemporary(category, name), m_sync.IsHidden(category, name));
}

void CHazardsPane::SelectCategoryNamed(const QString &category)
{
    const int row = FindRow(m_categories, category);
    // The pseudo-entry is no category, even where a category bears its text.
    if (row > ALL_CATEGORIES_ROW)
        SelectRow(m_categories, row);
}

void CHazardsPane::SelectHazardNamed(const QString &name)
{
    SelectRow(m_hazards, FindRow(m_hazards, name));
}

// Adds a category under a new name, or offers to show an existing hidden one again. A name that is
// already visible is reported and nothing changes.
void CHazardsPane::OnAddCategory()
{
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_NAME, IDS_CATEGORY, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetName();
    const bool temporary = !dialog.GetAddToChecklist();
    quint8 hidden = 0;
    // A result of 0 or more means that the name exists; hidden is then valid and decides between
    // the message and the question.
    if (m_checklist.GetItemFlags(ChecklistLists::HAZARDS, name, nullptr, &hidden) >= 0) {
        QString text = FillPrintfFields(LoadResString(IDS_CATEGORY_EXISTS), {name});
        if (!hidden) {
            ShowMessage(text);
            return;
        }
        text += u' ' + LoadResString(IDS_HIDDEN_MAKE_VISIBLE);
        if (GetPromptService().MessageBox(text, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
            != PromptButtons::IDYES)
            return;
        m_checklist.SetItemMarkFlag(ChecklistLists::HAZARDS, name, false);
        // The hidden category may have no row yet, so the list is rebuilt before the category is
        // selected by name.
        Refresh(REFRESH_KEEP);
        SelectCategoryNamed(name);
        return;
    }
    m_checklist.AddItem(ChecklistLists::HAZARDS, name, temporary);
    const int row =
        m_categories->InsertItem(m_categories->GetItemCount(), name, EntryImage(IMAGE_CATEGORY, temporary, false));
    // m_filling is not set here, so this selection also refills the hazard list for the new
    // category.
    SelectRow(m_categories, row);
    FitCategoryColumn();
}

// Renames the selected category or changes whether it is temporary. The rows are updated in place
// after RenameCategory has succeeded; if it fails, they keep the old name.
void CHazardsPane::OnEditCategory()
{
    const int row = SelectedCategoryRow();
    if (row <= ALL_CATEGORIES_ROW)
        return;
    const QString oldName = m_categories->GetItemText(row, 0);
    quint8 temporary = 0;
    quint8 hidden = 0;
    m_checklist.GetItemFlags(ChecklistLists::HAZARDS, oldName, &temporary, &hidden);
    // A hidden category becomes visible before the dialog opens and stays visible if the dialog is
    // cancelled, so the row's image is changed at once.
    if (hidden) {
        ShowMessage(LoadResString(IDS_HIDDEN_NOW_EDITED));
        m_checklist.SetItemMarkFlag(ChecklistLists::HAZARDS, oldName, false);
        m_categories->SetItemImage(row, EntryImage(IMAGE_CATEGORY, temporary != 0, false));
    }
    CEditItemDlg dialog(CEditItemDlg::IDD_NAME, IDS_CATEGORY, oldName, QString(), temporary == 0, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString newName = dialog.GetName();
    const bool newTemporary = !dialog.GetSaveInChecklist();
    if (newName == oldName && newTemporary == (temporary != 0))
        return;
    if (!RenameCategory(*m_page.GetRoot(), m_checklist, oldName, newName, newTemporary))
        return;
    m_categories->SetItemText(row, 0, newName);
    m_categories->SetItemImage(row, EntryImage(IMAGE_CATEGORY, newTemporary, false));
    FitCategoryColumn();
    // Records are looked up by the row's category. Rows still carrying the old name would no
    // longer find theirs, and the next sync would see ticked rows without records.
    for (QString &category : m_rowCategories) {
        if (category == oldName)
            category = newName;
    }
}

// Removes the category's records from the whole analysis, then deletes or hides the category in
// the checklist, and finally brings both lists up to date.
void CHazardsPane::OnDeleteCategory()
{
    const int row = SelectedCategoryRow();
    if (row <= ALL_CATEGORIES_ROW)
        return;
    const QString name = m_categories->GetItemText(row, 0);
    quint8 temporary = 0;
    quint8 hidden = 0;
    m_checklist.GetItemFlags(ChecklistLists::HAZARDS, name, &temporary, &hidden);
    CConfirmDeleteCategoryDlg dialog(name, temporary != 0, hidden != 0, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Every hazard of the category leaves every task of the analysis.
    const CHazardInfo probe(u"*"_s, QString(), name, 0);
    m_page.GetRoot()->RemoveEqualDescendants(probe);
    bool keepRow = false;
    // A temporary category is deleted whatever was chosen. Another one is merely hidden unless
    // deletion from the checklist was chosen, and its row then stays if hidden items are being
    // shown.
    if (dialog.GetChoice() == CConfirmDeleteBase::DELETE_FROM_CHECKLIST || temporary) {
        m_checklist.DeleteItem(ChecklistLists::HAZARDS, name);
    } else {
        m_checklist.SetItemMarkFlag(ChecklistLists::HAZARDS, name, true);
        keepRow = ShowHiddenItems();
    }
    if (!keepRow) {
        // The list selects a neighbour of the removed row by itself; the refill below lists the
        // hazards of the row left selected, whether or not the selection then changes again.
        m_filling = true;
        m_categories->DeleteItem(row);
        // The next row moves up into the gap. Removing row 3 of 4 leaves 3 rows and selects min(3,
        // 2) = 2; removing the single category selects the pseudo-entry.
        SelectRow(m_categories, std::min(row, m_categories->GetItemCount() - 1));
        m_filling = false;
        FitCategoryColumn();
    } else {
        // Temporary categories cannot get here, since they were deleted above, so the image is
        // that of a permanent hidden entry.
        m_categories->SetItemImage(row, EntryImage(IMAGE_CATEGORY, false, true));
    }
    FillHazards(0);
    UpdateMarkers();
}

// Moves the selected category past its neighbour. The pseudo-entry stays on top, so the first real
// category cannot move up.
void CHazardsPane::OnMoveCategory(bool up)
{
    const int row = SelectedCategoryRow();
    if (row <= ALL_CATEGORIES_ROW || (up && row == ALL_CATEGORIES_ROW + 1)
        || (!up && row >= m_categories->GetItemCount() - 1))
        return;
    const QString name = m_categories->GetItemText(row, 0);
    quint8 temporary = 0;
    m_checklist.GetItemFlags(ChecklistLists::HAZARDS, name, &temporary, nullptr);
    // Temporary categories may be moved without the checklist being editable; for others the user
    // can still stop the move at this point.
    if (!temporary && !EnsureChecklistEditable())
        return;
    // The target is given by the neighbour's name, because unlisted hidden categories can make row
    // numbers differ from checklist positions. It must be read before the rows are swapped.
    m_sync.MoveCategory(name, m_categories->GetItemText(up ? row - 1 : row + 1, 0));
    // The moved category stays the selected one, with its hazards listed: the list selects a
    // neighbour while the row is taken out.
    m_filling = true;
    ListCtrlMoveItem(m_categories, row, up ? row - 1 : row + 1);
    SelectRow(m_categories, up ? row - 1 : row + 1);
    m_filling = false;
    // The hazards stay the same, so no refill runs and the buttons have to be updated here for the
    // new position.
    UpdateButtons();
}

// Adds a hazard to the selected category and ticks it at once. The entry goes into the checklist
// first, then the row, and SyncChecks creates the record from the ticked row.
void CHazardsPane::OnAddHazard()
{
    const QString category = SelectedCategory();
    if (category.isEmpty())
        return;
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_DESCRIPTION, IDS_HAZARD, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetName();
    const bool temporary = !dialog.GetAddToChecklist();
    switch (m_sync.AddEntry(category, name, temporary)) {
    case CTickSync::EAddResult::Exists:
        return;
    case CTickSync::EAddResult::Unhidden:
        // The entry already existed but was hidden and may have no row, so the list is refilled
        // before it is selected. It is not ticked here, and the description typed in the dialog is
        // not stored.
        FillHazards(-1);
        SelectHazardNamed(name);
        return;
    case CTickSync::EAddResult::Added:
        break;
    }
    if (!dialog.GetDescription().isEmpty())
        m_checklist.SetSubItemAttribute(ChecklistLists::HAZARDS, category, name, DESCRIPTION, dialog.GetDescription());
    const int row = m_hazards->InsertItem(m_hazards->GetItemCount(), name, EntryImage(IMAGE_HAZARD, temporary, false));
    // Must be done before SyncChecks, which looks up the new row's record by this category.
    m_rowCategories.push_back(category);
    m_hazards->SetCheck(row, CHECK_CHECKED);
    SelectRow(m_hazards, row);
    SyncChecks();
}

// Takes the category from the row rather than from the category list, so that a hazard can also be
// edited under the pseudo-entry.
void CHazardsPane::OnEditHazard()
{
    const int row = SelectedHazardRow();
    const QString category = RowCategory(row);
    if (row < 0 || category.isEmpty())
        return;
    const QString oldName = m_hazards->GetItemText(row, NAME_COLUMN);
    const bool temporary = m_sync.IsTemporary(category, oldName);
    // The temporary flag was read just before, so the image can be redrawn as visible without
    // asking the checklist again.
    if (UnhideForEdit(category, oldName))
        m_hazards->SetItemImage(row, EntryImage(IMAGE_HAZARD, temporary, false));
    QString description;
    m_checklist.GetSubItemAttribute(ChecklistLists::HAZARDS, category, oldName, DESCRIPTION, description);
    CEditItemDlg dialog(CEditItemDlg::IDD_DESCRIPTION, IDS_HAZARD, oldName, description, !temporary, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString newName = dialog.GetName();
    const bool newTemporary = !dialog.GetSaveInChecklist();
    // Name, temporary flag and description are compared together; if none changed, neither the
    // checklist nor the records are touched.
    if (newName == oldName && newTemporary == temporary && dialog.GetDescription() == description)
        return;
    if (!m_sync.RenameEntry(category, oldName, newName, newTemporary))
        return;
    // Stored under the new name, so the rename has to come first. It is written even when empty,
    // which lets the user clear a description.
    m_checklist.SetSubItemAttribute(ChecklistLists::HAZARDS, category, newName, DESCRIPTION, dialog.GetDescription());
    m_hazards->SetItemText(row, NAME_COLUMN, newName);
    m_hazards->SetItemImage(row, EntryImage(IMAGE_HAZARD, newTemporary, false));
    FitHazardColumns();
}

// Takes the hazard's record away first, then deletes or hides its checklist entry, and then
// removes or redraws the row.
void CHazardsPane::OnDeleteHazard()
{
    const int row = SelectedHazardRow();
    const QString category = SelectedCategory();
    if (row < 0 || category.isEmpty())
        return;
    const QString name = m_hazards->GetItemText(row, NAME_COLUMN);
    // An empty result means that the user cancelled; otherwise the value tells whether to delete
    // from the checklist.
    const std::optional<bool> fromChecklist = ConfirmDelete(IDS_HAZARD, category, name);
    if (!fromChecklist)
        return;
    // Unticking through SyncChecks removes the record and reports the lost pairs in the same way
    // as a click on the box, while the entry is still in the checklist.
    if (m_hazards->GetCheck(row) >= CHECK_CHECKED) {
        m_hazards->SetCheck(row, CHECK_UNCHECKED);
        SyncChecks();
    }
    const bool deleted = m_sync.DeleteEntry(category, name, *fromChecklist);
    // The entry was hidden rather than deleted. While hidden items are shown its row stays and
    // just its image changes; otherwise the row goes as for a deleted entry.
    if (!deleted && ShowHiddenItems()) {
        m_hazards->SetItemImage(row, HazardImage(category, name));
        return;
    }
    m_hazards->DeleteItem(row);
    // Erased at the same index as the row, or each later row would be paired with the category of
    // its neighbour.
    m_rowCategories.erase(m_rowCategories.begin() + row);
    FitHazardColumns();
    if (m_hazards->GetItemCount() > 0)
        SelectRow(m_hazards, std::min(row, m_hazards->GetItemCount() - 1));
    UpdateMarkers();
    UpdateButtons();
}

// Adds a temporary, unticked hazard under a name derived from the selected one. The names in the
// list are passed along as taken, and if the entry still cannot be added as new, nothing happens.
void CHazardsPane::OnDuplicate()
{
    const int row = SelectedHazardRow();
    const QString category = SelectedCategory();
    if (row < 0 || category.isEmpty())
        return;
    QStringList taken;
    for (int k = 0; k < m_hazards->GetItemCount(); ++k)
        taken << m_hazards->GetItemText(k, NAME_COLUMN);
    const QString name = CTickSync::DuplicateName(m_hazards->GetItemText(row, NAME_COLUMN), taken);
    if (m_sync.AddEntry(category, name, true) != CTickSync::EAddResult::Added)
        return;
    const int added = m_hazards->InsertItem(m_hazards->GetItemCount(), name, EntryImage(IMAGE_HAZARD, true, false));
    m_rowCategories.push_back(category);
    m_hazards->SetCheck(added, CHECK_UNCHECKED);
    SelectRow(m_hazards, added);
    FitHazardColumns();
    m_hazards->setFocus();
    // The new row has neither tick nor record, so no record is made; the call brings the markers
    // and buttons up to date.
    SyncChecks();
}

// Moves the selected hazard past its neighbour within a real category. The first row cannot go up,
// nor the last one down.
void CHazardsPane::OnMoveHazard(bool up)
{
    const int row = SelectedHazardRow();
    const QString category = SelectedCategory();
    if (row < 0 || category.isEmpty() || (up && row == 0) || (!up && row >= m_hazards->GetItemCount() - 1))
        return;
    // An open editor belongs to a row that is about to change places, so it is closed before the
    // names are read.
    CloseCellEditors(true);
    const QString name = m_hazards->GetItemText(row, NAME_COLUMN);
    if (!MayChangeEntry(category, name))
        return;
    m_sync.MoveEntry(category, name, m_hazards->GetItemText(up ? row - 1 : row + 1, NAME_COLUMN));
    // m_rowCategories needs no reordering: with a real category selected, every row carries that
    // same category.
    ListCtrlMoveItem(m_hazards, row, up ? row - 1 : row + 1);
    SelectRow(m_hazards, up ? row - 1 : row + 1);
    UpdateButtons();
}

// Handles a name typed over a category row. The row still holds the old name at this point and
// gets the new one after the rename has succeeded, so each early return leaves the old name
// showing.
void CHazardsPane::OnCategoryLabelEdited(int row, const QString &text)
{
    const QString oldName = m_categories->GetItemText(row, 0);
    if (row <= ALL_CATEGORIES_ROW || !CheckItemName(text))
        return;
    quint8 temporary = 0;
    m_checklist.GetItemFlags(ChecklistLists::HAZARDS, oldName, &temporary, nullptr);
    // A clash is told before the checklist is unlocked for nothing.
    if (m_checklist.IsItemRenameClash(ChecklistLists::HAZARDS, oldName, text)) {
        ShowMessage(FillPrintfFields(LoadResString(IDS_CATEGORY_EXISTS), {text}));
        return;
    }
    if (!temporary && !EnsureChecklistEditable())
        return;
    // The temporary flag is passed on unchanged, because typing over the label changes the name
    // alone.
    if (!RenameCategory(*m_page.GetRoot(), m_checklist, oldName, text, temporary != 0))
        return;
    m_categories->SetItemText(row, 0, text);
    FitCategoryColumn();
    for (QString &category : m_rowCategories) {
        if (category == oldName)
            category = text;
    }
}

// Opens the cause editor for all hazard records of the task, not just those of the category shown.
void CHazardsPane::OnEditCauses()
{
    QList<CHazardInfo *> hazards;
    const CQVChildArray &records = GetItem().GetChildren();
    for (int k = 0; k < records.GetSize(); ++k) {
        if (auto *hazard = dynamic_cast<CHazardInfo *>(records.GetAt(k)))
            hazards << hazard;
    }
    if (hazards.isEmpty())
        return;
    const int row = SelectedHazardRow();
    // Starts on the selected hazard. With no record selected indexOf gives -1, and max turns that
    // into 0, the first hazard.
    const int start = std::max<int>(0, int(hazards.indexOf(dynamic_cast<CHazardInfo *>(RowRecord(row)))));
    // Cleared when the editor opens, even if it is then cancelled, so Next does not ask again
    // until another hazard is ticked.
    m_newHazardsWithoutCauses = false;
    CEditCausesDlg dialog(start, hazards, this);
    if (dialog.exec() == QDialog::Accepted)
        FillHazards(REFRESH_KEEP);
}

// Leads to the next task or, after the last one, to the assessment page. If hazards were ticked
// since the cause editor was last opened, it first asks whether to enter causes: Yes opens the
// editor and stays on this step, while No moves on and leaves the flag set.
void CHazardsPane::OnNextStep()
{
    if (m_newHazardsWithoutCauses && !GetItem().HasNoChildren()
        && GetPromptService().MessageBox(
               LoadResString(IDS_CAUSES_NOT_SPECIFIED), PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
            == PromptButtons::IDYES) {
        OnEditCauses();
        return;
    }
    if (GetNextNode().isValid())
        OnNext();
    else
        m_page.Sheet().ShowPage(ASSESSMENT_PAGE);
}

// Supplies the checklist description of a hazard as its tip. The category comes from the row, so
// this works under the pseudo-entry too; false means there is no tip to show.
bool CHazardsPane::GetTipText(int row, QString &text)
{
    const QString category = RowCategory(row);
    if (row < 0 || category.isEmpty())
        return false;
    m_checklist.GetSubItemAttribute(
        ChecklistLists::HAZARDS, category, m_hazards->GetItemText(row, NAME_COLUMN), DESCRIPTION, text);
    return !text.isEmpty();
}
