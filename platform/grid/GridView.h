#pragma once

#include <QHeaderView>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>

#include "platform/grid/GridCore.h"

class CGridDelegate;
class CGridTextMeasure;
class CGridTableModel;

// A header that shows the header cells' interior colour (a filtered column) and marks the row and
// column of the current cell; its sizes come from the grid core, never from measuring its texts.
// Columns may be grouped under a title: neighbouring columns with the same group title share one
// band above their own titles, and a column without one has the header's whole height.
class CGridHeaderView final : public QHeaderView
{
    Q_OBJECT

public:
    // The group title of a section; empty for none.
    using GroupTitleOf = std::function<QString(int logicalIndex)>;

    explicit CGridHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    void SetMarkedSection(int logicalIndex);
    int GetMarkedSection() const { return m_marked; }
    void SetGroupTitles(GroupTitleOf groupOf);
    // The width a section needs to show its text whole, in the marked section's bold font too.
    int TextWidth(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    // Tips come from analyses and checklists: shown as plain text wrapped at the grid's width, as the
    // cells' tips are.
    bool viewportEvent(QEvent *event) override;

private:
    void PaintLabel(QPainter *painter, const QRect &rect, int logicalIndex) const;
    // The group's band over all its shown sections, of which the section at logicalIndex is one.
    QRect GroupBand(int logicalIndex, const QString &group, int bandHeight) const;

    int m_marked = -1;
    GroupTitleOf m_groupOf;
};

// The view of a grid core: its model, headers and cell controls. The view shows and forwards; the
// core keeps the current cell, the selection, the sizes (at 100%, the zoom applied here) and every
// rule. Clicks, double clicks, the mouse over a cell and cell buttons reach the core's owner; a
// double click has no default of its own, so a header double click sorts nothing.
class CGridView : public QTableView
{
    Q_OBJECT

public:
    explicit CGridView(CGridCore &grid, QWidget *parent = nullptr);
    ~CGridView() override;

    CGridCore &Grid() const { return m_grid; }
    CGridTableModel &Model() const { return *m_model; }
    CGridDelegate &Delegate() const { return *m_delegate; }

    // The guide strip: no scroll bars, and its last column reaches the right edge (except while
    // printing, when every column keeps its own width).
    void SetGuideStrip(bool guide);
    void SetPrinting(bool printing);

    // The clipboard: plain text for other programs and the grid's own format beside it.
    bool Copy();
    bool Cut();
    bool Paste();
    // The same clipboard for text the owner copied or pastes itself.
    static bool PutOnClipboard(const std::optional<CGridCore::SClipboardText> &copied);
    static std::optional<CGridCore::SClipboardText> FromClipboard();

    // Applies the core's widths, heights, hidden columns and spans (at the zoom).
    void ApplySizes();

    // Titles over groups of columns (col is the grid's column): the column header grows a band for
    // them. Null for none.
    void SetColumnGroups(std::function<QString(int col)> groupOf);
    // The width (at 100%) column col needs to show the text of its cell in row whole: the header's
    // title for row 0, else the cell's text on one line.
    int TextWidth(int row, int col) const;

    int sizeHintForRow(int row) const override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // A typed character starts the edit of the current cell with it (an edit takes the character, a
    // list its first choice that starts with it) and never moves the current cell.
    void keyPressEvent(QKeyEvent *event) override;
    void keyboardSearch(const QString &search) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The grid is being destroyed before the view: the view lets go of it.
    void OnGridGoing();
    void OnGridReset();
    void OnGridCurrentCellChanged(int row, int col, bool scroll);
    void OnGridSelectionChanged();
    void OnGridScrollRequested(int row, int col);
    void OnGridNoticeRequested(int row, int col, const QString &title, const QString &text);
    // Scrolls to the cell now, or once shown: a hidden view's size is not the one it will show at.
    void ScrollToCell(const QModelIndex &index);
    void OnHeaderDoubleClicked(Qt::Orientation orientation, int logicalIndex);
    void ApplySpans();
    void ApplyColumnWidths();
    bool AnyColumnGrouped() const;
    void MarkCurrentHeaders();
    static bool IsTypedCharacter(const QKeyEvent &event);
    void TypeIntoCurrentCell(const QKeyEvent &event);
    // Activates the cell's control after a click the owner did not handle.
    void ActivateCell(const QModelIndex &index);
    int Zoomed(int size) const;
    unsigned KeyFlags(Qt::KeyboardModifiers modifiers) const;

    CGridCore &m_grid;
    std::unique_ptr<CGridTextMeasure> m_measure;
    std::function<QString(int col)> m_groupOf;
    CGridTableModel *m_model;
    CGridDelegate *m_delegate;
    CGridHeaderView *m_columnHeader;
    CGridHeaderView *m_rowHeader;
    bool m_syncing = false;
    bool m_guide = false;
    bool m_printing = false;
    bool m_scrollOnShow = false;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    int m_trackedSection = -1; // a column border being dragged, and its width so far
    int m_trackedSize = 0;
};
