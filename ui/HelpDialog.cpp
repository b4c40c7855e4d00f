/*
 * Gives a dialog its start-up, data exchange and help around hooks that derived classes override.
 * The first show runs OnInitDialog, which fills the controls through DoDataExchange; accept runs
 * the same exchange in the reading direction and closes only when it succeeds. F1 and context menu
 * requests go to m_help.
 */
#include "ui/HelpDialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

#include "core/services/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/ImageListManager.h"
#include "ui/UiHelpers.h"

CHelpDialog::CHelpDialog(unsigned templateId, QWidget *parent)
    : QDialog(parent)
    , m_help(templateId)
{
    setProperty("templateId", templateId);
}

void CHelpDialog::AddToolTip(int controlId, unsigned stringId)
{
    if (QWidget *control = FindControlById(this, controlId))
        control->setToolTip(PlainToolTip(LoadResString(stringId)));
}

bool CHelpDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.HasFailed();
}

void CHelpDialog::EnsureInitialized()
{
    if (m_initialized)
        return;
    // Set before the call, so that an OnInitDialog that shows the dialog does not start itself
    // again. The call cannot move to the constructor, where a derived override would not be
    // reached.
    m_initialized = true;
    OnInitDialog();
}

void CHelpDialog::OnInitDialog()
{
    UpdateData(false);
    m_help.Setup(this, false);
    setWindowIcon(LoadIconResource(128));
}

void CHelpDialog::DoDataExchange(CDataExchange &) { }

void CHelpDialog::accept()
{
    if (UpdateData(true))
        QDialog::accept();
}

void CHelpDialog::setVisible(bool visible)
{
    if (visible)
        EnsureInitialized();
    QDialog::setVisible(visible);
}

void CHelpDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        m_help.OnHelpKey(this, FindOwningControl(focusWidget(), this));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CHelpDialog::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_help.OnContextMenu(this, event))
        event->accept();
    else
        QDialog::contextMenuEvent(event);
}
