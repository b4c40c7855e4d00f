#pragma once

#include "ui/HelpPropertyPage.h"

// The base of every information tab and wizard page. In the wizard a page tells which buttons it
// shows; every page answers whether the wizard may finish from it and may take the Enter key itself.
class CInfoTabPage : public CHelpPropertyPage
{
public:
    explicit CInfoTabPage(unsigned templateId, const QString &title = {}, QWidget *parent = nullptr);

    // PSWIZB flags: Back and Next unless the page is first (Next) or last (Back and Finish).
    int m_nWizardButtons;

    // Whether the wizard may finish while this page is active; takes the controls' values.
    virtual bool CanFinish() { return UpdateData(true); }
    // Enter pressed (ctrl: with Ctrl held): true when the page handled it, so that it ends nothing.
    virtual bool OnEnterKey(bool ctrl)
    {
        Q_UNUSED(ctrl);
        return false;
    }

    // In the wizard: shows the page's buttons, and leaves the way on and back to the wizard.
    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
