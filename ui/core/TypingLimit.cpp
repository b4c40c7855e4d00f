#include "ui/core/TypingLimit.h"

#include <algorithm>

STypedText LimitTypedText(const QString &before, const QString &after, int limit, int cursor)
{
    const qsizetype allowed = std::max<qsizetype>(limit, before.size());
    if (after.size() <= allowed)
        return {after, cursor, cursor};
    // The changed part is what lies between the text both share at the start and at the end.
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix
        && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const qsizetype inserted = after.size() - prefix - suffix;
    const qsizetype kept = std::max<qsizetype>(0, inserted - (after.size() - allowed));
    return {after.left(prefix + kept) + after.right(suffix), int(prefix), int(prefix + kept)};
}
