#pragma once

#include "compare/CompareRecords.h"
#include "compare/DiffUtil.h"

// Which lines of the two files of a pair are the same line. A line whose text occurs exactly once in
// each of two corresponding stretches anchors a match, and each anchor grows forward and backward over
// equal neighbours. The linked lines then group each file into sections, matched sections are paired,
// the gaps between them matched again, and both section lists merged into the composite that the
// expanded view shows.

// Fills the pair's left sections, right sections and composite. A file that cannot be read, a stop
// and a lack of memory leave all three none, with every link reset; the result tells whether they
// were made.
bool MatchPairLines(ComparePair &pair, const CompareOptions &options);

// What the steps below share: the options and the hash tables, kept between calls.
struct CMatchContext
{
    explicit CMatchContext(const CompareOptions &options)
        : options(options)
    {
    }

    const CompareOptions &options;
    CHashTree leftTree;
    CHashTree rightTree;
};

// The steps of the matching; each polls the stop request and throws CCompareStopped when it is set.
// Each returns whether it linked any line.
bool MatchSectionLines(CMatchContext &context, Section *left, Section *right);
bool ExpandAnchor(CMatchContext &context, Section *left, LineRecord *leftLine, Section *right, LineRecord *rightLine);
// The sections of lines in order; reuse lends the storage of a list no longer needed.
SectionList BuildSectionList(CMatchContext &context, LineList &lines, bool isLeft, SectionList reuse = {});
// The last line of the matched section that starts at line.
LineRecord *FindEndOfMatchedRun(CMatchContext &context, LineRecord *line);
bool MatchGapSections(CMatchContext &context, SectionList &left, SectionList &right);
SectionList BuildComposite(CMatchContext &context, SectionList &left, SectionList &right);
