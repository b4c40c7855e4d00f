/*
 * Shows help pages from local files and decides where each clicked link goes. Both ShowPage and
 * links to own pages end in setSource, so the current source is the base for the next relative
 * link.
 */
#include "app/help/HelpBrowser.h"

#include <QFileInfo>
#include <QUrl>

#include "app/help/HelpStringIds.h"
#include "app/help/HtmlMgr.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "platform/shell/ShellOpen.h"

CHelpBrowser::CHelpBrowser(const QStringList &ownPageFolders, QWidget *parent)
    : QTextBrowser(parent)
    , m_ownPageFolders(ownPageFolders)
{
    // Links are decided here, never followed by the browser itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHelpBrowser::OnAnchorClicked);
}

bool CHelpBrowser::ShowPage(const QString &path, const QString &fragment)
{
    if (!QFileInfo(path).isFile()) {
        setPlainText(FormatResString(IDS_PAGE_NOT_INSTALLED, {path}));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    // The type is given outright, so the page is read as HTML whatever its file extension.
    setSource(url, QTextDocument::HtmlResource);
    return true;
}

void CHelpBrowser::OnAnchorClicked(const QUrl &link)
{
    const QUrl resolved = source().resolved(link);
    if (resolved.isLocalFile() && IsOwnHelpPage(resolved.toLocalFile(), m_ownPageFolders)) {
        setSource(resolved, QTextDocument::HtmlResource);
        return;
    }
    // A local target is passed on in its resolved form, since a relative link means nothing
    // outside its page; other links go as written.
    const QString target = resolved.isLocalFile() ? resolved.toString() : link.toString();
    if (!GetShellOpener().Open(target, &ConfirmShellOpen))
        PromptMessage(IDS_DOCUMENT_LAUNCH_FAILED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
}
