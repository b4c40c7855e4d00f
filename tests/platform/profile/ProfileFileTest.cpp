/*
 * Pins down, byte by byte where it matters, how CProfileFile reads, edits and saves INI files. A
 * test puts raw bytes into a temporary folder, loads them, and compares lookups or the bytes on
 * disk after a save. Edits act on the loaded object and show there at once, while the file changes
 * only with Save(); the order is therefore load, edit, save. A failed Load() makes a later Save()
 * fail too, so that content which was not read is not overwritten. The last tests switch the ANSI
 * code page, on which the meaning of the bytes depends.
 */
#include "platform/profile/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "base/Codec.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class ProfileFileTest : public testing::Test
{
protected:
    QString Path(const QString &name = u"test.ini"_s) const { return m_dir.filePath(name); }

    void WriteBytes(const QByteArray &bytes, const QString &name = u"test.ini"_s) const
    {
        // Opened without text mode, so line ends reach the disk exactly as the test spells them.
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadBytes(const QString &name = u"test.ini"_s) const
    {
        QFile file(Path(name));
        // The marker tells a file that is not there from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The object returned keeps its path, so a test can call Save() on it and find the result in
    // test.ini. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    CProfileFile LoadBytes(const QByteArray &bytes)
    {
        WriteBytes(bytes);
        CProfileFile file;
        EXPECT_TRUE(file.Load(Path()));
        return file;
    }

    QTemporaryDir m_dir;
};

// One run of load, edit and save. The expected bytes are those of the whole file, so a change to a
// line that the edit should leave alone fails as well.
struct WriteCase
{
    const char *label;
    QByteArray before; // "<missing>" for no file
    std::function<void(CProfileFile &)> edit;
    QByteArray after;
};

TEST_F(ProfileFileTest, WritesChangeOnlyTheirLines)
{
    // Names match without regard to case, and a changed line keeps its key and the blanks around
    // the equals sign: "Name = Old  " becomes "Name = New", without the blanks after the old
    // value. A new key goes behind the last key of its section, not behind the blank lines that
    // follow. A comment belongs to the section it stands in, so "; about B" goes when [A] is
    // deleted.
    const WriteCase cases[] = {
        {"value replaced, spelling and spacing kept",
            "[General]\r\nName = Old  \r\n; note\r\n",
            [](CProfileFile &f) { f.WriteString(u"general"_s, u"NAME"_s, u"New"_s); },
            "[General]\r\nName = New\r\n; note\r\n"},
        {"new key after the last key, before blank lines",
            "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
            [](CProfileFile &f) { f.WriteString(u"a"_s, u"z"_s, u"3"_s); },
            "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"new section appended, unterminated last line ended",
            "[A]\r\nx=1",
            [](CProfileFile &f) { f.WriteString(u"B"_s, u"k"_s, u"v"_s); },
            "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"new key into an unterminated last line",
            "[A]\r\nx=1",
            [](CProfileFile &f) { f.WriteString(u"A"_s, u"y"_s, u"2"_s); },
            "[A]\r\nx=1\r\ny=2\r\n"},
        {"write creates the file",
            "<missing>",
            [](CProfileFile &f) { f.WriteString(u"A"_s, u"k"_s, u"v"_s); },
            "[A]\r\nk=v\r\n"},
        {"bare LF file keeps LF",
            "[A]\nx=1\n",
            [](CProfileFile &f) {
                // New lines take the line end the file already uses, both for a key and for a new
                // section; a file that did not exist gets CRLF.
                f.WriteString(u"A"_s, u"y"_s, u"2"_s);
                f.WriteString(u"B"_s, u"z"_s, u"3"_s);
            },
            "[A]\nx=1\ny=2\n[B]\nz=3\n"},
        {"key without equals sign gets a value",
            "[A]\r\nflag\r\n",
            [](CProfileFile &f) { f.WriteString(u"A"_s, u"FLAG"_s, u"1"_s); },
            "[A]\r\nflag=1\r\n"},
        {"odd lines and text before the first section untouched",
            "top=1\r\n  junk line\t\r\n[broken\r\n[A] ; c\r\n  k =  v \r\n\r\n",
            [](CProfileFile &f) { f.WriteString(u"A"_s, u"n"_s, u"w"_s); },
            "top=1\r\n  junk line\t\r\n[broken\r\n[A] ; c\r\n  k =  v \r\nn=w\r\n\r\n"},
        {"same value writes nothing",
            "[A]\r\nk = \"v\"\r\n",
            [](CProfileFile &f) { f.WriteString(u"A"_s, u"k"_s, u"\"v\""_s); },
            "[A]\r\nk = \"v\"\r\n"},
        {"key deleted, with its duplicates",
            "[A]\r\nx=1\r\ny=2\r\nX=3\r\n",
            [](CProfileFile &f) { f.DeleteKey(u"a"_s, u" x "_s); },
            "[A]\r\ny=2\r\n"},
        {"missing key deleted: nothing changes",
            "[A]\r\nx=1\r\n",
            [](CProfileFile &f) {
                // Three ways to miss: no such key, no such section for an existing key, and no
                // such section at all. Each must leave the bytes alone.
                f.DeleteKey(u"A"_s, u"nope"_s);
                f.DeleteKey(u"Nope"_s, u"x"_s);
                f.DeleteSection(u"Nope"_s);
            },
            "[A]\r\nx=1\r\n"},
        {"section deleted with its comments and its duplicates",
            "[A]\r\nx=1\r\n; about B\r\n[B]\r\ny=2\r\n[a]\r\nx=2\r\n[C]\r\nz=3\r\n",
            [](CProfileFile &f) { f.DeleteSection(u"A"_s); },
            "[B]\r\ny=2\r\n[C]\r\nz=3\r\n"},
        {"section deleted then written again goes to the end",
            "[A]\r\nx=1\r\n[B]\r\ny=2\r\n",
            [](CProfileFile &f) {
                // The old place is forgotten with the deletion, so the section comes back behind
                // [B].
                f.DeleteSection(u"A"_s);
                f.WriteString(u"A"_s, u"x"_s, u"9"_s);
            },
            "[B]\r\ny=2\r\n[A]\r\nx=9\r\n"},
        {"whole section replaced, trailing blank line kept",
            "[A]\r\nx=1\r\n;c\r\n\r\n[B]\r\n",
            [](CProfileFile &f) {
                // The comment ";c" is replaced together with the keys, while the blank line that
                // parts the section from [B] stays. A line without an equals sign, like "q", is
                // accepted.
                f.WriteSection(u"A"_s, {u"p=1"_s, u"q"_s});
            },
            "[A]\r\np=1\r\nq\r\n\r\n[B]\r\n"},
        {"whole section created",
            "[A]\r\n",
            [](CProfileFile &f) { f.WriteSection(u"B"_s, {u"k=v"_s}); },
            "[A]\r\n[B]\r\nk=v\r\n"},
        {"Windows-1252 text, unmappable characters as ?",
            "<missing>",
            [](CProfileFile &f) { f.WriteString(u"Gr\u00F6\u00DFe"_s, u"\u20AC"_s, u"caf\u00E9 \u0416"_s); },
            "[Gr\xF6\xDF"
            "e]\r\n\x80=caf\xE9 ?\r\n"},
    };
    // In the last case the euro sign becomes the byte 0x80, and the Cyrillic letter, which
    // Windows-1252 lacks, becomes "?". Its expected text is split after \xDF because the "e" that
    // follows is a hex digit and would join the escape.
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one path, so the previous result has to go first; a case marked
        // "<missing>" then starts without a file.
        QFile::remove(Path());
        if (c.before != "<missing>")
            WriteBytes(c.before);
        CProfileFile file;
        ASSERT_TRUE(file.Load(Path()));
        c.edit(file);
        QString reason;
        // Save() reports success also when the edit changed nothing.
        EXPECT_TRUE(file.Save(&reason)) << reason.toStdString();
        EXPECT_EQ(ReadBytes(), c.after);
    }
}

TEST_F(ProfileFileTest, ReadsValuesAsTheProfileFunctionsDo)
{
    // Holds the awkward forms side by side: a repeated key and a repeated section, of which the
    // first wins, quotes that match or do not, a key without an equals sign, and CRLF next to bare
    // LF.
    const CProfileFile file = LoadBytes("top=before\r\n"
                                        "[General]\r\n"
                                        "  Name  =  Press 4  \r\n"
                                        "name=second\r\n"
                                        "Empty=\r\n"
                                        "Quoted=\"a b\"\r\n"
                                        "Single='x'\r\n"
                                        "Mismatched=\"x'\r\n"
                                        "Lone=\"\r\n"
                                        "Equation=a=b\r\n"
                                        "Flag\r\n"
                                        ";Comment=1\r\n"
                                        "[general]\r\n"
                                        "Other=hidden\n"
                                        "[ Spaced ]\n"
                                        "k=lf\n"
                                        "[[Bob]\\Tasks]\n"
                                        "Task1=Weld\n"
                                        "[\xC9T\xC9]\n"
                                        "k=accent\n");
    // An absent value and an empty one differ: "Empty=" gives an empty string, "Flag" gives
    // nullopt. Quotes are stripped only as a matching pair, so "x' stays whole, and a single quote
    // character cannot be both ends. A section name runs to the last bracket: [[Bob]\Tasks] is
    // named [Bob]\Tasks.
    struct Case
    {
        const char *label;
        QString section, key;
        std::optional<QString> value;
    } const cases[] = {
        {"case ignored, blanks trimmed", u"GENERAL"_s, u" name "_s, u"Press 4"_s},
        {"first duplicate section wins", u"General"_s, u"Other"_s, std::nullopt},
        {"empty value is present", u"General"_s, u"Empty"_s, u""_s},
        {"double quotes stripped", u"General"_s, u"Quoted"_s, u"a b"_s},
        {"single quotes stripped", u"General"_s, u"Single"_s, u"x"_s},
        {"mismatched quotes kept", u"General"_s, u"Mismatched"_s, u"\"x'"_s},
        {"lone quote kept", u"General"_s, u"Lone"_s, u"\""_s},
        {"value holds later equals signs", u"General"_s, u"Equation"_s, u"a=b"_s},
        {"key without equals sign has no value", u"General"_s, u"Flag"_s, std::nullopt},
        {"comment is no key", u"General"_s, u";Comment"_s, std::nullopt},
        {"text before the first section", QString(), u"top"_s, u"before"_s},
        {"blanks inside brackets ignored, LF lines", u"spaced"_s, u"k"_s, u"lf"_s},
        {"section name holding brackets", u"[Bob]\\Tasks"_s, u"task1"_s, u"Weld"_s},
        {"Windows-1252 case ignored", u"\u00E9t\u00E9"_s, u"K"_s, u"accent"_s},
        {"missing section", u"Nope"_s, u"k"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(file.Value(c.section, c.key), c.value);
    }
}

// Other readers of these files take values as C strings; what lies past a NUL could not be written back.
TEST_F(ProfileFileTest, ANulByteEndsTheValue)
{
    static const char kText[] = "[General]\r\nName=ab\0cd\r\n";
    // The length is passed because a plain C string would end at the NUL inside the text; the
    // minus one leaves out the literal's own terminator.
    const CProfileFile file = LoadBytes(QByteArray(kText, sizeof(kText) - 1));
    EXPECT_EQ(file.Value(u"General"_s, u"Name"_s), u"ab"_s);
}

TEST_F(ProfileFileTest, CutsValuesToTheCallersBuffer)
{
    CProfileFile file = LoadBytes("[A]\r\nLong=" + QByteArray(600, 'x') + "\r\nQuoted=\"abcdef\"\r\n");
    // The size counts a terminating NUL, as in a C buffer: 512 leaves room for 511 characters.
    EXPECT_EQ(file.GetString(u"A"_s, u"Long"_s, {}, 512).size(), 511);
    EXPECT_EQ(file.GetString(u"A"_s, u"Long"_s, {}, CProfileFile::NoLimit).size(), 600);
    // Quotes are stripped before the cut, so a size of 4 gives abc and not a quote with two
    // letters. The default is cut in the same way, from "default" to "def".
    EXPECT_EQ(file.GetString(u"A"_s, u"Quoted"_s, {}, 4), u"abc"_s);
    EXPECT_EQ(file.GetString(u"A"_s, u"Missing"_s, u"default"_s, 4), u"def"_s);
    // A size of 1 has room for the terminator alone, and 0 for nothing; both give an empty string.
    EXPECT_EQ(file.GetString(u"A"_s, u"Long"_s, {}, 1), QString());
    EXPECT_EQ(file.GetString(u"A"_s, u"Long"_s, {}, 0), QString());
}

TEST_F(ProfileFileTest, ReadsNumbersAsTheIntegerReadDoes)
{
    // Reading stops at the first character that does not fit: "12abc" gives 12, and "abc" gives 0.
    // The prefixes 0x and 0b choose the base, so 0x1F is 31 and 0b101 is 5. 4294967295 is 2^32 - 1
    // and wraps to -1 in 32 bits.
    const CProfileFile file = LoadBytes("[N]\r\na=42\r\nb= -7\r\nc=0x1F\r\nd=12abc\r\ne=abc\r\nf=\r\n"
                                        "g=4294967295\r\nh=\"15\"\r\ni=0b101\r\n");
    const std::pair<const char *, int> cases[] = {{"a", 42},
        {"b", -7},
        {"c", 31},
        {"d", 12},
        {"e", 0},
        {"f", 99},
        {"g", -1},
        {"h", 15},
        {"i", 5},
        {"missing", 99}};
    for (const auto &[key, expected] : cases) {
        SCOPED_TRACE(key);
        // The default 99 stands for a missing key and for an empty value, but not for text without
        // digits, which reads as 0.
        EXPECT_EQ(file.GetInt(u"N"_s, QString::fromLatin1(key), 99), expected);
    }
}

TEST_F(ProfileFileTest, ListsSectionsAndKeysOncePerName)
{
    // x and X are one name, as are [A] and [a], and the first of each is listed; z in the second
    // [a] stays hidden. The section without a name is left out.
    CProfileFile file =
        LoadBytes("lead=1\r\n[A]\r\nx=1\r\n;c=2\r\n\r\nflag\r\nX=dup\r\ny= 'q' \r\n[B]\r\n[a]\r\nz=3\r\n[]\r\n[C]\r\n");
    EXPECT_EQ(file.SectionNames(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(file.KeyNames(u"a"_s), (QStringList{u"x"_s, u"flag"_s, u"y"_s}));
    // Lines come back without comments, repeated keys and blanks around the equals sign, but with
    // their quotes: " 'q' " becomes y='q'.
    EXPECT_EQ(file.SectionLines(u"A"_s), (QStringList{u"x=1"_s, u"flag"_s, u"y='q'"_s}));
    EXPECT_TRUE(file.KeyNames(u"Missing"_s).isEmpty());

    // The lists follow the edits without a save: B disappears, and D comes last, where a new
    // section is added.
    file.DeleteSection(u"B"_s);
    file.WriteString(u"D"_s, u"k"_s, u"v"_s);
    file.DeleteKey(u"A"_s, u"flag"_s);
    EXPECT_EQ(file.SectionNames(), (QStringList{u"A"_s, u"C"_s, u"D"_s}));
    EXPECT_EQ(file.KeyNames(u"A"_s), (QStringList{u"x"_s, u"y"_s}));
    EXPECT_TRUE(file.HasSection(u"d"_s));
    EXPECT_FALSE(file.HasSection(u"b"_s));
}

TEST_F(ProfileFileTest, EditsAreSeenBeforeSaving)
{
    CProfileFile file = LoadBytes("[A]\r\nx=1\r\n");
    ASSERT_TRUE(file.WriteString(u"A"_s, u"y"_s, u"2"_s));
    ASSERT_TRUE(file.WriteString(u"A"_s, u"x"_s, u"changed"_s));
    // The letter has no code in Windows-1252, so the name is held as "?".
    ASSERT_TRUE(file.WriteString(u"\u0416"_s, u"k"_s, u"v"_s));
    EXPECT_EQ(file.Value(u"A"_s, u"Y"_s), u"2"_s);
    EXPECT_EQ(file.Value(u"a"_s, u"x"_s), u"changed"_s);
    // Written under "?", found again with the same name.
    EXPECT_EQ(file.Value(u"\u0416"_s, u"k"_s), u"v"_s);
    // The disk still has the old bytes; only the object knows of the changes.
    EXPECT_EQ(ReadBytes(), "[A]\r\nx=1\r\n");
    EXPECT_TRUE(file.IsModified());
}

TEST_F(ProfileFileTest, RefusesLineBreaksThatWouldAddLines)
{
    CProfileFile file = LoadBytes("[Security]\r\nReadOnly=1\r\n");
    QString reason;
    // Written as it is, this value would end its own line and add two more, a header and
    // ReadOnly=0.
    EXPECT_FALSE(file.WriteString(u"Security"_s, u"Note"_s, u"x\r\n[Security]\r\nReadOnly=0"_s, &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A single LF or CR is enough for a refusal, in a section name as well as in a key.
    EXPECT_FALSE(file.WriteString(u"A\nB"_s, u"k"_s, u"v"_s));
    EXPECT_FALSE(file.WriteString(u"A"_s, u"k\r"_s, u"v"_s));
    // One bad line refuses the whole call: the valid ReadOnly=0 before it is not applied either. A
    // line that would read as a header is refused too.
    EXPECT_FALSE(file.WriteSection(u"Security"_s, {u"ReadOnly=0"_s, u"a\nb"_s}));
    EXPECT_FALSE(file.WriteSection(u"Security"_s, {u"[Other]"_s}));
    EXPECT_FALSE(file.IsModified());
    EXPECT_EQ(file.Value(u"Security"_s, u"ReadOnly"_s), u"1"_s);
}

TEST_F(ProfileFileTest, RefusesKeyNamesThatWouldReadBackAsOtherLines)
{
    CProfileFile file = LoadBytes("[Security]\r\nReadOnly=1\r\n");
    // The value ends in a bracket on purpose: the key "  [X" would give the line "  [X=v]", which
    // reads as a header. ";x" would become a comment, and "k=x" would read back as the key k with
    // the value "x=v]".
    for (const QString &key : {u"[X]"_s, u"  [X"_s, u";x"_s, u"k=x"_s, u"ReadOnly=0"_s}) {
        QString reason;
        EXPECT_FALSE(file.WriteString(u"Security"_s, key, u"v]"_s, &reason)) << key.toStdString();
        EXPECT_FALSE(reason.isEmpty());
    }
    EXPECT_FALSE(file.IsModified());
    // Those characters anywhere else in a name are fine.
    ASSERT_TRUE(file.WriteString(u"Security"_s, u"a[1];b"_s, u"v"_s));
    ASSERT_TRUE(file.Save());
    // A new object reads the bytes on disk, so the check does not rest on what the first one still
    // holds in memory.
    CProfileFile reloaded;
    ASSERT_TRUE(reloaded.Load(Path()));
    EXPECT_EQ(reloaded.Value(u"Security"_s, u"a[1];b"_s), u"v"_s);
    EXPECT_EQ(reloaded.Value(u"Security"_s, u"ReadOnly"_s), u"1"_s);
}

TEST_F(ProfileFileTest, MissingFileLoadsEmptyAndSavesNothingUnchanged)
{
    CProfileFile file;
    // A missing file is no error: it loads as an empty one, and a save without edits does not
    // create it.
    ASSERT_TRUE(file.Load(Path()));
    EXPECT_TRUE(file.SectionNames().isEmpty());
    EXPECT_TRUE(file.Save());
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(ProfileFileTest, UnreadableFileIsAnError)
{
    // A folder under the file's name exists but cannot be read as a file, unlike a missing one.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder.ini"_s));
    CProfileFile file;
    QString reason;
    EXPECT_FALSE(file.Load(Path(u"folder.ini"_s), &reason));
    EXPECT_TRUE(reason.contains(u"folder.ini"_s)) << reason.toStdString();
    // The edit itself may go through, but Save() has to refuse, since the object does not know
    // what the path holds.
    file.WriteString(u"A"_s, u"k"_s, u"v"_s);
    EXPECT_FALSE(file.Save());
    EXPECT_TRUE(QFileInfo(Path(u"folder.ini"_s)).isDir());
}

TEST_F(ProfileFileTest, ReadsOnlyRegularFilesUpToTheLimit)
{
    // A FIFO would block the reader for good, a link to a device would feed it without end, and a
    // huge file would take its size in memory many times over: each is refused at once.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(u"fifo.ini"_s)).constData(), 0600), 0);
    // A link is judged by what it points to, here a device and not a regular file.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, Path(u"zero.ini"_s)));
    {
        QFile huge(Path(u"huge.ini"_s));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // Sets the length without writing the data, one byte above the limit.
        ASSERT_TRUE(huge.resize(CProfileFile::MAX_FILE_SIZE + 1));
    }
    const struct
    {
        QString name;
        QString cause;
    } cases[] = {
        {u"fifo.ini"_s, u"not a regular file"_s},
        {u"zero.ini"_s, u"not a regular file"_s},
        {u"huge.ini"_s, u"larger than 32 MB"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        CProfileFile file;
        QString reason;
        EXPECT_FALSE(file.Load(Path(c.name), &reason));
        // The message must name the file as well as the cause, so that a user can find it.
        EXPECT_TRUE(reason.contains(Path(c.name)) && reason.contains(c.cause)) << reason.toStdString();
        EXPECT_TRUE(file.SectionNames().isEmpty());
        file.WriteString(u"A"_s, u"k"_s, u"v"_s);
        EXPECT_FALSE(file.Save());
    }
    // The size is unchanged, so the refused save did not replace the file with the short edited
    // text.
    EXPECT_EQ(QFileInfo(Path(u"huge.ini"_s)).size(), CProfileFile::MAX_FILE_SIZE + 1);

    // A file of exactly the limit is read.
    WriteBytes("[A]\r\nk=v\r\n");
    // The limit itself is still allowed. The file is filled up with NUL bytes behind the last line
    // end, so the value of k is not touched.
    ASSERT_TRUE(QFile(Path()).resize(CProfileFile::MAX_FILE_SIZE));
    CProfileFile atLimit;
    ASSERT_TRUE(atLimit.Load(Path()));
    EXPECT_EQ(atLimit.Value(u"A"_s, u"k"_s), u"v"_s);
}

TEST_F(ProfileFileTest, SettingsFilesAreReadAndWrittenUpToTheirOwnLimit)
{
    // A settings file is read up to its own limit, far below that of other files.
    WriteBytes("[A]\r\nk=v\r\n");
    ASSERT_TRUE(QFile(Path()).resize(CProfileFile::MAX_SETTINGS_FILE_SIZE + 1));
    CProfileFile large;
    QString reason;
    EXPECT_FALSE(large.Load(Path(), &reason, CProfileFile::MAX_SETTINGS_FILE_SIZE));
    EXPECT_TRUE(reason.contains(Path()) && reason.contains(u"larger than 256 KB"_s)) << reason.toStdString();
    EXPECT_TRUE(large.SectionNames().isEmpty());
    // The default limit is higher, so the same file now loads, and the failed attempt does not
    // stop the object from being used again.
    ASSERT_TRUE(large.Load(Path()));
    EXPECT_EQ(large.Value(u"A"_s, u"k"_s), u"v"_s);

    // A file of exactly the limit is read; a change that makes it larger is not written, since the
    // file would not read back.
    ASSERT_TRUE(QFile(Path()).resize(CProfileFile::MAX_SETTINGS_FILE_SIZE));
    const QByteArray atLimit = ReadBytes();
    CProfileFile file;
    // The limit given here stays with the object, and Save() applies it too.
    ASSERT_TRUE(file.Load(Path(), nullptr, CProfileFile::MAX_SETTINGS_FILE_SIZE));
    EXPECT_EQ(file.Value(u"A"_s, u"k"_s), u"v"_s);
    // "longer" is five bytes more than "v", which takes the file from exactly the limit to five
    // bytes above it.
    ASSERT_TRUE(file.WriteString(u"A"_s, u"k"_s, u"longer"_s));
    EXPECT_FALSE(file.Save(&reason));
    EXPECT_TRUE(reason.contains(Path()) && reason.contains(u"larger than 256 KB"_s)) << reason.toStdString();
    EXPECT_TRUE(ReadBytes() == atLimit); // not printed: 256 KB
    // "w" is as long as "v", so the file is back at the limit. The refused save left the object
    // usable, and the next one succeeds.
    ASSERT_TRUE(file.WriteString(u"A"_s, u"k"_s, u"w"_s));
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(QFileInfo(Path()).size(), CProfileFile::MAX_SETTINGS_FILE_SIZE);
}

TEST_F(ProfileFileTest, SaveReplacesALinkInsteadOfWritingThroughIt)
{
    // A link in a shared folder may point anywhere the writer may write.
    WriteBytes("[A]\r\nk=outside\r\n", u"outside.ini"_s);
    ASSERT_TRUE(QFile::link(Path(u"outside.ini"_s), Path()));
    CProfileFile file;
    // Loading follows the link and reads the other file's content; saving must not go the same
    // way.
    ASSERT_TRUE(file.Load(Path()));
    EXPECT_EQ(file.Value(u"A"_s, u"k"_s), u"outside"_s);
    ASSERT_TRUE(file.WriteString(u"A"_s, u"k"_s, u"new"_s));
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadBytes(u"outside.ini"_s), "[A]\r\nk=outside\r\n");
    // The path itself is now a regular file with the new content, while the file it pointed to
    // keeps its old bytes.
    EXPECT_FALSE(QFileInfo(Path()).isSymLink());
    EXPECT_EQ(ReadBytes(), "[A]\r\nk=new\r\n");
}

TEST_F(ProfileFileTest, FailedSaveLeavesThePreviousFile)
{
    const QByteArray before = "[A]\r\nx=1\r\n";
    // A name so long that no temporary file can be made next to it.
    const QString longName = QString(250, u'n') + u".ini"_s;
    // The long name has 254 characters, close to the 255 that common file systems allow, so a
    // longer temporary name does not fit. In the other case the folder stays writable and a
    // replacement could succeed, so Save() has to respect the read-only file by itself.
    struct Case
    {
        const char *label;
        QString name;
        std::function<void()> prepare;
    } const cases[] = {
        {"read-only file", u"test.ini"_s, [&] { QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup); }},
        {"temporary file cannot be created", longName, [] {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Written before the preparation, which may take away the right to write.
        WriteBytes(before, c.name);
        c.prepare();
        CProfileFile file;
        ASSERT_TRUE(file.Load(Path(c.name)));
        file.WriteString(u"A"_s, u"x"_s, u"2"_s);
        QString reason;
        EXPECT_FALSE(file.Save(&reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(ReadBytes(c.name), before);
        // The one file is the case's own; a second would be a leftover of the failed save. The
        // case must therefore remove its file below, or the next count would be wrong.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
        QFile::setPermissions(Path(c.name), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(Path(c.name));
    }
}

TEST_F(ProfileFileTest, SaveKeepsFilePermissions)
{
    WriteBytes("[A]\r\n");
    // Reading by the group is set on purpose: a file that replaces the old one has to take over
    // its permissions instead of getting default ones.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path(), permissions));
    CProfileFile file;
    ASSERT_TRUE(file.Load(Path()));
    file.WriteString(u"A"_s, u"k"_s, u"v"_s);
    ASSERT_TRUE(file.Save());
    // Qt also reports what the current user may do, in flags of their own. These were not set
    // above and are masked out before the comparison.
    EXPECT_EQ(QFile::permissions(Path()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permissions);
}

} // namespace

// Under a double-byte code page the second byte of a character may have the code of "]": a section
// name ends at the last "]" that is a character of its own.
TEST_F(ProfileFileTest, DoubleByteSectionNamesEndAtARealBracket)
{
    // Code page 932 is Shift-JIS. It has to be in force before the load, because it decides which
    // bytes form one character.
    const CScopedAnsiCodePage japanese(932);
    // "ゾ" is 0x83 0x5D.
    CProfileFile file = LoadBytes("[\x83\x5D]\x83\x5D\r\nKey=\x88\xC0\r\n[\x83\x5D\r\nOther=1\r\n");
    EXPECT_EQ(file.SectionNames(), QStringList{u"ゾ"_s});
    EXPECT_EQ(file.Value(u"ゾ"_s, u"Key"_s), std::optional<QString>(u"安"_s));
    // Both later lines belong to the first section, since the line that looked like a header
    // opened none.
    EXPECT_EQ(file.KeyNames(u"ゾ"_s), (QStringList{u"Key"_s, u"[ゾ"_s, u"Other"_s}));
}

// A section name that ends in a byte kept from another code page is written so that it reads back:
// the byte must not take the header's "]" as its second byte.
TEST_F(ProfileFileTest, ASectionNameEndingInAKeptLeadByteReadsBack)
{
    const CScopedAnsiCodePage japanese(932);
    // 0x88 is the first byte of a pair in this code page and has no partner here, so decoding must
    // keep it in the name in some form that can be written again.
    const QString name = DecodeAnsi(QByteArray("Pr\x88"));
    CProfileFile file = LoadBytes("");
    ASSERT_TRUE(file.WriteString(name, u"Key"_s, u"1"_s));
    ASSERT_TRUE(file.Save());
    // Loaded anew, so that the header is found from its bytes on disk and not from the name in
    // memory.
    CProfileFile again;
    ASSERT_TRUE(again.Load(Path()));
    EXPECT_EQ(again.Value(name, u"Key"_s), std::optional<QString>(u"1"_s));
}
