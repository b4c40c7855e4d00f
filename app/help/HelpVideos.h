#pragma once

#include <QString>

#include <vector>

#include "app/help/HelpResources.h"

// Kinds of a help video.
enum HelpVideoKind
{
    HELP_VIDEO_FILE = 1, // a file of the program's Videos folder
    HELP_VIDEO_HTML = 2 // a target for the HTML opener
};

// The program's tutorial videos by id, played with the desktop's player.
class CHelpVideos
{
public:
    struct SVideo
    {
        SHelpEntry entry;
        QString title;
    };

    // An empty folder is the program folder's Videos.
    explicit CHelpVideos(const QString &videoFolder = {});

    // Plays the video; false for an unknown id or when it could not start (the user was told, 724).
    bool Play(unsigned videoId) const;
    bool GetTitle(unsigned videoId, QString &title) const;
    // Kind 1 joins the video folder and the file; any other kind gives the target as it is.
    bool ResolveVideo(unsigned videoId, SResolvedHelpTarget &resolved) const;

    const QString &GetVideoFolder() const { return m_videoFolder; }

private:
    const SVideo *Find(unsigned videoId) const;

    std::vector<SVideo> m_videos;
    QString m_videoFolder;
};

const CHelpVideos &GetHelpVideos();
