#include "assessment/dialogs/EditRiskReductionMethodsDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "ui/ImageListManager.h"
#include "ui/ListCtrlOD.h"
#include "ui/ListHelpers.h"
#include "ui/UiHelpers.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int METHODS_LIST = ChecklistLists::RISK_REDUCTION;
constexpr unsigned IDS_CATEGORY = 155;
constexpr unsigned IDS_CATEGORY_EXISTS = 157;
constexpr unsigned IDS_METHOD_EXISTS = 336;
constexpr unsigned IDS_METHOD = 337;
constexpr unsigned IDS_CONFIRM_DELETE_CATEGORY = 338;
// Image list 5: a category, a method.
constexpr int METHOD_IMAGES = 5;
constexpr int IMAGE_CATEGORY = 0;
constexpr int IMAGE_METHOD = 1;
// Entries whose deletion mark is clear.
constexpr int NOT_MARKED = -3;

QFrame *MakeSeparator(QWidget *parent, int id)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    SetControlId(line, id);
    return line;
}

} // namespace

CEditRiskReductionMethodsDlg::CEditRiskReductionMethodsDlg(CDynamicChecklist &checklist, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_checklist(checklist)
{
    setWindowTitle(u"Edit Risk Reduction Methods"_s);
    setSizeGripEnabled(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(u"Categories:"_s, this), 0, 0);
    m_categories = MakeList(IDC_CATEGORIES);
    layout->addWidget(m_categories, 1, 0);
    auto *categoryButtons = new QVBoxLayout;
    categoryButtons->addWidget(MakeButton(u"Add..."_s, IDC_ADD_CATEGORY, &CEditRiskReductionMethodsDlg::OnAddCategory));
    categoryButtons->addWidget(
        MakeButton(u"Edi&t..."_s, IDC_EDIT_CATEGORY, &CEditRiskReductionMethodsDlg::OnEditCategory));
    categoryButtons->addWidget(
        MakeButton(u"Delete"_s, IDC_DELETE_CATEGORY, &CEditRiskReductionMethodsDlg::OnDeleteCategory));
    categoryButtons->addWidget(
        MakeButton(u"Move u&p"_s, IDC_CATEGORY_UP, &CEditRiskReductionMethodsDlg::OnMoveCategoryUp));
    categoryButtons->addWidget(
        MakeButton(u"&Move down"_s, IDC_CATEGORY_DOWN, &CEditRiskReductionMethodsDlg::OnMoveCategoryDown));
    categoryButtons->addStretch(1);
    layout->addLayout(categoryButtons, 1, 1);
    layout->addWidget(MakeSeparator(this, 1016), 2, 0, 1, 2);

    auto *methodsLabel = new QLabel(u"Risk Reduction Methods:"_s, this);
    SetControlId(methodsLabel, IDC_METHODS_LABEL);
    layout->addWidget(methodsLabel, 3, 0);
    m_methods = MakeList(IDC_METHODS);
    layout->addWidget(m_methods, 4, 0);
    auto *methodButtons = new QVBoxLayout;
    methodButtons->addWidget(MakeButton(u"Add..."_s, IDC_ADD_METHOD, &CEditRiskReductionMethodsDlg::OnAddMethod));
    methodButtons->addWidget(MakeButton(u"&Edit..."_s, IDC_EDIT_METHOD, &CEditRiskReductionMethodsDlg::OnEditMethod));
    methodButtons->addWidget(MakeButton(u"Delete"_s, IDC_DELETE_METHOD, &CEditRiskReductionMethodsDlg::OnDeleteMethod));
    methodButtons->addWidget(MakeButton(u"Move &up"_s, IDC_METHOD_UP, &CEditRiskReductionMethodsDlg::OnMoveMethodUp));
    methodButtons->addWidget(
        MakeButton(u"Move &down"_s, IDC_METHOD_DOWN, &CEditRiskReductionMethodsDlg::OnMoveMethodDown));
    methodButtons->addStretch(1);
    layout->addLayout(methodButtons, 4, 1);
    layout->addWidget(MakeSeparator(this, 1227), 5, 0, 1, 2);

    auto *close = new QDialogButtonBox(this);
    QPushButton *closeButton = close->addButton(u"Close"_s, QDialogButtonBox::RejectRole);
    SetControlId(closeButton, 1);
    connect(closeButton, &QPushButton::clicked, this, &CEditRiskReductionMethodsDlg::reject);
    layout->addWidget(close, 6, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(4, 1);

    // The selection, not the current row: a mouse press moves the current row first, while the selection
    // still names the category chosen before.
    connect(m_categories->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        FillMethods();
        UpdateButtons();
    });
    connect(m_categories, &CListCtrlOD::doubleClicked, this, [this] { OnEditCategory(); });
    connect(m_methods, &CListCtrlOD::doubleClicked, this, [this] { OnEditMethod(); });
    // The smallest size that shows both lists and every button: 550 x 350 at 96 dots per inch.
    setMinimumSize(logicalDpiX() * 550 / 96, logicalDpiY() * 350 / 96);
}

void CEditRiskReductionMethodsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillCategories();
    SelectRow(m_categories, 0);
    FillMethods();
    UpdateButtons();
}

CListCtrlOD *CEditRiskReductionMethodsDlg::MakeList(int id)
{
    auto *list = new CListCtrlOD(this);
    SetControlId(list, id);
    // One untitled column, which the list keeps as wide as itself.
    list->InsertColumn(0, QString());
    list->header()->hide();
    list->setFont(GetDefaultGuiFont());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->SetShowSelAlways(true);
    list->SetTwoLineRows(false);
    list->SetImageList(GetImageListManager().GetImageList(METHOD_IMAGES), LVSIL_SMALL);
    return list;
}

QPushButton *CEditRiskReductionMethodsDlg::MakeButton(
    const QString &text, int id, void (CEditRiskReductionMethodsDlg::*handler)())
{
    auto *button = new QPushButton(text, this);
    SetControlId(button, id);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

int CEditRiskReductionMethodsDlg::SelectedRow(const CListCtrlOD *list) const
{
    const int selected = list->GetNextSelectedItem();
    return selected >= 0 ? selected : -1;
}

void CEditRiskReductionMethodsDlg::SelectRow(CListCtrlOD *list, int row)
{
    if (row < 0 || row >= list->GetItemCount())
        return;
    const QModelIndex index = list->GetModel()->index(row, 0);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->EnsureVisible(row);
}

QString CEditRiskReductionMethodsDlg::SelectedCategory() const
{
    const int row = SelectedRow(m_categories);
    return row >= 0 ? m_categories->GetItemText(row, 0) : QString();
}

void CEditRiskReductionMethodsDlg::FillCategories()
{
    m_categories->DeleteAllItems();
    int index = -1;
    QString name;
    while (m_checklist.NextItemByMask(METHODS_LIST, index, name, nullptr, NOT_MARKED, ChecklistFlags::MARKED, nullptr))
        m_categories->InsertItem(m_categories->GetItemCount(), name, IMAGE_CATEGORY);
}

void CEditRiskReductionMethodsDlg::FillMethods()
{
    const QString category = SelectedCategory();
    m_shownCategory = category;
    m_methods->DeleteAllItems();
    if (!category.isEmpty()) {
        int index = -1;
        QString name;
        while (m_checklist.GetNext(
            METHODS_LIST, index, category, name, nullptr, NOT_MARKED, ChecklistFlags::MARKED, nullptr))
            m_methods->InsertItem(m_methods->GetItemCount(), name, IMAGE_METHOD);
    }
    SelectRow(m_methods, 0);
}

void CEditRiskReductionMethodsDlg::UpdateButtons()
{
    const int row = SelectedRow(m_categories);
    const bool selected = row >= 0;
    const auto enable = [this](int id, bool on) {
        if (QWidget *button = FindControlById(this, id))
            button->setEnabled(on);
    };
    enable(IDC_EDIT_CATEGORY, selected);
    enable(IDC_DELETE_CATEGORY, selected);
    enable(IDC_ADD_METHOD, selected);
    enable(IDC_CATEGORY_UP, selected && row > 0);
    enable(IDC_CATEGORY_DOWN, selected && row < m_categories->GetItemCount() - 1);
}

void CEditRiskReductionMethodsDlg::ShowExists(unsigned stringId, const QString &name)
{
    GetPromptService().MessageBox(
        FillPrintfFields(LoadResString(stringId), {name}), PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
}

void CEditRiskReductionMethodsDlg::OnAddCategory()
{
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_NAME, IDS_CATEGORY, this);
    // Categories of methods live only in the checklist.
    dialog.SetRadiosHidden(true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog asks about a locked checklist only when its hidden choice said so.
    if (!dialog.GetAddToChecklist() && !EnsureChecklistEditable())
        return;
    const QString name = dialog.GetName();
    if (m_checklist.AddItem(METHODS_LIST, name, false) < 0) {
        ShowExists(IDS_CATEGORY_EXISTS, name);
        return;
    }
    const int row = m_categories->InsertItem(m_categories->GetItemCount(), name, IMAGE_CATEGORY);
    SelectRow(m_categories, row);
    UpdateButtons();
}

void CEditRiskReductionMethodsDlg::OnEditCategory()
{
    const int row = SelectedRow(m_categories);
    if (row < 0)
        return;
    const QString oldName = m_categories->GetItemText(row, 0);
    CEditItemDlg dialog(CEditItemDlg::IDD_NAME, IDS_CATEGORY, oldName, QString(), true, this);
    dialog.SetRadiosDisabled(true);
    dialog.SetRadiosHidden(true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString newName = dialog.GetName();
    if (newName == oldName)
        return;
    if (!m_checklist.RenameItem(METHODS_LIST, oldName, newName, false)) {
        ShowExists(IDS_CATEGORY_EXISTS, newName);
        return;
    }
    m_categories->SetItemText(row, 0, newName);
    m_shownCategory = newName;
}

void CEditRiskReductionMethodsDlg::OnDeleteCategory()
{
    const int row = SelectedRow(m_categories);
    if (row < 0)
        return;
    if (PromptMessage(IDS_CONFIRM_DELETE_CATEGORY, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
            != PromptButtons::IDYES
        || !EnsureChecklistEditable())
        return;
    if (!m_checklist.DeleteItem(METHODS_LIST, m_categories->GetItemText(row, 0)))
        return;
    m_categories->DeleteItem(row);
    SelectRow(m_categories, std::min(row, m_categories->GetItemCount() - 1));
    FillMethods();
    UpdateButtons();
}

void CEditRiskReductionMethodsDlg::MoveCategory(bool up)
{
    const int row = SelectedRow(m_categories);
    const int target = up ? row - 1 : row + 1;
    if (row < 0 || target < 0 || target >= m_categories->GetItemCount() || !EnsureChecklistEditable())
        return;
    const QString name = m_categories->GetItemText(row, 0);
    // Past the row shown beside it, and so past the hidden categories between them.
    m_checklist.MoveItemPast(METHODS_LIST, name, m_categories->GetItemText(target, 0));
    // The moved row stays the selected one, whatever the list selected while the row was taken out.
    ListCtrlMoveItem(m_categories, row, target);
    SelectRow(m_categories, target);
    UpdateButtons();
}

void CEditRiskReductionMethodsDlg::OnAddMethod()
{
    const QString category = SelectedCategory();
    if (category.isEmpty())
        return;
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_NAME, IDS_METHOD, this);
    dialog.SetRadiosHidden(true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!dialog.GetAddToChecklist() && !EnsureChecklistEditable())
        return;
    const QString name = dialog.GetName();
    // The category's place in the checklist, which hidden categories make differ from its row.
    const int categoryIndex = m_checklist.FindItem(METHODS_LIST, category);
    if (m_checklist.AddSubItemAt(METHODS_LIST, categoryIndex, name, false) < 0) {
        ShowExists(IDS_METHOD_EXISTS, name);
        return;
    }
    const int row = m_methods->InsertItem(m_methods->GetItemCount(), name, IMAGE_METHOD);
    SelectRow(m_methods, row);
    m_methods->setFocus(Qt::OtherFocusReason);
}

void CEditRiskReductionMethodsDlg::OnEditMethod()
{
    int row = SelectedRow(m_methods);
    if (row < 0)
        row = m_methods->GetFocusedItem();
    if (row < 0 || m_shownCategory.isEmpty())
        return;
    const QString oldName = m_methods->GetItemText(row, 0);
    CEditItemDlg dialog(CEditItemDlg::IDD_NAME, IDS_METHOD, oldName, QString(), true, this);
    // It lives in the checklist only: the save choice shows that, and cannot be changed.
    dialog.SetRadiosDisabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString newName = dialog.GetName();
    if (newName == oldName)
        return;
    if (!m_checklist.RenameSubItem(METHODS_LIST, m_shownCategory, oldName, newName, false, true)) {
        ShowExists(IDS_METHOD_EXISTS, newName);
        return;
    }
    m_methods->SetItemText(row, 0, newName);
}

void CEditRiskReductionMethodsDlg::OnDeleteMethod()
{
    const int row = SelectedRow(m_methods);
    if (row < 0 || m_shownCategory.isEmpty())
        return;
    const QString name = m_methods->GetItemText(row, 0);
    CConfirmDeleteDlg dialog(IDS_METHOD, name, false, false, this);
    // A method is no item of the analysis: it can only leave the checklist.
    dialog.SetPermanentOnly(true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!m_checklist.DeleteSubItem(METHODS_LIST, m_shownCategory, name))
        return;
    m_methods->DeleteItem(row);
    SelectRow(m_methods, std::min(row, m_methods->GetItemCount() - 1));
}

void CEditRiskReductionMethodsDlg::MoveMethod(bool up)
{
    const int row = SelectedRow(m_methods);
    const int target = up ? row - 1 : row + 1;
    if (row < 0 || target < 0 || target >= m_methods->GetItemCount() || m_shownCategory.isEmpty()
        || !EnsureChecklistEditable())
        return;
    const QString name = m_methods->GetItemText(row, 0);
    m_checklist.MoveSubItemPast(METHODS_LIST, m_shownCategory, name, m_methods->GetItemText(target, 0));
    ListCtrlMoveItem(m_methods, row, target);
    SelectRow(m_methods, target);
}
