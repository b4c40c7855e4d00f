#pragma once

#include "compare/CompareRecords.h"

// The hash and equality rules of lines. ignoreBlanks is the option in force: with it, spaces and tabs
// inside and at the ends of lines do not count.

// The cached hash; computed and cached when not valid.
quint32 LineRecord_GetHash(LineRecord &line, bool ignoreBlanks);

// Whether both lines exist and hold the same text.
bool LineRecord_Equal(LineRecord *a, LineRecord *b, bool ignoreBlanks);

// Links two equal lines that are both still unlinked; false when that is not the case.
bool LineRecord_Link(LineRecord *a, LineRecord *b, bool ignoreBlanks);

// Forgets the link and the hash, so that the next hash follows the option then in force.
void ResetLineLink(LineRecord &line);

inline bool LineRecord_IsBlank(const LineRecord &line)
{
    return line.flags & LineFlags::BLANK;
}

// The columns the text takes when each tab advances to the next multiple of tabWidth.
qint64 LineRecord_DisplayLength(const LineRecord &line, int tabWidth);
