/*
 * Gives pages their shared behaviour: Enter is offered to the page first, and inside a CInfoWizard
 * activation sets the wizard's buttons while Next and Back are passed to it. In another kind of
 * sheet the base property page handles activation, Next and Back.
 */
#include "analysisinfo/InfoTabPage.h"

#include <QKeyEvent>

#include "analysisinfo/InfoWizardSheet.h"

CInfoTabPage::CInfoTabPage(unsigned templateId, const QString &title, QWidget *parent)
    : CHelpPropertyPage(templateId, title, parent)
    , m_nWizardButtons(PSWIZB_BACK | PSWIZB_NEXT)
{
}

void CInfoTabPage::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad's Enter count alike. If the page declines, the key goes on to the base
    // class.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && OnEnterKey(event->modifiers().testFlag(Qt::ControlModifier))) {
        event->accept();
        return;
    }
    CHelpPropertyPage::keyPressEvent(event);
}

bool CInfoTabPage::OnSetActive()
{
    if (auto *wizard = dynamic_cast<CInfoWizard *>(GetSheet())) {
        wizard->SetWizardButtons(m_nWizardButtons);
        if (m_nWizardButtons & PSWIZB_FINISH)
            wizard->ShowLastPageButtons();
        else
            wizard->ShowFinishEarlyButton();
    }
    return CHelpPropertyPage::OnSetActive();
}

int CInfoTabPage::OnWizardNext()
{
    auto *wizard = dynamic_cast<CInfoWizard *>(GetSheet());
    return wizard ? wizard->OnPageNext(wizard->GetActiveIndex()) : CHelpPropertyPage::OnWizardNext();
}

int CInfoTabPage::OnWizardBack()
{
    auto *wizard = dynamic_cast<CInfoWizard *>(GetSheet());
    return wizard ? wizard->OnPageBack(wizard->GetActiveIndex()) : CHelpPropertyPage::OnWizardBack();
}
