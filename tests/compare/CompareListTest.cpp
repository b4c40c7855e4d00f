/*
 * Checks how two text files become a comparison list and how their pair is compared.
 * BuildCompareList makes the list from two paths; ComparePair_Compare then matches the lines,
 * links them and leaves the composite in the pair. The lines are not yet read when the list is
 * built, so the failure tests remove a file or limit the memory between the two steps. The
 * fixture's Write puts the inputs into m_dir, and m_prompt records the messages shown.
 */
#include "compare/CompareList.h"

#include <QDir>

#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "tests/compare/CompareFixture.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CompareListTest : public CompareFixture
{
};

TEST_F(CompareListTest, MissingPathShowsMessageAndGivesNoList)
{
    const QString existing = Write(u"a.txt"_s, "a\n");
    const QString missing = m_dir.filePath(u"missing.txt"_s);
    for (const bool leftMissing : {true, false}) {
        m_prompt->ClearShown();
        EXPECT_EQ(BuildCompareList(leftMissing ? missing : existing, leftMissing ? existing : missing), nullptr);
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown()[0].text, u"Couldn't find "_s + missing);
        EXPECT_EQ(m_prompt->GetShown()[0].type, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
    }
}

TEST_F(CompareListTest, PairStateAndResult)
{
    // The state goes by size, while the result also tells the bytes apart: "abc\n" and "abd\n"
    // both have 4 bytes, so they are SAME but only "same size"; a fifth byte gives DIFFERENT.
    const struct
    {
        const char *label;
        QByteArray left, right;
        int state;
        QString result;
    } cases[] = {
        {"identical", "abc\n", "abc\n", PairStates::SAME, u"identical"_s},
        {"same_size_other_bytes", "abc\n", "abd\n", PairStates::SAME, u"same size"_s},
        {"different_sizes", "abc\n", "abcd\n", PairStates::DIFFERENT, u"different sizes"_s},
        {"both_empty", "", "", PairStates::SAME, u"identical"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        auto list = Compare(c.left, c.right);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->pairs.size(), 1u);
        EXPECT_EQ(list->pairs[0]->state, c.state);
        EXPECT_EQ(list->pairs[0]->result, c.result);
        EXPECT_EQ(list->pairs[0]->name, u"./left.txt : ./right.txt"_s);
    }
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(CompareListTest, EqualSizeWithOtherBytesStillShowsDifferences)
{
    auto list = Compare("a\nb\n", "a\nc\n");
    EXPECT_EQ(list->pairs[0]->result, u"same size"_s);
    EXPECT_EQ(Describe(list->pairs[0]->composite.get()), "1 L1 R1 1 | 7 L2 R0 1 | 8 L0 R2 1");
}

TEST_F(CompareListTest, UnreadableFilesOfEqualSizeAreNotIdentical)
{
    // Both sizes are 0, as for two empty files, but neither path exists: bytes that could not be
    // read must not count as identical.
    const ScanFile left{u"a.txt"_s, m_dir.filePath(u"gone-a.txt"_s), 0};
    const ScanFile right{u"b.txt"_s, m_dir.filePath(u"gone-b.txt"_s), 0};
    auto pair = ComparePair_New(&left, &right, true);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->state, PairStates::SAME);
    EXPECT_EQ(pair->result, u"same size"_s);
    EXPECT_FALSE(ComparePair_Compare(*pair, {}));
    EXPECT_EQ(pair->composite, nullptr);
}

TEST_F(CompareListTest, SameNameInTwoFoldersNamesThePairOnce)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(u"one"_s) && QDir(m_dir.path()).mkpath(u"two"_s));
    auto list = BuildCompareList(Write(u"one/Report.TXT"_s, "a\n"), Write(u"two/report.txt"_s, "b\n"));
    ASSERT_TRUE(list && list->pairs.size() == 1);
    EXPECT_EQ(list->pairs[0]->name, u"./report.txt"_s);
}

TEST_F(CompareListTest, FolderGivesNoPair)
{
    auto list = BuildCompareList(m_dir.path(), Write(u"a.txt"_s, "a\n"));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->left.isFile);
    EXPECT_TRUE(list->pairs.empty());
}

TEST_F(CompareListTest, FileThatCannotBeReadGivesNoSections)
{
    auto list = BuildCompareList(Write(u"left.txt"_s, "a\n"), Write(u"right.txt"_s, "a\n"));
    // Removed after the list is built, so the pair exists and the failure comes when the
    // comparison reads the right side.
    ASSERT_TRUE(QFile::remove(m_dir.filePath(u"right.txt"_s)));
    ComparePair &pair = *list->pairs[0];
    EXPECT_FALSE(ComparePair_Compare(pair, {}));
    EXPECT_EQ(ComparePair_GetLeftSections(pair, {}), nullptr);
    EXPECT_EQ(ComparePair_GetRightSections(pair, {}), nullptr);
    EXPECT_EQ(pair.left->lines->at(0).link, nullptr);
}

TEST_F(CompareListTest, DiscardResultsKeepsLinesAndResetsLinksAndHashes)
{
    auto list = Compare("a\nb\n", "a\nb\n");
    ComparePair &pair = *list->pairs[0];
    // The address shows later whether the lines were kept: reading the file again could give equal
    // text in another place.
    const LineRecord *firstLine = &pair.left->lines->front();
    ASSERT_NE(firstLine->link, nullptr);
    ComparePair_DiscardResults(pair);
    EXPECT_EQ(pair.composite, nullptr);
    EXPECT_EQ(pair.leftSections, nullptr);
    EXPECT_EQ(pair.rightSections, nullptr);
    ASSERT_TRUE(pair.left->lines);
    EXPECT_EQ(&pair.left->lines->front(), firstLine);
    for (const auto *side : {pair.left.get(), pair.right.get()}) {
        for (const LineRecord &line : *side->lines) {
            EXPECT_EQ(line.link, nullptr);
            EXPECT_FALSE(line.flags & LineFlags::HASH_VALID);
        }
    }
}

// A comparison stopped from another thread while it matches leaves the pair without results and with
// no line linked.
TEST_F(CompareListTest, StopFromAnotherThreadLeavesNoResults)
{
    QByteArray left, right;
    for (int i = 0; i < 200000; ++i) {
        left += "line " + QByteArray::number(i % 5000) + '\n';
        right +=
            i % 10 == 9 ? "changed " + QByteArray::number(i) + '\n' : "line " + QByteArray::number(i % 5000) + '\n';
    }
    auto list = BuildCompareList(Write(u"left.txt"_s, left), Write(u"right.txt"_s, right));
    ASSERT_TRUE(list);
    ComparePair &pair = *list->pairs[0];

    std::stop_source stop;
    std::atomic<bool> matching = false;
    bool compared = true;
    std::thread worker([&] {
        const CompareOptions options{true, stop.get_token()};
        // Both files are read before the signal, so the stop falls into the matching and the lines
        // are there for the link check below.
        FileData_GetLines(*pair.left, options);
        FileData_GetLines(*pair.right, options);
        matching = true;
        matching.notify_one();
        compared = ComparePair_Compare(pair, options);
    });
    // Returns at once if the flag is already true, so a signal given before this wait is not lost.
    matching.wait(false);
    stop.request_stop();
    worker.join();

    EXPECT_FALSE(compared);
    EXPECT_EQ(pair.composite, nullptr);
    EXPECT_EQ(pair.leftSections, nullptr);
    ASSERT_TRUE(pair.left->lines && pair.right->lines);
    for (const auto *side : {pair.left.get(), pair.right.get()}) {
        EXPECT_TRUE(
            std::all_of(side->lines->begin(), side->lines->end(), [](const LineRecord &line) { return !line.link; }));
    }
    // The same pair compares in full when nobody stops it.
    EXPECT_TRUE(ComparePair_Compare(pair, {}));
}

// The address space this process uses in bytes, or -1 if it cannot be read. The kernel gives it in
// kB: "VmSize: 204800 kB" loses its first 7 characters, and 204800 times 1024 gives 209715200.
qint64 AddressSpaceBytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return -1;
}

// A file that does not fit in the memory left is not read in part: the comparison fails, and no line
// of it is kept.
TEST_F(CompareListTest, RunningOutOfMemoryFailsTheComparison)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address space limit cannot be set under the address sanitizer";
#endif
    QByteArray big(32 << 20, 'x');
    big += "\nend\n";
    auto list = BuildCompareList(Write(u"left.txt"_s, big), Write(u"right.txt"_s, "x\nend\n"));
    ASSERT_TRUE(list);
    // The test's own copy of the text goes before the measurement, so that its 32 MiB do not count
    // as used and raise the limit.
    big.clear();
    big.squeeze();
    ComparePair &pair = *list->pairs[0];
    const qint64 used = AddressSpaceBytes();
    ASSERT_GT(used, 0);
    // This style forks and runs the statement directly in the child, which so has the pair as it
    // stands here. The limit set there leaves the later tests alone.
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto compareWithLittleMemory = [&pair, used] {
        const rlimit limit = {rlim_t(used + (16 << 20)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        const bool compared = ComparePair_Compare(pair, {});
        // The exit code is all that the child hands back: 0 means that the comparison failed and
        // left neither a composite nor left lines.
        std::_Exit(!compared && !pair.composite && !pair.left->lines ? 0 : 1);
    };
    EXPECT_EXIT(compareWithLittleMemory(), testing::ExitedWithCode(0), "");
}

} // namespace
