#include "analysisinfo/InfoTabPage.h"

#include <QKeyEvent>

#include "ui/HelpPropertySheet.h"

CInfoTabPage::CInfoTabPage(unsigned templateId, const QString &title, QWidget *parent)
    : CHelpPropertyPage(templateId, title, parent)
    , m_nWizardButtons(PSWIZB_BACK | PSWIZB_NEXT)
{
}

void CInfoTabPage::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && OnEnterKey(event->modifiers().testFlag(Qt::ControlModifier))) {
        event->accept();
        return;
    }
    CHelpPropertyPage::keyPressEvent(event);
}
