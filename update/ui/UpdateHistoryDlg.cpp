/*
 * Shows the log of past updates as a table that can be narrowed to the successful or the failed
 * ones. The constructor only builds the widgets; OnInitDialog then attaches the row image, sizes
 * the columns, fills the list for the first time and gives the link its address. FillList reads
 * the log file again on each call, so a change of view also picks up entries written since. The
 * log is only read here.
 */
#include "update/ui/UpdateHistoryDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HelpSupport.h"
#include "ui/HyperLink.h"
#include "ui/ImageList.h"
#include "ui/UiHelpers.h"
#include "update/HistoryView.h"
#include "update/ProductIdentity.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kImageWidth = 14;
// Background of the drawn image and transparent colour of the image list: both must use the same
// value, or the rows show a magenta square.
constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr int kListLines = 9;
// Room around a cell's text.
constexpr int kCellPadding = 12;

// The values serve as column indexes in the list. SizeColumns loops from the first to the last, so
// they must stay without gaps, with the result at the end.
enum Column
{
    DATE_COLUMN,
    VERSION_COLUMN,
    PRIOR_VERSION_COLUMN,
    UPDATER_VERSION_COLUMN,
    RESULT_COLUMN,
};

// The rows' image: a package with the arrow of an update, on the list's transparent magenta.
QPixmap DrawRowImage()
{
    // The strip is exactly one image wide, so the image list holds a single image, index 0, which
    // FillList gives to each row.
    QPixmap strip(kImageWidth, kImageWidth);
    strip.fill(QColor(kMagenta));
    QPainter painter(&strip);
    painter.setPen(QColor(0x7A, 0x52, 0x1E));
    painter.setBrush(QColor(0xD9, 0xA4, 0x5B));
    painter.drawRect(1, 5, 11, 8);
    painter.drawLine(1, 8, 12, 8);
    // The arrow is painted last, over the box, and without a pen so that it gets no brown outline.
    // It runs from the top edge down to its tip at (6, 8), on the line across the box.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x6F, 0xC4));
    painter.drawPolygon(
        QPolygon({QPoint(4, 0), QPoint(9, 0), QPoint(9, 3), QPoint(11, 3), QPoint(6, 8), QPoint(2, 3), QPoint(4, 3)}));
    return strip;
}

} // namespace

CUpdateHistoryDlg::CUpdateHistoryDlg(const QString &updatesFolder, const QString &releaseNotesUrl, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_historyPath(QDir(updatesFolder).filePath(HISTORY_LOG_FILE_NAME))
    , m_releaseNotesUrl(releaseNotesUrl)
{
    setObjectName(u"UpdateHistoryDlg"_s);
    setWindowTitle(u"Product Update History"_s);
    setSizeGripEnabled(true);

    auto *explanation = new QLabel(
        u"The list below summarizes the updates that have been applied to this product installation."_s, this);
    SetControlId(explanation, IDC_EXPLANATION);
    explanation->setWordWrap(true);

    auto *viewsLabel = new QLabel(u"&Views:"_s, this);
    m_views = new QComboBox(this);
    SetControlId(m_views, IDC_VIEWS);
    // FillList casts the chosen index to HistoryView, so the order of these texts must match the
    // order of that enumeration.
    m_views->addItems({u"Show All Updates"_s,
        u"Show Updates That Completed Successfully"_s,
        u"Show Updates That Completed In Error"_s});
    m_views->setCurrentIndex(static_cast<int>(HistoryView::Successful));
    viewsLabel->setBuddy(m_views);

    m_list = new CEmptyTextListCtrl(this);
    SetControlId(m_list, IDC_LIST);
    m_list->emptyText = u"There are no items to display."_s;
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumHeight(m_list->fontMetrics().height() * kListLines);
    m_list->InsertColumn(DATE_COLUMN, u"Date"_s);
    m_list->InsertColumn(VERSION_COLUMN, u"Version"_s);
    m_list->InsertColumn(PRIOR_VERSION_COLUMN, u"Prior Version"_s);
    m_list->InsertColumn(UPDATER_VERSION_COLUMN, u"Updater Version"_s);
    m_list->InsertColumn(RESULT_COLUMN, u"Result"_s);
    m_list->header()->setStretchLastSection(true);

    // The address stays empty until OnInitDialog sets it.
    m_link = new CHyperLink(u"Click here to view release notes for all product updates"_s, {}, this);
    SetControlId(m_link, IDC_RELEASE_NOTES);
    // The address comes from UpdateCfg.ini: the shell opener checks it before anything is opened.
    m_link->openWithShell = true;

    auto *buttons = new QDialogButtonBox(this);
    auto *help = buttons->addButton(u"&Help"_s, QDialogButtonBox::HelpRole);
    SetControlId(help, IDC_HELP_BUTTON);
    auto *close = buttons->addButton(u"&Close"_s, QDialogButtonBox::RejectRole);
    SetControlId(close, IDC_CLOSE);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &CUpdateHistoryDlg::OnCancel);
    // Connected only after the entries and the first choice are set, so that building the box does
    // not fill the list early.
    connect(m_views, &QComboBox::currentIndexChanged, this, &CUpdateHistoryDlg::FillList);

    auto *views = new QHBoxLayout;
    views->addWidget(viewsLabel);
    views->addWidget(m_views, 1);
    auto *column = new QVBoxLayout(this);
    column->addWidget(explanation);
    column->addLayout(views);
    column->addWidget(m_list, 1);
    column->addWidget(m_link, 0, Qt::AlignLeft);
    column->addWidget(buttons);
}

CUpdateHistoryDlg::~CUpdateHistoryDlg() = default;

void CUpdateHistoryDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    // The list is handed a bare pointer, so the images are kept in a member and not in a local
    // variable.
    m_images = std::make_unique<CImageList>(DrawRowImage(), kImageWidth, kMagenta);
    m_list->SetImageList(m_images.get(), LVSIL_SMALL);
    // The widths depend on the headings and one sample result, not on the rows, so this can come
    // before the list is filled.
    SizeColumns();
    FillList();
    m_link->SetURL(m_releaseNotesUrl);
}

void CUpdateHistoryDlg::SizeColumns()
{
    // Each column as wide as its heading, then the date four times that, both versions as wide as
    // the Updater's, and the result taking what is left.
    QHeaderView *header = m_list->header();
    // The order matters, because later steps read widths set by earlier ones. With headings 40,
    // 50, 80, 100 and 45 wide, the date grows to 160 and both version columns take 100 from the
    // Updater's column.
    for (int column = DATE_COLUMN; column <= RESULT_COLUMN; ++column)
        header->resizeSection(column, header->sectionSizeHint(column));
    header->resizeSection(DATE_COLUMN, 4 * header->sectionSize(DATE_COLUMN));
    header->resizeSection(VERSION_COLUMN, header->sectionSize(UPDATER_VERSION_COLUMN));
    header->resizeSection(PRIOR_VERSION_COLUMN, header->sectionSize(UPDATER_VERSION_COLUMN));
    // Wide enough that a result in error is read whole without widening the dialog.
    const int resultWidth = m_list->fontMetrics().horizontalAdvance(HistoryResultText(-14))
        + 2 * m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + kCellPadding;
    // The result column enters the sum through resultWidth, so the loop stops before it. In the
    // example above the other four add 160 + 100 + 100 + 100 = 460. The frame on both sides and a
    // scroll bar are included, so that neither cuts into the text.
    int width = resultWidth + 2 * m_list->frameWidth() + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = DATE_COLUMN; column < RESULT_COLUMN; ++column)
        width += header->sectionSize(column);
    m_list->setMinimumWidth(width);
}

// Rebuilds the list from the log for the chosen view. The old rows go first; otherwise each change
// of view would add to them.
void CUpdateHistoryDlg::FillList()
{
    m_list->DeleteAllItems();
    // The index is -1 when nothing is chosen; it is raised to 0, the first view.
    const auto view = static_cast<HistoryView>(std::max(m_views->currentIndex(), 0));
    const std::vector<SHistoryRow> rows = HistoryRows(ReadHistoryLog(m_historyPath), view);
    for (const SHistoryRow &entry : rows) {
        // Rows are appended in the order HistoryRows returns them, with the date as the item's own
        // text and the other columns set afterwards. A negative index means that the row was not
        // inserted: filling stops there and keeps the rows added so far.
        const int row = m_list->InsertItem(m_list->GetItemCount(), entry.date, 0);
        if (row < 0)
            break;
        m_list->SetItemText(row, VERSION_COLUMN, entry.version);
        m_list->SetItemText(row, PRIOR_VERSION_COLUMN, entry.priorVersion);
        m_list->SetItemText(row, UPDATER_VERSION_COLUMN, entry.updaterVersion);
        m_list->SetItemText(row, RESULT_COLUMN, entry.result);
        // The same two flags serve as state and as mask, so the row is both selected and focused
        // while its other states stay as they are.
        if (entry.newest)
            m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}
