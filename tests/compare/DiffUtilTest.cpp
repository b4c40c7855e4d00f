/*
 * Checks the base of the comparison: splitting a file into lines, hashing and blank tests on raw
 * text, and comparing, linking and measuring line records. Reader cases pass through a real
 * temporary file because the reader takes a path, while record cases are built straight from
 * literals. The tests share no state, so their order does not matter.
 */
#include "compare/DiffUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "compare/LineRecord.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Without the Text flag, "\r\n" reaches the file unchanged on every platform. The directory is
// declared first and so destroyed last, after the reader.
QList<QByteArray> ReadLines(const QByteArray &content)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"lines.txt"_s));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    CLineReader reader(file.fileName());
    EXPECT_TRUE(reader.IsOpen());
    QList<QByteArray> lines;
    qint64 length = 0;
    // Only a null pointer ends the loop: an empty line is a non-null pointer with length 0. The
    // explicit length keeps embedded NUL bytes in the copy.
    while (const char *text = reader.Next(&length))
        lines.append(QByteArray(text, length));
    EXPECT_FALSE(reader.Failed());
    return lines;
}

TEST(LineReader, SplitsLines)
{
    const QByteArray longLine(700 * 1024, 'x'); // runs over several buffers
    const struct
    {
        const char *label;
        QByteArray content;
        QList<QByteArray> lines;
    } cases[] = {
        {"empty", "", {}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"no_final_break", "a\nb", {"a", "b"}},
        {"empty_lines", "\n\r\n\n", {"", "", ""}},
        {"lone_cr_kept", "a\rb\n", {"a\rb"}},
        {"nul_kept", QByteArray("a\0b\n", 4), {QByteArray("a\0b", 3)}},
        {"long_line", longLine + "\r\nz", {longLine, "z"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReadLines(c.content), c.lines);
    }
}

TEST(LineReader, CrlfSplitOverBufferEnd)
{
    // The "\r" is the last byte of the first buffer, the "\n" the first of the next.
    const QByteArray first(256 * 1024 - 1, 'a');
    // The 262143 letters put "\r" at offset 262143; a change of the reader's buffer size needs a
    // new length here.
    EXPECT_EQ(ReadLines(first + "\r\nb\n"), (QList<QByteArray>{first, "b"}));
}

TEST(LineReader, MissingFileIsNotOpen)
{
    CLineReader reader(u"/nonexistent/compare-input.txt"_s);
    qint64 length = 0;
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.Next(&length), nullptr);
}

TEST(HashString, IgnoresSpacesAndTabsOnlyWhenAsked)
{
    EXPECT_EQ(hash_string("a b\tc ", 6, true), hash_string("abc", 3, true));
    EXPECT_NE(hash_string("a b\tc ", 6, false), hash_string("abc", 3, false));
    EXPECT_NE(hash_string("abc", 3, true), hash_string("abd", 3, true));
}

TEST(UtilsIsBlank, WhiteSpaceOnly)
{
    EXPECT_TRUE(utils_isblank("", 0));
    EXPECT_TRUE(utils_isblank(" \t\r", 3));
    EXPECT_FALSE(utils_isblank(" a ", 3));
}

// The length stops at the first NUL, so text with embedded NULs cannot be built this way.
LineRecord Line(const char *text)
{
    LineRecord line;
    line.text = text;
    line.length = qint64(qstrlen(text));
    return line;
}

TEST(LineRecordEqual, Cases)
{
    const struct
    {
        const char *a, *b;
        bool ignoreBlanks, equal;
    } cases[] = {
        {"", "", true, true},
        {"abc", "abc", false, true},
        {"a b\tc", "abc  ", true, true},
        {"a b\tc", "abc  ", false, false},
        {"abc", "abd", true, false},
        {"  ", "", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        LineRecord a = Line(c.a), b = Line(c.b);
        EXPECT_EQ(LineRecord_Equal(&a, &b, c.ignoreBlanks), c.equal);
    }
}

TEST(LineRecordEqual, PrefixIsNotEqualWhenHashesCollide)
{
    for (const bool ignoreBlanks : {true, false}) {
        LineRecord a = Line("abc"), b = Line("abcd");
        // Equal hashes marked valid leave only the text to tell the lines apart. Stopping at the
        // end of the shorter one would wrongly match, hence both argument orders.
        a.hash = b.hash = 42;
        a.flags = b.flags = LineFlags::HASH_VALID;
        EXPECT_FALSE(LineRecord_Equal(&a, &b, ignoreBlanks));
        EXPECT_FALSE(LineRecord_Equal(&b, &a, ignoreBlanks));
    }
}

TEST(LineRecordLink, LinksEqualUnlinkedLinesOnce)
{
    // All three texts are equal, so linking c can fail only because a is already linked.
    LineRecord a = Line("x"), b = Line("x"), c = Line("x");
    EXPECT_TRUE(LineRecord_Link(&a, &b, true));
    EXPECT_EQ(a.link, &b);
    EXPECT_EQ(b.link, &a);
    EXPECT_FALSE(LineRecord_Link(&a, &c, true));
    ResetLineLink(a);
    EXPECT_EQ(a.link, nullptr);
    EXPECT_FALSE(a.flags & LineFlags::HASH_VALID);
}

TEST(LineRecordDisplayLength, TabsAdvanceToNextStop)
{
    // "ab" takes two columns, the tab moves on to column 8, and "c" makes 9.
    EXPECT_EQ(LineRecord_DisplayLength(Line("ab\tc"), 8), 9);
    EXPECT_EQ(LineRecord_DisplayLength(Line("\t\t"), 8), 16);
    EXPECT_EQ(LineRecord_DisplayLength(Line(""), 8), 0);
}

} // namespace
