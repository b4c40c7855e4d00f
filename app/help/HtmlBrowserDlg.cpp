#include "app/help/HtmlBrowserDlg.h"

#include <QPushButton>
#include <QResizeEvent>

#include "app/help/HelpBrowser.h"
#include "app/help/HelpStringIds.h"
#include "app/help/HtmlMgr.h"
#include "core/services/StringTable.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Dialog units of the templates in pixels of the default dialog font.
int UnitsToPixelsX(int units)
{
    return units * 3 / 2;
}

int UnitsToPixelsY(int units)
{
    return units * 13 / 8;
}

constexpr int MARGIN = 10;

} // namespace

CHtmlBrowserDlg::CHtmlBrowserDlg(unsigned templateId, int width, int height, QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_browser(new CHelpBrowser(GetProgramHelpFolders(), this))
    , m_close(new QPushButton(LoadResString(IDS_VIEWER_CLOSE), this))
    , m_layout(this, 0, false)
{
    SetControlId(m_browser, IDC_HTML_BROWSER);
    m_browser->setObjectName(u"browser"_s);
    SetControlId(m_close, 1);
    m_close->setObjectName(u"close"_s);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &CHtmlBrowserDlg::OnCancel);
    setSizeGripEnabled(true);

    const QSize client(UnitsToPixelsX(width), UnitsToPixelsY(height));
    const QSize button(UnitsToPixelsX(50), UnitsToPixelsY(14));
    resize(client);
    m_close->setGeometry(client.width() - MARGIN - button.width(),
        client.height() - MARGIN - button.height(),
        button.width(),
        button.height());
    m_browser->setGeometry(0, 0, client.width(), client.height() - 2 * MARGIN - button.height());
}

void CHtmlBrowserDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_layout.AddControl(IDC_HTML_BROWSER, CL_KEEP_LEFT | CL_KEEP_TOP | CL_STRETCH_H | CL_STRETCH_V, 100, 100);
    m_layout.AddControl(1, CL_MOVE_H | CL_MOVE_V, 100, 100);
    m_layout.Resize(width(), height());
}

void CHtmlBrowserDlg::resizeEvent(QResizeEvent *event)
{
    CHelpDialog::resizeEvent(event);
    m_layout.Resize(event->size().width(), event->size().height());
}
