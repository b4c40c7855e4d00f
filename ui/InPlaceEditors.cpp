#include "ui/InPlaceEditors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "platform/grid/CellEditorStyle.h"

namespace {

bool IsEnterOrEscape(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
}

void FocusList(QWidget *editor)
{
    if (QWidget *list = editor->parentWidget())
        list->setFocus(Qt::OtherFocusReason);
    // A list that takes no focus still has to end the edit.
    if (editor->hasFocus())
        editor->clearFocus();
}

} // namespace

CInPlaceEdit::CInPlaceEdit(
    int row, int column, const QString &initialText, const QVariant &data, QWidget *list, const QRect &cell)
    : CMaskedEdit(list)
    , m_row(row)
    , m_column(column)
    , m_data(data)
{
    setFont(list->font());
    // A row too low for the frame around the text shows the text without it, whole.
    if (cell.height() < minimumSizeHint().height())
        setFrame(false);
    setGeometry(cell);
    SetText(initialText);
    show();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void CInPlaceEdit::Cancel()
{
    m_cancelled = true;
    FocusList(this);
}

bool CInPlaceEdit::event(QEvent *event)
{
    // Enter, Esc, Delete and the edit's own Ctrl keys (copy, paste, undo, word moves) belong to the
    // editor, not to the dialog's or frame's shortcuts; the edit accepts its own keys itself. Other Ctrl
    // keys reach the window's commands (Ctrl+S saves), which take the editor's text first.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (IsEnterOrEscape(key) || key->key() == Qt::Key_Delete) {
            event->accept();
            return true;
        }
    }
    return CMaskedEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        FocusList(this);
        return;
    }
    CMaskedEdit::keyPressEvent(event);
    event->accept();
    GrowToText();
}

void CInPlaceEdit::GrowToText()
{
    const QWidget *list = parentWidget();
    if (!list)
        return;
    const int wanted = QFontMetrics(list->font()).horizontalAdvance(text()) + 5;
    if (width() >= wanted)
        return;
    const int right = std::min(x() + wanted, list->rect().right() + 1);
    resize(std::max(width(), right - x()), height());
}

void EndUnlessLeftForModalDialog(QWidget *editor, const QFocusEvent *event, const std::function<void()> &end)
{
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        end();
        return;
    }
    if (QApplication::activeModalWidget())
        return;
    QTimer::singleShot(0, editor, [editor = QPointer<QWidget>(editor), end] {
        if (editor && !editor->hasFocus() && !QApplication::activeModalWidget())
            end();
    });
}

void CInPlaceEdit::focusOutEvent(QFocusEvent *event)
{
    CMaskedEdit::focusOutEvent(event);
    EndUnlessLeftForModalDialog(this, event, [this] { EndEdit(); });
}

void CInPlaceEdit::EndEdit()
{
    if (m_done)
        return;
    m_done = true;
    Q_EMIT editEnded(m_row, m_column, m_cancelled ? std::nullopt : std::optional<QString>(GetText()), m_data);
    hide();
    deleteLater();
}

CInPlaceCombo::CInPlaceCombo(int row, int column, const QStringList &choices, QWidget *list, const QRect &cell)
    : CImageComboBox(list)
    , m_row(row)
    , m_column(column)
{
    setFont(list->font());
    // The combo keeps to the cell's row, its text taking the row's whole height.
    setStyle(&GetCellEditorStyle());
    for (const QString &choice : choices)
        AddItem(choice, -1);
    setGeometry(cell);
    show();
    setFocus(Qt::OtherFocusReason);
}

void CInPlaceCombo::Cancel()
{
    m_cancelled = true;
    FocusList(this);
}

bool CInPlaceCombo::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && IsEnterOrEscape(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return CImageComboBox::event(event);
}

void CInPlaceCombo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        FocusList(this);
        return;
    }
    CImageComboBox::keyPressEvent(event);
}

void CInPlaceCombo::hidePopup()
{
    CImageComboBox::hidePopup();
    // The list closing ends the edit with what was chosen in it: the combo takes the entry chosen in
    // its list only after the list has closed, so the edit ends once that is done.
    QMetaObject::invokeMethod(
        this, [this] { FocusList(this); }, Qt::QueuedConnection);
}

void CInPlaceCombo::focusOutEvent(QFocusEvent *event)
{
    const int chosen = currentIndex();
    CImageComboBox::focusOutEvent(event);
    // Focus moving into our own drop-down list is no leaving.
    if (event->reason() == Qt::PopupFocusReason || (view() && view()->isVisible()))
        return;
    EndEdit(chosen);
}

void CInPlaceCombo::EndEdit(int chosen)
{
    if (m_done)
        return;
    m_done = true;
    if (chosen >= 0)
        Q_EMIT editEnded(m_row,
            m_column,
            m_cancelled ? std::nullopt : std::optional<QString>(itemText(chosen)),
            GetItemObject(chosen));
    hide();
    deleteLater();
}
