#pragma once

#include <QString>
#include <QVariant>

#include "platform/grid/GridStyle.h"

// Why a value the user typed or pasted was not taken as given.
enum class GridInputRefusal
{
    TextCut, // longer than the cell's limit: only the whole characters that fit were taken
    NotADate, // no complete date in the grid's date form: the cell keeps its value
    ClipboardTooLarge, // more text than a paste takes (limit characters): nothing was pasted
    OutsideCodePage, // characters stored files cannot hold (named in characters) were left out
};

// What a grid reports to its owner. Every operation has the answer of an owner that implements
// nothing, so an owner overrides only the events it listens to. Rows and columns are grid positions:
// row 0 is the header row, column 0 the row-header column.
class IGridListener
{
public:
    virtual ~IGridListener() = default;

    virtual void OnCurrentCellMoved(int /*row*/, int /*col*/) { }
    // A user gave a cell a value (a cell control, paste, cut, replace), or undo or redo restored it:
    // then value is empty and readFromCell is set, and the owner reads the cell itself.
    virtual void OnCellChanged(const QVariant & /*value*/, int /*col*/, int /*row*/, bool /*readFromCell*/) { }
    // Undo or redo gave back what the owner keeps beside a row's cells (CGridCore::RecordRowState):
    // value is the state before the step (undo) or after it (redo).
    virtual void OnRowStateRestored(int /*row*/, int /*key*/, const QVariant & /*value*/) { }
    // Returns what the width change should settle on (the width when there is nothing to change).
    virtual int OnColWidthChanged(int /*col*/, int width) { return width; }
    // The user ends dragging a column border; false refuses the new width.
    virtual bool OnTrackColWidth(int /*col*/, int /*size*/) { return true; }
    virtual void OnRightClick(int /*row*/, int /*col*/, int /*x*/, int /*y*/) { }
    // Rows from..to are about to be removed; the owner frees what it keeps in their header cells.
    virtual bool OnRowsRemoved(int /*fromRow*/, int /*toRow*/) { return true; }
    virtual void OnColumnsMoved(int /*fromCol*/, int /*toCol*/, int /*destCol*/) { }
    // The text a cell sorts by; key holds the cell's value and may be replaced.
    virtual void GetSortKey(int /*row*/, int /*col*/, QString & /*key*/) { }
    // A double click: the grid has no default of its own (no sort on a header); true when handled.
    virtual bool OnHeaderSort(int /*row*/, int /*col*/, unsigned /*keyFlags*/, int /*x*/, int /*y*/) { return false; }
    // The composed style of a cell, before it is shown; the owner may change it.
    virtual int OnComposeStyle(int /*row*/, int /*col*/, SGridStyle & /*style*/) { return 1; }
    virtual void OnCellButton(int /*row*/, int /*col*/) { }
    // A pasted value, or the value of an ended edit, was not taken as given, so the owner may tell the
    // user why; limit is the number of characters the cell kept for TextCut, characters those left out for
    // OutsideCodePage. A paste reports once, at its end: the characters left out of any of its cells, or
    // else its first refusal. What an open cell editor leaves out of the user's typing is told beside
    // the editor instead, not here: a message would take the focus from the editor and the keys typed
    // after it.
    virtual void OnInputRefused(
        int /*row*/, int /*col*/, GridInputRefusal /*reason*/, int /*limit*/, const QString & /*characters*/)
    {
    }
    // True when the owner set the mouse cursor (through the grid's cursor request).
    virtual bool OnMouseOverCell(int /*row*/, int /*col*/, unsigned /*keyFlags*/, int /*x*/, int /*y*/) { return true; }
    // True when the owner handled the click; the cell's control is then not activated.
    virtual bool OnClickCell(int /*row*/, int /*col*/, unsigned /*keyFlags*/, int /*x*/, int /*y*/) { return false; }
    // Whether the cell may become current, beyond the cell's own may-become-current attribute.
    virtual bool CanBecomeCurrent(int /*row*/, int /*col*/) { return true; }
};

// What the view showing a grid hears of its changes. The core calls it after each change unless
// painting is locked; then a single Reset follows the unlock.
class IGridViewObserver
{
public:
    virtual ~IGridViewObserver() = default;

    // Cells changed in value or style; the grid's shape is the same.
    virtual void CellsChanged(const SGridRange &range) = 0;
    // Rows or columns came, went, moved, were hidden or shown, or everything changed.
    virtual void Reset() = 0;
    // Widths, heights or the zoom changed; the cells are the same.
    virtual void SizesChanged() = 0;
    virtual void CurrentCellChanged(int row, int col, bool scrollIntoView) = 0;
    virtual void SelectionChanged() = 0;
    virtual void ScrollTo(int row, int col) = 0;
    // Tells the user beside the cell, without taking the focus, so that the keys typed after it go on
    // into the grid.
    virtual void TellBesideCell(int /*row*/, int /*col*/, const QString & /*title*/, const QString & /*text*/) { }
    // The grid is being destroyed: it may still be asked to end an edit or forget its view, but
    // nothing may touch it after this returns.
    virtual void GridDestroyed() { }
};

// Measures text for the fitting of row heights. The view supplies one built on its fonts; the core
// falls back to fixed character cells, which keeps it usable without any toolkit.
class IGridTextMeasure
{
public:
    virtual ~IGridTextMeasure() = default;
    // The height at 100% that text needs when wrapped at width pixels, in the style's font.
    virtual int WrappedHeight(const QString &text, const SGridStyle &style, int width) = 0;
    // The width of one average character of the standard font at 100%.
    virtual int CharWidth() = 0;
};
