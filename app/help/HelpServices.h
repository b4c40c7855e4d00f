#pragma once

#include "ui/HelpServices.h"

// The program's help for its windows: topics and pages through the help table and the HTML opener,
// context help in the help window or as a short popup, videos with the desktop's player, documents and
// links through the platform shell.
class CHelpServices final : public IHelpServices
{
public:
    bool OpenTopic(unsigned topicId) override;
    bool HasTopic(unsigned topicId) override;
    bool ShowContextHelp(int controlId, unsigned contextId, bool contextMenu) override;
    QString GetVideoTitle(unsigned videoId) override;
    bool PlayVideo(unsigned videoId) override;
    // An absolute path or file: URL opens as a local page (the program's own pages in the help window),
    // anything else as a web address.
    bool OpenHtmlTarget(const QString &target) override;
    bool OpenWithShell(const QString &target) override;
    bool ShowGuidePage(const QString &caption, const QString &page, QWidget *parent) override;
};
