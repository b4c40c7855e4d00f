/*
 * Lists the tasks from one of two sources, chosen by ManualTaskSelection: the tagged tasks of the
 * analysis or the record's own list. BuildAltTaskRows supplies the rows for both, and the row
 * number is what links the list to the data, so the commands look their entry up again and refill
 * the list after a change. The pop-up menu serves the tagged tasks and the buttons the hand-made
 * list; both go through RunCommand by number.
 */
#include "altmethod/ui/AltTasksPane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "altmethod/AltListStringIds.h"
#include "altmethod/AltTaskList.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "altmethod/ui/EditTaskDlg.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HyperLink.h"
#include "ui/ImageListManager.h"
#include "ui/UiHelpers.h"
#include "workspace/ItemPath.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ITEM_IMAGES = 0;
constexpr int TASK_COLUMN = 0;

} // namespace

CAMTasksPane::CAMTasksPane(CAltMethodPropertyPage &page)
    : CAMBoundPane(IDD, u"Tasks"_s, page)
{
    QVBoxLayout *left = LeftLayout();
    QTextBrowser *listGuidance = AddRichEditBlock(IDC_LIST_GUIDANCE, u"AMTASKS_BLOCK2"_s, AMPanel::Left);
    // A short lead-in above the list: the list takes the height.
    left->setStretchFactor(listGuidance, 0);
    // Room for three lines plus the document margin above and below: with a line spacing of 15 and
    // a margin of 4 that is 45 + 8 = 53 pixels.
    listGuidance->setMaximumHeight(
        listGuidance->fontMetrics().lineSpacing() * 3 + 2 * int(listGuidance->document()->documentMargin()));
    AddStatic(
        IDC_INTRO, u"The following tasks have been tagged for Alternative Method in the Identify Hazards:"_s, left);

    m_list = new CEmptyTextListCtrl(this);
    SetControlId(m_list, IDC_LIST);
    m_list->emptyText = LoadResString(IDS_AM_NO_TASKS);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Clicking a button can take the focus from the list; the row the command acts on must stay
    // marked.
    m_list->SetShowSelAlways(true);
    m_list->SetImageList(GetImageListManager().GetImageList(ITEM_IMAGES), LVSIL_SMALL);
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 8);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(m_list, 1);

    AddCommandLink(
        IDC_IDENTIFY_LINK, u"Click here to jump to Identify Hazards"_s, [this] { OnJumpToIdentify(); }, left);
    AddCheckBox(IDC_MANUAL, u"Manual Task Selection"_s, AMField::Int<&CAltMethodInfo::ManualTaskSelection>, left);

    auto *buttons = new QHBoxLayout;
    const std::pair<int, QString> captions[] = {{IDC_ADD, u"&Add..."_s},
        {IDC_EDIT, u"Edi&t..."_s},
        {IDC_DELETE, u"Delete"_s},
        {IDC_MOVE_UP, u"Move &up"_s},
        {IDC_MOVE_DOWN, u"Move &down"_s}};
    for (const auto &[id, caption] : captions) {
        auto *button = new QPushButton(caption, this);
        SetControlId(button, id);
        AddTextControl(id);
        buttons->addWidget(button);
        m_buttons.append(button);
        // The number is copied into the handler, since the loop's own variables are gone by the
        // time of a click.
        connect(button, &QPushButton::clicked, this, [this, id = id] { RunCommand(id); });
    }
    buttons->addStretch(1);
    left->addLayout(buttons);

    AddRichEditBlock(IDC_GUIDANCE_BLOCK, u"AMTASKS_BLOCK1"_s);
    AddHelpLink(IDC_HELP_LINK, HELP_TOPIC_TASKS, u"Click here to learn more about Tasks"_s);

    connect(m_list, &QWidget::customContextMenuRequested, this, &CAMTasksPane::OnContextMenu);
}

void CAMTasksPane::OnInitDialog()
{
    CAMBoundPane::OnInitDialog();
    // The columns go first because FillList writes into them by the numbers set here.
    BuildColumns();
    FillList(0);
}

bool CAMTasksPane::IsProcess() const
{
    const CAnalysisInfo *analysis = GetAnalysis();
    // Without an analysis the pane is laid out as for one that is not a process.
    return analysis && analysis->IsProcess();
}

void CAMTasksPane::BuildColumns()
{
    m_list->InsertColumn(TASK_COLUMN, u"Task"_s);
    if (IsProcess()) {
        m_subProcessColumn = m_list->InsertColumn(1, u"Sub-process"_s);
        m_userColumn = m_list->InsertColumn(2, u"User"_s);
    } else {
        // -1 marks the column as absent; FillList checks for it before writing a sub-process. The
        // user column moves up to 1 in its place.
        m_subProcessColumn = -1;
        m_userColumn = m_list->InsertColumn(1, u"User"_s);
    }
    // Sized to the headings, then the task five times that and the sub-process twice.
    QHeaderView *header = m_list->header();
    for (int column = 0; column < header->count(); ++column)
        m_list->setColumnWidth(column, header->sectionSizeHint(column));
    // A heading 40 pixels wide gives a task column of 200.
    m_list->setColumnWidth(TASK_COLUMN, header->sectionSizeHint(TASK_COLUMN) * 5);
    if (m_subProcessColumn >= 0)
        m_list->setColumnWidth(m_subProcessColumn, header->sectionSizeHint(m_subProcessColumn) * 2);
    // The user column is last in both layouts and takes whatever width is left.
    header->setStretchLastSection(true);
}

void CAMTasksPane::Refresh(int row)
{
    // The hint is used directly as a row number; one that fits no row ends at the first.
    FillList(row);
}

void CAMTasksPane::UpdateControlStates()
{
    // Before initialisation there are no columns to fill. The -1 asks for no particular row, so
    // the first is selected.
    if (IsInitialised())
        FillList(-1);
    const CAltMethodInfo *record = GetRecord();
    const bool manual = record && record->ManualTaskSelection != 0;
    // The buttons depend on the mode alone, not on the selection, so their handlers must cope with
    // no row being selected.
    for (QPushButton *button : m_buttons)
        button->setEnabled(manual);
}

void CAMTasksPane::FillList(int row)
{
    // Emptied before the analysis is checked, so that without one the list shows its empty text
    // and no stale rows.
    m_list->DeleteAllItems();
    const CAnalysisInfo *analysis = GetAnalysis();
    if (!analysis)
        return;
    const QList<SAltTaskRow> rows = BuildAltTaskRows(*analysis);
    for (const SAltTaskRow &entry : rows) {
        // Rows are appended in the order they were built, so an item's index equals its position
        // in the rows; SelectedTaggedTask and the editing commands depend on this.
        const int index = m_list->InsertItem(m_list->GetItemCount(), entry.task, entry.image);
        if (m_subProcessColumn >= 0)
            m_list->SetItemText(index, m_subProcessColumn, entry.subProcess);
        m_list->SetItemText(index, m_userColumn, entry.user);
    }
    // The tagged tasks always start at the first; in the hand-made list the row asked for, else the first.
    const bool manual = analysis->GetAltMethod().ManualTaskSelection != 0;
    // With four rows in the hand-made list, asking for 2 selects 2, while 4 or -1 selects 0.
    const int selected = manual && row >= 0 && row < int(rows.size()) ? row : 0;
    // In an empty list even row 0 does not exist, and nothing is selected.
    if (selected < m_list->GetItemCount()) {
        m_list->SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->EnsureVisible(selected);
    }
}

int CAMTasksPane::SelectedRow() const
{
    return m_list->GetNextSelectedItem();
}

void CAMTasksPane::OnContextMenu(const QPoint &position)
{
    const CAltMethodInfo *record = GetRecord();
    // The menu's commands concern tagged tasks, so it does not open over the hand-made list.
    if (!record || record->ManualTaskSelection != 0)
        return;
    const bool selected = SelectedRow() >= 0;
    QMenu menu(this);
    menu.setObjectName(u"AltMethodTasksPopup"_s);
    QAction *untag = menu.addAction(u"Alternative Method"_s);
    menu.addSeparator();
    QAction *analysis = menu.addAction(u"&Locate In Analysis"_s);
    menu.addSeparator();
    QAction *assessment = menu.addAction(u"&Locate In Assessment"_s);
    untag->setEnabled(selected);
    analysis->setEnabled(selected);
    const std::pair<QAction *, int> commands[] = {
        {untag, ID_ALTERNATIVE_METHOD}, {analysis, ID_LOCATE_IN_ANALYSIS}, {assessment, ID_LOCATE_IN_ASSESSMENT}};
    // Each action carries its command number, which lets the chosen one go through the same
    // RunCommand as the buttons.
    for (const auto &[action, id] : commands)
        action->setData(id);
    // The position is in the viewport's coordinates, not those of the list widget. A menu closed
    // without a choice returns null.
    if (QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(position)))
        RunCommand(chosen->data().toInt());
}

bool CAMTasksPane::RunCommand(int id)
{
    switch (id) {
    case ID_ALTERNATIVE_METHOD:
        ClearTag();
        return true;
    case ID_LOCATE_IN_ANALYSIS:
        Locate(false);
        return true;
    case ID_LOCATE_IN_ASSESSMENT:
        Locate(true);
        return true;
    case IDC_ADD:
        EditEntry(true);
        return true;
    case IDC_EDIT:
        EditEntry(false);
        return true;
    case IDC_DELETE:
        DeleteEntry();
        return true;
    case IDC_MOVE_UP:
        MoveEntry(true);
        return true;
    case IDC_MOVE_DOWN:
        MoveEntry(false);
        return true;
    default:
        return false;
    }
}

void CAMTasksPane::OnJumpToIdentify()
{
    CQuillestraPropertySheet &sheet = GetPage().Sheet();
    // Nothing is switched when the Identify Hazards page is already in front.
    if (sheet.GetCurrentPageIndex() != 0)
        sheet.ShowPage(0);
}

CTaskInfo *CAMTasksPane::SelectedTaggedTask() const
{
    // Read from the analysis now, not kept from the fill: a task may have gone since.
    const CAnalysisInfo *analysis = GetAnalysis();
    const int row = SelectedRow();
    if (!analysis || row < 0)
        return nullptr;
    const QList<SAltTaskRow> rows = BuildAltTaskRows(*analysis);
    // The row number comes from the last fill and may lie beyond the rows built now, which gives
    // null.
    return row < rows.size() ? rows[row].tagged : nullptr;
}

void CAMTasksPane::ClearTag()
{
    CTaskInfo *task = SelectedTaggedTask();
    // The question is asked only when there is a task to untag; any answer but Yes leaves the tag.
    if (!task
        || PromptMessage(IDS_AM_CLEAR_TAG, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
            != PromptButtons::IDYES)
        return;
    task->SetSelected(0);
    FillList(0);
}

void CAMTasksPane::Locate(bool inAssessment)
{
    CTaskInfo *task = SelectedTaggedTask();
    if (!task)
        return;
    CQuillestraPropertySheet &sheet = GetPage().Sheet();
    // The assessment is given the task itself, the Identify Hazards page the path that leads to
    // it.
    if (inAssessment)
        sheet.LocateInAssessment(task);
    else
        sheet.LocateInIdentifyPage(BuildItemPath(*task), QString(), QString());
}

void CAMTasksPane::EditEntry(bool add)
{
    CAltMethodInfo *record = GetRecord();
    const int row = SelectedRow();
    // Adding needs no selected row; editing needs one that exists in the record. The test for a
    // negative row comes before the cast, which would turn -1 into a huge number.
    if (!record || (!add && (row < 0 || size_t(row) >= record->Tasks.size())))
        return;
    const CAMTaskInfo *entry = add ? nullptr : record->Tasks[size_t(row)].get();
    // The dialog's edits hold their own copies of the texts, so it does not depend on the entry
    // while it is open.
    CAMEditTaskDlg dialog(entry ? entry->Task : QString(),
        entry ? entry->User : QString(),
        entry ? entry->SubProcess : QString(),
        IsProcess(),
        this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog may have outlived a File New or Open on another window: ask for the record again.
    record = GetRecord();
    if (!record)
        return;
    // An edited entry keeps its row, while Add returns the row to select for the new one. A failed
    // Replace leaves the list untouched.
    int selected = row;
    if (add)
        selected = AltTaskList::Add(*record, dialog.GetTask(), dialog.GetUser(), dialog.GetSubProcess());
    else if (!AltTaskList::Replace(*record, row, dialog.GetTask(), dialog.GetUser(), dialog.GetSubProcess()))
        return;
    FillList(selected);
}

void CAMTasksPane::DeleteEntry()
{
    CAltMethodInfo *record = GetRecord();
    const int row = SelectedRow();
    if (!record || row < 0 || size_t(row) >= record->Tasks.size())
        return;
    if (PromptMessage(IDS_AM_CONFIRM_DELETE_TASK, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    // After a removal the selection returns to the first row.
    if (AltTaskList::Remove(*record, row))
        FillList(0);
}

void CAMTasksPane::MoveEntry(bool up)
{
    CAltMethodInfo *record = GetRecord();
    if (!record)
        return;
    const int moved = AltTaskList::Move(*record, SelectedRow(), up);
    // The selection follows the moved task, so pressing the button repeatedly carries the same
    // task along. A negative result means that nothing moved, and the list is left alone.
    if (moved >= 0)
        FillList(moved);
}
