/*
 * Supplies panes that show the entries of one checklist list with their common widgets and with
 * the questions to settle before an entry changes. The static helpers work on whatever list
 * control they are given, while the others rely on the pane's CTickSync, its checklist and the
 * list number fixed at construction. A button made here closes the pane's open edits before its
 * handler runs. ConfirmDelete and MayChangeEntry report a decision that the caller then acts on,
 * whereas UnhideForEdit changes the checklist itself.
 */
#include "workspace/ChecklistPane.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QPushButton>

#include "base/LanguageText.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "ui/EditHandOver.h"
#include "ui/ImageListManager.h"
#include "ui/ListCtrlOD.h"
#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"
#include "ui/VideoHelpButton.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemRename.h"
#include "workspace/ListLabelEdit.h"
#include "workspace/PaneControls.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_HIDDEN_NOW_EDITED = 544;
constexpr int ITEM_IMAGES = 0;

} // namespace

// The page must already hold an analysis: GetRoot's pointer is dereferenced here to build m_sync.
CChecklistPane::CChecklistPane(unsigned templateId,
    CAnalysisPropertyPage &page,
    const QModelIndex &node,
    CQVInfo &item,
    CDynamicChecklist &checklist,
    int list)
    : CStepPane(templateId, page, node, item)
    , m_checklist(checklist)
    , m_sync(*page.GetRoot(), checklist, item, list)
    , m_list(list)
{
}

// The scan runs from the top, so if two rows match, the upper one wins.
int CChecklistPane::FindRow(const CListCtrlOD *list, const QString &name)
{
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (SameText(list->GetItemText(row, 0), name, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

void CChecklistPane::SelectRow(CListCtrlOD *list, int row)
{
    // Lets callers pass FindRow's -1, or count - 1 of an empty list, without testing it first.
    if (row < 0 || row >= list->GetItemCount())
        return;
    const QModelIndex index = list->GetModel()->index(row, 0);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->EnsureVisible(row);
}

void CChecklistPane::SetUpList(CListCtrlOD *list, int id, int stateImages)
{
    const CImageListManager &images = GetImageListManager();
    SetControlId(list, id);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->SetShowSelAlways(true);
    list->SetTwoLineRows(false);
    list->SetImageList(images.GetImageList(ITEM_IMAGES), LVSIL_SMALL);
    list->SetImageList(images.GetImageList(stateImages), LVSIL_STATE);
}

QPushButton *CChecklistPane::AddButton(
    QBoxLayout *layout, const QString &text, int id, const std::function<void()> &handler)
{
    QPushButton *button = AddPaneButton(this, layout, text, id);
    // A button's mnemonic runs it while an editor of the pane keeps the focus: the command acts on
    // what that editor holds.
    connect(button, &QPushButton::clicked, this, [this, handler] {
        HandOverOpenEdits(window());
        handler();
    });
    return button;
}

// Takes up two grid rows, the separator in row and the buttons in row + 1: with row 5, the
// caller's next free row is 7.
void CChecklistPane::AddStepRow(
    QGridLayout *grid, int row, int columns, const std::function<void()> &next, int separatorId)
{
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    SetControlId(line, separatorId);
    grid->addWidget(line, row, 0, 1, columns);
    auto *steps = new QHBoxLayout;
    AddButton(steps, u"<< &Back"_s, IDC_BACK, [this] { OnBack(); });
    steps->addStretch(1);
    steps->addWidget(CreateVideoHelpButton(this));
    // An empty std::function tests false, and calling one would throw, hence the replacement by
    // OnNext.
    AddButton(steps, u"&Next >>"_s, IDC_NEXT, next ? next : std::function<void()>([this] { OnNext(); }));
    grid->addLayout(steps, row + 1, 0, 1, columns);
}

// An id that belongs to no push button of the pane is ignored.
void CChecklistPane::EnableButton(int id, bool on)
{
    if (auto *button = qobject_cast<QPushButton *>(FindControlById(this, id)))
        button->setEnabled(on);
}

// The mark is cleared in the checklist, not in the list control, so a caller that gets true still
// has to refresh the row.
bool CChecklistPane::UnhideForEdit(const QString &group, const QString &name)
{
    if (!m_sync.IsHidden(group, name))
        return false;
    GetPromptService().MessageBox(LoadResString(IDS_HIDDEN_NOW_EDITED), PromptButtons::MB_OK);
    m_checklist.SetMarkFlag(m_list, group, name, false);
    return true;
}

// Callers must tell an empty result from a false one: empty means cancelled, while a contained
// false means delete, but keep the entry in the checklist. Testing the optional itself checks only
// for the cancel.
std::optional<bool> CChecklistPane::ConfirmDelete(unsigned kindStringId, const QString &group, const QString &name)
{
    CConfirmDeleteDlg dialog(kindStringId, name, m_sync.IsTemporary(group, name), m_sync.IsHidden(group, name), this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetChoice() == CConfirmDeleteBase::DELETE_FROM_CHECKLIST;
}

bool CChecklistPane::MayChangeEntry(const QString &group, const QString &name) const
{
    // The order matters: for a temporary entry the left side is already true, so
    // EnsureChecklistEditable is not called.
    return m_sync.IsTemporary(group, name) || EnsureChecklistEditable();
}

CListLabelEdit *CChecklistPane::AttachLabelEdit(
    CListCtrlOD *list, const std::function<void(int, const QString &)> &rename, const std::function<bool(int)> &canEdit)
{
    return new CListLabelEdit(list, MAX_ITEM_NAME_LENGTH, rename, canEdit);
}
