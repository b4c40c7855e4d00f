#pragma once

#include <QString>

// What an edit keeps when the user changed its text from before to after and the field takes at most
// limit characters. The limit stops typing only: a text that is already longer (an older file wrote
// it) stays whole, and may be shortened or edited as long as it does not grow. Of a change that would
// pass both the limit and the previous length, the typed or pasted part is cut to fit.
struct STypedText
{
    QString text;
    int start = 0;  // where the typed or pasted part begins
    int cursor = 0; // after the part that was kept
};

STypedText LimitTypedText(const QString &before, const QString &after, int limit, int cursor);
