/*
 * Reads, moves, measures and paints rows of a report list through its public interface, keeping no
 * state of its own. Row contents come from the list's item model, while selection and focus come
 * from the view, so moving a row has to carry both across a delete and an insert. Painting takes
 * column positions from the header, so scrolled, resized and hidden columns need no bookkeeping
 * here.
 */
#include "ui/ListHelpers.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "ui/ImageList.h"
#include "ui/ListCtrlOD.h"
#include "ui/TextDrawing.h"

quintptr ListCtrlGetItemData(const CListCtrlOD *list, int row)
{
    return list ? list->GetItemData(row) : 0;
}

// A missing row in an existing list gives -1, unlike the 0 of a null list.
int ListCtrlGetItemImage(const CListCtrlOD *list, int row)
{
    return list ? list->GetItemImage(row) : 0;
}

void ListCtrlSetItemImage(CListCtrlOD *list, int row, int image)
{
    if (list)
        list->SetItemImage(row, image);
}

void ListCtrlMoveItem(CListCtrlOD *list, int from, int to)
{
    // Only from is checked; a to outside the list is clamped by the insert below.
    if (!list || from < 0 || from >= list->GetItemCount() || from == to)
        return;
    CListItemModel *model = list->GetModel();
    const int columns = model->GetColumnCount();
    QStringList texts;
    // The first text is copied even when no column is defined, because a row holds one from its
    // insertion.
    for (int column = 0; column < std::max(1, columns); ++column)
        texts.append(model->GetItemText(from, column));
    const int image = model->GetItemImage(from);
    const quintptr data = model->GetItemData(from);
    // The state has to be read before the delete, which takes the row out of both the model and
    // the view's selection.
    const unsigned state = list->GetItemState(from, LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK);
    list->DeleteItem(from);
    // The target counts positions after the removal: moving row 0 of A B C D to 2 first leaves B C
    // D, then gives B C A D. The returned index is the clamped one, which the calls below need.
    to = list->InsertItem(to, texts.value(0), image);
    for (int column = 1; column < texts.size(); ++column)
        model->SetItemText(to, column, texts[column]);
    model->SetItemData(to, data);
    list->SetItemState(to, state, LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK);
    list->EnsureVisible(to);
}

QString ListCtrlGetColumnText(const CListCtrlOD *list, int column)
{
    if (!list || column < 0 || column >= list->GetModel()->GetColumnCount())
        return {};
    return list->GetModel()->GetColumnHeading(column);
}

int ListCtrlContentWidth(const CListCtrlOD &list, int column, bool withRows)
{
    const QFontMetrics metrics(list.font());
    // The heading is measured in the header's own font, which may differ from that of the rows.
    int width = QFontMetrics(list.header()->font()).horizontalAdvance(ListCtrlGetColumnText(&list, column));
    for (int row = 0; withRows && row < list.GetItemCount(); ++row)
        width = std::max(width, metrics.horizontalAdvance(list.GetItemText(row, column)));
    if (column == 0) {
        for (const int kind : {LVSIL_STATE, LVSIL_SMALL}) {
            if (const CImageList *images = list.GetImageList(kind))
                width += images->GetImageSize().width();
        }
    }
    // The text's margins on both sides, and room for the same font measuring wider on another device
    // (a printer, an image of other resolution).
    constexpr int MARGINS = 16;
    // A widest text of 80 pixels gives 80 + 10 + 16 = 106.
    return width + width / 8 + MARGINS;
}

void ListCtrlDrawItem(QPainter &painter, const CListCtrlOD &list, int row, const QRect &rect)
{
    const CListItemModel *model = list.GetModel();
    const QPalette colours = list.palette();
    const bool enabled = list.isEnabled();
    const bool focus = list.hasFocus();
    const bool selected = list.selectionModel()->isRowSelected(row, {});
    QColor text = colours.color(QPalette::WindowText);
    QColor background = colours.color(QPalette::Base);
    bool blend = false;
    // Full highlight needs both selection and keyboard focus; a selected row without focus, or any
    // row of a disabled list, gets the button colour and keeps the normal text colour.
    if (focus && selected) {
        text = colours.color(QPalette::HighlightedText);
        background = colours.color(QPalette::Highlight);
        blend = true;
    } else if (selected || !enabled) {
        background = colours.color(QPalette::Button);
    }
    painter.save();
    painter.fillRect(rect, background);
    const int offset = list.header()->offset();
    // Images are placed by hand, so the header's scroll offset is subtracted here; the text cells
    // below get it from sectionViewportPosition.
    int x = rect.left() - offset;
    if (const CImageList *state = list.GetImageList(LVSIL_STATE)) {
        const int index = model->GetStateImage(row);
        if (index > 0) {
            const QSize size = state->GetImageSize();
            // State numbers start at 1 and images at 0, so state 3 draws image 2. Disabled, it
            // draws image 3, the pressed look, limited to the last image in the list.
            state->Draw(painter,
                enabled ? index - 1 : std::min(index, state->GetImageCount() - 1),
                QPoint(x, rect.top() + (rect.height() - size.height()) / 2),
                blend);
        }
        // The space is used up even when the row has no state image, so that labels stay aligned.
        x += state->GetImageSize().width();
    }
    if (const CImageList *small = list.GetImageList(LVSIL_SMALL)) {
        const QSize size = small->GetImageSize();
        small->Draw(
            painter, model->GetItemImage(row), QPoint(x, rect.top() + (rect.height() - size.height()) / 2), blend);
        x += size.width();
    }
    painter.setPen(text);
    painter.setBackground(background);
    const int columns = model->columnCount();
    for (int column = 0; column < columns; ++column) {
        if (list.header()->isSectionHidden(column))
            continue;
        QRect cell(list.header()->sectionViewportPosition(column),
            rect.top(),
            list.header()->sectionSize(column),
            rect.height());
        // Moves only the left edge, so the first column's text gets what the images leave; a
        // column narrower than its images ends up without width and is skipped below.
        if (column == 0)
            cell.setLeft(x);
        if (cell.width() <= 0)
            continue;
        const int format = model->GetColumnFormat(column);
        const unsigned flags = format == LVCFMT_CENTER ? DTE_ALIGN_CENTER
            : format == LVCFMT_RIGHT                   ? DTE_ALIGN_RIGHT
                                                       : 0;
        DrawTextWithEllipsis(painter, model->GetItemText(row, column), cell, flags);
    }
    if (enabled && list.GetFocusedItem() == row) {
        QStyleOptionFocusRect option;
        option.initFrom(&list);
        // The rectangle starts after the images. QRect::right() is the last pixel inside, hence
        // the + 1: from x = 20 to right = 99 is 80 pixels.
        option.rect = QRect(x, rect.top(), rect.right() - x + 1, rect.height());
        option.backgroundColor = background;
        list.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &list);
    }
    painter.restore();
}
