/*
 * Keeps a record of which rows are checked beside the check boxes themselves. SetCheck changes
 * both together, whereas SyncChecks compares the boxes with the record, brings the record up to
 * date and selects the rows that differed. checkByText chooses where Record and SyncChecks keep
 * the state, so it has to stay the same between calls that are to be compared.
 */
#include "ui/EmptyTextListCtrl.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QPainter>

#include "ui/ListHelpers.h"

CEmptyTextListCtrl::CEmptyTextListCtrl(QWidget *parent)
    : CCheckListCtrl(parent)
{
    SetTwoLineRows(false);
}

void CEmptyTextListCtrl::Record(int row, int index)
{
    // A record by text follows a row that moves, but rows with equal first-column texts share it.
    // The other mode occupies the row's data, which can then carry nothing else. A state other
    // than CHECK_CHECKED counts as unchecked.
    if (checkByText) {
        const QString text = GetItemText(row, 0);
        if (index == CHECK_CHECKED)
            m_checkedTexts.insert(text);
        else
            m_checkedTexts.remove(text);
    } else {
        SetItemData(row, index == CHECK_CHECKED ? 1 : 0);
    }
}

bool CEmptyTextListCtrl::SetCheck(int row, int index)
{
    if (row == -1) {
        const int count = GetItemCount();
        std::vector<int> rows(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            rows[size_t(k)] = k;
            Record(k, index);
        }
        // All boxes change in one call to the model instead of one call for each row.
        GetModel()->SetStateImages(rows, index);
        return true;
    }
    // A row the base class refuses is not recorded, so record and box stay in step.
    if (!CCheckListCtrl::SetCheck(row, index))
        return false;
    Record(row, index);
    return true;
}

bool CEmptyTextListCtrl::SyncChecks()
{
    const int count = GetItemCount();
    std::vector<char> changed(size_t(count), 0);
    for (int row = 0; row < count; ++row) {
        const bool checked = GetCheck(row) == CHECK_CHECKED;
        if (checkByText) {
            const QString text = GetItemText(row, 0);
            if (checked != m_checkedTexts.contains(text)) {
                changed[size_t(row)] = 1;
                if (checked)
                    m_checkedTexts.insert(text);
                else
                    m_checkedTexts.remove(text);
            }
        } else if (checked != (GetItemData(row) != 0)) {
            changed[size_t(row)] = 1;
            SetItemData(row, checked ? 1 : 0);
        }
    }
    // One selection change for the whole list: the marked rows, nothing else.
    QItemSelection selection;
    int focus = -1;
    // Joins neighbouring changed rows into one range: changes in rows 2, 3, 4 and 7 give the
    // ranges 2 to 4 and 7 to 7, with focus 2. The body advances row itself.
    for (int row = 0; row < count;) {
        if (!changed[size_t(row)]) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < count && changed[size_t(last + 1)])
            ++last;
        selection.select(GetModel()->index(row, 0), GetModel()->index(last, GetModel()->columnCount() - 1));
        if (focus < 0)
            focus = row;
        row = last + 1;
    }
    // Cleared first, then selected: a change from one long selection straight to another makes the
    // selection model compare every old range with every new one. The ranges already span whole rows:
    // the Rows flag would merge them into each other one by one.
    selectionModel()->clearSelection();
    selectionModel()->select(selection, QItemSelectionModel::Select);
    // NoUpdate moves the current cell without touching the selection just made; with no change the
    // current cell stays where it was.
    if (focus >= 0)
        selectionModel()->setCurrentIndex(GetModel()->index(focus, 0), QItemSelectionModel::NoUpdate);
    return true;
}

void CEmptyTextListCtrl::DrawItem(QPainter &painter, const QRect &rect, int row) const
{
    ListCtrlDrawItem(painter, *this, row, rect);
}

void CEmptyTextListCtrl::paintEvent(QPaintEvent *event)
{
    if (GetItemCount() > 0 || emptyText.isEmpty()) {
        CCheckListCtrl::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QPalette colours = palette();
    painter.fillRect(viewport()->rect(), isEnabled() ? colours.color(QPalette::Base) : colours.color(QPalette::Button));
    painter.setPen(colours.color(QPalette::WindowText));
    const QRect area = viewport()->rect().adjusted(4, 20, -4, 0);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, emptyText);
}
