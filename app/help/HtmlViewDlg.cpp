#include "app/help/HtmlViewDlg.h"

#include <QFileInfo>

#include "app/help/HelpBrowser.h"

CHtmlViewDlg::CHtmlViewDlg(QWidget *parent)
    : CHtmlBrowserDlg(IDD_HTML_VIEW, 480, 460, parent)
{
}

void CHtmlViewDlg::OnInitDialog()
{
    CHtmlBrowserDlg::OnInitDialog();
    setWindowTitle(m_title);
    // Callers build the path from stored folders and may bring a "\" or a "#anchor" with it.
    QString path = m_url;
    path.replace(u'\\', u'/');
    QString fragment;
    const qsizetype hash = path.lastIndexOf(u'#');
    if (hash > 0 && !QFileInfo(path).isFile()) {
        fragment = path.mid(hash + 1);
        path.truncate(hash);
    }
    GetBrowser()->ShowPage(path, fragment);
}
