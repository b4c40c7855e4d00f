#pragma once

#include <QColor>
#include <QTreeView>

#include <vector>

#include "ui/ListItemModel.h"

class CImageList;

// Item state bits of GetItemState and SetItemState.
constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;
constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000;
// Image lists of SetImageList.
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
// Hit-test results.
constexpr unsigned LVHT_NOWHERE = 0x0001;
constexpr unsigned LVHT_ONITEMICON = 0x0002;
constexpr unsigned LVHT_ONITEMLABEL = 0x0004;
constexpr unsigned LVHT_ONITEMSTATEICON = 0x0008;

struct SListHitTest
{
    int row = -1;
    int column = -1;
    unsigned flags = LVHT_NOWHERE;
};

// The report list of the program's dialogs, on a tree view with its own item model: whole rows drawn
// by the list (full-row highlight that follows the focus honestly, a first column that wraps onto a
// second line, clipped columns with an ellipsis, state and row images), Alt+click to edit a label, and
// SelectionMayHaveChanged after every key press and plain click. Controls keep their number in "id".
class CListCtrlOD : public QTreeView
{
    Q_OBJECT

public:
    explicit CListCtrlOD(QWidget *parent = nullptr);

    CListItemModel *GetModel() const { return m_model; }

    int InsertColumn(int column, const QString &heading, int format = LVCFMT_LEFT, int width = 100);
    int InsertItem(int index, const QString &text, int image = -1) { return m_model->InsertItem(index, text, image); }
    bool DeleteItem(int row) { return m_model->DeleteItem(row); }
    void DeleteAllItems() { m_model->DeleteAllItems(); }
    int GetItemCount() const { return m_model->GetItemCount(); }
    bool SetItemText(int row, int column, const QString &text) { return m_model->SetItemText(row, column, text); }
    QString GetItemText(int row, int column) const { return m_model->GetItemText(row, column); }
    bool SetItemData(int row, quintptr data) { return m_model->SetItemData(row, data); }
    quintptr GetItemData(int row) const { return m_model->GetItemData(row); }
    bool SetItemImage(int row, int image) { return m_model->SetItemImage(row, image); }
    int GetItemImage(int row) const { return m_model->GetItemImage(row); }

    // LVIS_SELECTED, LVIS_FOCUSED and the state image (bits 12 to 15) of a row.
    unsigned GetItemState(int row, unsigned mask) const;
    bool SetItemState(int row, unsigned state, unsigned mask);
    int GetSelectedCount() const;
    // Selected rows in ascending order.
    std::vector<int> GetSelectedRows() const;
    int GetNextSelectedItem(int after = -1) const;
    int GetFocusedItem() const;
    void EnsureVisible(int row);

    void SetImageList(const CImageList *list, int kind);
    const CImageList *GetImageList(int kind) const;
    void SetShowSelAlways(bool on)
    {
        m_showSelAlways = on;
        viewport()->update();
    }
    bool IsShowSelAlways() const { return m_showSelAlways; }
    void SetTextColor(const QColor &colour);
    void SetTextBkColor(const QColor &colour);
    void SetBkColor(const QColor &colour);
    QColor GetTextColor() const { return m_textColor; }
    // Rows hold two lines of text; a one-line list draws its rows as dialog lists do.
    void SetTwoLineRows(bool on);
    void SetEditLabels(bool on);

    SListHitTest HitTest(const QPoint &point) const;
    // Rows per visible page.
    int GetCountPerPage() const;
    int GetTopIndex() const;
    QRect GetRowRect(int row) const;

Q_SIGNALS:
    // After every key press and every plain left click: the selection may have changed.
    void SelectionMayHaveChanged(int controlId);

protected:
    // Draws one row; rect spans the whole visible width.
    virtual void DrawItem(QPainter &painter, const QRect &rect, int row) const;
    // The left edge of the first column's label (after the state and row images).
    int GetLabelLeft(const QRect &rowRect) const;
    bool IsRowHighlighted(int row) const;

    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

    int ControlId() const;

private:
    CListItemModel *m_model;
    const CImageList *m_smallImages = nullptr;
    const CImageList *m_stateImages = nullptr;
    bool m_showSelAlways = false;
    bool m_twoLineRows = true;
    QColor m_textColor;
    QColor m_textBkColor;
    QColor m_bkColor;
};
