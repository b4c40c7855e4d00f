/*
 * Carries one page of a property sheet through its life: a single initialisation, then activation
 * and deactivation as the user changes pages. The same DoDataExchange fills the controls at the
 * start and on later activations, and reads them in OnKillActive, whose result tells the sheet
 * whether the page may be left.
 */
#include "ui/HelpPropertyPage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

#include "core/services/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/HelpPropertySheet.h"
#include "ui/UiHelpers.h"

CHelpPropertyPage::CHelpPropertyPage(unsigned templateId, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_help(templateId)
{
    setWindowTitle(title);
    setProperty("templateId", templateId);
}

void CHelpPropertyPage::AddToolTip(int controlId, unsigned stringId)
{
    if (QWidget *control = FindControlById(this, controlId))
        control->setToolTip(PlainToolTip(LoadResString(stringId)));
}

// Climbs through all parents because the sheet's tab widget or stack lies in between. Null when no
// ancestor is a sheet, which can be so between AddPage and the sheet's first show.
CHelpPropertySheet *CHelpPropertyPage::GetSheet() const
{
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *sheet = qobject_cast<CHelpPropertySheet *>(parent))
            return sheet;
    }
    return nullptr;
}

bool CHelpPropertyPage::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.HasFailed();
}

void CHelpPropertyPage::EnsureInitialized()
{
    if (m_initialized)
        return;
    m_initialized = true;
    OnInitDialog();
}

void CHelpPropertyPage::OnInitDialog()
{
    UpdateData(false);
    m_help.Setup(this, true);
}

void CHelpPropertyPage::DoDataExchange(CDataExchange &) { }

bool CHelpPropertyPage::OnSetActive()
{
    // OnInitDialog has just filled the controls, so the first activation need not.
    if (m_firstActivation)
        m_firstActivation = false;
    else
        UpdateData(false);
    return true;
}

bool CHelpPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

void CHelpPropertyPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        // A page without help of its own leaves F1 to its sheet, which has the sheet's help button.
        QWidget *control = FindOwningControl(focusWidget(), this);
        CHelpPropertySheet *sheet = GetSheet();
        // Tried in this order until one takes the key: the focused control's help, the page's help
        // button, the sheet's help button, the page's topic.
        if (!ShowControlHelp(control) && !ClickHelpButton(this) && !(sheet && ClickHelpButton(sheet)))
            m_help.OpenWindowHelp(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CHelpPropertyPage::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_help.OnContextMenu(this, event))
        event->accept();
    else
        QWidget::contextMenuEvent(event);
}
