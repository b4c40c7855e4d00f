#pragma once

#include "compare/CompareRecords.h"
#include "compare/DiffUtil.h"
#include "compare/LineRecord.h"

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
// Makes the same sections of both lists whose first linked lines are linked each other's partners.
void PairMatchedSections(CMatchContext &context, SectionList &left, SectionList &right);
// Pairs the sections, then matches the lines of each unmatched left section with the unmatched right
// section in the same gap.
bool MatchGapSections(CMatchContext &context, SectionList &left, SectionList &right);
// Each composite section spans the lines of the side it shows and has as partner the section of the
// other side that lies beside it (none for a block present on one side only).
SectionList BuildComposite(CMatchContext &context, SectionList &left, SectionList &right);

// Calls row(line, leftNumber, rightNumber) for each line a composite section shows, in order, with the
// line's true number in each file (0 where it has no place in that file). A line of the other side is
// the link of a shown line or, for an unlinked blank line, the next unlinked blank line of the partner
// section not yet given: the two sides may absorb different blank lines into the same block, so
// counting on from the block's first line would drift.
template <typename Row>
void ForEachCompositeRow(const Section &shown, Row row)
{
    using namespace SectionStates;
    const bool showsRight = shown.state == SAME || shown.state == RIGHT_ONLY || shown.state == MOVED_RIGHT;
    const Section *beside = shown.partner;
    const LineRecord *next = beside ? beside->first : nullptr; // the first line beside not given yet
    for (const LineRecord *line = shown.first;; ++line) {
        qint64 other = 0;
        if (beside) {
            const LineRecord *link = line->link;
            if (link && link->number >= beside->first->number && link->number <= beside->last->number) {
                other = link->number;
                next = link->number < beside->last->number ? link + 1 : nullptr;
            } else if (!link && LineRecord_IsBlank(*line) && next && !next->link && LineRecord_IsBlank(*next)) {
                other = next->number;
                next = next->number < beside->last->number ? next + 1 : nullptr;
            }
        }
        if (showsRight)
            row(line, other, line->number);
        else
            row(line, line->number, other);
        if (line == shown.last)
            break;
    }
}
