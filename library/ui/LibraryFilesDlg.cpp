/*
 * Provides the shared frame of the dialogs that list library files: the list, the common buttons,
 * their layout and the keyboard handling. A derived class supplies the columns and its own
 * buttons, calls LayOutButtons to place everything, and calls FinishFill after it has put rows in
 * the list. Changes of the current row or the selection, button clicks and menu choices then flow
 * back to it through the virtual methods.
 */
#include "library/ui/LibraryFilesDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "library/SharedLibraryConfig.h"
#include "library/ui/LibraryTransferDlgCommands.h"
#include "ui/ImageListManager.h"
#include "ui/LibraryDialogParts.h"
#include "ui/ListHelpers.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"
#include "ui/XPMenuButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned MANAGE_DIALOG = 359;
constexpr unsigned SHARING_DIALOG = 703;
constexpr int MANAGE_MENU = 1230;
constexpr int SHARING_MENU = 1233;
constexpr int VISIBLE_ROWS = 12;
// How much of the description the list asks room for, in characters.
constexpr int DESCRIPTION_CHARS = 45;
// The widest the list asks to be, in characters: with its buttons and the window's frame the dialog
// then fits a 1024 x 768 screen beside a desktop panel at its side. Columns that need more room scroll.
constexpr int LIST_CHARS = 96;

} // namespace

// Creates the widgets and their connections but no layout, because the derived class's own buttons
// do not exist yet; LayOutButtons places them all later.
CLibraryFilesDlg::CLibraryFilesDlg(unsigned templateId,
    const QString &title,
    const SListSetup &list,
    const QString &intro,
    int introId,
    int closeId,
    QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_list(new CLibraryFileListCtrl(this))
    , m_help(MakeLibraryDialogButton(this, IDC_HELP, u"&Help"_s))
    , m_sharing(MakeLibraryDialogMenuButton(this, IDC_SHARING, u"Sh&aring..."_s, SHARING_MENU))
    , m_manage(MakeLibraryDialogMenuButton(this, IDC_MANAGE, u"&Manage..."_s, MANAGE_MENU))
    , m_close(MakeLibraryDialogButton(this, closeId, u"&Close"_s))
    , m_intro(intro)
    , m_introId(introId)
{
    setWindowTitle(title);
    setSizeGripEnabled(true);

    SetControlId(m_list, list.id);
    m_list->setObjectName(list.objectName);
    m_list->SetTwoLineRows(false);
    m_list->setSelectionMode(list.selection);
    m_list->SetShowSelAlways(true);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(true);
    m_list->SetImageList(GetImageListManager().GetImageList(list.images), LVSIL_SMALL);
    for (int column = 0; column < list.columns.size(); ++column)
        m_list->InsertColumn(column, list.columns[column]);
    // The hook belongs to the derived list class, while m_list is declared as its base, hence the
    // cast. accept is virtual, so a double click reaches the override of the actual dialog.
    static_cast<CLibraryFileListCtrl *>(m_list)->onDoubleClick = [this] { accept(); };

    // A click on the button asks for the operation; its menu runs one directly.
    connect(
        m_manage, &QPushButton::clicked, this, [this] { OnLibraryCommand(ChooseLibraryCommand(this, MANAGE_DIALOG)); });
    connect(m_sharing, &QPushButton::clicked, this, [this] {
        OnLibraryCommand(ChooseLibraryCommand(this, SHARING_DIALOG));
    });
    for (CXPMenuButton *button : {m_sharing, m_manage})
        connect(button, &CXPMenuButton::CommandChosen, this, &CLibraryFilesDlg::OnLibraryCommand);
    // Read once at construction: turning sharing on or off elsewhere does not change an open
    // dialog by itself.
    m_sharing->setEnabled(IsSharedLibraryEnabled());
    // Both signals are needed, since the current row can move without a change of the selection
    // and the other way round. The handlers call a pure virtual method, so neither may change
    // before the derived object is constructed.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
}

// Call this once, from the derived class: it gives the dialog its only top-level layout and
// creates the introduction label.
void CLibraryFilesDlg::LayOutButtons(const std::vector<QPushButton *> &buttons)
{
    auto *intro = new QLabel(m_intro, this);
    if (m_introId != 0)
        SetControlId(intro, m_introId);
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);

    auto *layout = new QGridLayout(this);
    layout->addWidget(intro, 0, 0, 1, 2);
    layout->addWidget(m_list, 1, 0);
    auto *column = new QVBoxLayout;
    std::vector<QWidget *> order{m_list};
    for (QPushButton *button : buttons) {
        column->addWidget(button);
        order.push_back(button);
    }
    column->addWidget(m_help);
    // The stretch pushes Sharing, Manage and Close to the bottom, while the dialog's own buttons
    // and Help stay at the top.
    column->addStretch();
    for (QPushButton *button : std::initializer_list<QPushButton *>{m_sharing, m_manage, m_close})
        column->addWidget(button);
    layout->addLayout(column, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_help, m_sharing, m_manage, m_close})
        order.push_back(widget);
    // Links each widget to the one before it, starting at the list. The pairs have to be set in
    // sequence for the chain to come out in this order.
    for (size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void CLibraryFilesDlg::FinishFill(int row)
{
    // The description is taken to be the last column, so the list needs at least one column by
    // now.
    const int description = m_list->header()->count() - 1;
    int width = 0;
    for (int column = 0; column < description; ++column) {
        m_list->setColumnWidth(column, ListCtrlContentWidth(*m_list, column, true));
        width += m_list->columnWidth(column);
    }
    m_list->setColumnWidth(description, ListCtrlContentWidth(*m_list, description, false));
    // A short description asks for its own width and a long one for at most 45 characters, so one
    // wordy file does not widen the dialog. The frame and a vertical scroll bar are added so that
    // they do not cover the text.
    width += std::min(ListCtrlContentWidth(*m_list, description, true), CharsWidth(m_list, DESCRIPTION_CHARS))
        + 2 * m_list->frameWidth() + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The request is capped at 96 characters, so contents of 120 characters scroll. The minimum
    // only grows: a refresh that finds shorter names does not shrink the list.
    m_list->setMinimumWidth(std::max(m_list->minimumWidth(), std::min(width, CharsWidth(m_list, LIST_CHARS))));
    // Counts one and a half font heights for a row. With a font 16 pixels high, 12 * 16 * 3 / 2
    // gives 288 pixels, plus the header. Multiplying before dividing keeps the half.
    m_list->setMinimumHeight(
        m_list->header()->sizeHint().height() + VISIBLE_ROWS * m_list->fontMetrics().height() * 3 / 2);
    if (row >= 0)
        SelectRow(row);
}

void CLibraryFilesDlg::SelectRow(int row)
{
    // Cleared first because the list may allow several selected rows, and exactly this one should
    // remain.
    m_list->clearSelection();
    m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->EnsureVisible(row);
}

void CLibraryFilesDlg::SelectAfterDelete(int row)
{
    // If five rows lose those at 3 and 4, three are left and min(3, 2) selects row 2. If row 1 of
    // five goes, the row that moved up to 1 is selected. An emptied list gives -1 and selects
    // nothing.
    const int next = std::min(row, m_list->GetItemCount() - 1);
    if (next >= 0)
        SelectRow(next);
    // Called directly because an emptied list skips SelectRow, and the buttons must still follow
    // the new state.
    UpdateButtons();
}

void CLibraryFilesDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        OnRefresh();
        return;
    }
    // A focused push button keeps Enter for itself through the base class. From elsewhere in the
    // dialog, such as the list, Enter runs accept.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !qobject_cast<QPushButton *>(focusWidget())) {
        accept();
        return;
    }
    CHelpDialog::keyPressEvent(event);
}
