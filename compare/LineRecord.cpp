/*
 * Decides when two lines count as the same and links such pairs. Linking asks for equality, which
 * compares the cached hashes first and walks the texts only when these agree. The cache does not
 * record the blanks option it was computed under, so reset a line before using another option.
 */
#include "compare/LineRecord.h"

#include "compare/DiffUtil.h"

namespace {

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

quint32 LineRecord_GetHash(LineRecord &line, bool ignoreBlanks)
{
    if (!(line.flags & LineFlags::HASH_VALID)) {
        line.hash = hash_string(line.text, line.length, ignoreBlanks);
        line.flags |= LineFlags::HASH_VALID;
    }
    return line.hash;
}

bool LineRecord_Equal(LineRecord *a, LineRecord *b, bool ignoreBlanks)
{
    if (!a || !b || LineRecord_GetHash(*a, ignoreBlanks) != LineRecord_GetHash(*b, ignoreBlanks))
        return false;
    // Equal only when both texts are used up at the same time: a text is not equal to a longer one
    // that begins with it, even when their hashes collide.
    qint64 i = 0, j = 0;
    for (;;) {
        // Blanks are skipped before the end test, so trailing ones do not count: "a b" equals "ab
        // ".
        if (ignoreBlanks) {
            while (i < a->length && IsBlankChar(a->text[i]))
                ++i;
            while (j < b->length && IsBlankChar(b->text[j]))
                ++j;
        }
        if (i == a->length || j == b->length)
            return i == a->length && j == b->length;
        if (a->text[i++] != b->text[j++])
            return false;
    }
}

bool LineRecord_Link(LineRecord *a, LineRecord *b, bool ignoreBlanks)
{
    // Refusing lines already linked keeps links mutual and one to one.
    if (!a || !b || a->link || b->link || !LineRecord_Equal(a, b, ignoreBlanks))
        return false;
    a->link = b;
    b->link = a;
    return true;
}

void ResetLineLink(LineRecord &line)
{
    // Only this side is cleared; the former partner still points here until it is reset too.
    line.link = nullptr;
    line.flags &= ~LineFlags::HASH_VALID;
}

qint64 LineRecord_DisplayLength(const LineRecord &line, int tabWidth)
{
    qint64 columns = 0;
    for (qint64 i = 0; i < line.length; ++i)
        columns = line.text[i] == '\t' ? (columns / tabWidth + 1) * tabWidth : columns + 1;
    return columns;
}
