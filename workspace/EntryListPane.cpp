/*
 * Runs a pane with one check list in which a ticked row stands for a record in the analysis.
 * FillRows turns the checklist entries of m_group into rows, and after a toggle SyncChecks
 * compares the rows with the records and creates or removes what differs. Deleting and moving
 * change the data through m_sync before the row itself goes or moves, and the OnRow... calls
 * report such changes by row number. Edit, Delete and Move act on the selected row, so MoveEntry,
 * which gets a name, selects that row first.
 */
#include "workspace/EntryListPane.h"

#include <QBoxLayout>
#include <QItemSelectionModel>

#include <algorithm>

#include "library/DynamicChecklist.h"
#include "ui/CheckListCtrl.h"
#include "ui/ListHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemRename.h"
#include "workspace/PaneControls.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CHECK_IMAGES = 2;
constexpr int ID_ADD = 32860;
constexpr int ID_EDIT = 32861;
constexpr int ID_DELETE = 32862;
constexpr int ID_MOVE_UP = 32863;
constexpr int ID_MOVE_DOWN = 32864;
constexpr int ID_LOCATE = 32930;

} // namespace

CEntryListPane::CEntryListPane(unsigned templateId,
    CAnalysisPropertyPage &page,
    const QModelIndex &node,
    CQVInfo &item,
    CDynamicChecklist &checklist,
    int list,
    unsigned kindStringId,
    const SControls &controls)
    : CChecklistPane(templateId, page, node, item, checklist, list)
    , m_entries(new CCheckListCtrl(this))
    , m_kindStringId(kindStringId)
    , m_controls(controls)
{
    // The list needs its images and selection mode before use, and its signals are connected
    // before OnInitDialog fills it. Toggles by the user pass true, so that Untick may ask before
    // it removes a record.
    SetUpList(m_entries, controls.list, CHECK_IMAGES);
    connect(m_entries, &CCheckListCtrl::CheckToggled, this, [this] { SyncChecks(true); });
    connect(m_entries->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CEntryListPane::UpdateButtons);
}

void CEntryListPane::OnInitDialog()
{
    CStepPane::OnInitDialog();
    Refresh(0);
    UpdateButtons();
}

// Null when no row is selected or when the selected entry has no record, that is, when it is not
// ticked.
CQVInfo *CEntryListPane::GetLocateItem()
{
    return RowRecord(SelectedRow());
}

void CEntryListPane::SelectEntry(const QString &name, const QString &)
{
    const int row = FindRow(m_entries, name);
    if (row < 0)
        return;
    SelectRow(m_entries, row);
    m_entries->setFocus();
}

void CEntryListPane::MoveEntry(const QString &, const QString &name, bool up)
{
    const int row = FindRow(m_entries, name);
    if (row < 0)
        return;
    SelectRow(m_entries, row);
    OnMove(up);
}

int CEntryListPane::SelectedRow() const
{
    return m_entries->GetNextSelectedItem();
}

QString CEntryListPane::RowName(int row) const
{
    return m_entries->GetItemText(row, 0);
}

CQVInfo *CEntryListPane::RowRecord(int row) const
{
    return row >= 0 ? m_sync.FindRecord(m_group, RowName(row)) : nullptr;
}

// Must run after each change of selection, row count or row order. With three rows, row 2 can move
// up but not down (2 < 2 fails), row 0 only down, and with no selection (-1) all four buttons are
// off.
void CEntryListPane::UpdateButtons()
{
    const int row = SelectedRow();
    EnableButton(m_controls.edit, row >= 0);
    EnableButton(m_controls.remove, row >= 0);
    EnableButton(m_controls.moveUp, row > 0);
    EnableButton(m_controls.moveDown, row >= 0 && row < m_entries->GetItemCount() - 1);
    UpdateStepButtons();
}

void CEntryListPane::AddEntryButtons(QBoxLayout *layout)
{
    AddButton(layout, u"&Add..."_s, m_controls.add, [this] { OnAdd(); });
    AddButton(layout, u"Edi&t..."_s, m_controls.edit, [this] { OnEdit(-1); });
    AddButton(layout, u"Delete"_s, m_controls.remove, [this] { OnDelete(); });
    AddButton(layout, u"Move &up"_s, m_controls.moveUp, [this] { OnMove(true); });
    AddButton(layout, u"Move &down"_s, m_controls.moveDown, [this] { OnMove(false); });
}

void CEntryListPane::AttachEntryMenu(const std::function<std::vector<SPaneMenuCommand>(int, CQVInfo *)> &extra)
{
    // The function captures extra by value because it is called after AttachEntryMenu has
    // returned. Row and record are looked up when it runs, so the enabled states fit the selection
    // of that moment.
    AttachPaneMenu(m_entries, [this, extra] {
        const int row = SelectedRow();
        CQVInfo *record = RowRecord(row);
        std::vector<SPaneMenuCommand> commands{
            {ID_ADD, u"Add..."_s, true, -1, [this] { OnAdd(); }},
            {ID_EDIT, u"Edit..."_s, row >= 0, -1, [this] { OnEdit(-1); }},
            {ID_DELETE, u"Delete"_s, row >= 0, -1, [this] { OnDelete(); }},
            {0, {}, true, -1, {}},
            {ID_MOVE_UP, u"Move up"_s, row > 0, -1, [this] { OnMove(true); }},
            {ID_MOVE_DOWN,
                u"Move down"_s,
                row >= 0 && row < m_entries->GetItemCount() - 1,
                -1,
                [this] { OnMove(false); }},
            {0, {}, true, -1, {}},
        };
        if (extra) {
            for (SPaneMenuCommand &command : extra(row, record))
                commands.push_back(std::move(command));
        }
        commands.push_back({ID_LOCATE, u"&Locate In Assessment\tCtrl+L"_s, record != nullptr, -1, [this, record] {
                                m_page.LocateItemInAssessment(record);
                            }});
        return commands;
    });
}

// A select of 0 or more asks for that row, while a negative one asks to keep the current entry by
// name. Example: with B selected in A, B, C and a new entry placed before B, select -1 returns 2,
// B's new row. If the remembered entry is no longer listed, the result is -1, which
// SelectFilledRow turns into row 0.
int CEntryListPane::FillRows(int select, const std::function<int(const QString &, bool, bool)> &addRow)
{
    // Has to be read before DeleteAllItems, which takes the selection and its text away.
    const QString remembered = select < 0 ? RowName(SelectedRow()) : QString();
    int selectRow = select >= 0 ? select : -1;
    m_entries->DeleteAllItems();
    const bool showHidden = ShowHiddenItems();
    int index = -1;
    QString name;
    quint8 temporary = 0;
    quint8 hidden = 0;
    while (m_checklist.GetNext(GetChecklistList(), index, m_group, name, &temporary, 0, 0, &hidden)) {
        // Skipped entries get no row, so row numbers can differ from the checklist's index;
        // addRow's result is the one to use for the list.
        if (hidden && !showHidden)
            continue;
        const int row = addRow(name, temporary != 0, hidden != 0);
        m_entries->SetCheck(row, CHECK_UNCHECKED);
        if (select < 0 && name == remembered)
            selectRow = row;
    }
    return selectRow;
}

void CEntryListPane::SelectFilledRow(int row)
{
    SelectRow(m_entries, row >= 0 && row < m_entries->GetItemCount() ? row : 0);
}

bool CEntryListPane::MayRenameInPlace(int row, const QString &text) const
{
    if (row < 0 || row >= m_entries->GetItemCount())
        return false;
    const QString oldName = RowName(row);
    // The cheap tests come first, so an unchanged or unacceptable text never reaches the question
    // whether the checklist may be edited. The comparison is case-sensitive, so a change of case
    // alone counts as a rename.
    return text != oldName && CheckItemName(text) && MayChangeEntry(m_group, oldName);
}

// True only for an entry that is new to the checklist, for which the caller still has to add the
// row. An unhidden entry returns false because the refill here has already shown and selected it.
bool CEntryListPane::AddNewEntry(const QString &name, bool temporary)
{
    switch (m_sync.AddEntry(m_group, name, temporary)) {
    case CTickSync::EAddResult::Exists:
        return false;
    case CTickSync::EAddResult::Unhidden:
        Refresh(0);
        SelectEntry(name, QString());
        return false;
    case CTickSync::EAddResult::Added:
        break;
    }
    return true;
}

// Works from the difference between checks and records, so a second run without changes does
// nothing. Example: A is ticked without a record, B is unticked with one, C agrees; A gains a
// record, B loses its own and C is left alone. False means a removal was refused.
bool CEntryListPane::SyncChecks(bool confirm)
{
    // While rows are being filled, their checks do not yet reflect the records; comparing them
    // then would remove records of rows not yet ticked.
    if (m_filling)
        return true;
    for (int row = 0; row < m_entries->GetItemCount(); ++row) {
        const bool ticked = m_entries->GetCheck(row) >= CHECK_CHECKED;
        CQVInfo *record = RowRecord(row);
        if (ticked && !record) {
            OnRowSyncing(row);
            TickRow(row);
        } else if (!ticked && record) {
            OnRowSyncing(row);
            int leaves = 0;
            if (!m_sync.Untick(*record, confirm, &leaves)) {
                // Puts the tick back so that the row matches the record that stays. Rows above are
                // already synced and keep their changes; rows below wait for the next run.
                m_entries->SetCheck(row, CHECK_CHECKED);
                return false;
            }
            OnPairsRemoved(leaves);
            OnRowUnticked(row);
        }
    }
    OnChecksSynced();
    UpdateButtons();
    return true;
}

void CEntryListPane::TickRow(int row)
{
    const QString name = RowName(row);
    // Read before Tick, so that a row drawn as hidden gets a new image afterwards.
    const bool wasHidden = m_sync.IsHidden(m_group, name);
    CQVInfo &record = m_sync.Tick(m_group, name, RowTagged(row));
    if (wasHidden)
        SetRowImage(row);
    OnRowTicked(row, record);
    OnPairsAdded(1);
}

void CEntryListPane::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString name = RowName(row);
    const std::optional<bool> fromChecklist = ConfirmDelete(m_kindStringId, m_group, name);
    if (!fromChecklist)
        return;
    // A ticked entry loses its record first, through the same path as a cleared tick. It passes
    // false because the user has already confirmed the deletion, and a failure here leaves the
    // checklist entry in place.
    if (RowRecord(row)) {
        m_entries->SetCheck(row, CHECK_UNCHECKED);
        if (!SyncChecks(false))
            return;
    }
    const bool deleted = m_sync.DeleteEntry(m_group, name, *fromChecklist);
    // When DeleteEntry reports false and hidden items are on show, the row stays and only its
    // image changes.
    if (!deleted && ShowHiddenItems()) {
        SetRowImage(row);
        return;
    }
    m_entries->DeleteItem(row);
    OnRowDeleted(row);
    // The count is already one lower here: deleting row 4 of five selects row 3. Deleting the sole
    // row gives -1, which SelectRow ignores.
    SelectRow(m_entries, std::min(row, m_entries->GetItemCount() - 1));
    UpdateButtons();
}

void CEntryListPane::OnMove(bool up)
{
    const int row = SelectedRow();
    const int to = up ? row - 1 : row + 1;
    if (row < 0 || to < 0 || to >= m_entries->GetItemCount())
        return;
    const QString name = RowName(row);
    if (!MayChangeEntry(m_group, name))
        return;
    // The neighbour's name serves as the target position, so it must be read before
    // ListCtrlMoveItem shifts the rows.
    m_sync.MoveEntry(m_group, name, RowName(to));
    OnRowMoved(row, to);
    ListCtrlMoveItem(m_entries, row, to);
    SelectRow(m_entries, to);
    UpdateButtons();
}
