#include "workspace/AnalysisPropertyPage.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/DynamicChecklist.h"
#include "spelling/SpellingManager.h"
#include "ui/FocusChain.h"
#include "ui/ImageButton.h"
#include "ui/ImageListManager.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/SplitterBar.h"
#include "ui/UiHelpers.h"
#include "workspace/HazardsPane.h"
#include "workspace/ItemOrder.h"
#include "workspace/ItemPath.h"
#include "workspace/ItemRename.h"
#include "workspace/ItemSpellWalker.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/SheetSpellCycle.h"
#include "workspace/SubProcessPane.h"
#include "workspace/TaskUsersPane.h"
#include "workspace/TreeExpansion.h"
#include "workspace/UserTasksPane.h"
#include "workspace/clipboard/PasteChecks.h"
#include "workspace/clipboard/SystemItemClipboard.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_NUMBERED_ITEMS = 24;
constexpr int SETTING_NUMBERED_ITEMS_IN_ANALYSIS = 25;
constexpr int SETTING_SPLIT_POSITION = 28;
constexpr int SETTING_SHOW_HIDDEN_ITEMS = 29;
constexpr unsigned IDS_LOCATE_SELECTED = 560;
constexpr int LEVEL_USER = 0;
constexpr int LEVEL_TASK = 1;
constexpr int LEVEL_HAZARD = 2;
constexpr int MINIMUM_SIDE_WIDTH = 50;
constexpr int BUTTON_ROW_HEIGHT = 34;
constexpr QSize BUTTON_SIZE(30, 26);
constexpr int BUTTON_STEP = 32;

// The Hidden Items state as last read or switched, shared by every page; -1 until first read.
int g_hiddenItems = -1;

struct SButton
{
    int id;
    int imageList;
    int image;
    unsigned tip;
};
constexpr SButton kButtons[] = {
    {CAnalysisPropertyPage::IDC_EXPAND_ALL, 14, 0, 62404},
    {CAnalysisPropertyPage::IDC_COLLAPSE_ALL, 14, 1, 62405},
    {CAnalysisPropertyPage::IDC_EXPAND_SUB_PROCESSES, 1, 5, 62406},
    {CAnalysisPropertyPage::IDC_EXPAND_USERS, 1, 0, 62407},
    {CAnalysisPropertyPage::IDC_EXPAND_TASKS, 1, 1, 62408},
};

unsigned PaneTemplateOf(int itemType)
{
    switch (itemType) {
    case 0: // product root
    case 2: // sub-process
        return CTaskUsersPane::IDD;
    case 1: // process root
        return CSubProcessPane::IDD;
    case 3: // user
        return CUserTasksPane::IDD;
    case 4: // task
        return CHazardsPane::IDD;
    default:
        return 0;
    }
}

bool IsTask(const CQVInfo *item)
{
    return item && item->GetLevel() == LEVEL_TASK;
}

} // namespace

CAnalysisPropertyPage::CAnalysisPropertyPage(CQuillestraPropertySheet &sheet, CDynamicChecklist &checklist)
    : CSheetPage(CQuillestraPropertySheet::IDD_ANALYSIS_PAGE, CQuillestraPropertySheet::PageCaption(0), sheet)
    , m_checklist(checklist)
{
    // The page's template size; the layout follows every resize.
    resize(530, 406);
    m_model = new CAnalysisTreeModel(this);
    m_model->SetPaneFactory(this);

    m_tree = new CObjectTreeCtrl(this);
    SetControlId(m_tree, IDC_TREE);
    m_tree->setObjectName(u"tree"_s);
    m_tree->setModel(m_model);
    m_tree->setGeometry(3, 6, 218, 359);
    m_tree->setFont(GetDefaultGuiFont());
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &CAnalysisPropertyPage::OnTreeContextMenu);
    connect(m_tree, &CTreeCtrlEx::EndLabelEdit, this, &CAnalysisPropertyPage::OnEndLabelEdit);
    connect(m_model, &CAnalysisTreeModel::ExpandRequested, m_tree, &QTreeView::expand);
    // The node the commands and the pane act on always shows selected: a deselecting key (Ctrl+Space)
    // would leave them acting on a node that no longer looks chosen.
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndex current = m_tree->currentIndex();
        if (current.isValid() && !m_tree->selectionModel()->isSelected(current))
            m_tree->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    });

    m_splitter = new CSplitterBar(this);
    SetControlId(m_splitter, IDC_SPLITTER);
    m_splitter->setGeometry(223, 6, 5, 393);
    connect(m_splitter, &CSplitterBar::repositioned, this, &CAnalysisPropertyPage::OnSplitterMoved);

    m_paneArea = new QLabel(this);
    SetControlId(m_paneArea, IDC_PANE_AREA);
    m_paneArea->setGeometry(232, 6, 293, 393);
    m_paneArea->hide();

    m_buttonGroup = new QGroupBox(this);
    SetControlId(m_buttonGroup, IDC_BUTTON_GROUP);
    m_buttonGroup->setGeometry(3, 367, 218, BUTTON_ROW_HEIGHT);
    for (const SButton &entry : kButtons) {
        auto *button = new CImageButton(m_buttonGroup);
        SetControlId(button, entry.id);
        m_buttons << button;
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &CAnalysisPropertyPage::OnExpandAll);
    connect(m_buttons[1], &QPushButton::clicked, this, &CAnalysisPropertyPage::OnCollapseAll);
    connect(m_buttons[2], &QPushButton::clicked, this, &CAnalysisPropertyPage::OnExpandToSubProcesses);
    connect(m_buttons[3], &QPushButton::clicked, this, &CAnalysisPropertyPage::OnExpandToUsers);
    connect(m_buttons[4], &QPushButton::clicked, this, &CAnalysisPropertyPage::OnExpandAll);

    m_checklist.AddObserver(&CAnalysisPropertyPage::OnChecklistChange, this);
    RegisterChangeCallback(ChangeKinds::ALL, &CAnalysisPropertyPage::OnChangeNotify, this);
}

CAnalysisPropertyPage::~CAnalysisPropertyPage()
{
    UnregisterChangeCallback(ChangeKinds::ALL, &CAnalysisPropertyPage::OnChangeNotify, this);
    m_checklist.RemoveObserver(&CAnalysisPropertyPage::OnChecklistChange, this);
    // Panes waiting for their deletion go now, while the page they detach from still exists.
    DestroyPane();
    qDeleteAll(findChildren<CStepPane *>(Qt::FindDirectChildrenOnly));
    if (m_splitApplied) {
        const int width = m_splitter->GetLeftWidthToStore();
        GetSettingsStore().SetValue(SETTING_SPLIT_POSITION, &width, nullptr);
    }
    m_model->SetRoot(nullptr);
}

void CAnalysisPropertyPage::OnInitDialog()
{
    CSheetPage::OnInitDialog();
    UpdateItemNumbering(false);
    m_splitter->AttachWindow(m_tree, 0, MINIMUM_SIDE_WIDTH);
    m_splitter->AttachWindow(m_paneArea, 1, MINIMUM_SIDE_WIDTH);
    SetupButtons();
}

void CAnalysisPropertyPage::SetupButtons()
{
    for (int k = 0; k < m_buttons.size(); ++k) {
        CImageButton *button = m_buttons[k];
        const SButton &entry = kButtons[k];
        button->SetFlat(true, false);
        button->SetAlign(CImageButton::ALIGN_NONE, false);
        if (const CImageList *images = GetImageListManager().GetImageList(entry.imageList))
            button->SetBitmaps(images->GetImage(entry.image), QColor(255, 0, 255));
        button->SetTooltipText(LoadResString(entry.tip));
        button->setGeometry(4 + k * BUTTON_STEP,
            (BUTTON_ROW_HEIGHT - BUTTON_SIZE.height()) / 2 + 2,
            BUTTON_SIZE.width(),
            BUTTON_SIZE.height());
    }
}

bool CAnalysisPropertyPage::OnSetActive()
{
    const bool active = CSheetPage::OnSetActive();
    if (m_pane)
        m_pane->Refresh(CStepPane::REFRESH_ACTIVATED);
    return active;
}

CQVInfo *CAnalysisPropertyPage::GetSelectedItem() const
{
    return m_model->ItemAt(m_tree->currentIndex());
}

void CAnalysisPropertyPage::OnDocumentChanged(CQuillestraDoc *document)
{
    DestroyPane();
    m_model->SetRoot(nullptr);
    m_document = document;
    CAnalysisInfo *root = document ? document->GetAnalysisInfo() : nullptr;
    const bool newAnalysis = m_newAnalysisMark;
    m_newAnalysisMark = false;
    m_buttons[2]->setEnabled(root && root->IsProcess());
    if (!root)
        return;
    ArrangeAnalysisItems(*root, m_checklist);
    m_model->SetRoot(root);
    CQVInfo *select = root;
    // A new analysis shows the task its flow has just made: the last child on each level down.
    if (newAnalysis) {
        while (!IsTask(select) && !select->HasNoChildren())
            select = select->GetChildren().GetAt(select->GetChildren().GetSize() - 1);
    }
    m_tree->expand(m_model->IndexOf(root));
    Select(select);
    m_tree->setFocus();
}

void CAnalysisPropertyPage::Select(CQVInfo *item)
{
    const QModelIndex index = m_model->IndexOf(item);
    if (index.isValid() && index != m_tree->currentIndex())
        m_tree->setCurrentIndex(index);
}

void CAnalysisPropertyPage::ShowPane(CQVInfo &item, int itemType, bool show)
{
    if (!show) {
        if (&item == m_paneItem)
            DestroyPane();
        return;
    }
    DestroyPane();
    const unsigned templateId = PaneTemplateOf(itemType);
    if (templateId == 0) {
        m_keysToNextPane = false;
        return;
    }
    const QModelIndex node = m_model->IndexOf(&item);
    CStepPane *pane = nullptr;
    if (templateId == CHazardsPane::IDD)
        pane = new CHazardsPane(*this, node, item, m_checklist);
    else if (templateId == CUserTasksPane::IDD)
        pane = new CUserTasksPane(*this, node, item, m_checklist);
    else if (templateId == CTaskUsersPane::IDD)
        pane = new CTaskUsersPane(*this, node, item, m_checklist);
    else
        pane = new CSubProcessPane(*this, node, item, m_checklist);
    m_paneItem = &item;
    pane->EnsureInitialized();
    SetDetailsPane(pane);
    RecalcLayout();
    pane->show();
    if (QWidget *first = std::exchange(m_keysToNextPane, false) ? FirstTabStop(pane) : nullptr)
        first->setFocus(Qt::TabFocusReason);
}

void CAnalysisPropertyPage::DestroyPane()
{
    // The pane may be the sender of what brought us here (its Back or Next): it goes once that is done.
    if (CStepPane *pane = m_pane) {
        // A step left by one of its own controls (Next, Back) hands the keys on to the step that
        // follows; otherwise they would fall to the page's tab bar as this one goes.
        const QWidget *focus = QApplication::focusWidget();
        if (focus && pane->isAncestorOf(focus))
            m_keysToNextPane = true;
        pane->hide();
        SetDetailsPane(nullptr);
        pane->deleteLater();
    }
    m_paneItem = nullptr;
}

void CAnalysisPropertyPage::SetDetailsPane(CStepPane *pane)
{
    m_pane = pane;
    if (!pane)
        return;
    pane->setGeometry(m_paneArea->geometry());
    m_splitter->AttachWindow(pane, 1, MINIMUM_SIDE_WIDTH);
    m_splitter->SetSecondWindow(m_paneArea, 1);
    if (!m_splitApplied) {
        m_splitApplied = true;
        m_splitter->RestoreLeftWidth(GetSettingsStore().GetNumber(SETTING_SPLIT_POSITION));
        m_splitter->RepositionWindows();
    }
}

void CAnalysisPropertyPage::resizeEvent(QResizeEvent *event)
{
    CSheetPage::resizeEvent(event);
    if (event->size().width() != 0 && event->size().height() != 0)
        RecalcLayout();
}

void CAnalysisPropertyPage::RecalcLayout()
{
    const int x0 = m_tree->x();
    const int y0 = m_tree->y();
    const int bottom = height() - 2 * y0;
    const int treeBottom = bottom - BUTTON_ROW_HEIGHT;
    m_tree->setGeometry(x0, y0, m_tree->width(), qMax(0, treeBottom - y0));
    m_splitter->setGeometry(m_splitter->x(), y0, m_splitter->width(), qMax(0, bottom - y0));
    const QRect area(m_paneArea->x(), y0, qMax(0, width() - 2 * x0 - m_paneArea->x()), qMax(0, bottom - y0));
    m_paneArea->setGeometry(area);
    if (m_pane)
        m_pane->setGeometry(area);
    m_buttonGroup->setGeometry(x0, treeBottom + 2, m_tree->width(), BUTTON_ROW_HEIGHT);
    // The limits of the bar follow the page's new size.
    m_splitter->AttachWindow(m_tree, 0, MINIMUM_SIDE_WIDTH);
    m_splitter->AttachWindow(m_pane ? static_cast<QWidget *>(m_pane) : m_paneArea, 1, MINIMUM_SIDE_WIDTH);
    m_splitter->SetSecondWindow(m_pane ? m_paneArea : nullptr, 1);
    m_splitter->KeepWithinLimits();
    m_splitter->RepositionWindows();
}

void CAnalysisPropertyPage::OnSplitterMoved()
{
    QRect group = m_buttonGroup->geometry();
    group.setRight(m_tree->geometry().right());
    m_buttonGroup->setGeometry(group);
    // A button shows only while it fits beside the narrowed tree.
    for (CImageButton *button : std::as_const(m_buttons))
        button->setVisible(button->geometry().right() < group.width() - 1);
}

void CAnalysisPropertyPage::OnEndLabelEdit(const QModelIndex &index, const QString &text)
{
    // The rename may ask the user: it runs once the editor has closed.
    const QPersistentModelIndex edited(index);
    QMetaObject::invokeMethod(
        this,
        [this, edited, text] {
            CQVInfo *item = m_model->ItemAt(edited);
            CQVInfo *root = GetRoot();
            if (item && root && ApplyLabelEdit(*root, m_checklist, *item, text))
                RefreshPaneAfterRename();
        },
        Qt::QueuedConnection);
}

void CAnalysisPropertyPage::OnTreeContextMenu(const QPoint &position)
{
    const QModelIndex index = m_tree->indexAt(position);
    CQVInfo *item = m_model->ItemAt(index);
    if (!item)
        return;
    m_tree->setCurrentIndex(index);
    QMenu menu(this);
    QAction *edit = menu.addAction(u"Edit..."_s);
    edit->setData(ID_EDIT_ITEM);
    UpdateCommand(ID_EDIT_ITEM, *edit);
    if (IsTask(item)) {
        QAction *alternative = menu.addAction(u"Alternative Method"_s);
        alternative->setData(ID_ALTERNATIVE_METHOD);
        alternative->setCheckable(true);
        alternative->setChecked(static_cast<CTaskInfo *>(item)->GetSelected() != 0);
    }
    QAction *locate = menu.addAction(u"&Locate In Assessment\tCtrl+L"_s);
    locate->setData(ID_LOCATE_IN_ASSESSMENT);
    locate->setEnabled(item != GetRoot());
    if (QAction *chosen = menu.exec(m_tree->viewport()->mapToGlobal(position)))
        OnCommand(chosen->data().toInt());
}

bool CAnalysisPropertyPage::OnCommand(int id)
{
    switch (id) {
    case ID_LOCATE_IN_ASSESSMENT:
        if (CQVInfo *item = GetSelectedItem(); item && item != GetRoot())
            LocateItemInAssessment(item);
        return true;
    case ID_LOCATE_SELECTED:
        OnLocateSelected();
        return true;
    case ID_EDIT_ITEM:
        OnEditItem();
        return true;
    case ID_ALTERNATIVE_METHOD:
        OnAlternativeMethod();
        return true;
    case ID_HIDDEN_ITEMS:
        OnHiddenItems();
        return true;
    case ID_RISK_SCORING_SYSTEM:
        Sheet().ShowRiskScoringWindow(-1);
        return true;
    case ID_SPELLING:
        Sheet().SetSpellCheckOrigin(0);
        CheckSpelling();
        return true;
    case ID_EDIT_COPY:
        OnEditCopy();
        return true;
    case ID_EDIT_CUT:
        OnEditCut();
        return true;
    case ID_EDIT_PASTE:
        OnEditPaste();
        return true;
    default:
        return false;
    }
}

bool CAnalysisPropertyPage::UpdateCommand(int id, QAction &action)
{
    CQVInfo *selected = GetSelectedItem();
    switch (id) {
    case ID_LOCATE_SELECTED: {
        const QWidget *focus = QApplication::focusWidget();
        const bool inTree = focus && (focus == m_tree || m_tree->isAncestorOf(focus));
        action.setEnabled(inTree ? selected && selected != GetRoot() : m_pane && m_pane->GetLocateItem());
        action.setText(LoadResString(IDS_LOCATE_SELECTED));
        return true;
    }
    case ID_LOCATE_IN_ASSESSMENT:
        action.setEnabled(selected && selected != GetRoot());
        return true;
    case ID_EDIT_COPY:
        action.setEnabled(CopyItem() != nullptr);
        return true;
    case ID_EDIT_CUT:
        action.setEnabled(TreeHasFocus() && selected);
        return true;
    case ID_EDIT_PASTE:
        action.setEnabled(TreeHasFocus() && selected
            && GetPasteRelation(
                   GetItemTypeFromClassName(selected->GetRuntimeClass()), ClipboardItemKind(CSystemItemClipboard()))
                != 0);
        return true;
    case ID_ALTERNATIVE_METHOD:
        action.setEnabled(IsTask(selected));
        action.setCheckable(true);
        action.setChecked(IsTask(selected) && static_cast<CTaskInfo *>(selected)->GetSelected() != 0);
        return true;
    case ID_HIDDEN_ITEMS:
        if (g_hiddenItems == -1)
            g_hiddenItems = GetSettingsStore().GetNumber(SETTING_SHOW_HIDDEN_ITEMS);
        action.setEnabled(true);
        action.setCheckable(true);
        action.setChecked(g_hiddenItems != 0);
        return true;
    case ID_RISK_SCORING_SYSTEM:
        action.setEnabled(Sheet().IsRiskScoringWindowShown());
        action.setCheckable(true);
        action.setChecked(Sheet().IsRiskScoringWindowVisible());
        return true;
    case ID_EDIT_ITEM: {
        // The analysis node is edited in the "Analysis Properties" sheet, the other items in their
        // edit dialog.
        const QAction *properties = PropertiesCommand();
        action.setEnabled(selected && (selected != GetRoot() || (properties && properties->isEnabled())));
        return true;
    }
    case ID_SPELLING:
        action.setEnabled(GetRoot() != nullptr);
        return true;
    default:
        return false;
    }
}

QAction *CAnalysisPropertyPage::PropertiesCommand() const
{
    // The main window's command, found by its number so that the page needs nothing of the window.
    for (QAction *action : window()->findChildren<QAction *>()) {
        if (action->property("id").toInt() == ID_PROPERTIES)
            return action;
    }
    return nullptr;
}

void CAnalysisPropertyPage::CheckSpelling()
{
    CQVInfo *root = GetRoot();
    if (!root) {
        Sheet().OnPageSpellChecked(*this, SPageSpellEnd());
        return;
    }
    CItemSpellWalker walker(*root, m_checklist, [this](QString &text, const std::function<void()> &showProblem) {
        return CheckTextSpelling(this, text, showProblem) == SpellCheckRun::Done;
    });
    walker.SetShowText([this](const SItemSpellText &text) { ShowSpellText(text); });
    walker.SetApplied([this](const SItemSpellText &) {
        if (m_pane)
            m_pane->Refresh(-1);
    });
    SPageSpellEnd end;
    end.cancelled = !walker.Run(GetSelectedItem());
    end.problems = walker.GetProblems() > 0;
    Sheet().OnPageSpellChecked(*this, end);
}

void CAnalysisPropertyPage::ShowSpellText(const SItemSpellText &text)
{
    CQVInfo *parent = text.item->GetParent();
    if (!parent) {
        Select(text.item);
        return;
    }
    const QString group = text.item->GetLevel() == LEVEL_HAZARD ? text.item->GetTypeLabel() : QString();
    LocateInTree(BuildItemPath(*parent), text.item->GetName(), group);
}

void CAnalysisPropertyPage::OnLocateSelected()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (focus == m_tree || m_tree->isAncestorOf(focus)) {
        OnCommand(ID_LOCATE_IN_ASSESSMENT);
        return;
    }
    if (m_pane) {
        if (CQVInfo *item = m_pane->GetLocateItem())
            LocateItemInAssessment(item);
    }
}

void CAnalysisPropertyPage::OnEditItem()
{
    CQVInfo *item = GetSelectedItem();
    CQVInfo *root = GetRoot();
    if (!item || !root)
        return;
    if (item == root) {
        if (QAction *properties = PropertiesCommand())
            properties->trigger();
        return;
    }
    auto *task = IsTask(item) ? static_cast<CTaskInfo *>(item) : nullptr;
    const QString oldName = item->GetName();
    const bool tagged = task && task->GetSelected() != 0;
    CEditItemDlg dialog(task ? CEditItemDlg::IDD_ALTERNATIVE_METHOD : CEditItemDlg::IDD_NAME,
        item->GetTypeName(),
        oldName,
        QString(),
        !IsTemporaryItem(*item),
        this,
        tagged);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (task && dialog.GetAlternativeMethod() != tagged)
        task->SetSelected(dialog.GetAlternativeMethod() ? 1 : 0);
    // Also with the name unchanged: a changed choice between checklist and analysis only reaches both.
    if (RenameItem(*root, m_checklist, *item, oldName, dialog.GetName(), !dialog.GetSaveInChecklist()))
        RefreshPaneAfterRename();
}

void CAnalysisPropertyPage::RefreshPaneAfterRename()
{
    // The pane shows the renamed item or a row of it, and a user's pane works on the task list named
    // after the user: it reads them again, or its next command would act on the old name.
    if (m_pane)
        m_pane->Refresh(CStepPane::REFRESH_KEEP);
}

void CAnalysisPropertyPage::OnAlternativeMethod()
{
    CQVInfo *item = GetSelectedItem();
    if (!IsTask(item))
        return;
    auto *task = static_cast<CTaskInfo *>(item);
    task->SetSelected(task->GetSelected() ? 0 : 1);
}

void CAnalysisPropertyPage::OnHiddenItems()
{
    CSettingsStore &settings = GetSettingsStore();
    const int shown = settings.GetNumber(SETTING_SHOW_HIDDEN_ITEMS) ? 0 : 1;
    settings.SetValue(SETTING_SHOW_HIDDEN_ITEMS, &shown, nullptr);
    g_hiddenItems = shown;
    BroadcastChange(ChangeKinds::HIDDEN_ITEMS);
}

void CAnalysisPropertyPage::LocateItemInAssessment(CQVInfo *item)
{
    Sheet().LocateInAssessment(item);
}

void CAnalysisPropertyPage::LocateInTree(const QStringList &path, const QString &name, const QString &group)
{
    if (Sheet().currentIndex() != 0)
        Sheet().setCurrentIndex(0);
    SelectItemByPath(path, false);
    if (!name.isEmpty() && m_pane)
        m_pane->SelectEntry(name, group);
}

bool CAnalysisPropertyPage::SelectItemByPath(const QStringList &path, bool startsWithRoot)
{
    CQVInfo *root = GetRoot();
    if (!root)
        return false;
    if (CQVInfo *selected = GetSelectedItem()) {
        QStringList current = BuildItemPath(*selected);
        if (startsWithRoot)
            current.prepend(root->GetName());
        if (current == path)
            return true;
    }
    CQVInfo *item = FindItemByPath(*root, path, startsWithRoot);
    if (!item)
        return false;
    Select(item);
    return true;
}

void CAnalysisPropertyPage::UpdateItemNumbering(bool redraw)
{
    CSettingsStore &settings = GetSettingsStore();
    const bool on =
        settings.GetNumber(SETTING_NUMBERED_ITEMS) != 0 && settings.GetNumber(SETTING_NUMBERED_ITEMS_IN_ANALYSIS) != 0;
    CQVInfo::SetNumberingEnabled(on);
    if (on == m_numbering)
        return;
    m_numbering = on;
    if (redraw)
        m_tree->viewport()->update();
}

void CAnalysisPropertyPage::ExpandCollapseLevels(const QModelIndex &node, int expandLevel, int collapseLevel)
{
    for (int row = 0; row < m_model->rowCount(node); ++row) {
        const QModelIndex child = m_model->index(row, 0, node);
        const CQVInfo *item = m_model->ItemAt(child);
        switch (GetExpandStep(item->GetLevel(), m_tree->isExpanded(child), expandLevel, collapseLevel)) {
        case ExpandStep::Expand:
            m_tree->expand(child);
            break;
        case ExpandStep::Collapse:
            m_tree->collapse(child);
            break;
        case ExpandStep::Keep:
            break;
        }
        ExpandCollapseLevels(child, expandLevel, collapseLevel);
    }
}

void CAnalysisPropertyPage::OnExpandAll()
{
    const QModelIndex root = m_model->IndexOf(GetRoot());
    ExpandCollapseLevels(root, -1, -2);
    m_tree->expand(root);
}

void CAnalysisPropertyPage::OnCollapseAll()
{
    Select(GetRoot());
    const QModelIndex root = m_model->IndexOf(GetRoot());
    ExpandCollapseLevels(root, -2, -1);
    m_tree->collapse(root);
}

void CAnalysisPropertyPage::OnExpandToSubProcesses()
{
    CQVInfo *selected = GetSelectedItem();
    if (selected && selected->GetLevel() == LEVEL_USER)
        Select(selected->GetParent());
    else if (IsTask(selected) && selected->GetParent())
        Select(selected->GetParent()->GetParent());
    const QModelIndex root = m_model->IndexOf(GetRoot());
    ExpandCollapseLevels(root, -2, -1);
    m_tree->expand(root);
}

void CAnalysisPropertyPage::OnExpandToUsers()
{
    CQVInfo *selected = GetSelectedItem();
    if (IsTask(selected))
        Select(selected->GetParent());
    const QModelIndex root = m_model->IndexOf(GetRoot());
    ExpandCollapseLevels(root, -1, LEVEL_USER);
    m_tree->expand(root);
}

void CAnalysisPropertyPage::OnChecklistChange(int kind, int list, void *context)
{
    auto *page = static_cast<CAnalysisPropertyPage *>(context);
    if (CQVInfo *root = page->GetRoot())
        ResortAfterChecklistChange(*root, kind, list);
}

void CAnalysisPropertyPage::OnChangeNotify(unsigned mask, void *context)
{
    auto *page = static_cast<CAnalysisPropertyPage *>(context);
    if (mask & ChangeKinds::OPTIONS) {
        page->UpdateItemNumbering(true);
        if (page->m_pane)
            page->m_pane->OnAppChange(ChangeKinds::OPTIONS);
    }
    if ((mask & ChangeKinds::HIDDEN_ITEMS) && page->m_pane)
        page->m_pane->OnAppChange(ChangeKinds::HIDDEN_ITEMS);
    if ((mask & ChangeKinds::PHOTO_SETS) && page->m_pane)
        page->m_pane->OnAppChange(ChangeKinds::PHOTO_SETS);
}

bool CAnalysisPropertyPage::TreeHasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == m_tree || m_tree->isAncestorOf(focus));
}

CQVInfo *CAnalysisPropertyPage::CopyItem() const
{
    if (TreeHasFocus())
        return GetSelectedItem();
    const QWidget *focus = QApplication::focusWidget();
    if (m_pane && focus && m_pane->isAncestorOf(focus))
        return m_pane->GetCopyItem();
    return nullptr;
}

void CAnalysisPropertyPage::OnEditCopy()
{
    if (const CQVInfo *item = CopyItem()) {
        CSystemItemClipboard clipboard;
        CopyAnalysisItem(*item, clipboard);
    }
}

void CAnalysisPropertyPage::OnEditCut()
{
    CQVInfo *item = TreeHasFocus() ? GetSelectedItem() : nullptr;
    if (!item)
        return;
    // A cut item other than the root is gone once it is cut: which one it was is asked before.
    const bool root = item == GetRoot();
    CSystemItemClipboard clipboard;
    if (CutAnalysisItem(*item, clipboard) && root) {
        // The root stays without its children: its pane is built again.
        ShowPane(*item, GetItemTypeFromClassName(item->GetRuntimeClass()), true);
    }
    m_tree->setFocus();
}

void CAnalysisPropertyPage::OnEditPaste()
{
    CQVInfo *target = TreeHasFocus() ? GetSelectedItem() : nullptr;
    auto *analysis = dynamic_cast<CAnalysisInfo *>(GetRoot());
    if (!target || !analysis)
        return;
    CSystemItemClipboard clipboard;
    CDialogPasteAsker asker(this, m_checklist);
    const SPasteMerge merge =
        PasteAnalysisItem({*target, *analysis, m_document ? m_document->GetRiskModel() : nullptr}, clipboard, asker);
    if (merge.changed) {
        // Pasted items from another analysis get their checklist entries, and the tree its order. Entries
        // deleted from this analysis before are shown again, or the panes would hide the pasted items.
        ArrangeAnalysisItems(*analysis, m_checklist);
        for (CQVInfo *item : merge.inserted)
            UnmarkEntriesOf(*item, m_checklist);
        if (merge.added)
            Select(merge.added);
        if (CQVInfo *selected = GetSelectedItem())
            ShowPane(*selected, GetItemTypeFromClassName(selected->GetRuntimeClass()), true);
    }
    m_tree->viewport()->update();
    m_tree->setFocus();
}
