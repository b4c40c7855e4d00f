#pragma once

#include <QDialog>

#include "ui/HelpSupport.h"

class CDataExchange;

// The base of the program's dialogs. Derived dialogs build their controls in their constructor (each
// with its number in the "id" property) and do their initialisation in OnInitDialog, calling the base
// first; it runs once, before the dialog is first shown. The base gives every dialog the same help:
// a "?" button (control 1176, shown as an image when its caption is "?") that opens the dialog's topic
// or drops a topic menu, a Video Help button (1177, a CThemeButton) that drops the registered videos,
// tool tips, F1 and right-click context help for controls that carry a context id, and the program icon.
class CHelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CHelpDialog(unsigned templateId, QWidget *parent = nullptr);

    unsigned GetTemplateId() const { return m_help.GetTemplateId(); }
    unsigned GetHelpContextId() const { return m_help.GetHelpContextId(); }
    // 0 switches the "?" button's image set-up off.
    void SetHelpContextId(unsigned id) { m_help.SetHelpContextId(id); }
    void SetHelpMenu(int menuId, int position) { m_help.SetHelpMenu(menuId, position); }
    // Adds a help video to the Video Help menu; an empty name shows "n. title".
    void AddVideo(unsigned videoId, const QString &name = {}) { m_help.AddVideo(videoId, name); }
    // A tip with string stringId for control controlId.
    void AddToolTip(int controlId, unsigned stringId);
    CHelpSupport &GetHelpSupport() { return m_help; }

    // Fills the controls (false) or reads and checks them (true); false when a check failed.
    bool UpdateData(bool saveAndValidate = true);
    // Runs OnInitDialog unless it ran already.
    void EnsureInitialized();

    // Reads the controls first; stays open when a check fails.
    // The initialisation runs before the first show, so that what it builds is shown with the window.
    void setVisible(bool visible) override;
    void accept() override;
    // The handler that only cancels, for buttons such as "E&xit" and "&Close".
    void OnCancel() { reject(); }

protected:
    virtual void OnInitDialog();
    virtual void DoDataExchange(CDataExchange &dx);

    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    CHelpSupport m_help;
    bool m_initialized = false;
};
