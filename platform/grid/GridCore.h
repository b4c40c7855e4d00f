#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/grid/GridCellBlocks.h"
#include "platform/grid/GridListener.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/GridTextPool.h"
#include "platform/grid/GridTypes.h"

class CTextMatcher;

// The grid kit's grid without any toolkit: cells with values and styles, covered cells, hidden rows
// and columns, widths and fitted heights, the current cell and the selection, undo and redo,
// sorting, copy and paste as text, find and replace. A view adapter shows it; its owner hears of
// changes through IGridListener. Row 0 and column 0 are the headers; data cells start at (1, 1).
// Positions outside the grid are refused (false, an empty value), never a crash.
//
// Undo steps name rows and columns by identities that follow them through sorts and column moves;
// a new row count starts a new content and clears undo and redo.
class CGridCore
{
public:
    // What a paste converts a text into for one cell: the value stored and the value reported.
    struct SConversion
    {
        QString stored;
        QVariant reported;
    };
    // Converts a pasted text for a cell; nothing when the cell refuses it.
    using TextToValueHook =
        std::function<std::optional<SConversion>(int row, int col, const SGridStyle &style, const QString &text)>;

    // Text copied from the grid: the plain text for other programs, and whether it came in the
    // grid's own clipboard format, whose quoting a paste undoes.
    struct SClipboardText
    {
        QString text;
        bool ownFormat = false;
    };

    struct SFindOptions
    {
        QString text;
        bool matchCase = false;
        bool wholeCell = false;
        bool down = true;
    };

    struct SSortRecord
    {
        int col = -1; // -1: no sort yet
        bool ascending = true;
    };

    CGridCore();
    ~CGridCore();
    CGridCore(const CGridCore &) = delete;
    CGridCore &operator=(const CGridCore &) = delete;

    // The owner; without one the events get the answers of IGridListener's defaults.
    void SetListener(IGridListener *listener) { m_listener = listener; }
    IGridListener &Listener() { return m_listener ? *m_listener : m_defaultListener; }
    void SetViewObserver(IGridViewObserver *observer) { m_observer = observer; }
    // Tells the user beside the cell in the grid's window (see IGridViewObserver::TellBesideCell).
    void TellBesideCell(int row, int col, const QString &title, const QString &text);
    void SetTextMeasure(IGridTextMeasure *measure);

    // Shape.
    int GetRowCount() const { return int(m_rows.size()) - 1; }
    int GetColCount() const { return int(m_cols.size()) - 1; }
    bool IsValidCell(int row, int col) const;
    // Rows that go are reported first (IGridListener::OnRowsRemoved); undo and redo are cleared.
    bool SetRowCount(int rows);
    bool SetColCount(int cols);
    bool RemoveRows(int fromRow, int toRow);
    // Moves columns from..to so that they start at dest (positions before the move).
    bool MoveColumns(int fromCol, int toCol, int destCol);

    // Styles. The standard style lies under every cell, the header styles under the header row and
    // column, a column's style under its data cells.
    void SetStandardStyle(const SGridStyle &style, GridStyleMode mode = GridStyleMode::Override);
    const SGridStyle &GetStandardStyle() const { return m_standard; }
    void SetHeaderStyle(const SGridStyle &style, GridStyleMode mode = GridStyleMode::Override);
    bool SetColumnStyle(int col, const SGridStyle &style, GridStyleMode mode = GridStyleMode::Override);
    // Stores a style on every cell of the range. Recorded for undo while recording is on. With the
    // read-only protection on, a read-only cell keeps its style unless the new style itself sets
    // the read-only attribute; false when any cell refused.
    bool SetStyleRange(const SGridRange &range, const SGridStyle &style, GridStyleMode mode = GridStyleMode::Override);
    bool SetValueRange(const SGridRange &range, const QString &value, GridValueType type = GridValueType::Text);
    // Sets the values of one row's cells from firstCol on, as SetValueRange would one by one: a
    // null value leaves its cell as it is. The values are read where they are, never copied but into
    // the grid, and their texts measured for the fitting of heights while they are at hand: the
    // writes of a grid's fill. False when a cell is outside the grid (nothing is written) or refused.
    bool SetRowValues(
        int row, int firstCol, std::span<const QString *const> values, GridValueType type = GridValueType::Text);
    // The cell's own attributes, its value included.
    SGridStyle GetCellStyle(int row, int col) const;
    QString GetValue(int row, int col) const;
    // The text the cell shows: a list cell holds its entry's index and a date cell a day number, but
    // they show the entry and the date; a check box shows no text. Find and copy read this.
    QString GetShownText(int row, int col) const;
    // Standard, header or column, then cell; without the owner's say. The current row's header takes
    // the active colour, unless the cell has an interior of its own.
    SGridStyle GetBaseComposedStyle(int row, int col) const;
    // The style shown: the base composition, then the owner's OnComposeStyle.
    SGridStyle GetComposedStyle(int row, int col);

    // Item data of header cells: column ids in row 0, row records in column 0 (the owner frees these
    // when it hears that their rows go). Other cells hold none.
    bool SetItemData(int row, int col, quintptr data);
    quintptr GetItemData(int row, int col) const;

    // Covered cells: the top-left cell of the range is shown over the whole range.
    bool SetCoveredCells(const SGridRange &range);
    void RemoveCoveredCells(int row, int col);
    std::optional<SGridRange> GetCoveredCells(int row, int col) const;
    QList<SGridRange> GetAllCoveredCells() const;

    // Hidden rows and columns keep their cells.
    bool SetRowsHidden(int fromRow, int toRow, bool hide);
    bool IsRowHidden(int row) const;
    bool SetColsHidden(int fromCol, int toCol, bool hide);
    bool IsColHidden(int col) const;

    // Sizes in pixels at 100%; the zoom applies on top when the view shows them.
    int GetColWidth(int col) const;
    // Sets a width by program; the change is reported (OnColWidthChanged). Once rows have been
    // fitted, a changed width fits them again.
    bool SetColWidth(int col, int width);
    // The user ended dragging a column border: the owner may refuse (OnTrackColWidth).
    bool TrackColWidth(int col, int width);
    void SetDefaultColWidth(int width);
    // The width of an average character of the standard font at 100%, for widths given in characters.
    int GetCharWidth() const;
    int GetRowHeight(int row) const;
    bool SetRowHeight(int row, int height);
    int GetDefaultRowHeight() const;
    // Fits the heights of rows from..to to the wrapped texts of their visible cells, covered cells
    // included; toRow -1 means the last row.
    void FitRowHeights(int fromRow = 1, int toRow = -1);
    int GetZoom() const { return m_zoom; }
    void SetZoom(int percent);

    // The kit's active colour, the indicator of the current row; none by default.
    void SetActiveColor(std::optional<GridColor> color);
    std::optional<GridColor> GetActiveColor() const { return m_activeColor; }

    // The current cell; none (false) until one is set.
    bool GetCurrentCell(int *row, int *col) const;
    // Refused outside the grid, on hidden rows and columns, where the cell's style or the owner
    // says no. Without Shift or a mouse drag the selection is cleared. Reported when it moved.
    bool SetCurrentCell(int row, int col, unsigned keyFlags = 0, bool scroll = true);
    void ScrollCellInView(int row, int col);
    const QList<SGridRange> &GetSelectedRanges() const { return m_selection; }
    // The selected ranges, or the current cell when nothing is selected.
    QList<SGridRange> GetSelectionOrCurrent() const;
    void SelectRange(const SGridRange &range, bool add = false);
    void ClearSelection();
    void SelectAll();
    void SetRightButtonActsAsLeft(bool on) { m_rightActsAsLeft = on; }
    bool IsRightButtonActingAsLeft() const { return m_rightActsAsLeft; }
    // The mouse cursor an owner asks for while the mouse is over a cell (0 = standard).
    void SetRequestedCursor(int cursorId) { m_requestedCursor = cursorId; }
    int GetRequestedCursor() const { return m_requestedCursor; }

    // Undo and redo.
    bool SetUndoRecording(bool on);
    bool IsUndoRecording() const { return m_recording; }
    // Everything recorded until the matching commit is one undo step. Transactions nest.
    void BeginTrans(const QString &description = QString());
    void CommitTrans();
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    bool Undo();
    bool Redo();
    bool IsInUndo() const { return m_inUndo; }
    bool IsInRedo() const { return m_inRedo; }
    // Forgets every undo and redo step, for an owner whose steps no longer mean what they did.
    void ClearUndo();
    // What the owner keeps beside a row's cells (a record's flags) changed: the change joins the step
    // being recorded, so that undo and redo give it back with the cells (OnRowStateRestored). key
    // tells the owner's states apart.
    void RecordRowState(int row, int key, const QVariant &before, const QVariant &after);

    // The owner writes cells itself: restored cells are not reported while this is set.
    void SetSuppressEcho(bool on) { m_suppressEcho = on; }
    bool IsSuppressEcho() const { return m_suppressEcho; }
    // The owner moves the current cell: cell controls report nothing while this is set.
    void SetSuppressControlReports(bool on) { m_suppressControlReports = on; }
    bool IsSuppressControlReports() const { return m_suppressControlReports; }
    // Read-only cells refuse programmatic writes while on (the default); returns the old state.
    bool SetReadOnlyProtection(bool on);
    bool IsReadOnlyProtection() const { return m_readOnlyProtection; }
    // Painting lock: changes are gathered and shown once at the unlock; returns the old state.
    bool LockUpdate(bool lock);
    bool IsLockUpdate() const { return m_lockUpdate; }
    bool IsInPaste() const { return m_inPaste; }

    // Cell controls.
    void RegisterControl(int controlId, GridControlKind kind);
    GridControlKind GetControlKind(int controlId) const;
    void SetTextToValueHook(int controlId, TextToValueHook hook);
    // A data cell that the user may change: visible, not read-only, not static text.
    bool IsCellEditable(int row, int col) const;
    // A user edit of one cell: the control's reports and every write recorded meanwhile (the
    // owner's too) form one undo step, which ends with the value the control stores.
    void BeginUserEdit(int row, int col);
    // Reports a change made in the active control, unless the suppress-control-reports flag is set.
    void ReportControlChange(int row, int col, const QVariant &value);
    // Ends the edit; with store, the value is written into the cell (recorded for undo). Without it,
    // an edit whose control reported a change is taken back as an undo is: the cells written while
    // it ran go back, and the owner reads them and the edited cell again.
    void EndUserEdit(bool store, const QString &value = QString());
    // A control did not take what the user gave it as given: the owner hears why.
    void RefuseInput(int row, int col, GridInputRefusal reason, int limit = 0, const QString &characters = {});
    bool IsInUserEdit() const { return m_editRow >= 0; }

    // Stable sort of rows fromRow..toRow by one column's text (the owner may supply the keys).
    void SortRows(int col, bool ascending, int fromRow = 1, int toRow = -1);
    SSortRecord GetLastSort() const { return m_lastSort; }

    // Clipboard as text: the selection (or the current cell) without headers, hidden rows and
    // hidden columns, each cell as the text it shows (a list's entry, a date); cells holding a tab or
    // a line break are quoted.
    std::optional<SClipboardText> Copy();
    // Copy, then the editable cells are cleared as one undo step.
    std::optional<SClipboardText> Cut();
    // One value goes into every visible cell of the target, one undo step, a refused cell ending
    // its row; a block (tabs, line breaks) is spread over the visible cells from the target's
    // top-left. Headers, hidden rows and read-only cells are never written; the grid never grows.
    // A text longer than its cell's limit goes in cut to it, a text a date cell cannot read leaves the
    // cell: the owner hears of the first of these when the paste ends (OnInputRefused). A clipboard
    // text longer than MAX_PASTE_TEXT characters is refused whole, the owner told, nothing changed.
    bool Paste(const SClipboardText &clip);
    // The most clipboard text a paste takes: far more than a grid's copy of thousands of rows, and
    // little enough that splitting it into cells and undoing them costs no more than a moment.
    static constexpr qsizetype MAX_PASTE_TEXT = 500000;
    std::optional<SGridRange> GetCopiedRange() const { return m_copiedRange; }

    // Find and replace over the visible data cells, from the current cell on, wrapping once.
    bool Find(const SFindOptions &options);
    bool FindNext();
    const SFindOptions &GetFindOptions() const { return m_find; }
    // Replaces in the current cell when it matches and is editable (as if typed), then finds the next.
    bool Replace(const SFindOptions &options, const QString &replacement);
    int ReplaceAll(const SFindOptions &options, const QString &replacement);

private:
    using SCell = SGridStoredCell;
    // A cell's content as a value of its own.
    struct SCellContent
    {
        QString value;
        quint32 style = 0;
        GridValueType type = GridValueType::Text;
    };
    struct SRow
    {
        quint32 slot = CGridCellBlocks::kNoSlot; // its cells in m_cells; none yet: all empty
        int height = -1; // -1: default
        quint64 id = 0;
        quintptr itemData = 0;
        // The height of the row's tallest text as the fitting of heights measures it when no range
        // is covered, known while fitEpoch is the grid's m_fitEpoch: the fitting then reads none of
        // the row's cells, whose texts a fill measured while they were at hand. Filling a grid of
        // 200,000 rows and fitting its heights took about 340 ms with it and 720 ms without, side
        // by side. Kept in the padding of the fields above, so a row costs no more.
        quint32 fitEpoch = 0;
        quint16 tallest = 0;
        bool hidden = false;
    };
    struct SColumn
    {
        quint32 id = 0;
        int width = -1; // -1: default
        bool hidden = false;
        SGridStyle style;
        quintptr itemData = 0;
        // The context the fitting of heights measures the column's texts in (CGridTextPool's
        // measured heights): its font and width. 0 until asked for; a change of either clears it.
        quint32 measureContext = 0;
        SGridStyle measureFont; // the column's style over the standard style
    };
    // A cell's content as undo keeps it: its text held in the pool, so that the cell takes it back
    // as it was. The pool outlives the steps (declared before them).
    struct SUndoContent
    {
        CGridHeldText text;
        quint32 style = 0;
        GridValueType type = GridValueType::Text;
    };
    struct SUndoCell
    {
        quint64 rowId;
        quint32 colId;
        SUndoContent before;
        SUndoContent after;
    };
    struct SUndoRowState
    {
        quint64 rowId;
        int key;
        QVariant before;
        QVariant after;
    };
    struct SUndoStep
    {
        QString description;
        std::vector<SUndoCell> cells;
        std::vector<SUndoRowState> rowStates;
    };
    struct SCellPos
    {
        int row;
        int col;
    };
    enum class Pending
    {
        None,
        Cells,
        Sizes,
        Reset,
    };

    // The cell's ids; an empty cell outside the grid or in a row without cells.
    SCell CellAt(int row, int col) const;
    // The row's slot of cells for a write, given one when it has none.
    quint32 SlotOf(int row);
    SCellContent ContentAt(int row, int col) const;
    static GridValueType TypeOf(const SCell &cell) { return cell.number ? GridValueType::Number : GridValueType::Text; }
    quint32 InternStyle(const SGridStyle &attributes);
    // The interned attributes that a cell's own attributes (from) become under style's, applied as
    // mode says.
    quint32 MergedStyle(quint32 from, const SGridStyle &style, GridStyleMode mode);
    SGridStyle AttributesOf(const SCell &cell) const;
    // Whether the read-only protection keeps a write out of the cell.
    bool IsProtected(int row, int col) const;
    // One attribute as the base composition gives it (cell, header or column, standard), without
    // composing whole styles or reading the cell's text: paste and edit checks ask it of every cell.
    template <typename T>
    T BaseAttribute(int row, int col, std::optional<T> SGridStyle::*attribute, const T &fallback) const
    {
        if (const SGridStyle &own = m_styles[CellAt(row, col).style]; own.*attribute)
            return *(own.*attribute);
        const SGridStyle &base = row == 0 || col == 0 ? m_header : m_cols[size_t(col)].style;
        return (base.*attribute) ? *(base.*attribute) : (m_standard.*attribute).value_or(fallback);
    }
    // Writes a cell, recording it for undo; false when the read-only protection refuses.
    bool WriteCell(int row, int col, const SGridStyle &style, GridStyleMode mode);
    // Stores a cell's text, type and attributes, recorded for undo when record says so; without a
    // style, the cell keeps the attributes it has.
    void StoreCell(
        int row, int col, const QString &value, std::optional<quint32> style, GridValueType type, bool record);
    // The same with value's text id in hand, held by the caller: a range writing one text looks it up
    // once rather than once a cell.
    void StoreHeldText(int row,
        int col,
        const QString &value,
        quint32 text,
        std::optional<quint32> style,
        GridValueType type,
        bool record);
    // Covered ranges after rows from..to went: those below move up with their rows, those the rows
    // went out of shrink, those whose top-left cell went go too.
    void CoversFollowRemovedRows(int fromRow, int toRow);
    // Lets go of the texts of cells that go; rows that go (fromCol 0) give back their slots.
    void ReleaseCells(std::vector<SRow>::const_iterator first, std::vector<SRow>::const_iterator last, int fromCol = 0);
    // An emptied grid gives back the memory its largest fill took.
    void GiveBackFillMemory();
    void Record(SUndoCell &&change);
    // Keeps a finished step; the oldest go beyond the limit.
    void PushUndoStep(SUndoStep &&step);
    bool Replay(bool undo);
    // Puts cells back as they were before (undo) or after their changes and reports each to the owner
    // to be read from the cell, alsoReport too, while the undo or redo flag is set.
    void RestoreCells(const std::vector<SUndoCell> &cells, bool undo, std::optional<SCellPos> alsoReport = {});
    // Gives the owner its row states back as they were before (undo) or after their changes.
    void RestoreRowStates(const std::vector<SUndoRowState> &states, bool undo);
    // Ends a cancelled edit whose control reported changes.
    void TakeBackEdit(int row, int col);
    int RowOfId(quint64 id);
    int ColOfId(quint32 id) const;

    SRow NewRow();
    SColumn NewColumn();
    void NotifyCells(const SGridRange &range);
    void NotifyReset();
    void NotifySizes();
    void FlushPending();

    // The text a copy gives of a cell: the text it shows, except a check box's value.
    QString CopiedText(int row, int col) const;
    bool PasteCell(int row, int col, const QString &text);
    bool PasteSingleValue(const SGridRange &target, const QString &text);
    bool PasteBlock(const SGridRange &target, const QList<QStringList> &block);
    // The first selected range (or the current cell) within the data cells.
    std::optional<SGridRange> ClippedSelection() const;
    // Nothing when the cell refuses the text; refusal then says why when the user should hear it, and
    // also when the text was taken cut to the cell's limit. A text cell leaves out what stored files
    // cannot hold; outside then gains those characters.
    std::optional<SConversion> ConvertPastedText(int row,
        int col,
        const QString &text,
        std::optional<GridInputRefusal> *refusal = nullptr,
        QString *outside = nullptr) const;
    bool FindFrom(int row, int col, bool includeStart);
    bool CellMatches(int row, int col, const CTextMatcher &matcher) const;
    // Replaces in a matching cell as if its new text were typed; false when the cell cannot take it.
    bool ReplaceInCell(int row, int col, const CTextMatcher &matcher, const QString &replacement);
    int MeasureHeight(const QString &text, const SGridStyle &style, int width);
    // The column's measuring context, given one when it has none; its font is then measureFont.
    quint32 MeasureContextOf(int col);
    // Texts are measured again in the columns' new fonts or widths (all columns for col -1).
    void ForgetMeasureContexts(int col = -1);
    // The text's height in the column's measuring context, measured when none is kept for it.
    int ContextHeight(int col, quint32 text, const QString &value);
    // Every row's tallest text is unknown: its cells are read at the next fitting of heights.
    void ForgetRowsTallest();
    bool KnowsTallest(const SRow &row) const { return row.fitEpoch == m_fitEpoch; }
    // Follows a written cell of a row that knows its tallest text: it stays known when the cell's
    // height is unchanged or it had no text (the new text is measured then). A text taken away or
    // given a font of its own leaves the row unknown.
    void FollowTallest(int row, int col, const SCell &before, const SCell &after);
    // The row knows its tallest text to be height high, unless that is more than it can keep.
    void KeepTallest(SRow &row, int height);
    // The height the cell's text needs in width: kept in the column's measuring context when the
    // cell has the column's font and width, else measured.
    int TextHeight(int col, const SCell &cell, int width);

    IGridListener m_defaultListener;
    IGridListener *m_listener = nullptr;
    IGridViewObserver *m_observer = nullptr;
    IGridTextMeasure *m_measure = nullptr;

    CGridTextPool m_texts;
    CGridCellBlocks m_cells;
    std::vector<SRow> m_rows; // m_rows[0] is the header row
    std::vector<SColumn> m_cols; // m_cols[0] is the row-header column
    quint64 m_nextRowId = 1;
    quint32 m_nextColId = 1;
    QHash<quint64, int> m_rowOfId;
    bool m_rowIdsDirty = true;
    int m_lastRowOfId = -1; // the row RowOfId found last

    SGridStyle m_standard;
    SGridStyle m_header;
    std::vector<SGridStyle> m_styles; // interned cell attributes; [0] is empty
    QHash<SGridStyle, quint32> m_styleIndex;
    // The last attributes a write applied over a cell's, and the interned result: a fill gives many
    // cells the same attributes, and comparing them costs less than merging and interning them again.
    struct SStyleMerge
    {
        quint32 from = 0;
        GridStyleMode mode = GridStyleMode::Override;
        SGridStyle attributes; // the value and its type left out
        quint32 to = 0;
    };
    std::optional<SStyleMerge> m_lastMerge;
    // Covered ranges by their left column, then by their top row.
    std::vector<std::map<int, SGridRange>> m_covers;

    int m_defaultColWidth = 64;
    quint32 m_nextMeasureContext = 1;
    // The contexts given out, by their font and width: columns alike in both share one, so that a
    // text several of them hold (a level, a status) keeps one height instead of being measured
    // again each time another of those columns meets it.
    struct SMeasureContext
    {
        SGridStyle font; // the font attributes alone
        int width = 0;
        quint32 context = 0;
    };
    std::vector<SMeasureContext> m_measureContexts;
    // Rows whose fitEpoch is this know their tallest text; never 0.
    quint32 m_fitEpoch = 1;
    // Rows have been fitted to their texts, so a new column width fits them again.
    bool m_rowsFitted = false;
    int m_zoom = 100;

    int m_currentRow = -1;
    int m_currentCol = -1;
    std::optional<GridColor> m_activeColor;
    QList<SGridRange> m_selection;
    bool m_rightActsAsLeft = false;
    int m_requestedCursor = 0;

    bool m_recording = true;
    bool m_inUndo = false;
    bool m_inRedo = false;
    int m_transDepth = 0;
    SUndoStep m_pendingStep;
    std::vector<SUndoStep> m_undo;
    std::vector<SUndoStep> m_redo;

    bool m_suppressEcho = false;
    bool m_suppressControlReports = false;
    bool m_readOnlyProtection = true;
    bool m_lockUpdate = false;
    bool m_inPaste = false;
    Pending m_pending = Pending::None;
    SGridRange m_pendingRange;

    QHash<int, GridControlKind> m_controls;
    QHash<int, TextToValueHook> m_textToValue;
    int m_editRow = -1;
    int m_editCol = -1;
    // The edit's control reported a change, and where the edit's writes begin in the pending step.
    bool m_editReported = false;
    size_t m_editFirstChange = 0;
    size_t m_editFirstRowState = 0;

    SSortRecord m_lastSort;
    std::optional<SGridRange> m_copiedRange;
    // The first value a paste did not take as given, reported when the paste ends.
    struct SPasteRefusal
    {
        int row;
        int col;
        GridInputRefusal reason;
        int limit;
    };
    std::optional<SPasteRefusal> m_pasteRefusal;
    // The characters a paste left out because stored files cannot hold them, and the first cell.
    QString m_pasteOutside;
    std::optional<std::pair<int, int>> m_pasteOutsideCell;
    SFindOptions m_find;
};
