#pragma once

#include "ui/ControlLayout.h"
#include "ui/HelpDialog.h"

class CHelpBrowser;
class QPushButton;

constexpr int IDC_HTML_BROWSER = 1312;

// A resizable dialog that shows one help page: the browser 1312 fills it and the default button
// "C&lose" (1) stays at its bottom right. width and height are the template's size in dialog units.
class CHtmlBrowserDlg : public CHelpDialog
{
    Q_OBJECT

public:
    CHtmlBrowserDlg(unsigned templateId, int width, int height, QWidget *parent);

    CHelpBrowser *GetBrowser() const { return m_browser; }

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CHelpBrowser *m_browser;
    QPushButton *m_close;
    CControlLayout m_layout;
};
