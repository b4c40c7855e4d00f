#pragma once

#include <QRegularExpression>

// What a text says when it stands in for a part of the program still to come: every part is in the
// program, so no window, menu or message may say it.
inline const QRegularExpression &LaterVersionPromise()
{
    static const QRegularExpression promise(
        QStringLiteral("not available (yet|in this version)|(comes with|in) a later version|not part of this build"
                       "|this build does not have"),
        QRegularExpression::CaseInsensitiveOption);
    return promise;
}
