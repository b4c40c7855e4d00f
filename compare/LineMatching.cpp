#include "compare/LineMatching.h"

#include <new>
#include <stdexcept>

#include "compare/CompareList.h"
#include "compare/CompareStop.h"
#include "compare/LineRecord.h"
#include "compare/Logging.h"

using namespace SectionStates;

namespace {

// Each pass over the whole files costs time in proportion to their length, and a pass may link no more
// than a few lines: texts can be made so that each pass makes just one more line unique, and then the
// passes grow with the length and their cost with its square. The bound keeps that near-linear; texts
// that need more passes keep the links made so far.
constexpr int MAX_WHOLE_FILE_PASSES = 12;

// The line after line; with blanks ignored, unlinked blank lines are passed over as long as another
// line follows them.
LineRecord *NextNonBlankLine(CMatchContext &context, LineRecord *line)
{
    LineRecord *next = NextLine(line);
    if (context.options.ignoreBlanks) {
        while (next && !next->link && LineRecord_IsBlank(*next) && NextLine(next))
            next = NextLine(next);
    }
    return next;
}

// The line a section is known by when sections are paired: its first linked line, or its last line
// when none is linked.
LineRecord *FirstLinkedLine(const Section &section)
{
    for (LineRecord *line = section.first; line != section.last; ++line) {
        if (line->link)
            return line;
    }
    return section.last;
}

using Step = LineRecord *(*)(LineRecord *);

// Joins equal lines from the two given ones on in the direction of step, until either side reaches
// its end marker. With blanks ignored, blank lines on either side are stepped over when two lines
// cannot be joined.
bool Grow(
    CMatchContext &context, LineRecord *left, LineRecord *leftEnd, LineRecord *right, LineRecord *rightEnd, Step step)
{
    const bool ignoreBlanks = context.options.ignoreBlanks;
    bool linked = false;
    for (;;) {
        PollStop(context.options);
        if (LineRecord_Link(left, right, ignoreBlanks)) {
            linked = true;
            left = step(left);
            right = step(right);
            if (left == leftEnd || right == rightEnd)
                break;
            continue;
        }
        if (!ignoreBlanks)
            break;
        bool moved = false;
        while (left && left != leftEnd && LineRecord_IsBlank(*left)) {
            left = step(left);
            moved = true;
        }
        while (right && right != rightEnd && LineRecord_IsBlank(*right)) {
            right = step(right);
            moved = true;
        }
        if (!moved || left == leftEnd || right == rightEnd)
            break;
    }
    return linked;
}

// Appends the section shown for a block: a same block and right-side blocks span the right section's
// lines, left-side blocks the left section's; the sections given are marked as taken.
void AddCompositeSection(SectionList &composite, Section *left, Section *right, int state)
{
    Section shown;
    const Section *spanned = state == SAME || state == RIGHT_ONLY || state == MOVED_RIGHT ? right : left;
    if ((state == SAME || state == LEFT_ONLY || state == MOVED_LEFT) && left)
        left->state = EMITTED;
    if ((state == SAME || state == RIGHT_ONLY || state == MOVED_RIGHT) && right)
        right->state = EMITTED;
    shown.first = spanned->first;
    shown.last = spanned->last;
    shown.state = state;
    shown.partner = spanned == right ? left : right;
    shown.leftNumber = left ? left->first->number : 0;
    shown.rightNumber = right ? right->first->number : 0;
    composite.push_back(shown);
}

Section WholeFile(LineList &lines)
{
    Section section;
    if (!lines.empty()) {
        section.first = &lines.front();
        section.last = &lines.back();
    }
    return section;
}

} // namespace

bool ExpandAnchor(CMatchContext &context, Section *left, LineRecord *leftLine, Section *right, LineRecord *rightLine)
{
    if (!leftLine || !rightLine)
        return false;
    bool linked = Grow(context, leftLine, NextLine(left->last), rightLine, NextLine(right->last), NextLine);
    if (leftLine->link) {
        LineRecord *leftStart = PrevLine(leftLine), *rightStart = PrevLine(rightLine);
        if (leftStart && rightStart)
            linked |= Grow(context, leftStart, PrevLine(left->first), rightStart, PrevLine(right->first), PrevLine);
    }
    return linked;
}

bool MatchSectionLines(CMatchContext &context, Section *left, Section *right)
{
    if (!left || !right || !left->first || !right->first)
        return false;
    const bool ignoreBlanks = context.options.ignoreBlanks;
    bool linked = ExpandAnchor(context, left, left->first, right, right->first);
    linked |= ExpandAnchor(context, left, left->last, right, right->last);

    const auto fill = [&](CHashTree &tree, Section *section) {
        if (section->Length() > qint64(CHashTree::MAX_POSITION) + 1)
            throw std::bad_alloc();
        // Sized for the lines still unlinked: after the first pass over a whole file they are few.
        qsizetype unlinked = 0;
        for (const LineRecord *line = section->first;; ++line) {
            unlinked += line->link ? 0 : 1;
            if (line == section->last)
                break;
        }
        tree.Reset(unlinked, [&context] { PollStop(context.options); });
        for (LineRecord *line = section->first;; ++line) {
            PollStop(context.options);
            if (!line->link)
                tree.Update(LineRecord_GetHash(*line, ignoreBlanks), quint32(line - section->first));
            if (line == section->last)
                break;
        }
    };
    fill(context.leftTree, left);
    fill(context.rightTree, right);

    for (LineRecord *line = left->first;; ++line) {
        PollStop(context.options);
        if (!line->link) {
            const quint32 hash = LineRecord_GetHash(*line, ignoreBlanks);
            if (context.leftTree.FindUnique(hash)) {
                if (const std::optional<quint32> position = context.rightTree.FindUnique(hash))
                    linked |= ExpandAnchor(context, left, line, right, right->first + *position);
            }
        }
        if (line == left->last)
            break;
    }
    return linked;
}

LineRecord *FindEndOfMatchedRun(CMatchContext &context, LineRecord *line)
{
    const bool ignoreBlanks = context.options.ignoreBlanks;
    // Where the run ends before next, an unlinked line: a trailing blank line still belongs to it.
    const auto endBefore = [ignoreBlanks](LineRecord *next) {
        return ignoreBlanks && LineRecord_IsBlank(*next) ? next : PrevLine(next);
    };
    if (!line->link && LineRecord_IsBlank(*line)) {
        LineRecord *next = NextNonBlankLine(context, line);
        if (!next)
            return line;
        if (!next->link)
            return endBefore(next);
        line = next;
    }
    for (;;) {
        PollStop(context.options);
        LineRecord *next = NextNonBlankLine(context, line);
        if (!next)
            return line;
        if (!next->link)
            return endBefore(next);
        // The run goes on only while it is consecutive in the other file too.
        if (NextNonBlankLine(context, line->link) != next->link)
            return PrevLine(next);
        line = next;
    }
}

SectionList BuildSectionList(CMatchContext &context, LineList &lines, bool isLeft, SectionList reuse)
{
    SectionList sections = std::move(reuse);
    sections.clear();
    LineRecord *line = lines.empty() ? nullptr : &lines.front();
    while (line) {
        PollStop(context.options);
        Section section;
        section.first = line;
        if (line->link || (context.options.ignoreBlanks && LineRecord_IsBlank(*line))) {
            section.last = FindEndOfMatchedRun(context, line);
            section.state = SAME;
        } else {
            LineRecord *last = line;
            for (LineRecord *next = NextLine(last); next && !next->link; next = NextLine(last))
                last = next;
            section.last = last;
            section.state = isLeft ? LEFT_ONLY : RIGHT_ONLY;
        }
        sections.push_back(section);
        line = NextLine(section.last);
    }
    return sections;
}

void PairMatchedSections(CMatchContext &context, SectionList &left, SectionList &right)
{
    // A same section of the right file is found by the line its left counterpart's first linked line
    // links to, through a table from right line to section rather than a search of all right sections
    // for each left one.
    BigVector<Section *> sectionByLine(right.empty() ? 0 : size_t(right.back().last->number), nullptr);
    for (Section &section : right) {
        if (section.state == SAME)
            sectionByLine[size_t(FirstLinkedLine(section)->number - 1)] = &section;
    }
    for (Section &section : left) {
        PollStop(context.options);
        if (section.state != SAME)
            continue;
        const LineRecord *target = FirstLinkedLine(section)->link;
        Section *partner = target ? sectionByLine[size_t(target->number - 1)] : nullptr;
        if (partner) {
            section.partner = partner;
            partner->partner = &section;
        }
    }
}

bool MatchGapSections(CMatchContext &context, SectionList &left, SectionList &right)
{
    PairMatchedSections(context, left, right);
    bool linked = false;
    const qsizetype leftCount = qsizetype(left.size()), rightCount = qsizetype(right.size());
    const auto rightIndex = [&right](const Section *section) { return section - right.data(); };
    for (qsizetype i = 0; i < leftCount; ++i) {
        PollStop(context.options);
        Section &section = left[size_t(i)];
        const Section *previous = i > 0 ? &left[size_t(i - 1)] : nullptr;
        const Section *next = i + 1 < leftCount ? &left[size_t(i + 1)] : nullptr;
        if (section.state == SAME || (previous && previous->state != SAME) || (next && next->state != SAME))
            continue;
        // The unmatched right section in the same gap between partners.
        Section *gap = nullptr;
        if (previous) {
            if (!previous->partner)
                continue;
            const qsizetype g = rightIndex(previous->partner) + 1;
            if (g >= rightCount || right[size_t(g)].partner)
                continue;
            if (next ? (!next->partner || rightIndex(next->partner) != g + 1) : g != rightCount - 1)
                continue;
            gap = &right[size_t(g)];
        } else if (next) {
            if (!next->partner)
                continue;
            const qsizetype g = rightIndex(next->partner) - 1;
            if (g != 0 || right[size_t(g)].partner)
                continue;
            gap = &right[size_t(g)];
        } else {
            if (right.empty())
                continue;
            gap = &right.front();
        }
        section.correspondent = gap;
        gap->correspondent = &section;
        linked |= MatchSectionLines(context, &section, gap);
    }
    return linked;
}

SectionList BuildComposite(CMatchContext &context, SectionList &left, SectionList &right)
{
    SectionList composite;
    auto l = left.begin(), r = right.begin();
    while (l != left.end() || r != right.end()) {
        PollStop(context.options);
        if (l == left.end()) {
            if (r->partner)
                AddCompositeSection(composite, r->partner, &*r, MOVED_RIGHT);
            else
                AddCompositeSection(composite, nullptr, &*r, RIGHT_ONLY);
            ++r;
        } else if (r == right.end()) {
            if (l->partner)
                AddCompositeSection(composite, &*l, l->partner, MOVED_LEFT);
            else
                AddCompositeSection(composite, &*l, nullptr, LEFT_ONLY);
            ++l;
        } else if (l->state == LEFT_ONLY) {
            AddCompositeSection(composite, &*l, nullptr, LEFT_ONLY);
            ++l;
        } else if (!l->partner) {
            // A same section whose partner was not found is left out.
            ++l;
        } else if (l->partner->state == EMITTED) {
            AddCompositeSection(composite, &*l, l->partner, MOVED_LEFT);
            ++l;
        } else if (!r->partner) {
            AddCompositeSection(composite, nullptr, &*r, r->state);
            ++r;
        } else if (r->partner->state == EMITTED) {
            AddCompositeSection(composite, r->partner, &*r, MOVED_RIGHT);
            ++r;
        } else if (l->partner == &*r) {
            AddCompositeSection(composite, &*l, &*r, SAME);
            ++l;
            ++r;
        } else if (r->Length() <= l->Length()) {
            // Both are matched elsewhere: the shorter block is the one shown as moved here.
            AddCompositeSection(composite, r->partner, &*r, MOVED_RIGHT);
            ++r;
        } else {
            AddCompositeSection(composite, &*l, l->partner, MOVED_LEFT);
            ++l;
        }
    }
    return composite;
}

bool MatchPairLines(ComparePair &pair, const CompareOptions &options)
{
    pair.composite.reset();
    pair.leftSections.reset();
    pair.rightSections.reset();
    LineList *leftLines = pair.left ? FileData_GetLines(*pair.left, options) : nullptr;
    LineList *rightLines = pair.right ? FileData_GetLines(*pair.right, options) : nullptr;
    if (!leftLines || !rightLines)
        return false;
    try {
        CMatchContext context(options);
        SectionList leftSections, rightSections;
        const auto buildSections = [&] {
            leftSections = BuildSectionList(context, *leftLines, true, std::move(leftSections));
            rightSections = BuildSectionList(context, *rightLines, false, std::move(rightSections));
        };
        for (int pass = 1;; ++pass) {
            Section leftAll = WholeFile(*leftLines), rightAll = WholeFile(*rightLines);
            bool linked = MatchSectionLines(context, &leftAll, &rightAll);
            buildSections();
            linked |= MatchGapSections(context, leftSections, rightSections);
            if (!linked)
                break;
            if (pass == MAX_WHOLE_FILE_PASSES) {
                // The sections follow the last links, without matching their gaps again.
                buildSections();
                PairMatchedSections(context, leftSections, rightSections);
                break;
            }
        }
        auto composite = std::make_unique<SectionList>(BuildComposite(context, leftSections, rightSections));
        pair.leftSections = std::make_unique<SectionList>(std::move(leftSections));
        pair.rightSections = std::make_unique<SectionList>(std::move(rightSections));
        pair.composite = std::move(composite);
        return true;
    } catch (const CCompareStopped &) {
    } catch (const std::bad_alloc &) {
        qCWarning(lcCompare) << "out of memory while comparing" << pair.name;
    }
    ComparePair_DiscardResults(pair);
    return false;
}
