/*
 * Checks that a word list saved to disk loads back with the same words, actions and replacements,
 * and that the file's bytes take the expected form. Each test works in its own temporary folder.
 * The round-trip tests save through one dictionary object and load the path into a second, so what
 * they compare has passed through the file. The others first put raw bytes in place, to load lists
 * the class did not write, or make a save fail part way.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/spelling/UserDictionary.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a comparison proves
// something only against bytes that are not empty.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper alone: after a failed open the calling test is marked
// failed but still runs on. The destructor of file flushes and closes it before the caller loads
// the path.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(UserDictionary, ReadsBackWhatItSaved)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"userdict.tlx"_s);
    ASSERT_TRUE(CUserDictionary::Create(path, u"xx"_s));
    EXPECT_EQ(ReadAll(path), QByteArray("#QLX word list 1\n#language xx\n"));

    CUserDictionary dictionary(path);
    ASSERT_TRUE(dictionary.Load());
    EXPECT_TRUE(dictionary.IsEmpty());
    EXPECT_TRUE(dictionary.Add(u"Platen"_s));
    EXPECT_TRUE(dictionary.Add(u"teh"_s, CUserDictionary::Action::AutoChange, u"the"_s));
    EXPECT_TRUE(dictionary.Add(u"Größe"_s));
    // In the file a tab parts a word from its replacement and a line break ends the entry, so a
    // word holding either could not read back as one word.
    EXPECT_FALSE(dictionary.Add(u"two\twords"_s));
    EXPECT_FALSE(dictionary.Add(u"line\nbreak"_s));
    EXPECT_FALSE(dictionary.Add(u"  "_s));
    EXPECT_FALSE(dictionary.Add(u"teh"_s, CUserDictionary::Action::AutoChange, {}));
    ASSERT_TRUE(dictionary.Save());

    CUserDictionary again(path);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetLanguage(), u"xx"_s);
    // Seven calls to Add, four of them refused, leave Platen, teh and Größe. The refused second
    // teh must not disturb the first, whose replacement is checked below.
    ASSERT_EQ(again.GetEntries().size(), 3u);
    ASSERT_NE(again.Find(u"platen"_s), nullptr);
    EXPECT_EQ(again.Find(u"PLATEN"_s)->action, CUserDictionary::Action::Accept);
    ASSERT_NE(again.Find(u"größe"_s), nullptr);
    ASSERT_NE(again.Find(u"teh"_s), nullptr);
    EXPECT_EQ(again.Find(u"teh"_s)->action, CUserDictionary::Action::AutoChange);
    EXPECT_EQ(again.Find(u"teh"_s)->other, u"the"_s);
    EXPECT_TRUE(again.Remove(u"TEH"_s));
    EXPECT_EQ(again.Find(u"teh"_s), nullptr);
}

TEST(UserDictionary, EveryStorableWordReadsBackAsItself)
{
    // Words that could be taken for the file's own header, language line, comment or backslash
    // mark. Blanks at either end must survive, and U+2028 must not count as the end of a line.
    const QString words[] = {
        u"#hashtag"_s,
        u"#language fr"_s,
        u"#QLX word list 1"_s,
        u"#"_s,
        u"\\"_s,
        u"\\#tag"_s,
        u"\\\\"_s,
        u"\\language"_s,
        u"a\\b"_s,
        u"  leading blanks"_s,
        u"trailing blanks  "_s,
        u"word#"_s,
        u"Größe"_s,
        u"a\u2028b"_s,
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(u"userdict.tlx"_s);
    ASSERT_TRUE(CUserDictionary::Create(path, u"xx"_s));
    CUserDictionary dictionary(path);
    ASSERT_TRUE(dictionary.Load());
    for (const QString &word : words)
        EXPECT_TRUE(dictionary.Add(word)) << word.toStdString();
    EXPECT_TRUE(dictionary.Add(u"hsah"_s, CUserDictionary::Action::AutoChange, u"#hash"_s));
    EXPECT_TRUE(dictionary.Add(u"bkslash"_s, CUserDictionary::Action::AutoChange, u"\\slash"_s));
    // Half a surrogate pair has no UTF-8 form: it could never read back.
    EXPECT_FALSE(dictionary.Add(u"broken"_s + QChar(0xD800)));
    ASSERT_TRUE(dictionary.Save());

    CUserDictionary again(path);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetLanguage(), u"xx"_s);
    const auto saved = dictionary.GetEntries();
    const auto read = again.GetEntries();
    // Entries are compared by position, so their order must survive too. The sizes are asserted
    // first because the loop indexes both lists by one count.
    ASSERT_EQ(read.size(), saved.size());
    for (size_t k = 0; k < read.size(); ++k) {
        SCOPED_TRACE(saved[k].first.toStdString());
        EXPECT_EQ(read[k].first, saved[k].first);
        EXPECT_EQ(read[k].second.action, saved[k].second.action);
        EXPECT_EQ(read[k].second.other, saved[k].second.other);
    }
}

TEST(UserDictionary, ReadsListsWrittenBeforeAsTheyWereMeant)
{
    // Lists written before marked no word: "#" opened a comment or the language line, and a
    // backslash was a letter like any other.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"userdict.tlx"_s);
    Write(path, "#QLX word list 1\r\n#language fr\r\n# a comment\r\n\\#tag\r\n\\word\r\nteh\tthe\r\n");
    CUserDictionary dictionary(path);
    ASSERT_TRUE(dictionary.Load());
    EXPECT_EQ(dictionary.GetLanguage(), u"fr"_s);
    // The header, the language line and the comment make no entries, which leaves \#tag, \word and
    // teh.
    ASSERT_EQ(dictionary.GetEntries().size(), 3u);
    EXPECT_NE(dictionary.Find(u"\\#tag"_s), nullptr);
    EXPECT_NE(dictionary.Find(u"\\word"_s), nullptr);
    EXPECT_EQ(dictionary.Find(u"teh"_s)->other, u"the"_s);

    // Saved again with nothing that needs a mark, the list keeps the form earlier versions read.
    ASSERT_TRUE(dictionary.Save());
    EXPECT_EQ(ReadAll(path), QByteArray("#QLX word list 1\n#language fr\n\\#tag\n\\word\nteh\tthe\n"));
}

TEST(UserDictionary, ReadsAnotherProgramsListAsFarAsItIsText)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"userdict.tlx"_s);
    // wörld is UTF-8 and caf\xe9 is not, so one list needs both decodings. The tail is given with
    // its length because its first byte is NUL, which would otherwise end the string at once.
    const QByteArray foreign = QByteArray("#LID 24941\r\nhello\r\nwörld\r\ncaf\xe9\tx\r\n")
        + QByteArray("\x00\x01\x02 binary tail\nnever\n", 23);
    Write(path, foreign);

    CUserDictionary dictionary(path);
    ASSERT_TRUE(dictionary.Load());
    // Reading stops at the line with the control bytes, so the plain word after it is not taken
    // in.
    ASSERT_EQ(dictionary.GetEntries().size(), 3u);
    EXPECT_NE(dictionary.Find(u"hello"_s), nullptr);
    EXPECT_NE(dictionary.Find(u"wörld"_s), nullptr);
    EXPECT_NE(dictionary.Find(u"café"_s), nullptr); // not UTF-8: the ANSI code page
    EXPECT_EQ(dictionary.Find(u"never"_s), nullptr);

    // Our form replaces it, and the list as it was stays beside it.
    dictionary.Add(u"added"_s);
    ASSERT_TRUE(dictionary.Save());
    EXPECT_EQ(ReadAll(path + u".orig"_s), foreign);
    EXPECT_TRUE(ReadAll(path).startsWith("#QLX word list 1\n"));
}

TEST(UserDictionary, FailedSaveLeavesTheSavedListAsItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"userdict.tlx"_s);
    CUserDictionary dictionary(path);
    dictionary.Add(u"platen"_s);
    dictionary.Add(u"guarding"_s);
    ASSERT_TRUE(dictionary.Save());
    const QByteArray saved = ReadAll(path);

    // These words alone need 16,890 bytes with their line ends (10 of 6, 90 of 7, 900 of 8, 1000
    // of 9), far beyond the 64 bytes of room left below.
    for (int k = 0; k < 2000; ++k)
        dictionary.Add(u"word%1"_s.arg(k));
    QString error;
    {
        const CFileSizeLimit limit(rlim_t(saved.size() + 64));
        EXPECT_FALSE(dictionary.Save(&error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(path), saved);
}
