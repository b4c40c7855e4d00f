/*
 * Shows a grid core in a Qt table and turns mouse, keys and clipboard into calls on the core. The
 * core decides on the current cell, selection, sizes and values; its signals arrive through the
 * table model, and the view then follows. Grid columns count from 1, with 0 for the row header, so
 * a Qt column is one less; rows are translated by the model's GridRow and ModelRow. As both sides
 * report changes to each other, m_syncing marks a change being carried over, so that it is not
 * sent back. The header class paints column titles, group bands and the marked section.
 */
#include "platform/grid/GridView.h"

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include "platform/grid/GridCore.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridTextMeasure.h"
#include "ui/BalloonTip.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The grid's own clipboard format: the copied cells with their quoting (see GridClipboardText.h).
const QString kGridMimeType = u"application/x-quillestra-grid-cells"_s;

} // namespace

// The same text goes out in two formats: plain text for other programs, and the grid's own, by
// which FromClipboard knows cells copied from a grid. The clipboard takes ownership of the mime
// object.
bool CGridView::PutOnClipboard(const std::optional<CGridCore::SClipboardText> &copied)
{
    if (!copied)
        return false;
    auto *mime = new QMimeData;
    mime->setText(copied->text);
    mime->setData(kGridMimeType, copied->text.toUtf8());
    QApplication::clipboard()->setMimeData(mime);
    return true;
}

std::optional<CGridCore::SClipboardText> CGridView::FromClipboard()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime)
        return std::nullopt;
    // The grid's own format is tried first, since a copied range offers both and plain text would
    // lose the mark that it came from a grid.
    if (mime->hasFormat(kGridMimeType))
        return CGridCore::SClipboardText{QString::fromUtf8(mime->data(kGridMimeType)), true};
    if (mime->hasText())
        return CGridCore::SClipboardText{mime->text(), false};
    return std::nullopt;
}

namespace {

// Cursor ids an owner may ask for over a cell.
constexpr int kHandCursorId = 412;

// The pixels of a cell's width its text is not painted in: the grid line the table draws on the
// cell's right, and the style's text margin on either side.
int CellTextPadding(const QTableView &view)
{
    const int textMargin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // With a style margin of 2, the text margin is 3, and a view with grid lines gives 1 + 2 * 3 =
    // 7.
    return (view.showGrid() ? 1 : 0) + 2 * textMargin;
}

// A tip as plain text wrapped at width pixels, made safe for the tip's rich-text rendering.
QString WrappedTip(const QString &text, int width)
{
    // Words are added to a line as long as it fits. A single word wider than the limit gets a line
    // of its own and is not broken.
    const QFontMetrics metrics(QToolTip::font());
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (const QString &word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines.append(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.append(line);
    }
    // Escaped only after the wrapping, so that the widths are measured on the characters shown and
    // not on their entities.
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    // The lines are already broken, so the tip must not wrap them a second time.
    return u"<p style='white-space:pre'>"_s + lines.join(u"<br>"_s) + u"</p>"_s;
}

} // namespace

CGridHeaderView::CGridHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // A band is centred over its whole group, so a resized section moves it over its neighbours too.
    connect(this, &QHeaderView::sectionResized, this, [this] {
        if (m_groupOf)
            viewport()->update();
    });
}

// Repaints just the section that loses the mark and the one that gains it; a negative index marks
// none.
void CGridHeaderView::SetMarkedSection(int logicalIndex)
{
    if (m_marked == logicalIndex)
        return;
    const int old = m_marked;
    m_marked = logicalIndex;
    if (old >= 0)
        updateSection(old);
    if (logicalIndex >= 0)
        updateSection(logicalIndex);
}

void CGridHeaderView::SetGroupTitles(GroupTitleOf groupOf)
{
    m_groupOf = std::move(groupOf);
    viewport()->update();
}

// A section in a group is split in two: in a header 40 high, the band takes the upper 20 and the
// section's own title the lower 20. A section without a group uses the full height.
void CGridHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const QString group = m_groupOf ? m_groupOf(logicalIndex) : QString();
    if (group.isEmpty()) {
        PaintLabel(painter, rect, logicalIndex);
        return;
    }
    // The band is one header over the whole group: each section paints its own part of it. Its title
    // stands in the band's part in view, so that a group scrolled half out of view shows its title
    // whole or elided, never cut at the edge.
    const QRect band = GroupBand(logicalIndex, group, rect.height() / 2).translated(0, rect.top());
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = band;
    option.section = logicalIndex;
    option.position = QStyleOptionHeader::Middle;
    option.textAlignment = Qt::AlignCenter;
    QStyleOptionHeader label = option;
    label.rect = band.intersected(viewport()->rect());
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &label, this);
    label.text = label.fontMetrics.elidedText(group, Qt::ElideRight, label.rect.width());
    painter->save();
    // The style draws the frame and title of the whole band each time. The clip lets through just
    // this section's slice, so that the slices of neighbouring sections join into one band.
    painter->setClipRect(QRect(rect.left(), band.top(), rect.width(), band.height()), Qt::IntersectClip);
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    if (label.rect.isValid())
        style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    painter->restore();
    PaintLabel(painter, rect.adjusted(0, band.height(), 0, 0), logicalIndex);
}

// Walks outwards from the section in visual order, so moved columns group by where they stand.
// Hidden sections count as members: two columns of one group with a hidden one between them share
// a band. The section given must be visible, which is also what ends the two trimming loops.
QRect CGridHeaderView::GroupBand(int section, const QString &group, int bandHeight) const
{
    auto inGroup = [this, &group](int visual) {
        const int logical = logicalIndex(visual);
        return logical >= 0 && (isSectionHidden(logical) || m_groupOf(logical) == group);
    };
    const int visual = visualIndex(section);
    int first = visual;
    while (first > 0 && inGroup(first - 1))
        --first;
    int last = visual;
    while (last + 1 < count() && inGroup(last + 1))
        ++last;
    // Hidden sections at the ends take no room.
    while (isSectionHidden(logicalIndex(first)))
        ++first;
    while (isSectionHidden(logicalIndex(last)))
        --last;
    // These are viewport positions, so the left edge is negative once the group is partly scrolled
    // out.
    const int left = sectionViewportPosition(logicalIndex(first));
    const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
    return {left, 0, right - left, bandHeight};
}

void CGridHeaderView::PaintLabel(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const QVariant background =
        model() ? model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole) : QVariant();
    if (logicalIndex == m_marked)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    painter->save();
    if (logicalIndex == m_marked) {
        QFont font = painter->font();
        font.setBold(true);
        painter->setFont(font);
    }
    // A narrow section shows the beginning of its text and "...", never letters cut in half; measured
    // in the painter's font, since the marked section's bold text is wider.
    option.fontMetrics = painter->fontMetrics();
    const int labelWidth = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
    option.text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, labelWidth);
    // A section with its own background is filled by hand and gets its right and bottom lines
    // here, with the style drawing just the label, because the style's full header drawing would
    // paint its own background over the fill.
    if (background.canConvert<QBrush>()) {
        painter->fillRect(rect, qvariant_cast<QBrush>(background));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    } else {
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }
    painter->restore();
}

// The width a section needs to show its title unelided. It is measured in bold, since PaintLabel
// makes the marked section bold and the title has to fit then too.
int CGridHeaderView::TextWidth(int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    // Painting shows a section in the font its header cell's style gives, when it gives one.
    const QVariant sectionFont = model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
    QFont bold = sectionFont.canConvert<QFont>() ? qvariant_cast<QFont>(sectionFont) : font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    // The room the style leaves around a label, as painting elides to it.
    constexpr int kWide = 10000;
    option.rect = QRect(0, 0, kWide, std::max(height(), option.fontMetrics.height()));
    const int labelWidth = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
    // If the style leaves 9992 of the 10000 for the label, its padding is 8, and a text 50.3 wide
    // needs 51 + 8 = 59.
    return int(std::ceil(QFontMetricsF(bold).horizontalAdvance(option.text))) + kWide - labelWidth;
}

QSize CGridHeaderView::sectionSizeFromContents(int) const
{
    // Sizes come from the grid core; measuring 200,000 header texts would cost more than the grid.
    return {defaultSectionSize(), minimumSectionSize()};
}

// Tips are wrapped at the parent's width, not the header's own, because a row header is often
// narrow; the limit is at least 100 pixels.
bool CGridHeaderView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !model())
        return QHeaderView::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int section = logicalIndexAt(help->pos());
    const QString tip =
        section >= 0 ? model()->headerData(section, orientation(), Qt::ToolTipRole).toString() : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(),
            WrappedTip(tip, std::max(100, (parentWidget() ? parentWidget() : this)->width())),
            viewport());
    return true;
}

CGridView::CGridView(CGridCore &grid, QWidget *parent)
    : QTableView(parent)
    , m_grid(grid)
    , m_measure(std::make_unique<CGridTextMeasure>(CellTextPadding(*this)))
    , m_model(new CGridTableModel(grid, this))
    , m_delegate(new CGridDelegate(*m_model, this))
    , m_columnHeader(new CGridHeaderView(Qt::Horizontal, this))
    , m_rowHeader(new CGridHeaderView(Qt::Vertical, this))
{
    // The core keeps a plain pointer to the measure, which belongs to this view, so it is taken
    // back in OnGridGoing or in the destructor.
    m_grid.SetTextMeasure(m_measure.get());
    setHorizontalHeader(m_columnHeader);
    setVerticalHeader(m_rowHeader);
    setModel(m_model);
    setItemDelegate(m_delegate);
    // Qt starts no edits by itself; ActivateCell and TypeIntoCurrentCell open the editor after
    // asking the core whether the cell is editable.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    setWordWrap(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, moves would arrive only while a button is down, and OnMouseOverCell could
    // not set a cursor for a resting button.
    viewport()->setMouseTracking(true);
    m_columnHeader->setSectionResizeMode(QHeaderView::Interactive);
    m_rowHeader->setSectionResizeMode(QHeaderView::Interactive);
    // The core's sizes are shown as they are: a column the header widened to its own minimum would
    // paint its texts wider than the heights of its rows were fitted for.
    m_columnHeader->setMinimumSectionSize(1);
    m_rowHeader->setMinimumSectionSize(1);

    connect(m_model, &CGridTableModel::GridGoing, this, &CGridView::OnGridGoing);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CGridView::OnGridReset);
    connect(m_model, &CGridTableModel::GridSizesChanged, this, &CGridView::ApplySizes);
    connect(m_model, &CGridTableModel::GridCurrentCellChanged, this, &CGridView::OnGridCurrentCellChanged);
    connect(m_model, &CGridTableModel::GridSelectionChanged, this, &CGridView::OnGridSelectionChanged);
    connect(m_model, &CGridTableModel::GridScrollRequested, this, &CGridView::OnGridScrollRequested);
    connect(m_model, &CGridTableModel::GridNoticeRequested, this, &CGridView::OnGridNoticeRequested);
    connect(m_columnHeader, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        OnHeaderDoubleClicked(Qt::Horizontal, section);
    });
    connect(m_rowHeader, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        OnHeaderDoubleClicked(Qt::Vertical, section);
    });
    // A border being dragged: the width is offered to the core when the drag ends.
    connect(m_columnHeader, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // ApplyColumnWidths causes the same signal; m_syncing keeps its widths from being taken
        // for a drag.
        if (m_syncing)
            return;
        m_trackedSection = section;
        m_trackedSize = size;
    });
    // The end of a drag is seen in eventFilter, as the release goes to the header's viewport and
    // not to this view.
    m_columnHeader->viewport()->installEventFilter(this);
    // A group's title stands in the part of its band in view, which scrolling changes.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_groupOf)
            m_columnHeader->viewport()->update();
    });
    // The model was set before its signals were connected, so the first fill is done by hand.
    OnGridReset();
}

// The core may be gone before the view. The model knows, and m_grid is not touched then.
CGridView::~CGridView()
{
    if (m_model->HasGrid())
        m_grid.SetTextMeasure(nullptr);
}

void CGridView::OnGridGoing()
{
    // An open editor ends its edit while the grid can still hear of it; then the view empties.
    if (QWidget *editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_grid.SetTextMeasure(nullptr);
    hide();
}

// Zoom is a percentage and the result is rounded down: 25 at 150 gives 37.
int CGridView::Zoomed(int size) const
{
    return size * m_grid.GetZoom() / 100;
}

unsigned CGridView::KeyFlags(Qt::KeyboardModifiers modifiers) const
{
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= GRID_KEY_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= GRID_KEY_CONTROL;
    if (modifiers & Qt::AltModifier)
        flags |= GRID_KEY_ALT;
    return flags;
}

// Turns the view into a strip without scroll bars whose last column fills the remaining width.
void CGridView::SetGuideStrip(bool guide)
{
    m_guide = guide;
    setHorizontalScrollBarPolicy(guide ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(guide ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    ApplyColumnWidths();
}

void CGridView::SetPrinting(bool printing)
{
    m_printing = printing;
    ApplyColumnWidths();
}

// The row header asks this when ApplySizes resizes it to its contents, which is how the core's row
// heights reach the table.
int CGridView::sizeHintForRow(int row) const
{
    return Zoomed(m_grid.GetRowHeight(m_model->GridRow(row)));
}

void CGridView::ApplyColumnWidths()
{
    // Restored rather than cleared at the end, since this may run while another change is already
    // being carried over.
    const bool syncing = m_syncing;
    m_syncing = true;
    const int count = m_grid.GetColCount();
    // The room taken by the visible columns so far. In a viewport 500 wide with 420 used, the
    // guide strip's last column becomes at least 79 wide. While printing, it keeps the core's
    // width.
    int used = 0;
    for (int col = 1; col <= count; ++col) {
        setColumnHidden(col - 1, m_grid.IsColHidden(col));
        int width = Zoomed(m_grid.GetColWidth(col));
        // The guide strip's last column reaches the right edge.
        if (m_guide && !m_printing && col == count)
            width = std::max(width, viewport()->width() - used - 1);
        setColumnWidth(col - 1, width);
        used += m_grid.IsColHidden(col) ? 0 : width;
    }
    m_syncing = syncing;
}

void CGridView::ApplySizes()
{
    ApplySpans();
    ApplyColumnWidths();
    // Grid column 0 is the row header, and row 0 the column header; a size of 0 hides the header.
    const int rowHeaderWidth = Zoomed(m_grid.GetColWidth(0));
    m_rowHeader->setVisible(rowHeaderWidth > 0);
    m_rowHeader->setFixedWidth(rowHeaderWidth);
    // Group titles take a band of the header's height above the columns' own titles.
    const int headerHeight = Zoomed(m_grid.GetRowHeight(0)) * (AnyColumnGrouped() ? 2 : 1);
    m_columnHeader->setVisible(headerHeight > 0);
    m_columnHeader->setFixedHeight(headerHeight);
    // One pass over all rows, each height read from the core. The header would report each row
    // whose height changed, and the table would queue each for its own update: one update of the
    // whole table does the same.
    {
        const QSignalBlocker quiet(m_rowHeader);
        m_rowHeader->resizeSections(QHeaderView::ResizeToContents);
    }
    // With the header's signals blocked, the table has not heard of the new heights, so its scroll
    // ranges and header positions are brought up to date here.
    updateGeometries();
    viewport()->update();
}

// The function takes a grid column, while the header asks by section, hence the shift by one. An
// empty function removes the bands. The sizes are applied again because the header is twice as
// high when a visible column has a group.
void CGridView::SetColumnGroups(std::function<QString(int col)> groupOf)
{
    m_groupOf = std::move(groupOf);
    m_columnHeader->SetGroupTitles(
        m_groupOf ? CGridHeaderView::GroupTitleOf([this](int section) { return m_groupOf(section + 1); }) : nullptr);
    ApplySizes();
}

bool CGridView::AnyColumnGrouped() const
{
    for (int col = 1; col <= m_grid.GetColCount() && m_groupOf; ++col) {
        if (!m_grid.IsColHidden(col) && !m_groupOf(col).isEmpty())
            return true;
    }
    return false;
}

// The width a cell's text or a column's title needs, in the core's unzoomed units.
int CGridView::TextWidth(int row, int col) const
{
    int width = 0;
    if (row == 0) {
        width = m_columnHeader->TextWidth(col - 1);
    } else {
        // The room the style's item drawing leaves either side of a cell's text, and the grid line
        // the cell gives up at its right.
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const int gridLine = showGrid() ? 1 : 0;
        const QModelIndex index = m_model->IndexOfCell(row, col);
        const QFont font = index.isValid() ? qvariant_cast<QFont>(index.data(Qt::FontRole)) : this->font();
        const qreal text = QFontMetricsF(font).horizontalAdvance(index.data().toString());
        width = int(std::ceil(text)) + 2 * margin + gridLine;
    }
    const int zoom = std::max(1, m_grid.GetZoom());
    // Rounded up because Zoomed rounds down: 101 pixels at 150 give 68, which is shown as 102,
    // while 67 would be shown as 100 and cut the text.
    return (width * 100 + zoom - 1) / zoom;
}

// Carries the core's covered ranges over as table spans, built anew each time. Ranges touching the
// header row or column are left out, as is a range whose first row has no row in the model.
void CGridView::ApplySpans()
{
    clearSpans();
    for (const SGridRange &range : m_grid.GetAllCoveredCells()) {
        if (range.top < 1 || range.left < 1)
            continue;
        const int top = m_model->ModelRow(range.top);
        if (top < 0)
            continue;
        // Hidden rows do not count towards the span: a range over rows 3 to 6 with row 5 hidden
        // spans three table rows.
        int rows = 0;
        for (int row = range.top; row <= range.bottom; ++row)
            rows += m_grid.IsRowHidden(row) ? 0 : 1;
        // A range reduced to a single cell needs no span.
        if (rows > 1 || range.ColCount() > 1)
            setSpan(top, range.left - 1, rows, range.ColCount());
    }
}

void CGridView::OnGridReset()
{
    if (!m_model->HasGrid())
        return;
    ApplySizes();
    // A model reset drops the table's current index and selection, so both are read back from the
    // core. The -1 arguments do not matter, as the slot asks the core for the position.
    OnGridCurrentCellChanged(-1, -1, false);
    OnGridSelectionChanged();
}

void CGridView::MarkCurrentHeaders()
{
    int row = -1;
    int col = -1;
    m_grid.GetCurrentCell(&row, &col);
    m_rowHeader->SetMarkedSection(row > 0 ? m_model->ModelRow(row) : -1);
    m_columnHeader->SetMarkedSection(col > 0 ? col - 1 : -1);
}

void CGridView::OnGridCurrentCellChanged(int, int, bool scroll)
{
    int row = -1;
    int col = -1;
    m_grid.GetCurrentCell(&row, &col);
    const QModelIndex index = m_model->IndexOfCell(row, col);
    // When the move began in currentChanged, m_syncing is set and the index is left to that
    // method. Otherwise the flag keeps the index set here from being sent to the core as a user's
    // move. NoUpdate leaves the selection to OnGridSelectionChanged.
    if (!m_syncing && selectionModel()) {
        m_syncing = true;
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_syncing = false;
    }
    if (scroll && index.isValid())
        ScrollToCell(index);
    MarkCurrentHeaders();
}

void CGridView::OnGridScrollRequested(int row, int col)
{
    const QModelIndex index = m_model->IndexOfCell(row, col);
    if (index.isValid())
        ScrollToCell(index);
}

void CGridView::OnGridNoticeRequested(int row, int col, const QString &title, const QString &text)
{
    const QModelIndex index = m_model->IndexOfCell(row, col);
    if (!index.isValid() || !isVisible())
        return;
    // Scrolls first, because the cell's rectangle below is taken from its place on the screen.
    scrollTo(index);
    const QRect cell = visualRect(index);
    CBalloonTip::Show(this, title, text, QRect(viewport()->mapTo(this, cell.topLeft()), cell.size()));
}

// Before the view is shown its size is not settled, so the request is only noted, and showEvent
// scrolls to whatever cell is current by then.
void CGridView::ScrollToCell(const QModelIndex &index)
{
    if (isVisible())
        scrollTo(index);
    else
        m_scrollOnShow = true;
}

void CGridView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (!m_scrollOnShow)
        return;
    m_scrollOnShow = false;
    // Once the layouts shown with the view have given it its size: the grid opens at its first column
    // and row and scrolls further only when the current cell would be out of sight.
    QTimer::singleShot(0, this, [this] {
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        const QModelIndex current = currentIndex();
        if (current.isValid() && !viewport()->rect().intersects(visualRect(current)))
            scrollTo(current);
    });
}

void CGridView::OnGridSelectionChanged()
{
    if (m_syncing || !selectionModel())
        return;
    QItemSelection selection;
    for (const SGridRange &range : m_grid.GetSelectedRanges()) {
        // A range may begin or end in rows the model does not show, so both ends move inwards to
        // the first row it does: rows 2 to 8 with 2, 3 and 8 hidden select 4 to 7. If none is
        // left, the range is skipped.
        int first = -1;
        int last = -1;
        for (int row = std::max(range.top, 1); row <= range.bottom && first < 0; ++row)
            first = m_model->ModelRow(row);
        for (int row = range.bottom; row >= std::max(range.top, 1) && last < 0; --row)
            last = m_model->ModelRow(row);
        // The header column is dropped and the right edge is held to the last column, since the
        // core's range may reach past either.
        const int left = std::max(range.left, 1) - 1;
        const int right = std::min(range.right, m_grid.GetColCount()) - 1;
        if (first >= 0 && last >= first && left <= right)
            selection.select(m_model->index(first, left), m_model->index(last, right));
    }
    m_syncing = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

// Offers a move made in the table to the core, which may refuse it; then the previous index is put
// back. Moves that came from the core arrive with m_syncing set and stop at the check.
void CGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid() || !m_model->HasGrid())
        return;
    unsigned flags = KeyFlags(QApplication::keyboardModifiers());
    // Tells the core that the move belongs to a selection still being dragged out.
    if (QApplication::mouseButtons() != Qt::NoButton && state() == QAbstractItemView::DragSelectingState)
        flags |= GRID_MOUSE_TRACKING;
    m_syncing = true;
    const bool moved = m_grid.SetCurrentCell(m_model->GridRow(current.row()), current.column() + 1, flags, false);
    if (!moved)
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::NoUpdate);
    m_syncing = false;
    MarkCurrentHeaders();
}

void CGridView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (m_syncing || !selectionModel() || !m_model->HasGrid())
        return;
    // Set while the ranges are passed on, so that the core's own report of each change does not
    // rewrite the table's selection halfway through the loop.
    m_syncing = true;
    const QItemSelection selection = selectionModel()->selection();
    int row = -1;
    int col = -1;
    m_grid.GetCurrentCell(&row, &col);
    bool first = true;
    bool cleared = true;
    for (const QItemSelectionRange &range : selection) {
        const SGridRange cells{
            m_model->GridRow(range.top()), range.left() + 1, m_model->GridRow(range.bottom()), range.right() + 1};
        // The current cell alone is no selection of its own.
        if (selection.size() == 1 && cells == SGridRange::Cell(row, col))
            break;
        m_grid.SelectRange(cells, !first);
        first = false;
        cleared = false;
    }
    // No range was passed on, so the core's selection is emptied too, but only if it has one.
    if (cleared && !m_grid.GetSelectedRanges().isEmpty())
        m_grid.ClearSelection();
    m_syncing = false;
}

void CGridView::mousePressEvent(QMouseEvent *event)
{
    // Kept for mouseReleaseEvent, which counts a click only when the same button was pressed here.
    m_pressedButton = event->button();
    // The right button leaves the current cell alone unless the grid makes it act as the left one.
    if (event->button() == Qt::RightButton && !m_grid.IsRightButtonActingAsLeft()) {
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The table gets the press as one of the left button, so that the current cell and
        // selection follow it as usual.
        QMouseEvent left(event->type(),
            event->position(),
            event->scenePosition(),
            event->globalPosition(),
            Qt::LeftButton,
            Qt::LeftButton,
            event->modifiers());
        QTableView::mousePressEvent(&left);
        return;
    }
    QTableView::mousePressEvent(event);
}

void CGridView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool asLeft =
        event->button() == Qt::LeftButton || (event->button() == Qt::RightButton && m_grid.IsRightButtonActingAsLeft());
    if (event->button() == Qt::RightButton && m_grid.IsRightButtonActingAsLeft()) {
        // The matching release for the press passed on as left; no button is down any more, hence
        // NoButton.
        QMouseEvent left(event->type(),
            event->position(),
            event->scenePosition(),
            event->globalPosition(),
            Qt::LeftButton,
            Qt::NoButton,
            event->modifiers());
        QTableView::mouseReleaseEvent(&left);
    } else if (event->button() != Qt::RightButton) {
        QTableView::mouseReleaseEvent(event);
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // The cell under the pointer at release is the one clicked; the press may have been on
    // another.
    if (!index.isValid() || m_pressedButton != event->button())
        return;
    const int row = m_model->GridRow(index.row());
    const int col = index.column() + 1;
    const QPoint pos = event->position().toPoint();
    if (asLeft) {
        // The owner is asked first, and the cell is activated only if it did not handle the click.
        if (!m_grid.Listener().OnClickCell(row, col, KeyFlags(event->modifiers()), pos.x(), pos.y()))
            ActivateCell(index);
    } else if (event->button() == Qt::RightButton) {
        m_grid.Listener().OnRightClick(row, col, pos.x(), pos.y());
    }
}

void CGridView::ActivateCell(const QModelIndex &index)
{
    const int row = m_model->GridRow(index.row());
    const int col = index.column() + 1;
    // A click on a cell that did not become current, for instance because the core refused the
    // move, opens nothing.
    if (currentIndex() != index || !m_grid.IsCellEditable(row, col))
        return;
    // A check box has no editor: one click runs a whole edit at once, with begin, report and
    // store, so it is undone as a single step and the owner hears of it like any other edit.
    if (m_grid.GetControlKind(m_grid.GetComposedStyle(row, col).GetControl()) == GridControlKind::CheckBox) {
        // Any value but 1 counts as unchecked, an empty one included, and turns to 1.
        const QString value = m_grid.GetValue(row, col) == u'1' ? u"0"_s : u"1"_s;
        m_grid.BeginUserEdit(row, col);
        m_grid.ReportControlChange(row, col, value.toInt());
        m_grid.EndUserEdit(true, value);
        return;
    }
    if (state() != QAbstractItemView::EditingState)
        edit(index);
}

void CGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // No default of the view's own: the owner decides, and an unhandled double click opens the cell.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    const QPoint pos = event->position().toPoint();
    const int row = m_model->GridRow(index.row());
    // Called for a double click on an ordinary cell as well as on a header; a true result means
    // the owner has dealt with it.
    if (m_grid.Listener().OnHeaderSort(row, index.column() + 1, KeyFlags(event->modifiers()), pos.x(), pos.y()))
        return;
    ActivateCell(index);
    // The double click that opens a list editor also drops the list down, saving a further click.
    if (auto *combo = qobject_cast<QComboBox *>(m_delegate->GetActiveEditor()))
        combo->showPopup();
}

// Row 0 stands for a column header and column 0 for a row header. The signal carries no mouse
// position, so zeros are passed.
void CGridView::OnHeaderDoubleClicked(Qt::Orientation orientation, int logicalIndex)
{
    const int row = orientation == Qt::Horizontal ? 0 : m_model->GridRow(logicalIndex);
    const int col = orientation == Qt::Horizontal ? logicalIndex + 1 : 0;
    m_grid.Listener().OnHeaderSort(row, col, KeyFlags(QApplication::keyboardModifiers()), 0, 0);
}

void CGridView::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    const QPoint pos = event->position().toPoint();
    // Cleared before the owner is asked, so that a cursor requested over an earlier cell does not
    // carry over to this one.
    m_grid.SetRequestedCursor(0);
    const bool set = m_grid.Listener().OnMouseOverCell(
        m_model->GridRow(index.row()), index.column() + 1, KeyFlags(event->modifiers()), pos.x(), pos.y());
    if (set && m_grid.GetRequestedCursor() == kHandCursorId)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

// The order of the tests matters: shortcuts come first, then printable characters, which go into
// the cell, and the table sees just what is left, such as the arrow keys.
void CGridView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy)
        Copy();
    else if (event == QKeySequence::Cut)
        Cut();
    else if (event == QKeySequence::Paste)
        Paste();
    else if (event == QKeySequence::Undo)
        m_grid.Undo();
    else if (event == QKeySequence::Redo)
        m_grid.Redo();
    else if (event == QKeySequence::SelectAll)
        m_grid.SelectAll();
    else if (IsTypedCharacter(*event))
        TypeIntoCurrentCell(*event);
    else if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (event->modifiers() & Qt::ControlModifier))
        event->ignore(); // Ctrl+Tab belongs to the window around the grid (a sheet switches its pages)
    else
        QTableView::keyPressEvent(event);
}

void CGridView::keyboardSearch(const QString &)
{
    // A typed character never moves the current cell: it starts an edit of the cell, or does nothing.
}

// Shift is allowed, as it is part of typing. Keys such as Enter or Backspace give no printable
// text and so go on to the table.
bool CGridView::IsTypedCharacter(const QKeyEvent &event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint()
        && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void CGridView::TypeIntoCurrentCell(const QKeyEvent &event)
{
    int row = -1;
    int col = -1;
    m_grid.GetCurrentCell(&row, &col);
    if (row < 1 || col < 1 || !m_grid.IsCellEditable(row, col))
        return;
    const QModelIndex index = m_model->IndexOfCell(row, col);
    if (!index.isValid())
        return;
    // The editor is opened first and then given the key, so the character that started the edit is
    // its first input and not lost.
    if (state() != QAbstractItemView::EditingState)
        edit(index);
    m_delegate->TypeInto(event);
}

bool CGridView::eventFilter(QObject *object, QEvent *event)
{
    // The section is set only when a resize was seen, so a plain click on the header passes
    // through untouched.
    if (object == m_columnHeader->viewport() && event->type() == QEvent::MouseButtonRelease && m_trackedSection >= 0) {
        // The drag ended: the core asks its owner whether to keep the width.
        const int col = m_trackedSection + 1;
        // Back from screen pixels to the core's units: a column dragged to 150 pixels at a zoom of
        // 150 is offered as 100.
        const int width = m_trackedSize * 100 / std::max(1, m_grid.GetZoom());
        m_trackedSection = -1;
        // If the owner refuses, the core still has the old width, and applying the widths undoes
        // the drag on screen.
        if (!m_grid.TrackColWidth(col, width))
            ApplyColumnWidths();
    }
    return QTableView::eventFilter(object, event);
}

bool CGridView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString tip = index.isValid() ? m_model->data(index, Qt::ToolTipRole).toString() : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), WrappedTip(tip, std::max(100, width())), viewport());
        return true;
    }
    return QTableView::viewportEvent(event);
}

void CGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Only the guide strip's widths depend on the size of the viewport, through its stretched last
    // column.
    if (m_guide)
        ApplyColumnWidths();
}

// Returns false and leaves the clipboard as it was when the core has nothing to copy.
bool CGridView::Copy()
{
    return PutOnClipboard(m_grid.Copy());
}

bool CGridView::Cut()
{
    return PutOnClipboard(m_grid.Cut());
}

// False when the clipboard holds neither format, or when the core does not accept the paste.
bool CGridView::Paste()
{
    const std::optional<CGridCore::SClipboardText> clip = FromClipboard();
    return clip && m_grid.Paste(*clip);
}
