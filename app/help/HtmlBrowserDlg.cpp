#include "app/help/HtmlBrowserDlg.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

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

// What a window manager's frame usually adds around a dialog: its borders and title bar.
constexpr QSize FRAME_ALLOWANCE(4, 32);

// The template's size, no larger than the area the desktop leaves for windows with the frame around
// it: the tallest viewer would otherwise open with its title bar or its Close button off a 768-pixel
// screen beside a panel.
QSize OpeningSize(const QSize &wanted, const QWidget *parent)
{
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    return wanted.boundedTo(screen->availableSize() - FRAME_ALLOWANCE);
}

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

    const QSize client = OpeningSize(QSize(UnitsToPixelsX(width), UnitsToPixelsY(height)), parent);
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
