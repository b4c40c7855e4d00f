#include "core/util/WildcardMatch.h"

namespace {

bool CharsMatch(QChar a, QChar b, bool caseSensitive)
{
    if (a == u'?' || b == u'?' || a == b)
        return true;
    return !caseSensitive && a.toCaseFolded() == b.toCaseFolded();
}

bool PrefixMatches(QStringView text, QStringView pattern, bool caseSensitive)
{
    if (text.size() < pattern.size())
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (!CharsMatch(text[i], pattern[i], caseSensitive))
            return false;
    }
    return true;
}

} // namespace

bool WildcardMatch(QStringView text, QStringView pattern, bool caseSensitive)
{
    const qsizetype star = pattern.indexOf(u'*');
    if (star < 0)
        return text.size() == pattern.size() && PrefixMatches(text, pattern, caseSensitive);

    if (!PrefixMatches(text, pattern.left(star), caseSensitive))
        return false;
    qsizetype t = star;
    qsizetype p = star;
    for (; p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'?'); ++p) {
        if (pattern[p] == u'?') {
            if (t == text.size())
                return false;
            ++t;
        }
    }
    if (p == pattern.size())
        return true;

    const QStringView rest = pattern.mid(p);
    for (; t < text.size(); ++t) {
        if (CharsMatch(text[t], rest[0], caseSensitive) && WildcardMatch(text.mid(t), rest, caseSensitive))
            return true;
    }
    return false;
}
