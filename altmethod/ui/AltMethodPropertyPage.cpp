/*
 * Runs a small wizard inside one sheet page. The tree's current item decides which topic is shown:
 * clicks, Back and Next, the spelling check and a new document change that item, and OnNodeChanged
 * then discards the old pane and makes the next. RecalcLayout sizes the tree, the splitter and the
 * host label, and gives the pane the host's rectangle; OnSplitterMoved places the separator and
 * buttons from that same rectangle. The host label therefore stays the geometry reference even
 * while it is hidden behind a pane.
 */
#include "altmethod/ui/AltMethodPropertyPage.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTreeView>

#include <vector>

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AMNextStepsDlg.h"
#include "altmethod/ui/AMPane.h"
#include "altmethod/ui/AMPaneFactory.h"
#include "altmethod/ui/AltMethodSpelling.h"
#include "core/document/QuillestraDoc.h"
#include "core/settings/SettingsStore.h"
#include "ui/ImageList.h"
#include "ui/ImageListManager.h"
#include "ui/SplitterBar.h"
#include "ui/UiHelpers.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int TOPIC_IMAGES = 24;
constexpr int MINIMUM_SIDE_WIDTH = 50;
// The topic number travels with its tree item under this role. An item or index without it reads
// as 0, which is why 0 means "no topic" throughout the page.
constexpr int NODE_ROLE = Qt::UserRole + 1;
// Room under the pane for the separator and the buttons.
constexpr int BUTTON_ROW_GAP = 6;

// The page's fonts are the desktop's, a little larger.
QFont ScaledFont(double factor)
{
    return CAMPane::ScaleFont(GetDefaultGuiFont(), factor);
}

} // namespace

CAltMethodPropertyPage::CAltMethodPropertyPage(CQuillestraPropertySheet &sheet)
    : CSheetPage(IDD, CQuillestraPropertySheet::PageCaption(3), sheet)
    , m_model(new QStandardItemModel(this))
    , m_tree(new QTreeView(this))
    , m_splitter(new CSplitterBar(this))
    , m_paneHost(new QLabel(this))
    , m_separator(new QFrame(this))
    , m_back(new QPushButton(u"<< &Back"_s, this))
    , m_next(new QPushButton(u"&Next >>"_s, this))
{
    setObjectName(u"AltMethodPropertyPage"_s);
    // The page's template size; the layout follows every resize.
    resize(530, 406);
    AddVideo(CAMPane::VIDEO_ALT_METHODS);

    SetControlId(m_tree, IDC_TREE);
    m_tree->setObjectName(u"topics"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setDragEnabled(false);
    m_tree->setFont(ScaledFont(9.0 / 8.0));
    m_tree->setGeometry(3, 6, 218, 393);
    const CImageList *images = GetImageListManager().GetImageList(TOPIC_IMAGES);
    for (const SAMNode &row : CAMNodeTable::Get().GetRows()) {
        auto *item = new QStandardItem(CAMNodeTable::Get().GetTitle(row.node));
        if (images)
            item->setIcon(QIcon(images->GetImage(row.image)));
        item->setData(row.node, NODE_ROLE);
        m_model->appendRow(item);
    }
    m_tree->setModel(m_model);
    // This has to follow setModel, which creates the selection model; before that there is nothing
    // to connect to.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OnNodeChanged(); });

    SetControlId(m_splitter, IDC_SPLITTER);
    m_splitter->setGeometry(223, 6, 5, 393);
    connect(m_splitter, &CSplitterBar::repositioned, this, &CAltMethodPropertyPage::OnSplitterMoved);

    SetControlId(m_paneHost, IDC_PANE_HOST);
    m_paneHost->setGeometry(232, 6, 293, 360);
    m_splitter->AttachWindow(m_tree, 0, MINIMUM_SIDE_WIDTH);
    m_splitter->AttachWindow(m_paneHost, 1, MINIMUM_SIDE_WIDTH);

    SetControlId(m_separator, IDC_SEPARATOR);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);

    const QFont buttonFont = ScaledFont(10.0 / 8.0);
    for (QPushButton *button : {m_back, m_next}) {
        button->setFont(buttonFont);
        // In a dialog an auto-default button with the focus answers the Enter key, so both buttons
        // opt out.
        button->setAutoDefault(false);
        button->resize(button->sizeHint());
    }
    SetControlId(m_back, IDC_BACK);
    SetControlId(m_next, IDC_NEXT);
    connect(m_back, &QPushButton::clicked, this, &CAltMethodPropertyPage::OnBack);
    connect(m_next, &QPushButton::clicked, this, &CAltMethodPropertyPage::OnNext);
    setTabOrder(m_tree, m_back);
    setTabOrder(m_back, m_next);
}

CAltMethodPropertyPage::~CAltMethodPropertyPage()
{
    DestroyPane();
    // The width is stored only if the stored one was applied and the user could see the result.
    // Otherwise a page that was never shown would overwrite the remembered position with its
    // template layout.
    if (m_splitApplied && m_paneSeen) {
        const int width = m_splitter->GetLeftWidthToStore();
        GetSettingsStore().SetValue(SETTING_SPLIT_POSITION, &width, nullptr);
    }
}

void CAltMethodPropertyPage::OnInitDialog()
{
    CSheetPage::OnInitDialog();
    // A document that arrived earlier may already have selected a topic, and that choice is kept.
    if (GetSelectedNode() == 0)
        SelectNode(AM_NODE_OVERVIEW);
}

CAnalysisInfo *CAltMethodPropertyPage::GetAnalysis() const
{
    return m_document ? m_document->GetAnalysisInfo() : nullptr;
}

void CAltMethodPropertyPage::OnDocumentChanged(CQuillestraDoc *document)
{
    m_document = document;
    // The pane shown is made again for the new analysis, from the Overview, which binds nothing.
    DestroyPane();
    // Clearing the current item makes the selection below a real change. If the Overview was
    // already current, selecting it again would emit no signal and the page would be left without
    // a pane.
    m_tree->setCurrentIndex(QModelIndex());
    if (document && document->GetAnalysisInfo()) {
        SelectNode(AM_NODE_OVERVIEW);
        m_tree->setFocus();
    }
}

bool CAltMethodPropertyPage::OnSetActive()
{
    const bool active = CSheetPage::OnSetActive();
    if (m_pane)
        m_pane->Refresh(CAMPane::REFRESH_ACTIVATED);
    return active;
}

int CAltMethodPropertyPage::GetSelectedNode() const
{
    // With no current item the index is invalid, its data is an empty variant and the result is 0.
    return m_tree->currentIndex().data(NODE_ROLE).toInt();
}

void CAltMethodPropertyPage::SelectNode(int node)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(NODE_ROLE).toInt() == node) {
            // The change signal runs OnNodeChanged before this call returns, so the caller finds
            // the new pane in place; the spelling check relies on that. Selecting the topic that
            // is already current keeps its pane.
            m_tree->setCurrentIndex(index);
            return;
        }
    }
}

void CAltMethodPropertyPage::OnNodeChanged()
{
    const int node = GetSelectedNode();
    DestroyPane();
    if (node != 0)
        ShowPane(node);
}

void CAltMethodPropertyPage::ShowPane(int node)
{
    CAMPane *pane = CreateAMPane(node, *this);
    // A topic for which no pane is made shows the bare host label instead.
    if (!pane) {
        m_paneHost->show();
        return;
    }
    // Set before CreatePane, so that code asking for the current pane while the controls are being
    // made gets this one.
    m_pane = pane;
    pane->setGeometry(m_paneHost->geometry());
    pane->CreatePane();
    m_splitter->AttachWindow(pane, 1, MINIMUM_SIDE_WIDTH);
    m_splitter->SetSecondWindow(m_paneHost, 1);
    // The stored width is applied once, with the first pane. Later topics keep the place where the
    // user has left the splitter.
    if (!m_splitApplied) {
        m_splitApplied = true;
        m_splitter->RestoreLeftWidth(GetSettingsStore().GetNumber(SETTING_SPLIT_POSITION));
        m_splitter->RepositionWindows();
    }
    RecalcLayout();
    m_paneHost->hide();
    pane->show();
    // A pane made while another page is in front does not count yet; showEvent counts it when this
    // page appears.
    m_paneSeen = m_paneSeen || isVisible();
    SetPaneTabOrder(*pane);
}

void CAltMethodPropertyPage::SetPaneTabOrder(QWidget &pane)
{
    // The pane is made after Back and Next: its controls go between the tree and Back, in their order.
    std::vector<QWidget *> controls;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the pane, and widgets outside the pane are skipped. The controls are collected first because
    // setTabOrder rewires the chain being walked.
    for (QWidget *widget = pane.nextInFocusChain(); widget && widget != &pane; widget = widget->nextInFocusChain()) {
        if (pane.isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus))
            controls.push_back(widget);
    }
    QWidget *previous = m_tree;
    for (QWidget *control : controls) {
        setTabOrder(previous, control);
        previous = control;
    }
    // For a pane with controls A and B the order becomes tree, A, B, Back, Next; for one without
    // controls, Back follows the tree directly.
    setTabOrder(previous, m_back);
    setTabOrder(m_back, m_next);
}

void CAltMethodPropertyPage::DestroyPane()
{
    // The pane may be the sender of what brought us here: it goes once that is done.
    if (CAMPane *pane = m_pane) {
        pane->hide();
        // Cleared by hand because the QPointer only becomes null on actual deletion, which comes
        // later; until then commands and layout would still reach the hidden pane.
        m_pane = nullptr;
        pane->deleteLater();
    }
}

void CAltMethodPropertyPage::showEvent(QShowEvent *event)
{
    CSheetPage::showEvent(event);
    m_paneSeen = m_paneSeen || m_pane;
}

void CAltMethodPropertyPage::resizeEvent(QResizeEvent *event)
{
    CSheetPage::resizeEvent(event);
    // An empty size is ignored so that the last real layout stands.
    if (event->size().width() != 0 && event->size().height() != 0)
        RecalcLayout();
}

void CAltMethodPropertyPage::RecalcLayout()
{
    // The tree's own position supplies the margins: 3 at the sides and 6 at the top, from the
    // constructor.
    const int m = m_tree->x();
    const int t = m_tree->y();
    // At the template height of 406 the bottom is 406 - 12 = 394, so the tree runs from 6 to 394.
    // With buttons 24 high the host ends at 394 - 24 - 12 = 358.
    const int bottom = height() - 2 * t;
    const int buttonHeight = m_next->sizeHint().height();
    m_tree->setGeometry(m, t, m_tree->width(), qMax(0, bottom - t));
    m_splitter->setGeometry(m_splitter->x(), t, m_splitter->width(), qMax(0, bottom - t));
    const int hostBottom = bottom - buttonHeight - 2 * BUTTON_ROW_GAP;
    // The qMax calls keep the sizes from going negative when the page is smaller than its margins
    // and buttons.
    const QRect host(m_paneHost->x(), t, qMax(0, width() - 2 * m - m_paneHost->x()), qMax(0, hostBottom - t));
    m_paneHost->setGeometry(host);
    if (m_pane)
        m_pane->setGeometry(host);
    m_splitter->AttachWindow(m_tree, 0, MINIMUM_SIDE_WIDTH);
    m_splitter->AttachWindow(m_pane ? static_cast<QWidget *>(m_pane) : m_paneHost, 1, MINIMUM_SIDE_WIDTH);
    m_splitter->SetSecondWindow(m_pane ? m_paneHost : nullptr, 1);
    m_splitter->KeepWithinLimits();
    m_splitter->RepositionWindows();
}

void CAltMethodPropertyPage::OnSplitterMoved()
{
    // Back sits under the pane's left edge, Next under its right edge, the separator spans the pane.
    const QRect host = m_paneHost->geometry();
    const int buttonHeight = m_next->sizeHint().height();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A host ending at 358
    // puts the buttons at 370, and with a height of 24 they end level with the tree at 394.
    const int buttonTop = host.bottom() + 1 + 2 * BUTTON_ROW_GAP;
    m_separator->setGeometry(host.left(), host.bottom() + 1 + BUTTON_ROW_GAP / 2, host.width(), 2);
    m_back->setGeometry(host.left(), buttonTop, m_back->sizeHint().width(), buttonHeight);
    const int nextWidth = m_next->sizeHint().width();
    m_next->setGeometry(host.right() + 1 - nextWidth, buttonTop, nextWidth, buttonHeight);
    update();
}

void CAltMethodPropertyPage::OnBack()
{
    const int before = AMNodeBefore(GetSelectedNode());
    if (before != 0)
        SelectNode(before);
}

void CAltMethodPropertyPage::OnNext()
{
    const int after = AMNodeAfter(GetSelectedNode());
    if (after != 0) {
        SelectNode(after);
        return;
    }
    // No following topic can also mean that none is selected; only the last topic leads to the
    // closing dialog.
    if (GetSelectedNode() != 0)
        RunNextSteps();
}

void CAltMethodPropertyPage::RunNextSteps()
{
    CAMNextStepsDlg dialog(this);
    switch (dialog.exec()) {
    case CAMNextStepsDlg::RETURN_TO_START:
        SelectNode(AM_NODE_OVERVIEW);
        break;
    case CAMNextStepsDlg::REPORTS:
        CAMPane::RunMainWindowCommand(this, CAMPane::ID_REPORTS);
        break;
    // Any other way out of the dialog leaves the last topic on the screen.
    default:
        break;
    }
}

bool CAltMethodPropertyPage::OnCommand(int id)
{
    switch (id) {
    case CAMPane::ID_EDIT_CUT:
    case CAMPane::ID_EDIT_COPY:
    case CAMPane::ID_EDIT_PASTE:
        return m_pane && m_pane->DoEditCommand(id);
    case ID_SPELLING:
        // The origin is set first because the check ends by reporting to the sheet.
        Sheet().SetSpellCheckOrigin(3);
        CheckSpelling();
        return true;
    default:
        return false;
    }
}

bool CAltMethodPropertyPage::UpdateCommand(int id, QAction &action)
{
    switch (id) {
    case CAMPane::ID_EDIT_CUT:
    case CAMPane::ID_EDIT_COPY:
    case CAMPane::ID_EDIT_PASTE:
        // The command counts as handled even when it is disabled, so the answer is true either
        // way.
        action.setEnabled(m_pane && m_pane->GetFocusedEdit());
        return true;
    case ID_SPELLING:
        action.setEnabled(GetAnalysis() != nullptr);
        return true;
    default:
        return false;
    }
}

void CAltMethodPropertyPage::CheckSpelling()
{
    CheckAltMethodSpelling(*this);
}

CSheetPage *MakeAltMethodSheetPage(CQuillestraPropertySheet &sheet)
{
    return new CAltMethodPropertyPage(sheet);
}
