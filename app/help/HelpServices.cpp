#include "app/help/HelpServices.h"

#include <QCursor>
#include <QUrl>
#include <QWhatsThis>

#include "app/help/ContextHelp.h"
#include "app/help/HelpResources.h"
#include "app/help/HelpVideos.h"
#include "app/help/HtmlMgr.h"
#include "app/help/HtmlViewDlg.h"
#include "core/services/StringTable.h"
#include "platform/shell/ShellOpen.h"

bool CHelpServices::OpenTopic(unsigned topicId)
{
    return GetHelpResources().OpenTopic(topicId);
}

bool CHelpServices::HasTopic(unsigned topicId)
{
    SResolvedHelpTarget resolved;
    return GetHelpResources().ResolveTopic(topicId, resolved);
}

bool CHelpServices::ShowContextHelp(int controlId, unsigned contextId, bool)
{
    const SContextHelp help = DescribeContextHelp(controlId, contextId);
    switch (help.kind) {
    case SContextHelp::Kind::Sentence:
        QWhatsThis::showText(QCursor::pos(), LoadResString(help.sentenceId).toHtmlEscaped());
        return true;
    case SContextHelp::Kind::Topic: {
        SResolvedHelpTarget resolved;
        if (!GetHelpResources().ResolveTopic(help.topicId, resolved))
            return false;
        // Only a guide page can jump to the control's own place in it. A page that cannot be opened was
        // told to the user there: the request is answered either way.
        const QString anchor = resolved.kind == HELP_KIND_GUIDE_PAGE ? help.anchor : resolved.anchor;
        GetHtmlMgr().Open(resolved.target, anchor, resolved.kind != HELP_KIND_WEB_ADDRESS, resolved.alternative);
        return true;
    }
    case SContextHelp::Kind::None:
        break;
    }
    return false;
}

QString CHelpServices::GetVideoTitle(unsigned videoId)
{
    QString title;
    GetHelpVideos().GetTitle(videoId, title);
    return title;
}

bool CHelpServices::PlayVideo(unsigned videoId)
{
    return GetHelpVideos().Play(videoId);
}

bool CHelpServices::OpenHtmlTarget(const QString &target)
{
    // A file (the tutorial, a page of the program's) opens as a local page, so that the program's own
    // pages reach the help window; anything else is an address.
    const QUrl url(target);
    if (target.startsWith(u'/') || url.isLocalFile()) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : target;
        return GetHtmlMgr().Open(path, url.isLocalFile() ? url.fragment() : QString(), true, {});
    }
    return GetHtmlMgr().Open(target, {}, false, {});
}

bool CHelpServices::OpenWithShell(const QString &target)
{
    return GetShellOpener().Open(target, &ConfirmShellOpen);
}

bool CHelpServices::ShowGuidePage(const QString &caption, const QString &page, QWidget *parent)
{
    CHtmlViewDlg dialog(parent);
    dialog.SetTitle(caption);
    dialog.SetUrl(JoinHelpPath(GetHelpResources().GetHelpFolder(), page));
    dialog.exec();
    return true;
}
