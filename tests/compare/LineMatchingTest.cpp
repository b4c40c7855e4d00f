#include "compare/LineMatching.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "compare/CompareList.h"
#include "compare/LineRecord.h"
#include "tests/compare/CompareFixture.h"

namespace {

struct SMatchCase
{
    const char *label;
    QByteArray left, right;
    bool ignoreBlanks;
    std::string composite; // "state Lleft Rright length" per section
};
void PrintTo(const SMatchCase &c, std::ostream *os)
{
    *os << c.label;
}

const SMatchCase kMatchCases[] = {
    {"identical", "a\nb\nc\n", "a\nb\nc\n", true, "1 L1 R1 3"},
    // A (5 lines) then B (3 lines) against B then A: B shows at both places as moved.
    {"blocks_swapped_unequal",
        "a1\na2\na3\na4\na5\nb1\nb2\nb3\n",
        "b1\nb2\nb3\na1\na2\na3\na4\na5\n",
        true,
        "10 L6 R1 3 | 1 L1 R4 5 | 9 L6 R1 3"},
    {"blocks_swapped_equal",
        "a1\na2\na3\na4\nb1\nb2\nb3\nb4\n",
        "b1\nb2\nb3\nb4\na1\na2\na3\na4\n",
        true,
        "10 L5 R1 4 | 1 L1 R5 4 | 9 L5 R1 4"},
    // "dup" occurs twice on the left: never an anchor by itself.
    {"line_twice_not_an_anchor", "x\ndup\ny\ndup\n", "dup\nz\n", true, "7 L1 R0 4 | 8 L0 R1 2"},
    // ...but matched by growth from a neighbouring anchor.
    {"line_twice_grown_into", "a\ndup\nb\ndup\n", "a\ndup\nc\n", true, "1 L1 R1 2 | 7 L3 R0 2 | 8 L0 R3 1"},
    {"blanks_inside_ignored", "a b\tc\nx\n", "abc  \nx\n", true, "1 L1 R1 2"},
    {"blanks_inside_observed", "a b\tc\nx\n", "abc  \nx\n", false, "7 L1 R0 1 | 8 L0 R1 1 | 1 L2 R2 1"},
    {"blank_line_in_run_ignored", "a\n\nb\n", "a\nb\n", true, "1 L1 R1 2"},
    {"blank_line_in_run_observed", "a\n\nb\n", "a\nb\n", false, "1 L1 R1 1 | 7 L2 R0 1 | 1 L3 R2 1"},
    // The leading blank lines form a same section of their own that has no partner: left out.
    {"blank_run_at_start_ignored", "\n\nX\na\n", "Y\na\n", true, "7 L3 R0 1 | 8 L0 R1 1 | 1 L4 R2 1"},
    {"blank_run_at_start_observed", "\n\nX\na\n", "Y\na\n", false, "7 L1 R0 3 | 8 L0 R1 1 | 1 L4 R2 1"},
    // The anchor "U" grows backward over the repeated lines before it.
    {"backward_growth", "d\nd\nU\nx\n", "y\nd\nd\nU\nz\n", true, "8 L0 R1 1 | 1 L1 R2 3 | 7 L4 R0 1 | 8 L0 R5 1"},
    // "k" occurs twice on the left: only the anchor at the last lines matches it.
    {"last_line_anchor", "k\nx\nk\n", "m\nk\n", true, "7 L1 R0 2 | 8 L0 R1 1 | 1 L3 R2 1"},
    // Each pass over the whole files makes one more line unique: "r" links "q" by growth, then the
    // other "q" is unique and links a "p", then the other "p" is unique.
    {"repeat_until_nothing_links",
        "p\np\nq\nq\nr\n",
        "q\nr\np\nq\np\n",
        true,
        "9 L1 R5 1 | 10 L4 R1 2 | 1 L2 R3 2 | 9 L4 R1 2 | 10 L1 R5 1"},
    {"blanks_skipped_while_growing", "a\n\nb\nc\n", "a\nb\n\n\nc\n", true, "1 L1 R1 5"},
    {"blank_run_at_end_ignored", "a\nb\n\n\n", "a\nb\n\n", true, "1 L1 R1 3"},
    {"blank_run_at_end_observed", "a\nb\n\n\n", "a\nb\n\n", false, "1 L1 R1 3 | 7 L4 R0 1"},
    {"crlf_against_lf", "a\r\nb\r\nc", "a\nb\nc\n", false, "1 L1 R1 3"},
    {"empty_left", "", "a\nb\n", true, "8 L0 R1 2"},
    {"both_empty", "", "", true, ""},
};

class LineMatchingCases : public CompareFixture, public testing::WithParamInterface<SMatchCase>
{
};

TEST_P(LineMatchingCases, GivesComposite)
{
    const SMatchCase &c = GetParam();
    EXPECT_EQ(DescribeCompare(c.left, c.right, c.ignoreBlanks), c.composite);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineMatchingCases, testing::ValuesIn(kMatchCases), [](const auto &info) {
    return std::string(info.param.label);
});

} // namespace

namespace {

// A text of lines from a small vocabulary (so that lines repeat), and a copy edited at random: lines
// changed, deleted and inserted, and blocks moved.
struct SEditedPair
{
    QList<QByteArray> left, right;
};

SEditedPair RandomEditedPair(quint32 seed)
{
    QRandomGenerator random(seed);
    SEditedPair pair;
    const int count = random.bounded(1, 60);
    // Blank lines, empty or of spaces, among them: the two sides may absorb them differently.
    const auto word = [&random, count]() -> QByteArray {
        switch (random.bounded(6)) {
        case 0:
            return "";
        case 1:
            return "  ";
        default:
            return "line" + QByteArray::number(random.bounded(count / 2 + 1));
        }
    };
    for (int i = 0; i < count; ++i)
        pair.left.append(word());
    pair.right = pair.left;
    const int edits = random.bounded(0, 8);
    for (int e = 0; e < edits && !pair.right.isEmpty(); ++e) {
        const int at = random.bounded(int(pair.right.size()));
        switch (random.bounded(5)) {
        case 0:
            pair.right[at] = "changed" + QByteArray::number(e);
            break;
        case 4:
            pair.right.insert(at, random.bounded(2) ? "" : "\t");
            break;
        case 1:
            pair.right.removeAt(at);
            break;
        case 2:
            pair.right.insert(at, "inserted" + QByteArray::number(e));
            break;
        default: {
            const int length = std::min<int>(random.bounded(1, 6), int(pair.right.size()) - at);
            const QList<QByteArray> block = pair.right.mid(at, length);
            pair.right.remove(at, length);
            const int to = random.bounded(int(pair.right.size()) + 1);
            for (int i = 0; i < length; ++i)
                pair.right.insert(to + i, block[i]);
        }
        }
    }
    return pair;
}

QByteArray Joined(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + '\n';
    return text;
}

class LineMatchingInvariant : public CompareFixture
{
};

QByteArray WithoutBlanks(QByteArray text)
{
    text.replace(' ', "");
    text.replace('\t', "");
    return text;
}

// Every right line shows once and in order in rows of the right side (same, right only, moved right);
// every left line at most once and in order in rows of the left side (same, left only, moved left); a
// left line left out is linked to a line that a same row shows, or (blanks ignored) is blank; a row
// that shows a line of each side shows two equal lines.
TEST_F(LineMatchingInvariant, HoldsForRandomEdits)
{
    using namespace SectionStates;
    for (quint32 seed = 1; seed <= 300; ++seed) {
        const SEditedPair texts = RandomEditedPair(seed);
        auto list = Compare(Joined(texts.left), Joined(texts.right));
        ASSERT_TRUE(list && list->pairs.size() == 1);
        ComparePair &pair = *list->pairs.front();
        for (const bool ignoreBlanks : {true, false}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (ignoreBlanks ? " ignoring" : " observing"));
            ComparePair_DiscardResults(pair);
            ASSERT_TRUE(ComparePair_Compare(pair, CompareOptions{ignoreBlanks, {}}));
            const LineList &leftLines = *pair.left->lines;

            qint64 nextRight = 1, lastLeft = 0;
            std::vector<bool> leftShown(leftLines.size() + 1, false);
            std::vector<const LineRecord *> sameRightLines;
            bool ok = true;
            for (const Section &section : *pair.composite) {
                const bool rightSide = section.state == SAME || section.state == RIGHT_ONLY || section.state == MOVED_RIGHT;
                ForEachCompositeRow(section, [&](const LineRecord *line, qint64 left, qint64 right) {
                    if (rightSide && right != nextRight++)
                        ok = false;
                    if (!rightSide || section.state == SAME) {
                        if (left != 0) {
                            ok = ok && left > lastLeft && left <= qint64(leftLines.size());
                            lastLeft = left;
                            leftShown[size_t(std::clamp<qint64>(left, 0, qint64(leftLines.size())))] = true;
                        }
                    }
                    if (section.state == SAME)
                        sameRightLines.push_back(line);
                    if (left != 0 && right != 0) {
                        const QByteArray &a = texts.left[left - 1], &b = texts.right[right - 1];
                        ok = ok && (ignoreBlanks ? WithoutBlanks(a) == WithoutBlanks(b) : a == b);
                    }
                });
                ASSERT_TRUE(ok) << "at the section of state " << section.state << " from left " << section.leftNumber
                                << " right " << section.rightNumber;
            }
            EXPECT_EQ(nextRight, qint64(texts.right.size()) + 1);
            for (const LineRecord &line : leftLines) {
                if (leftShown[size_t(line.number)] || (ignoreBlanks && LineRecord_IsBlank(line) && !line.link))
                    continue;
                ASSERT_NE(line.link, nullptr) << "left line " << line.number << " is missing";
                EXPECT_NE(std::find(sameRightLines.begin(), sameRightLines.end(), line.link), sameRightLines.end());
            }
        }
    }
}

} // namespace
