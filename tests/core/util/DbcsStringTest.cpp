/*
 * Tests CDbcsString, a text buffer whose capacity counts the terminator and which grows when a
 * result does not fit, except where an operation cuts to size. Lengths and capacities follow the
 * stored code page, while positions count whole characters, so surrogate pairs and double-byte
 * characters are never split. Path operations take a style that decides which characters are
 * separators. Most tests build a string with Make, apply one operation and compare the text, often
 * from a table of cases.
 */
#include "core/util/DbcsString.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/Codec.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using PathStyle = CDbcsString::PathStyle;

namespace {

// The capacity is where the buffer starts; the assignment may enlarge it for a longer text.
CDbcsString Make(const QString &text, int capacity = CDbcsString::DEFAULT_CAPACITY)
{
    CDbcsString s(capacity);
    s = text;
    return s;
}

// "a", U+1F600 (a surrogate pair), "b", U+1F600, "c": five characters in seven units.
const QString kPairs = u"a\U0001F600b\U0001F600c"_s;
const QString kSmiley = u"\U0001F600"_s;

struct PathCase
{
    const char *label;
    PathStyle style;
    QString in, out;
};

// Each case gets a fresh string, so the operation may change it in place. The result of the
// operation is not looked at here; a caller that cares checks it inside op.
void RunPathCases(std::initializer_list<PathCase> cases, const std::function<void(CDbcsString &, PathStyle)> &op)
{
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.label);
        CDbcsString s = Make(c.in);
        op(s, c.style);
        EXPECT_EQ(s.GetText(), c.out);
    }
}

} // namespace

TEST(DbcsString, AssignmentReallocatesOnlyWhenTheTerminatorDoesNotFit)
{
    CDbcsString defaulted;
    EXPECT_EQ(defaulted.GetCapacity(), 265);

    CDbcsString s(4);
    s = u"abc";
    EXPECT_EQ(s.GetCapacity(), 4);
    // Four characters and the terminator need 5, one more than the buffer has. The three
    // characters before fitted exactly.
    s = u"abcd";
    EXPECT_EQ(s.GetCapacity(), 5);
    EXPECT_EQ(s.GetText(), u"abcd"_s);
    // A shorter text keeps the larger buffer.
    s = u"x";
    EXPECT_EQ(s.GetAt(1), QChar()) << "the old text's tail is cleared";
    EXPECT_EQ(s.GetAt(3), QChar());

    s = nullptr;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetCapacity(), 5);

    CDbcsString none(0);
    none = u"";
    EXPECT_EQ(none.GetCapacity(), 1) << "an empty text still needs its terminator";
}

TEST(DbcsString, AssignAndCopyFollowTheCapacityRules)
{
    const CDbcsString source = Make(u"path"_s, 40);
    CDbcsString small(8);
    // Assign takes over the source's capacity of 40 because it is larger than 8. A target that
    // already has 100 keeps it, even when the source has no buffer at all.
    small.Assign(source);
    EXPECT_EQ(small.GetCapacity(), 40);
    EXPECT_EQ(small.GetText(), u"path"_s);

    CDbcsString large = Make(u"old"_s, 100);
    large.Assign(source);
    EXPECT_EQ(large.GetCapacity(), 100);
    EXPECT_EQ(large.GetText(), u"path"_s);
    large.Assign(CDbcsString(0));
    EXPECT_TRUE(large.IsEmpty());
    EXPECT_EQ(large.GetCapacity(), 100);

    const CDbcsString copy(source);
    EXPECT_EQ(copy.GetCapacity(), 40);
    EXPECT_EQ(copy.GetText(), u"path"_s);
}

TEST(DbcsString, AppendReallocatesWhenTheJoinedTextFillsTheCapacity)
{
    CDbcsString fits = Make(u"ab"_s, 5);
    fits.Append(u"cd");
    EXPECT_EQ(fits.GetCapacity(), 5);

    CDbcsString full = Make(u"ab"_s, 4);
    // "abcd" fills all 4 places and leaves none for the terminator, so the buffer grows to 5. The
    // string above started with 5 and stays.
    full.Append(u"cd");
    EXPECT_EQ(full.GetCapacity(), 5);
    EXPECT_EQ(full.GetText(), u"abcd"_s);

    CDbcsString self = Make(u"ab"_s, 3);
    // The result needs 5 places and the buffer has 3, so the appended text must be taken from the
    // old buffer before that goes away.
    self.Append(QStringView(self.GetBuffer(), 2)); // a view of the buffer being replaced
    EXPECT_EQ(self.GetText(), u"abab"_s);
}

TEST(DbcsString, FormatGrowsTheBufferInsteadOfWritingPastIt)
{
    CDbcsString s(4);
    // The result has 7 + 1 + 5 = 13 characters, and with the terminator the capacity becomes 14.
    s.Format("%s\\%d", "Reports", 12345);
    EXPECT_EQ(s.GetText(), u"Reports\\12345"_s);
    EXPECT_EQ(s.GetCapacity(), 14);

    s.Format("%s", QByteArray(3000, 'x').constData());
    EXPECT_EQ(s.GetLength(), CDbcsString::MAX_FORMATTED_LENGTH);

    CDbcsString none(0);
    // Formatting does not create a buffer where there is none, unlike assignment.
    none.Format("%d", 1);
    EXPECT_EQ(none.GetCapacity(), 0);
}

TEST(DbcsString, LoadStringIsCutToTheCapacity)
{
    CDbcsString s(6);
    // Loading does not grow the buffer: capacity 6 leaves room for 5 characters, and that count is
    // returned.
    EXPECT_EQ(s.LoadString(900001), 5); // "Plain text", from the test string table
    EXPECT_EQ(s.GetText(), u"Plain"_s);
    EXPECT_EQ(s.GetCapacity(), 6);
}

TEST(DbcsString, WithoutABufferNothingHappens)
{
    CDbcsString s(0);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetBuffer(), nullptr);
    EXPECT_EQ(s.CharAt(0), nullptr);
    EXPECT_EQ(s.GetAt(0), QChar());
    EXPECT_EQ(s.LoadString(900001), 0);
    EXPECT_FALSE(s.RemoveLastComponent());
    // An empty extension matches any text that has a buffer, but not one without.
    EXPECT_FALSE(s.HasExtension(u""));
    s.AppendPath(u"x");
    EXPECT_EQ(s.GetCapacity(), 0);
    EXPECT_EQ(s.Left(3).GetCapacity(), 0);
    EXPECT_EQ(s.Find(u"x", true), -1);
}

TEST(DbcsString, ByteAccessStaysInsideTheBuffer)
{
    CDbcsString s = Make(u"abc"_s, 8);
    EXPECT_EQ(s.GetAt(2), u'c');
    EXPECT_EQ(s.GetAt(8), QChar());
    EXPECT_EQ(s.GetAt(-1), QChar());
    EXPECT_EQ(s.CharAt(1), s.GetBuffer() + 1);
    // CharAt stops at the last place of the buffer, 7 here, while GetAt answers a position outside
    // with a null character.
    EXPECT_EQ(s.CharAt(100), s.GetBuffer() + 7);

    // A caller that overwrote the terminator through GetBuffer still gets a bounded length.
    std::fill(s.GetBuffer(), s.GetBuffer() + 8, u'z');
    EXPECT_EQ(s.GetLength(), 8);
    s.Append(u"!");
    EXPECT_EQ(s.GetText(), u"zzzzzzzz!"_s);

    // Whatever a caller left after the terminator does not come back by appending.
    CDbcsString written(8);
    std::copy_n(u"ab\0xyz", 6, written.GetBuffer());
    written.Append(u"c");
    EXPECT_EQ(written.GetText(), u"abc"_s);
}

TEST(DbcsString, PositionsCountCharactersAndNeverSplitAPair)
{
    const CDbcsString s = Make(kPairs, 20);
    EXPECT_EQ(s.GetLength(), 5) << "a pair is one \"?\" in the stored code page";
    EXPECT_EQ(s.Left(2).GetText(), u"a"_s + kSmiley);
    EXPECT_EQ(s.Left(2).GetCapacity(), 20);
    EXPECT_EQ(s.Right(2).GetText(), kSmiley + u"c"_s);
    EXPECT_EQ(s.Right(9).GetText(), kPairs);
    // The characters are a, pair, b, pair, c, so position 1 with length 2 covers the first pair
    // and b, which is three units.
    EXPECT_EQ(s.Mid(1, 2).GetText(), kSmiley + u"b"_s);
    EXPECT_EQ(s.Mid(3, 100).GetText(), kSmiley + u"c"_s);
    // Positions 6 and 7 both lie past the five characters, although the text has seven units.
    EXPECT_TRUE(s.Mid(7, 1).IsEmpty());
    EXPECT_TRUE(s.Mid(6, 1).IsEmpty()) << "below the length in units, past the last character";
    EXPECT_TRUE(s.Left(-1).IsEmpty());
}

TEST(DbcsString, FindsByCharacterPosition)
{
    const CDbcsString s = Make(kPairs + u"B"_s, 20);
    // The match starts at unit 3, but the pair before it counts once, so the position is 2.
    EXPECT_EQ(s.Find(u"b"_s + kSmiley, true), 2);
    EXPECT_EQ(s.Find(u"B", true), 5);
    // Ignoring case, the "b" at 2 comes before the "B" at 5.
    EXPECT_EQ(s.Find(u"B", false), 2);
    EXPECT_EQ(s.Find(u"", true), -1);
    EXPECT_EQ(s.Find(u"zz", true), -1);
    // The sought text is longer than the string, so the search must end without reading past it.
    EXPECT_EQ(s.Find(kPairs + u"BB"_s, true), -1);
    EXPECT_EQ(s.Find(kSmiley.left(1), true), -1) << "half a pair never matches";

    EXPECT_EQ(s.FindChar(u'b'), 2);
    EXPECT_EQ(s.FindChar(kSmiley[0]), -1);
    EXPECT_EQ(s.FindChar(u'q'), -1);
    EXPECT_EQ(Make(u"a.b.c"_s).FindLastChar(u'.'), 3);
    EXPECT_EQ(s.FindLastChar(u'q'), -1);
}

TEST(DbcsString, RemoveLastComponent)
{
    // The cut removes the last separator and any directly before it, so "C:\a\\b" gives "C:\a".
    // Posix keeps a leading slash as the root, while Windows style leaves nothing. The call
    // returns true even when there was no separator and the text becomes empty.
    RunPathCases(
        {
            {"windows path", PathStyle::Windows, u"C:\\a\\b"_s, u"C:\\a"_s},
            {"doubled separator", PathStyle::Windows, u"C:\\a\\\\b"_s, u"C:\\a"_s},
            {"no separator", PathStyle::Windows, u"abc"_s, u""_s},
            {"windows accepts slash", PathStyle::Windows, u"C:\\a/b"_s, u"C:\\a"_s},
            {"windows keeps no root", PathStyle::Windows, u"\\a"_s, u""_s},
            {"posix path", PathStyle::Posix, u"/home/u/a.qlx"_s, u"/home/u"_s},
            {"posix keeps the root", PathStyle::Posix, u"/a"_s, u"/"_s},
            {"posix root stays", PathStyle::Posix, u"//"_s, u"/"_s},
            {"posix trailing separator", PathStyle::Posix, u"a/b/"_s, u"a/b"_s},
            {"posix backslash is a name character", PathStyle::Posix, u"a\\b"_s, u""_s},
            {"pairs are not separators", PathStyle::Posix, u"/d"_s + kSmiley + u"/f"_s, u"/d"_s + kSmiley},
        },
        [](CDbcsString &s, PathStyle style) { EXPECT_TRUE(s.RemoveLastComponent(style)); });
}

TEST(DbcsString, KeepFileName)
{
    // A text ending in a separator has no file name to keep and stays whole instead of becoming
    // empty.
    RunPathCases(
        {
            {"trailing separator unchanged", PathStyle::Windows, u"C:\\dir\\"_s, u"C:\\dir\\"_s},
            {"windows name", PathStyle::Windows, u"C:\\dir\\f.txt"_s, u"f.txt"_s},
            {"windows accepts slash", PathStyle::Windows, u"C:/dir/f"_s, u"f"_s},
            {"no separator unchanged", PathStyle::Windows, u"f.txt"_s, u"f.txt"_s},
            {"posix name", PathStyle::Posix, u"/home/u/f"_s + kSmiley + u".qlx"_s, u"f"_s + kSmiley + u".qlx"_s},
            {"posix backslash is a name character", PathStyle::Posix, u"dir\\f"_s, u"dir\\f"_s},
        },
        [](CDbcsString &s, PathStyle style) { s.KeepFileName(style); });
}

TEST(DbcsString, TrimTrailingSeparatorsAndWhitespace)
{
    // A text made of separators alone becomes empty in Windows style and a single slash in Posix
    // style.
    RunPathCases(
        {
            {"windows folder", PathStyle::Windows, u"C:\\dir\\"_s, u"C:\\dir"_s},
            {"windows run of both", PathStyle::Windows, u"C:\\dir\\/\\"_s, u"C:\\dir"_s},
            {"windows all separators", PathStyle::Windows, u"\\\\"_s, u""_s},
            {"posix run", PathStyle::Posix, u"/a/b//"_s, u"/a/b"_s},
            {"posix root stays", PathStyle::Posix, u"///"_s, u"/"_s},
            {"posix keeps backslash", PathStyle::Posix, u"a\\"_s, u"a\\"_s},
        },
        [](CDbcsString &s, PathStyle style) { s.TrimTrailingSeparators(style); });

    // Blanks are taken from the right end alone; those in front stay.
    RunPathCases(
        {
            {"all blank", PathStyle::Posix, u" \t\r\n  "_s, u""_s},
            {"inner blanks stay", PathStyle::Posix, u" a b \r\n"_s, u" a b"_s},
        },
        [](CDbcsString &s, PathStyle) { s.TrimRightWhitespace(); });
}

TEST(DbcsString, RemoveExtensionCutsOnlyTheFileName)
{
    // The dot must come after the last separator and must not begin the file name, so
    // "/my.dir/readme" and ".profile" stay as they are. A name that is just a dot is cut to
    // nothing. The result tells whether anything was removed.
    struct Case
    {
        const char *label;
        PathStyle style;
        QString in, out;
        bool cut;
    } const cases[] = {
        {"plain", PathStyle::Posix, u"report.qlx"_s, u"report"_s, true},
        {"last dot", PathStyle::Posix, u"a.tar.gz"_s, u"a.tar"_s, true},
        {"dot in a folder name", PathStyle::Posix, u"/my.dir/readme"_s, u"/my.dir/readme"_s, false},
        {"dot in a windows folder name", PathStyle::Windows, u"C:\\my.dir\\readme"_s, u"C:\\my.dir\\readme"_s, false},
        {"leading dot", PathStyle::Posix, u".profile"_s, u".profile"_s, false},
        {"leading dot of a file name", PathStyle::Posix, u"/home/u/.profile"_s, u"/home/u/.profile"_s, false},
        {"just a dot", PathStyle::Posix, u"."_s, u""_s, true},
        {"no dot", PathStyle::Posix, u"readme"_s, u"readme"_s, false},
        {"after a pair", PathStyle::Posix, u"f"_s + kSmiley + u".txt"_s, u"f"_s + kSmiley, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CDbcsString s = Make(c.in);
        EXPECT_EQ(s.RemoveExtension(c.style), c.cut);
        EXPECT_EQ(s.GetText(), c.out);
    }
}

TEST(DbcsString, AppendPathAddsOneSeparator)
{
    // A separator is added unless the text is empty or already ends in one of that style. Posix
    // therefore adds a slash after a backslash, while Windows style accepts the slash in "C:/" and
    // adds nothing.
    struct Case
    {
        const char *label;
        PathStyle style;
        QString in, component, out;
    } const cases[] = {
        {"one-character text", PathStyle::Posix, u"a"_s, u"b"_s, u"a/b"_s},
        {"empty text", PathStyle::Posix, u""_s, u"b"_s, u"b"_s},
        {"posix root", PathStyle::Posix, u"/"_s, u"b"_s, u"/b"_s},
        {"posix backslash is no separator", PathStyle::Posix, u"a\\"_s, u"b"_s, u"a\\/b"_s},
        {"windows drive", PathStyle::Windows, u"C:"_s, u"pdfs\\ReadMe.pdf"_s, u"C:\\pdfs\\ReadMe.pdf"_s},
        {"windows ends with backslash", PathStyle::Windows, u"C:\\"_s, u"x"_s, u"C:\\x"_s},
        {"windows ends with slash", PathStyle::Windows, u"C:/"_s, u"x"_s, u"C:/x"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CDbcsString s = Make(c.in);
        s.AppendPath(c.component, c.style);
        EXPECT_EQ(s.GetText(), c.out);
    }
}

TEST(DbcsString, AppendPathGrowsACallerSizedBuffer)
{
    CDbcsString s = Make(u"abc"_s, 5);
    // Without a style given, the parts are joined by a slash. The nine characters and the
    // terminator need 10 places, so the buffer of 5 grows.
    s.AppendPath(u"defgh");
    EXPECT_EQ(s.GetText(), u"abc/defgh"_s);
    EXPECT_EQ(s.GetCapacity(), 10);

    // The new text needs 14 places and the buffer has 10, so it is replaced while the view still
    // points into it.
    s.AppendPath(QStringView(s.GetBuffer(), 3)); // a view of the buffer being replaced
    EXPECT_EQ(s.GetText(), u"abc/defgh/abc"_s);
}

TEST(DbcsString, HasExtensionMatchesByPrefixIgnoringCase)
{
    // The extension may be given with or without its dot and has to match only the beginning of
    // the real one, so "qlxbak" counts as "qlx". A dot in a folder name does not count, and "qlx"
    // matches itself without any dot.
    struct Case
    {
        QString text, extension;
        bool has;
    } const cases[] = {
        {u"backup.qlxbak"_s, u"qlx"_s, true},
        {u"qlx"_s, u"qlx"_s, true},
        {u"A.QLX"_s, u".qlx"_s, true},
        {u"a.rmd"_s, u"qlx"_s, false},
        {u"a.q"_s, u"qlx"_s, false},
        {u"anything"_s, u""_s, true},
        {u"/a/my.qlxdata/readme"_s, u"qlx"_s, false},
        {u"/a/my.rmd/press.qlx"_s, u"qlx"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + c.extension.toStdString());
        EXPECT_EQ(Make(c.text).HasExtension(c.extension), c.has);
    }
}

// Under a double-byte code page lengths and capacities count bytes, and no operation splits a
// character or takes its second byte for a separator: "ソ" and "表" end in the code of "\\".
TEST(DbcsString, DoubleByteCharactersAreTwoBytesAndNeverSplit)
{
    // The code page applies to the strings below and lasts until this object goes out of scope.
    const CScopedAnsiCodePage japanese(932);
    CDbcsString s(5);
    s = u"安全"_s;
    // Two characters of two bytes each make 4, and with the terminator they just fit the capacity
    // of 5.
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.GetCapacity(), 5);
    s = u"安全a"_s;
    EXPECT_EQ(s.GetCapacity(), 6) << "five bytes and the terminator";
    s.Append(u"表"_s);
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(s.GetCapacity(), 8);

    CDbcsString title(6);
    EXPECT_EQ(title.LoadString(900001), 5);
    CDbcsString path = Make(u"C:\\ソフト\\表.qlx"_s);
    // The bytes are those of "C:\", three double-byte characters, a backslash, one double-byte
    // character and ".qlx", 16 in all.
    EXPECT_EQ(path.GetLength(), 3 + 6 + 1 + 2 + 4);
    // Positions still count characters: three before the folder name, three in it and one
    // separator put this one at 7.
    EXPECT_EQ(path.Find(u"表"_s, true), 7);
    EXPECT_EQ(path.FindLastChar(u'\\'), 6);
    path.RemoveExtension(PathStyle::Windows);
    EXPECT_EQ(path.GetText(), u"C:\\ソフト\\表"_s);
    // The copy lets the file name be cut out here while the path itself is shortened below.
    CDbcsString name = path;
    name.KeepFileName(PathStyle::Windows);
    EXPECT_EQ(name.GetText(), u"表"_s);
    path.RemoveLastComponent(PathStyle::Windows);
    EXPECT_EQ(path.GetText(), u"C:\\ソフト"_s);
    // Left counts four characters, not four bytes, which would end inside the double-byte one.
    EXPECT_EQ(path.Left(4).GetText(), u"C:\\ソ"_s);
    EXPECT_EQ(path.Right(2).GetText(), u"フト"_s);
}
