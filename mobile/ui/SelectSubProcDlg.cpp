/*
 * Builds the modal choice of one sub-process out of an analysis. The constructor fills a two-level
 * tree from the analysis's children and keeps each sub-process's pointer in its item, so the
 * current item alone says what is selected. Selection changes switch the Select button on or off,
 * and accept copies the selection into the member that SelectSubProcess reads once the dialog has
 * closed.
 */
#include "mobile/ui/SelectSubProcDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/records/AnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/services/StringTable.h"
#include "mobile/MobileStringIds.h"
#include "ui/ImageList.h"
#include "ui/ImageListManager.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int TREE_IMAGES = 15;
// A folder heads the tree, a sheet stands for each sub-process.
constexpr int ROOT_IMAGE = 0;
constexpr int SUB_PROCESS_IMAGE = 5;
constexpr int ITEM_ROLE = Qt::UserRole;

// Without the image list the items get a null icon, and the tree still works.
QIcon TreeImage(int index)
{
    const CImageList *images = GetImageListManager().GetImageList(TREE_IMAGES);
    return images ? QIcon(images->GetImage(index)) : QIcon();
}

} // namespace

CSelectSubProcDlg::CSelectSubProcDlg(const CAnalysisInfo &analysis, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(LoadResString(IDS_SELECT_SUB_PROCESS_CAPTION));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(LoadResString(IDS_SELECT_SUB_PROCESS_TEXT), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    SetLineLength(text, PARAGRAPH_CHARS);
    SetControlId(text, IDC_TEXT);
    layout->addWidget(text);

    m_tree = new QTreeWidget(this);
    SetControlId(m_tree, IDC_TREE);
    m_tree->setHeaderHidden(true);
    m_tree->setFont(GetDefaultGuiFont());
    m_tree->setUniformRowHeights(true);
    auto *root = new QTreeWidgetItem(m_tree, {LoadResString(IDS_SUB_PROCESSES_ROOT)});
    root->setIcon(0, TreeImage(ROOT_IMAGE));
    const CQVChildArray &children = analysis.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        // Children of other types are left out, so a row's position need not match its index in
        // the analysis; the pointer kept in the item identifies the sub-process instead.
        const auto *subProcess = dynamic_cast<const CSubProcessInfo *>(children.GetAt(k));
        if (!subProcess)
            continue;
        auto *item = new QTreeWidgetItem(root, {subProcess->GetName()});
        item->setIcon(0, TreeImage(SUB_PROCESS_IMAGE));
        item->setData(0, ITEM_ROLE, QVariant::fromValue(static_cast<const void *>(subProcess)));
    }
    root->setExpanded(true);
    // With no sub-process to offer, the root becomes current and Select ends up disabled.
    m_tree->setCurrentItem(root->childCount() > 0 ? root->child(0) : root);
    layout->addWidget(m_tree, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_select = buttons->addButton(LoadResString(IDS_SELECT_BUTTON), QDialogButtonBox::AcceptRole);
    SetControlId(m_select, 1);
    SetControlId(buttons->addButton(QDialogButtonBox::Cancel), 2);
    m_select->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectSubProcDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSelectSubProcDlg::reject);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
    // A double click on the root reaches this too; the disabled button keeps it from accepting.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_select->isEnabled())
            accept();
    });
    // The tree got its current item before the signals were connected, so the button's first state
    // has to be set by hand.
    OnSelectionChanged();
    m_tree->setFocus();
}

// The root carries no data under ITEM_ROLE, so its value converts to null just as if nothing were
// selected.
const CQVInfo *CSelectSubProcDlg::SelectedSubProcess() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    return item ? static_cast<const CQVInfo *>(item->data(0, ITEM_ROLE).value<const void *>()) : nullptr;
}

void CSelectSubProcDlg::OnSelectionChanged()
{
    m_select->setEnabled(SelectedSubProcess() != nullptr);
}

// The choice is stored before the base class closes the dialog. With the root current it stays
// null and the dialog remains open.
void CSelectSubProcDlg::accept()
{
    m_chosen = SelectedSubProcess();
    if (m_chosen)
        CHelpDialog::accept();
}

// The result points at a child of the analysis, not at anything of the dialog, so it outlives the
// dialog but not that child.
const CQVInfo *SelectSubProcess(const CAnalysisInfo &analysis, QWidget *parent)
{
    CSelectSubProcDlg dialog(analysis, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.GetSubProcess() : nullptr;
}
