#pragma once

#include <QString>

// The version texts of the About box, from the running program's version record.
struct SAboutVersion
{
    QString productName;
    int major = 0;
    int minor = 0;
    int build = 0;
    QString suffix;
    QString releaseTag;
    QString buildStamp;

    // The running program's.
    static SAboutVersion Current();

    // "name major.minor.build suffix"; with details (Shift held as the box opened) the release tag
    // when there is one, then the build stamp in brackets.
    QString VersionLine(bool details) const;
    // "About name major.minor suffix".
    QString Title() const;
};
