/*
 * Offers a new analysis or an existing one from a list of files. OnInitDialog fills the list and
 * sets the starting state, and SetOpenExisting afterwards keeps the radio buttons, the list and
 * Browse in step with m_openExisting. The event filter adds digit keys, clicks on the disabled
 * list and double clicks as quicker ways to the same state. The dialog ends through accept, reject
 * or OnBrowse, and Run turns m_openExisting and m_path into the result.
 */
#include "app/dialogs/WelcomeDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include "app/dialogs/DialogPictures.h"
#include "app/dialogs/DialogStringIds.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "platform/docview/RecentFileList.h"
#include "ui/FocusChain.h"
#include "ui/ListCtrlEx.h"
#include "ui/ListHelpers.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int PICTURE_SIZE = 40;
// The list's hit test looks this far in from the left edge, where every row has its image.
constexpr int HIT_TEST_X = 15;
// The recent-file list shows this many rows without scrolling: the most of the eight it can hold that
// keep the dialog small.
constexpr int VISIBLE_ROWS = 6;

QLabel *MakePicture(QWidget *parent, int id, const QPixmap &pixmap)
{
    auto *picture = new QLabel(parent);
    SetControlId(picture, id);
    picture->setPixmap(pixmap);
    picture->setFixedSize(PICTURE_SIZE, PICTURE_SIZE);
    return picture;
}

// The recent-file list draws its rows as dialog lists do: a selected row keeps a button-face background
// while the list has no focus, a list that cannot be used now shows it on every row, and only a usable
// list draws the focus rectangle.
class CRFLListCtrl final : public CListCtrlEx
{
public:
    using CListCtrlEx::CListCtrlEx;

protected:
    void DrawItem(QPainter &painter, const QRect &rect, int row) const override
    {
        ListCtrlDrawItem(painter, *this, row, rect);
    }
};

} // namespace

CWelcomeDlg::CWelcomeDlg(const CRecentFileList &recent, const QString &samplesFolder, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_recent(recent)
    , m_samplesFolder(samplesFolder)
    , m_images(DialogPictures::AnalysisFile(), 20, 0xFF00FF)
    , m_rows(new CRFLListCtrl(this))
    , m_new(new QRadioButton(u"Create a &New Analysis"_s, this))
    , m_open(new QRadioButton(u"O&pen an Existing Analysis"_s, this))
    , m_browse(new QPushButton(u"&Browse..."_s, this))
    , m_alwaysShow(new QCheckBox(u"Always display this welcome dialog at startup"_s, this))
{
    const qreal ratio = devicePixelRatioF();
    auto *newPicture = MakePicture(this, IDC_NEW_PICTURE, DialogPictures::NewAnalysis(PICTURE_SIZE, ratio));
    auto *openPicture = MakePicture(this, IDC_OPEN_PICTURE, DialogPictures::OpenAnalysis(PICTURE_SIZE, ratio));
    SetControlId(m_new, IDC_NEW);
    SetControlId(m_open, IDC_OPEN);
    SetControlId(m_browse, IDC_BROWSE);
    SetControlId(m_alwaysShow, IDC_ALWAYS_SHOW);
    SetControlId(m_rows, IDC_LIST);
    m_alwaysShow->setChecked(true);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->SetTwoLineRows(false);
    m_rows->SetImageList(&m_images, LVSIL_SMALL);

    auto *ok = new QPushButton(u"OK"_s, this);
    SetControlId(ok, 1);
    ok->setDefault(true);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    SetControlId(cancel, 2);
    connect(ok, &QPushButton::clicked, this, &CWelcomeDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CWelcomeDlg::reject);
    connect(m_new, &QRadioButton::clicked, this, [this] { SetOpenExisting(false); });
    connect(m_open, &QRadioButton::clicked, this, [this] { SetOpenExisting(true); });
    connect(m_browse, &QPushButton::clicked, this, &CWelcomeDlg::OnBrowse);
    connect(m_alwaysShow, &QCheckBox::clicked, this, &CWelcomeDlg::OnAlwaysShowClicked);
    connect(m_rows, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_rows->GetSelectedCount() > 0)
            accept();
    });

    auto *choices = new QGridLayout;
    choices->addWidget(newPicture, 0, 0);
    choices->addWidget(m_new, 0, 1);
    choices->addWidget(openPicture, 1, 0);
    choices->addWidget(m_open, 1, 1);
    choices->setColumnStretch(1, 1);
    auto *listRow = new QHBoxLayout;
    // Indents the list by the width of the picture column, so that it starts under the radio
    // buttons.
    listRow->addSpacing(PICTURE_SIZE + choices->horizontalSpacing());
    listRow->addWidget(m_rows, 1);
    auto *browseRow = new QHBoxLayout;
    browseRow->addStretch(1);
    browseRow->addWidget(m_browse);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_alwaysShow);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(listRow, 1);
    layout->addLayout(browseRow);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The list is made before the choices above it; Tab follows the screen.
    ChainFocus({m_new, m_open, m_rows, m_browse, m_alwaysShow, ok, cancel});
}

CWelcomeDlg::~CWelcomeDlg() = default;

void CWelcomeDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    setWindowTitle(u"Welcome to "_s + LoadResString(IDS_PROGRAM_NAME));

    // The list comes first: FillList turns the open choice off when there are no rows, and
    // SetOpenExisting looks at that to set Browse. The row fit has to precede adjustSize, which
    // works from the list's minimum size.
    FillList();
    FitListToRows();
    m_new->setChecked(true);
    SetOpenExisting(false);

    // Keys reach the focused control first: the digits are watched on every control.
    installEventFilter(this);
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls)
        control->installEventFilter(this);
    m_rows->viewport()->installEventFilter(this);

    adjustSize();
    // The size that fits the content is also the smallest that the user or a stored size can give
    // the dialog.
    setMinimumSize(size());
}

// Restores the stored size on the first show and not on later ones. A stored 500 x 400 with a
// frame 8 wide and 30 high becomes an inner 492 x 370, raised to the minimum size where that is
// larger.
void CWelcomeDlg::showEvent(QShowEvent *event)
{
    CHelpDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The stored size is the outer one, known only once the window has its frame.
    if (const std::optional<QSize> stored = CWelcomeSize::LoadStored())
        resize((*stored - (frameGeometry().size() - size())).expandedTo(minimumSize()));
    m_size.MarkInitialised();
}

// Meant to run once per dialog, since it adds the columns too. The rows go in by the order of
// m_list, so a row number in the control is an index into GetRows, which accept relies on.
void CWelcomeDlg::FillList()
{
    m_list = std::make_unique<CWelcomeList>(CWelcomeList::OfferedPaths(m_recent, m_samplesFolder));
    m_rows->InsertColumn(0, u"Name"_s);
    m_rows->InsertColumn(1, u"Location"_s);
    const std::vector<CWelcomeList::SRow> &rows = m_list->GetRows();
    for (int row = 0; row < int(rows.size()); ++row) {
        m_rows->InsertItem(row, rows[size_t(row)].name, 0);
        m_rows->SetItemText(row, 1, rows[size_t(row)].location);
    }
    const QFontMetrics metrics(m_rows->font());
    // Four spaces of room. With a 4 pixel space, a longest name of 120 and an image 20 wide, the
    // name column becomes 120 + 20 + 16 = 156 pixels; the location takes the rest.
    const int padding = 4 * metrics.horizontalAdvance(QLatin1Char(' '));
    int nameWidth = metrics.horizontalAdvance(u"Name"_s) + padding;
    if (!rows.empty()) {
        nameWidth = 0;
        for (const CWelcomeList::SRow &row : rows)
            nameWidth = std::max(nameWidth, metrics.horizontalAdvance(row.name));
        nameWidth += m_images.GetImageSize().width() + padding;
        SelectRow(0);
    } else {
        // SetOpenExisting, eventFilter and OnDisabledListClick read this button's state as the
        // sign that there is nothing to open from the list.
        m_open->setEnabled(false);
    }
    m_rows->setColumnWidth(0, nameWidth);
    m_rows->header()->setStretchLastSection(true);
}

void CWelcomeDlg::FitListToRows()
{
    // The rows' height comes from the list's font and images, whether or not any row is filled yet.
    const int rowHeight = m_rows->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
    // Header, rows and both frame edges: with a header of 24, rows of 20 and a frame of 1 this is
    // 24 + 120 + 2 = 146 pixels.
    const int height = m_rows->header()->sizeHint().height() + VISIBLE_ROWS * rowHeight + 2 * m_rows->frameWidth();
    m_rows->setMinimumSize(CharsWidth(m_rows, PARAGRAPH_CHARS), height);
}

void CWelcomeDlg::SelectRow(int row)
{
    m_rows->clearSelection();
    m_rows->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_rows->EnsureVisible(row);
}

// Changes the choice while the dialog stays open. setChecked does not emit clicked, so calling
// this from the clicked handlers cannot loop back into it.
void CWelcomeDlg::SetOpenExisting(bool open)
{
    m_openExisting = open;
    m_new->setChecked(!open);
    m_open->setChecked(open);
    m_rows->setEnabled(open);
    // With no recent files the open choice is off, so Browse is the only way left to open a file.
    m_browse->setEnabled(open || !m_open->isEnabled());
    UpdateListColours();
    // A disabled widget cannot take the focus, so this has to follow setEnabled.
    if (open)
        m_rows->setFocus(Qt::OtherFocusReason);
}

void CWelcomeDlg::UpdateListColours()
{
    // The space below the rows matches them.
    const QPalette colours = palette();
    m_rows->SetBkColor(m_rows->isEnabled() ? colours.color(QPalette::Base) : colours.color(QPalette::Button));
}

void CWelcomeDlg::OnAlwaysShowClicked(bool checked)
{
    // Turning the option on needs no question; turning it off stands only on a Yes. Run passes on
    // the final state of the box.
    if (checked)
        return;
    if (PromptMessage(IDS_CONFIRM_WELCOME_OFF, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        m_alwaysShow->setChecked(true);
}

void CWelcomeDlg::OnBrowse()
{
    // Open with an empty path tells Run's caller that no file was picked here. The base accept is
    // called directly, because this class's own would look at the selected row.
    m_openExisting = true;
    m_path.clear();
    QDialog::accept();
}

void CWelcomeDlg::accept()
{
    const int selected = m_rows->GetNextSelectedItem();
    // m_list decides from the choice and the selected row; AskForRow leaves the dialog open.
    switch (m_list->OnOk(m_openExisting, selected)) {
    case CWelcomeList::OkOutcome::AskForRow:
        PromptMessage(IDS_SELECT_RECENT_FILE, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return;
    case CWelcomeList::OkOutcome::OpenPath:
        m_path = m_list->GetRows()[size_t(selected)].path;
        break;
    case CWelcomeList::OkOutcome::NewAnalysis:
        m_path.clear();
        break;
    }
    // The outer size is saved, frame included, which is why showEvent takes the frame off again.
    m_size.Save(frameGeometry().size());
    QDialog::accept();
}

void CWelcomeDlg::reject()
{
    m_size.Save(frameGeometry().size());
    QDialog::reject();
}

void CWelcomeDlg::resizeEvent(QResizeEvent *event)
{
    CHelpDialog::resizeEvent(event);
    // The first layout of a window is no resize by the user.
    if (event->oldSize().isValid() && event->size() != event->oldSize())
        m_size.OnResized();
}

bool CWelcomeDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && OnKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_rows->viewport() && event->type() == QEvent::MouseButtonPress
        && OnDisabledListClick(static_cast<QMouseEvent *>(event)))
        return true;
    // A double click on a radio button chooses and confirms in one go. For the open button a row
    // must be selected; otherwise the event goes on as usual.
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_new) {
            SetOpenExisting(false);
            accept();
            return true;
        }
        if (watched == m_open && m_open->isEnabled() && m_rows->GetSelectedCount() > 0) {
            SetOpenExisting(true);
            accept();
            return true;
        }
    }
    return CHelpDialog::eventFilter(watched, event);
}

bool CWelcomeDlg::OnKey(QKeyEvent *event)
{
    // The keypad flag is let through so that the keypad's digits work too; with Shift, Ctrl or Alt
    // held the key is left to the focused control.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (event->key() < Qt::Key_1 || event->key() > Qt::Key_8 || !m_list || !m_list->CanOpenExisting())
        return false;
    if (const std::optional<int> row = m_list->RowForKey(event->key())) {
        SetOpenExisting(true);
        SelectRow(*row);
    }
    // The digit is consumed even when RowForKey gives no row for it, so it does not reach the
    // focused control.
    return true;
}

// Works because an event filter sees the press before the disabled viewport drops it. An enabled
// list handles its clicks itself, and an empty one has nothing to switch to.
bool CWelcomeDlg::OnDisabledListClick(QMouseEvent *event)
{
    // A click into the list while "new" is chosen picks the row and switches to opening it.
    if (m_rows->isEnabled() || !m_open->isEnabled() || event->button() != Qt::LeftButton)
        return false;
    // Only the height of the click counts, so it finds the row from whichever column was clicked.
    // When no row is hit, the choice still switches and the selection stays as it was.
    const SListHitTest hit = m_rows->HitTest(QPoint(HIT_TEST_X, event->position().toPoint().y()));
    SetOpenExisting(true);
    if (hit.row >= 0)
        SelectRow(hit.row);
    return true;
}

SWelcomeResult CWelcomeDlg::Run()
{
    const int result = exec();
    // The check box counts however the dialog ended, Cancel included.
    SetWelcomeDialogOn(m_alwaysShow->isChecked());
    if (result != QDialog::Accepted)
        return {};
    if (m_openExisting)
        return {SWelcomeResult::Choice::OpenExisting, m_path};
    return {SWelcomeResult::Choice::NewAnalysis, {}};
}
