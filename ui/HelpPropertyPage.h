#pragma once

#include <QWidget>

#include "ui/HelpSupport.h"

class CDataExchange;
class CHelpPropertySheet;

// The base of the program's property pages: the help of CHelpDialog for a page of a sheet. Derived
// pages build their controls in their constructor and initialise in OnInitDialog (base first), which
// the sheet runs when the page is first shown. OnSetActive and OnKillActive may refuse a change of
// page by returning false.
class CHelpPropertyPage : public QWidget
{
    Q_OBJECT

public:
    explicit CHelpPropertyPage(unsigned templateId, const QString &title = {}, QWidget *parent = nullptr);

    unsigned GetTemplateId() const { return m_help.GetTemplateId(); }
    unsigned GetHelpContextId() const { return m_help.GetHelpContextId(); }
    void SetHelpMenu(int menuId, int position) { m_help.SetHelpMenu(menuId, position); }
    void AddVideo(unsigned videoId, const QString &name = {}) { m_help.AddVideo(videoId, name); }
    void AddToolTip(int controlId, unsigned stringId);
    CHelpSupport &GetHelpSupport() { return m_help; }
    CHelpPropertySheet *GetSheet() const;

    bool UpdateData(bool saveAndValidate = true);
    void EnsureInitialized();
    bool IsInitialized() const { return m_initialized; }

    // The first activation only clears the first-activation flag; later ones refill the controls.
    virtual bool OnSetActive();
    // Reads and checks the controls; false keeps the page.
    virtual bool OnKillActive();
    virtual void OnOK() { }
    virtual void OnCancel() { }
    // Wizard steps: 0 goes on to the neighbouring page, -1 stays, another value is the template id of
    // the page to go to.
    virtual int OnWizardBack() { return 0; }
    virtual int OnWizardNext() { return 0; }
    virtual bool OnWizardFinish() { return OnKillActive(); }

protected:
    virtual void OnInitDialog();
    virtual void DoDataExchange(CDataExchange &dx);

    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    CHelpSupport m_help;
    bool m_initialized = false;
    bool m_firstActivation = true;
};
