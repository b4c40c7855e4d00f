/*
 * Drives and paints a report list on top of QTreeView. The model holds texts, column formats and
 * image numbers, while selection and focus live in the view's selection model; the item-state
 * methods translate both to and from LVIS_ bits. Painting runs from drawRow() into DrawItem(),
 * which lays out images, texts and the focus frame for a whole row. GetLabelLeft(), HitTest() and
 * DrawItem() share one layout, state image, small image, then label, and have to change together.
 */
#include "ui/ListCtrlOD.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include "ui/ImageList.h"
#include "ui/TextDrawing.h"
#include "ui/UiHelpers.h"

namespace {

// Rows are drawn whole by the list; the delegate only gives their height and edits labels.
class CRowHeightDelegate final : public QStyledItemDelegate
{
public:
    // The list becomes the delegate's parent, which takes a non-const pointer; as its child the
    // delegate is deleted with the list.
    CRowHeightDelegate(const CListCtrlOD *list, bool twoLines)
        : QStyledItemDelegate(const_cast<CListCtrlOD *>(list))
        , m_list(list)
        , m_twoLines(twoLines)
    {
    }

    void SetTwoLines(bool on) { m_twoLines = on; }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        const QFontMetrics metrics(m_list->font());
        const int line = metrics.height() + metrics.leading();
        // With a line of 16 pixels a row is 20 high, or 34 for two lines. Image lists can only
        // raise that: images 20 high make a one-line row 22.
        int height = m_twoLines ? 2 * line + 2 : line + 4;
        if (const CImageList *state = m_list->GetImageList(LVSIL_STATE))
            height = std::max(height, state->GetImageSize().height() + 2);
        if (const CImageList *small = m_list->GetImageList(LVSIL_SMALL))
            height = std::max(height, small->GetImageSize().height() + 2);
        return QSize(0, height);
    }

private:
    const CListCtrlOD *m_list;
    bool m_twoLines;
};

// Text word-wrapped from the top of rect onto at most two lines; what does not fit ends the second
// line with an ellipsis instead of showing the top of a third.
void DrawTwoLines(QPainter &painter, const QString &text, const QRect &rect)
{
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Only the first line is laid out, to find where it breaks; the remainder is drawn as one
    // elided piece.
    QTextLine first = layout.createLine();
    if (first.isValid())
        first.setLineWidth(rect.width());
    layout.endLayout();
    const QFontMetrics metrics(painter.font());
    // If no line could be made, the whole text counts as the first line.
    const int split = first.isValid() ? first.textStart() + first.textLength() : int(text.size());
    const QString firstLine = text.left(split).trimmed();
    const QString rest = text.mid(split).trimmed();
    const int lineHeight = metrics.height() + metrics.leading();
    painter.drawText(QRect(rect.left(), rect.top(), rect.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop, firstLine);
    if (!rest.isEmpty())
        painter.drawText(QRect(rect.left(), rect.top() + lineHeight, rect.width(), lineHeight),
            Qt::AlignLeft | Qt::AlignTop,
            metrics.elidedText(rest, Qt::ElideRight, rect.width()));
}

} // namespace

CListCtrlOD::CListCtrlOD(QWidget *parent)
    : QTreeView(parent)
    , m_model(new CListItemModel(this))
{
    setModel(m_model);
    setItemDelegate(new CRowHeightDelegate(this, true));
    setRootIsDecorated(false);
    // The view measures one row and uses its height for all, so the delegate's size must not
    // depend on the row.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    const QPalette colours = palette();
    // DrawItem() paints unselected rows with these copies rather than with the palette.
    m_textColor = colours.color(QPalette::Text);
    m_textBkColor = colours.color(QPalette::Base);
    m_bkColor = colours.color(QPalette::Base);
}

int CListCtrlOD::ControlId() const
{
    return GetControlId(this);
}

int CListCtrlOD::InsertColumn(int column, const QString &heading, int format, int width)
{
    const int inserted = m_model->InsertColumn(column, heading, format, width);
    // A list of one column fills its width; once there are more, each column has its own width.
    const int count = m_model->GetColumnCount();
    if (count == 1) {
        setColumnWidth(0, viewport()->width());
    } else {
        // All widths are set again, because column 0 was stretched to the viewport while it was
        // the only one.
        for (int k = 0; k < count; ++k)
            setColumnWidth(k, m_model->GetColumnWidth(k));
    }
    return inserted;
}

unsigned CListCtrlOD::GetItemState(int row, unsigned mask) const
{
    if (row < 0 || row >= GetItemCount())
        return 0;
    unsigned state = 0;
    if ((mask & LVIS_SELECTED) && selectionModel()->isRowSelected(row, {}))
        state |= LVIS_SELECTED;
    if ((mask & LVIS_FOCUSED) && currentIndex().isValid() && currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    // The state image number sits in the bits from 12 up: image 2 reads as 0x2000, and 0 means no
    // image.
    if (mask & LVIS_STATEIMAGEMASK)
        state |= (unsigned(m_model->GetStateImage(row)) << 12) & LVIS_STATEIMAGEMASK;
    return state;
}

// Changes only what mask names, to the value given in state. A mask of LVIS_SELECTED with state 0
// deselects the row and leaves its focus and state image alone. False means the row does not
// exist.
bool CListCtrlOD::SetItemState(int row, unsigned state, unsigned mask)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    const QModelIndex index = m_model->index(row, 0);
    if (mask & LVIS_SELECTED) {
        selectionModel()->select(index,
            (state & LVIS_SELECTED ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
        // NoUpdate moves the focus without touching the selection. Clearing takes the focus away
        // only if this row has it, so another row's focus survives.
        if (state & LVIS_FOCUSED)
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (currentIndex().row() == row)
            selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_STATEIMAGEMASK)
        m_model->SetStateImage(row, int((state & LVIS_STATEIMAGEMASK) >> 12));
    return true;
}

int CListCtrlOD::GetSelectedCount() const
{
    return int(selectionModel()->selectedRows().size());
}

std::vector<int> CListCtrlOD::GetSelectedRows() const
{
    std::vector<int> rows;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    // Ranges need not come in row order and may share rows. Ranges 7 and 2 to 3 collect 7, 2, 3
    // and leave here as 2, 3, 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Start with -1 and pass each result back in to walk the selection upwards; -1 ends the walk. Each
// call collects and sorts the whole selection, so for long selections a single GetSelectedRows()
// costs less.
int CListCtrlOD::GetNextSelectedItem(int after) const
{
    for (int row : GetSelectedRows()) {
        if (row > after)
            return row;
    }
    return -1;
}

int CListCtrlOD::GetFocusedItem() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void CListCtrlOD::EnsureVisible(int row)
{
    if (row >= 0 && row < GetItemCount())
        scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

// Only the pointer is kept, so the image list has to outlive its use here. Null takes the images
// away, and a kind other than these two changes neither list.
void CListCtrlOD::SetImageList(const CImageList *list, int kind)
{
    if (kind == LVSIL_SMALL)
        m_smallImages = list;
    else if (kind == LVSIL_STATE)
        m_stateImages = list;
    // Row heights follow the images.
    doItemsLayout();
}

const CImageList *CListCtrlOD::GetImageList(int kind) const
{
    return kind == LVSIL_SMALL ? m_smallImages : kind == LVSIL_STATE ? m_stateImages : nullptr;
}

void CListCtrlOD::SetTextColor(const QColor &colour)
{
    m_textColor = colour;
    viewport()->update();
}

void CListCtrlOD::SetTextBkColor(const QColor &colour)
{
    m_textBkColor = colour;
    viewport()->update();
}

void CListCtrlOD::SetBkColor(const QColor &colour)
{
    m_bkColor = colour;
    QPalette colours = palette();
    // Base colours the area the rows leave bare, including the strip behind their images; the
    // labels and columns are filled with m_textBkColor.
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

void CListCtrlOD::SetTwoLineRows(bool on)
{
    m_twoLineRows = on;
    // The cast is unchecked: the list's delegate has to remain the CRowHeightDelegate set in the
    // constructor.
    static_cast<CRowHeightDelegate *>(itemDelegate())->SetTwoLines(on);
    doItemsLayout();
}

void CListCtrlOD::SetEditLabels(bool on)
{
    m_model->SetEditable(on);
    // The trigger covers the edit key only; Alt+click starts an edit from mousePressEvent(), which
    // asks the model's flags instead.
    setEditTriggers(on ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
}

int CListCtrlOD::GetLabelLeft(const QRect &rowRect) const
{
    // Scrolled 30 to the right, with state images 16 wide and small images 20 wide, a row starting
    // at 0 has its label at -30 + 16 + 20 = 6.
    int left = rowRect.left() - horizontalOffset();
    if (m_stateImages)
        left += m_stateImages->GetImageSize().width();
    if (m_smallImages)
        left += m_smallImages->GetImageSize().width();
    return left;
}

SListHitTest CListCtrlOD::HitTest(const QPoint &point) const
{
    SListHitTest result;
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return result;
    result.row = index.row();
    result.column = header()->logicalIndexAt(point.x());
    const int left = -horizontalOffset();
    // A missing image list counts as width 0, so its zone is empty. With images 16 and 20 wide and
    // no scrolling, x 10 hits the state image, 20 the icon and 40 the label.
    const int stateRight = left + (m_stateImages ? m_stateImages->GetImageSize().width() : 0);
    const int iconRight = stateRight + (m_smallImages ? m_smallImages->GetImageSize().width() : 0);
    if (point.x() < stateRight)
        result.flags = LVHT_ONITEMSTATEICON;
    else if (point.x() < iconRight)
        result.flags = LVHT_ONITEMICON;
    else
        result.flags = LVHT_ONITEMLABEL;
    return result;
}

int CListCtrlOD::GetCountPerPage() const
{
    // An empty list has no row to measure, so the font's height stands in. Rows that fit only in
    // part do not count: 105 pixels hold 5 rows of 20. The result is at least 1, even in a
    // viewport lower than a row.
    const int rowHeight = std::max(1, sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height());
    return std::max(1, viewport()->height() / rowHeight);
}

int CListCtrlOD::GetTopIndex() const
{
    // A row scrolled partly out at the top still counts as the top one; an empty list gives 0.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

QRect CListCtrlOD::GetRowRect(int row) const
{
    // Only the vertical extent comes from the cell; the width is the viewport's, as in drawRow().
    const QRect first = visualRect(m_model->index(row, 0));
    return QRect(0, first.top(), viewport()->width(), first.height());
}

bool CListCtrlOD::IsRowHighlighted(int row) const
{
    // Without the focus, selected rows look unselected unless m_showSelAlways is set.
    return selectionModel()->isRowSelected(row, {}) && (hasFocus() || m_showSelAlways);
}

void CListCtrlOD::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Selection painted out to the client's right edge, whatever the columns' widths.
    const QRect rowRect(0, option.rect.top(), viewport()->width(), option.rect.height());
    DrawItem(*painter, rowRect, index.row());
}

void CListCtrlOD::DrawItem(QPainter &painter, const QRect &rect, int row) const
{
    painter.save();
    const QPalette colours = palette();
    const bool focus = hasFocus();
    const bool highlighted = IsRowHighlighted(row);
    const int labelLeft = GetLabelLeft(rect);
    QRect fill = rect;
    // The highlight and the focus frame begin at the label, leaving the images on the list's
    // background.
    fill.setLeft(labelLeft);
    QColor text = m_textColor;
    if (highlighted) {
        // A selection shown without the focus takes the button colour and keeps the normal text
        // colour.
        painter.fillRect(fill, focus ? colours.color(QPalette::Highlight) : colours.color(QPalette::Button));
        text = focus ? colours.color(QPalette::HighlightedText) : m_textColor;
    } else {
        painter.fillRect(fill, m_textBkColor);
    }
    const int space = painter.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    int x = rect.left() - horizontalOffset();
    const int stateImage = m_model->GetStateImage(row);
    if (m_stateImages) {
        // State images count from 1 while the image list counts from 0, hence the - 1 below. The
        // space is taken up even without an image, so that small images line up across rows.
        if (stateImage > 0) {
            const QSize size = m_stateImages->GetImageSize();
            m_stateImages->Draw(painter, stateImage - 1, QPoint(x, rect.top() + (rect.height() - size.height()) / 2));
        }
        x += m_stateImages->GetImageSize().width();
    }
    if (m_smallImages) {
        const QSize size = m_smallImages->GetImageSize();
        // The image is blended only under the focused highlight; an unfocused selection shows it
        // at full strength.
        m_smallImages->Draw(painter,
            m_model->GetItemImage(row),
            QPoint(x, rect.top() + (rect.height() - size.height()) / 2),
            highlighted && focus);
    }
    painter.setPen(text);
    painter.setBrush(Qt::NoBrush);
    const int columns = m_model->columnCount();
    for (int column = 0; column < columns; ++column) {
        if (header()->isSectionHidden(column))
            continue;
        // This position already includes the horizontal scrolling, unlike x and the label's left
        // edge, which subtract the offset themselves.
        const int cellLeft = header()->sectionViewportPosition(column);
        const int cellWidth = header()->sectionSize(column);
        const QString cellText = m_model->GetItemText(row, column);
        if (column == 0) {
            // Column 0 shares its width with the images. With a space of 4, the label at 36 and a
            // cell from 0 to 100, the text starts at 39 and is 100 - 8 - 39 = 53 wide.
            QRect textRect(labelLeft + space - 1,
                rect.top(),
                cellLeft + cellWidth - 2 * space - (labelLeft + space - 1),
                rect.height());
            if (textRect.width() <= 0)
                continue;
            // Even with two-line rows, a text that fits on one line is drawn on one, centred
            // vertically.
            const bool fits = painter.fontMetrics().horizontalAdvance(cellText) <= textRect.width();
            if (fits || !m_twoLineRows) {
                const QString shown = painter.fontMetrics().elidedText(cellText, Qt::ElideRight, textRect.width());
                painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
            } else {
                DrawTwoLines(painter, cellText, textRect);
            }
            continue;
        }
        // The other columns keep two spaces free on each side: with a space of 4, a cell 100 wide
        // leaves 84 for text.
        const QRect textRect(cellLeft + 2 * space, rect.top(), cellWidth - 4 * space, rect.height());
        if (textRect.width() <= 0)
            continue;
        const int format = m_model->GetColumnFormat(column);
        const Qt::Alignment align = format == LVCFMT_RIGHT ? Qt::AlignRight
            : format == LVCFMT_CENTER                      ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
        const QString shown = painter.fontMetrics().elidedText(cellText, Qt::ElideRight, textRect.width());
        painter.drawText(textRect, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    // The frame marks the current row, which need not be selected.
    if (GetFocusedItem() == row) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = fill;
        option.backgroundColor = highlighted ? colours.color(QPalette::Highlight) : m_textBkColor;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    painter.restore();
}

void CListCtrlOD::mousePressEvent(QMouseEvent *event)
{
    if (event->modifiers() & Qt::AltModifier) {
        // Alt+click edits the row's label and leaves the selection alone.
        const SListHitTest hit = HitTest(event->position().toPoint());
        // The edit opens on column 0, whichever column was clicked.
        if (hit.row >= 0 && hit.column >= 0 && (m_model->flags(m_model->index(hit.row, 0)) & Qt::ItemIsEditable)) {
            setFocus(Qt::MouseFocusReason);
            edit(m_model->index(hit.row, 0));
        }
        event->accept();
        return;
    }
    // The base class goes first, so that whoever receives the signal reads the new selection. The
    // signal is sent even if the click changed nothing.
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT SelectionMayHaveChanged(ControlId());
}

void CListCtrlOD::keyPressEvent(QKeyEvent *event)
{
    QTreeView::keyPressEvent(event);
    // Sent after every key passed to this handler, whether or not it moved the selection.
    Q_EMIT SelectionMayHaveChanged(ControlId());
}

void CListCtrlOD::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // Keeps a lone column as wide as the list; with more columns their widths stay as set.
    if (m_model->GetColumnCount() <= 1)
        setColumnWidth(0, viewport()->width());
}

void CListCtrlOD::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    // The colours of all selected rows depend on the focus, so repainting the current row alone
    // would not do.
    viewport()->update();
}

void CListCtrlOD::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

// DrawItem() asks the selection model about each row as it paints, so a repaint is enough to show
// the new selection.
void CListCtrlOD::selectionChanged(const QItemSelection &, const QItemSelection &)
{
    // Repaints what shows. The view's own handler maps every changed range to the screen one by one,
    // which costs as much as the selection is long.
    viewport()->update();
}
