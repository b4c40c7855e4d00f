#include "controlsystems/ui/EditSafetyFunctionsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controlsystems/CSAStringIds.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "ui/ImageListManager.h"
#include "ui/ListCtrlOD.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Image list 20: a type, a safety function.
constexpr int SAFETY_IMAGES = 20;
constexpr int IMAGE_TYPE = 0;
constexpr int IMAGE_FUNCTION = 1;

void SelectRow(CListCtrlOD *list, int row)
{
    if (row < 0 || row >= list->GetItemCount())
        return;
    list->selectionModel()->setCurrentIndex(
        list->GetModel()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->EnsureVisible(row);
}

} // namespace

CEditSafetyFunctionsDlg::CEditSafetyFunctionsDlg(CDynamicChecklist &checklist, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_edits(checklist)
{
    setObjectName(u"EditSafetyFunctionsDlg"_s);
    setWindowTitle(u"Edit Safety Functions"_s);
    setSizeGripEnabled(true);
    m_types = MakeList(IDC_TYPES, u"Type"_s, IMAGE_TYPE);
    m_functions = MakeList(IDC_FUNCTIONS, u"Safety Functions"_s, IMAGE_FUNCTION);

    auto *typeButtons = new QHBoxLayout;
    typeButtons->addWidget(MakeButton(u"Add..."_s, IDC_ADD_TYPE, &CEditSafetyFunctionsDlg::OnAddType));
    typeButtons->addWidget(MakeButton(u"Edi&t..."_s, IDC_EDIT_TYPE, &CEditSafetyFunctionsDlg::OnEditType));
    typeButtons->addWidget(MakeButton(u"Delete"_s, IDC_DELETE_TYPE, &CEditSafetyFunctionsDlg::OnDeleteType));
    typeButtons->addWidget(MakeButton(u"Move u&p"_s, IDC_TYPE_UP, &CEditSafetyFunctionsDlg::OnTypeUp));
    typeButtons->addWidget(MakeButton(u"&Move down"_s, IDC_TYPE_DOWN, &CEditSafetyFunctionsDlg::OnTypeDown));
    auto *functionButtons = new QHBoxLayout;
    functionButtons->addWidget(MakeButton(u"Add..."_s, IDC_ADD_FUNCTION, &CEditSafetyFunctionsDlg::OnAddFunction));
    functionButtons->addWidget(MakeButton(u"&Edit..."_s, IDC_EDIT_FUNCTION, &CEditSafetyFunctionsDlg::OnEditFunction));
    functionButtons->addWidget(
        MakeButton(u"Delete"_s, IDC_DELETE_FUNCTION, &CEditSafetyFunctionsDlg::OnDeleteFunction));
    functionButtons->addWidget(MakeButton(u"Move &up"_s, IDC_FUNCTION_UP, &CEditSafetyFunctionsDlg::OnFunctionUp));
    functionButtons->addWidget(
        MakeButton(u"Move &down"_s, IDC_FUNCTION_DOWN, &CEditSafetyFunctionsDlg::OnFunctionDown));

    auto *close = new QDialogButtonBox(this);
    QPushButton *closeButton = close->addButton(u"Close"_s, QDialogButtonBox::RejectRole);
    SetControlId(closeButton, 1);
    connect(closeButton, &QPushButton::clicked, this, &CEditSafetyFunctionsDlg::reject);

    // Both lists share the width and stretch with the height; each list's buttons sit under it.
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"T&ype:"_s, this), 0, 0);
    grid->addWidget(new QLabel(u"Safety &Functions:"_s, this), 0, 1);
    qobject_cast<QLabel *>(grid->itemAtPosition(0, 0)->widget())->setBuddy(m_types);
    qobject_cast<QLabel *>(grid->itemAtPosition(0, 1)->widget())->setBuddy(m_functions);
    grid->addWidget(m_types, 1, 0);
    grid->addWidget(m_functions, 1, 1);
    grid->addLayout(typeButtons, 2, 0);
    grid->addLayout(functionButtons, 2, 1);
    grid->addWidget(close, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Both follow the selection: a mouse press moves the current row first, while the selection still
    // names the row chosen before.
    connect(m_types->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { FillFunctions({}); });
    connect(m_functions->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    connect(m_types, &CListCtrlOD::doubleClicked, this, [this] { OnEditType(); });
    connect(m_functions, &CListCtrlOD::doubleClicked, this, [this] { OnEditFunction(); });
}

void CEditSafetyFunctionsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillTypes({});
    FillFunctions({});
}

CListCtrlOD *CEditSafetyFunctionsDlg::MakeList(int id, const QString &label, int)
{
    auto *list = new CListCtrlOD(this);
    SetControlId(list, id);
    list->setAccessibleName(label);
    list->InsertColumn(0, QString());
    list->header()->hide();
    list->header()->setStretchLastSection(true);
    list->setFont(GetDefaultGuiFont());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->SetShowSelAlways(true);
    list->SetTwoLineRows(false);
    list->SetImageList(GetImageListManager().GetImageList(SAFETY_IMAGES), LVSIL_SMALL);
    list->setMinimumSize(AverageCharWidth(list) * 40, list->fontMetrics().height() * 12);
    return list;
}

QPushButton *CEditSafetyFunctionsDlg::MakeButton(
    const QString &text, int id, void (CEditSafetyFunctionsDlg::*handler)())
{
    auto *button = new QPushButton(text, this);
    SetControlId(button, id);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

int CEditSafetyFunctionsDlg::SelectedRow(const CListCtrlOD *list) const
{
    return std::max(list->GetNextSelectedItem(), -1);
}

QString CEditSafetyFunctionsDlg::SelectedText(const CListCtrlOD *list) const
{
    const int row = SelectedRow(list);
    return row >= 0 ? list->GetItemText(row, 0) : QString();
}

void CEditSafetyFunctionsDlg::FillTypes(const QString &select)
{
    const int previous = SelectedRow(m_types);
    m_types->DeleteAllItems();
    const QStringList types = m_edits.GetTypes();
    for (const QString &type : types)
        m_types->InsertItem(m_types->GetItemCount(), type, IMAGE_TYPE);
    const int wanted = select.isEmpty() ? std::clamp(previous, 0, int(types.size()) - 1) : int(types.indexOf(select));
    SelectRow(m_types, wanted);
}

void CEditSafetyFunctionsDlg::FillFunctions(const QString &select)
{
    const int previous = SelectedRow(m_functions);
    const QString type = SelectedText(m_types);
    const bool sameType = type == m_shownType;
    m_shownType = type;
    m_functions->DeleteAllItems();
    const QStringList functions = m_edits.GetFunctions(type);
    for (const QString &function : functions)
        m_functions->InsertItem(m_functions->GetItemCount(), function, IMAGE_FUNCTION);
    int wanted = 0;
    if (!select.isEmpty())
        wanted = int(functions.indexOf(select));
    else if (sameType)
        wanted = std::clamp(previous, 0, int(functions.size()) - 1);
    SelectRow(m_functions, wanted);
    UpdateButtons();
}

void CEditSafetyFunctionsDlg::UpdateButtons()
{
    const bool type = SelectedRow(m_types) >= 0;
    const int row = SelectedRow(m_functions);
    const bool function = type && row >= 0;
    const auto enable = [this](int id, bool on) {
        if (QWidget *button = FindControlById(this, id))
            button->setEnabled(on);
    };
    enable(IDC_ADD_FUNCTION, type);
    enable(IDC_EDIT_FUNCTION, function);
    enable(IDC_DELETE_FUNCTION, function);
    enable(IDC_FUNCTION_UP, function && row > 0);
    enable(IDC_FUNCTION_DOWN, function && row < m_functions->GetItemCount() - 1);
}

void CEditSafetyFunctionsDlg::OnAddType()
{
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_NAME, IDS_CATEGORY, this);
    dialog.SetRadiosHidden(true);
    if (dialog.exec() == QDialog::Accepted && m_edits.AddType(dialog.GetName()))
        FillTypes(dialog.GetName());
}

void CEditSafetyFunctionsDlg::OnEditType()
{
    const QString oldName = SelectedText(m_types);
    if (oldName.isEmpty())
        return;
    CEditItemDlg dialog(CEditItemDlg::IDD_NAME, IDS_CATEGORY, oldName, QString(), true, this);
    dialog.SetRadiosDisabled(true);
    dialog.SetRadiosHidden(true);
    if (dialog.exec() == QDialog::Accepted && m_edits.RenameType(oldName, dialog.GetName()))
        FillTypes(dialog.GetName());
}

void CEditSafetyFunctionsDlg::OnDeleteType()
{
    const QString type = SelectedText(m_types);
    if (!type.isEmpty() && m_edits.DeleteType(type)) {
        FillTypes({});
        FillFunctions({});
    }
}

void CEditSafetyFunctionsDlg::MoveType(bool up)
{
    const int row = SelectedRow(m_types);
    const int target = up ? row - 1 : row + 1;
    if (row < 0 || target < 0 || target >= m_types->GetItemCount())
        return;
    const QString type = SelectedText(m_types);
    if (m_edits.MoveType(type, up))
        FillTypes(type);
}

void CEditSafetyFunctionsDlg::OnAddFunction()
{
    if (m_shownType.isEmpty())
        return;
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_NAME, IDS_SAFETY_FUNCTION, this);
    dialog.SetRadiosHidden(true);
    if (dialog.exec() != QDialog::Accepted || !m_edits.AddFunction(m_shownType, dialog.GetName()))
        return;
    FillFunctions(dialog.GetName());
    m_functions->setFocus(Qt::OtherFocusReason);
}

void CEditSafetyFunctionsDlg::OnEditFunction()
{
    int row = SelectedRow(m_functions);
    if (row < 0)
        row = m_functions->GetFocusedItem();
    if (row < 0 || m_shownType.isEmpty())
        return;
    const QString oldName = m_functions->GetItemText(row, 0);
    CEditItemDlg dialog(CEditItemDlg::IDD_NAME, IDS_SAFETY_FUNCTION, oldName, QString(), true, this);
    // It lives in the checklist only: the save choice shows that, and cannot be changed.
    dialog.SetRadiosDisabled(true);
    if (dialog.exec() == QDialog::Accepted && m_edits.RenameFunction(m_shownType, oldName, dialog.GetName()))
        FillFunctions(dialog.GetName());
}

void CEditSafetyFunctionsDlg::OnDeleteFunction()
{
    const QString name = SelectedText(m_functions);
    if (name.isEmpty() || m_shownType.isEmpty())
        return;
    CConfirmDeleteDlg dialog(IDS_SAFETY_FUNCTION, name, false, false, this);
    // A safety function is no item of the analysis: it can only leave the checklist.
    dialog.SetPermanentOnly(true);
    if (dialog.exec() == QDialog::Accepted && m_edits.DeleteFunction(m_shownType, name))
        FillFunctions({});
}

void CEditSafetyFunctionsDlg::MoveFunction(bool up)
{
    const int row = SelectedRow(m_functions);
    const int target = up ? row - 1 : row + 1;
    if (row < 0 || target < 0 || target >= m_functions->GetItemCount() || m_shownType.isEmpty())
        return;
    const QString name = SelectedText(m_functions);
    if (m_edits.MoveFunction(m_shownType, name, up))
        FillFunctions(name);
}
