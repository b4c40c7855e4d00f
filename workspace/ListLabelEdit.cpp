/*
 * Opens a line editor over a list label and passes the typed text to a rename callback. A press on
 * a selected row's label, a release on the same label and an expired timer lead to Edit; Enter,
 * Escape or loss of focus leads to End, which closes the editor and queues the rename. The armed
 * row and the pressed row are -1 when no click is in progress. One event filter serves the list,
 * its viewport and the editor, and tells them apart by pointer.
 */
#include "workspace/ListLabelEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "ui/ImageList.h"
#include "ui/InPlaceEditors.h"
#include "ui/ListCtrlOD.h"
#include "ui/TypingLimit.h"

using namespace Qt::Literals::StringLiterals;

CListLabelEdit::CListLabelEdit(CListCtrlOD *list, int limit, Rename rename, CanEdit canEdit)
    : QObject(list)
    , m_list(list)
    , m_viewport(list->viewport())
    , m_limit(limit)
    , m_rename(std::move(rename))
    , m_canEdit(std::move(canEdit))
{
    // A second click within the double-click time is a double-click (which edits through the dialog),
    // not the start of a label edit.
    m_delay.setSingleShot(true);
    m_delay.setInterval(QApplication::doubleClickInterval());
    connect(&m_delay, &QTimer::timeout, this, [this] {
        // The selection may have moved during the delay; then the click no longer counts.
        if (m_armedRow >= 0 && m_armedRow == m_list->GetNextSelectedItem())
            Edit(m_armedRow);
        m_armedRow = -1;
    });
    // Keys arrive at the list itself, mouse events at its viewport, so both are watched.
    list->installEventFilter(this);
    m_viewport->installEventFilter(this);
}

bool CListLabelEdit::Edit(int row)
{
    // This also turns away -1, which F2 may pass when no row is selected.
    if (row < 0 || row >= m_list->GetItemCount() || (m_canEdit && !m_canEdit(row)))
        return false;
    // At most one editor is open; an earlier one closes without a rename before the row and old
    // text are overwritten.
    Cancel();
    m_row = row;
    m_oldText = m_list->GetItemText(row, 0);
    QRect cell = m_list->visualRect(m_list->GetModel()->index(row, 0));
    // The label starts after the check box and the row's image.
    for (int kind : {LVSIL_STATE, LVSIL_SMALL}) {
        // An image list 16 pixels wide moves the left edge by 18, two of them by 36.
        if (const CImageList *images = m_list->GetImageList(kind))
            cell.setLeft(cell.left() + images->GetImageSize().width() + 2);
    }
    m_list->EnsureVisible(row);
    auto *editor = new QLineEdit(m_oldText, m_list->viewport());
    editor->setObjectName(u"labelEditor"_s);
    editor->setGeometry(cell);
    editor->selectAll();
    LimitTyping(editor, m_limit);
    editor->installEventFilter(this);
    m_editor = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void CListLabelEdit::Cancel()
{
    End(false);
}

void CListLabelEdit::End(bool keep)
{
    if (!m_editor)
        return;
    QLineEdit *editor = m_editor;
    // Cleared before the editor is hidden: hiding can take its focus away, and that must not lead
    // back into End.
    m_editor = nullptr;
    const QString text = editor->text();
    const QString oldText = m_oldText;
    const int row = m_row;
    editor->removeEventFilter(this);
    editor->hide();
    // End may be running inside the editor's own event, so the widget is deleted only after
    // control returns to the event loop.
    editor->deleteLater();
    // Focus goes back to the list only if no other widget has taken it, so a click into another
    // field keeps its effect.
    if (editor->hasFocus() || QApplication::focusWidget() == nullptr)
        m_list->setFocus(Qt::OtherFocusReason);
    if (!keep || text == m_oldText)
        return;
    // Queued so that the rename, which may open a message, runs after the closing event is
    // finished. With this as context the call is dropped if the helper is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, row, oldText, text] {
            // The list may have been refilled meanwhile: the edit belongs to the row of that label.
            int target = row < m_list->GetItemCount() && m_list->GetItemText(row, 0) == oldText ? row : -1;
            // If row 4 held "Pump" and a refill moved it to row 2, the search finds row 2. The
            // first of several equal labels wins, and without a match the edit is discarded.
            for (int k = 0; target < 0 && k < m_list->GetItemCount(); ++k) {
                if (m_list->GetItemText(k, 0) == oldText)
                    target = k;
            }
            if (target >= 0)
                m_rename(target, text);
        },
        Qt::QueuedConnection);
}

bool CListLabelEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (m_editor && watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                // Escape discards the text, both Enter keys keep it. The key is consumed so that
                // it does not also act on the list or its window.
                End(key != Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The editor is captured because the call may come later, when another editor could be
            // open; that one must not be closed.
            EndUnlessLeftForModalDialog(m_editor, static_cast<QFocusEvent *>(event), [this, editor = m_editor] {
                if (m_editor == editor)
                    End(true);
            });
        }
        return false;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        // F2 is consumed even if the row may not be edited.
        Edit(m_list->GetNextSelectedItem());
        return true;
    }
    // Compared with the pointer kept at the start: while the list is destroyed its viewport still sends
    // events here, when the list can no longer be asked for it.
    if (watched == m_viewport)
        OnListMouse(event);
    return false;
}

void CListLabelEdit::OnListMouse(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const SListHitTest hit = m_list->HitTest(mouse->position().toPoint());
        const bool onLabel = mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier
            && hit.column == 0 && (hit.flags & LVHT_ONITEMLABEL);
        // The filter sees the press before the list handles it, so this is the selection as it was
        // before the click. A click that only selects a row therefore does not start an edit.
        m_pressedSelected =
            onLabel && hit.row >= 0 && (m_list->GetItemState(hit.row, LVIS_SELECTED) & LVIS_SELECTED) ? hit.row : -1;
        return;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const SListHitTest hit = m_list->HitTest(mouse->position().toPoint());
        // Releasing over another row, or off the label, does not arm the edit.
        if (m_pressedSelected >= 0 && hit.row == m_pressedSelected && (hit.flags & LVHT_ONITEMLABEL)) {
            m_armedRow = m_pressedSelected;
            m_delay.start();
        }
        m_pressedSelected = -1;
        return;
    }
    // The first click of the pair has already armed the timer. Clearing the pressed row as well
    // keeps the release that follows the double-click from arming it again.
    case QEvent::MouseButtonDblClick:
        m_delay.stop();
        m_armedRow = -1;
        m_pressedSelected = -1;
        return;
    default:
        return;
    }
}

QLineEdit *CListLabelEdit::GetEditor() const
{
    return m_editor;
}
