#include "assessment/panes/DetailsPaneDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "assessment/AssessDetailsPanes.h"
#include "assessment/AssessmentGrid.h"
#include "ui/EditorText.h"
#include "ui/HelpSupport.h"
#include "ui/UiHelpers.h"

namespace {

bool IsEnterOrEscape(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

CDetailsPaneDlg::CDetailsPaneDlg(unsigned templateId, IDetailsPaneOwner &owner, QWidget *parent)
    : CHelpDialogEx(templateId, parent)
    , m_owner(owner)
{
}

void CDetailsPaneDlg::EnableControls(bool enable)
{
    for (const PaneControlEntry &entry : GetControlTable()) {
        QWidget *control = entry.managed ? FindControlById(this, entry.controlId) : nullptr;
        if (control && control->isEnabledTo(this) != enable)
            control->setEnabled(enable);
    }
}

void CDetailsPaneDlg::ShowControls(bool show)
{
    for (const PaneControlEntry &entry : GetControlTable()) {
        QWidget *control = entry.managed ? FindControlById(this, entry.controlId) : nullptr;
        if (control && control->isHidden() == show)
            control->setVisible(show);
    }
}

const PaneControlEntry *CDetailsPaneDlg::GetFocusedEntry() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return nullptr;
    QWidget *control = FindOwningControl(focus, this);
    return control ? FindPaneControl(GetControlTable(), GetControlId(control)) : nullptr;
}

bool CDetailsPaneDlg::CanCut() const
{
    return IsPaneCommandAllowed(GetFocusedEntry(), PaneEditCommand::Cut);
}

bool CDetailsPaneDlg::CanCopy() const
{
    return IsPaneCommandAllowed(GetFocusedEntry(), PaneEditCommand::Copy);
}

bool CDetailsPaneDlg::CanPaste() const
{
    return IsPaneCommandAllowed(GetFocusedEntry(), PaneEditCommand::Paste);
}

void CDetailsPaneDlg::Cut()
{
    SendCommand(PaneEditCommand::Cut);
}

void CDetailsPaneDlg::Copy()
{
    SendCommand(PaneEditCommand::Copy);
}

void CDetailsPaneDlg::Paste()
{
    SendCommand(PaneEditCommand::Paste);
}

void CDetailsPaneDlg::SendCommand(PaneEditCommand command)
{
    if (!DoesPaneCommandReachControl(GetFocusedEntry()))
        return;
    // The focused widget itself takes the command: the edit inside a combo box, not the combo.
    QWidget *focus = QApplication::focusWidget();
    const char *slot = command == PaneEditCommand::Cut ? "cut" : command == PaneEditCommand::Copy ? "copy" : "paste";
    QMetaObject::invokeMethod(focus, slot);
}

bool CDetailsPaneDlg::PassesEnterKey() const
{
    return ::PassesEnterKey(GetFocusedEntry());
}

bool CDetailsPaneDlg::SendEdit(int fieldCode, const QVariant &value)
{
    return m_owner.SetCellValue(AssessSource::PANE, fieldCode, value, -1, -1);
}

void CDetailsPaneDlg::PostRequest(int code, int value)
{
    m_owner.PostRequest(code, value);
}

void CDetailsPaneDlg::ShowTextAtEnd(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
    edit->setCursorPosition(int(text.size()));
}

void CDetailsPaneDlg::ShowTextAtEnd(QPlainTextEdit *edit, const QString &text)
{
    if (EditorText(edit) != text)
        SetEditorText(edit, text);
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

void CDetailsPaneDlg::OnInitDialog()
{
    CHelpDialogEx::OnInitDialog();
    // The keys are routed before a control sees them, as a dialog's own key handling would come too
    // late: a multi-line edit would already have taken Enter as a new line.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool CDetailsPaneDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QApplication::focusWidget())
        return RouteKey(*static_cast<QKeyEvent *>(event));
    return CHelpDialogEx::eventFilter(watched, event);
}

bool CDetailsPaneDlg::RouteKey(QKeyEvent &key)
{
    // Ctrl+Tab needs nothing of the pane: no control of it keeps the key, so it reaches the sheet.
    return IsEnterOrEscape(key.key()) && !PassesEnterKey();
}

void CDetailsPaneDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape never end the pane as a dialog, nor leave it for the grid.
    if (IsEnterOrEscape(event->key())) {
        event->accept();
        return;
    }
    CHelpDialogEx::keyPressEvent(event);
}
