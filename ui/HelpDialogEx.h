#pragma once

#include "ui/HelpDialog.h"

// A help dialog that lives inside a page as one of its panes. Keys reach the surrounding window as a
// user expects: Delete stays in an edit field even when the main window has a Delete shortcut, Tab
// on the last control and Ctrl+Tab leave the pane, Escape and Return go to the page, and the main
// menu's Alt letters reach the main window.
class CHelpDialogEx : public CHelpDialog
{
    Q_OBJECT

public:
    explicit CHelpDialogEx(unsigned templateId, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
