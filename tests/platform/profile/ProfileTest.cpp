/*
 * Tests reading and writing INI files through the profile functions, on real files in a temporary
 * folder. Reads must give the caller's default when the file or key is absent, and cut their
 * result to a buffer size counted with its terminators. Writes are compared byte for byte with the
 * file on disk, or must fail with a reason. The last test runs two writer processes against one
 * file, then looks up every key they set.
 */
#include "platform/profile/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives each test its own empty folder, removed with the fixture; Path() only builds a name, so no
// file exists until a test writes one.
class ProfileTest : public testing::Test
{
protected:
    QString Path(const QString &name = u"test.ini"_s) const { return m_dir.filePath(name); }

    QByteArray ReadBytes() const
    {
        QFile file(Path());
        // The marker keeps a file that cannot be opened distinct from an empty one in a failed
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

TEST(Profile, FitsListsAsABufferHoldsThem)
{
    const QStringList items{u"ab"_s, u"cde"_s};
    struct Case
    {
        int bufferSize;
        QStringList items;
        bool complete;
    } const cases[] = {
        {8, items, true}, // "ab\0cde\0\0"
        {7, {u"ab"_s, u"cd"_s}, false}, // the last item is cut
        {5, {u"ab"_s}, false}, // no room left for any of the last item
        {0, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bufferSize);
        // Each item costs its length plus a terminator, and the list one more: 3 + 4 + 1 = 8 for
        // both. With 7, "cde" loses a letter; with 5, "ab" leaves one place, too little for a
        // letter and its terminator.
        const CProfileList list = FitProfileList(items, c.bufferSize);
        EXPECT_EQ(list.items, c.items);
        EXPECT_EQ(list.complete, c.complete);
    }
    // Having nothing to list counts as complete even with no buffer, unlike the size 0 case above,
    // which drops items.
    EXPECT_TRUE(FitProfileList({}, 0).complete);
}

TEST_F(ProfileTest, WritesAndReadsBackOneKeyPerCall)
{
    ASSERT_TRUE(WriteProfileString(Path(), u"General"_s, u"Description"_s, u"Presses"_s));
    ASSERT_TRUE(WriteProfileString(Path(), u"General"_s, u"Schema"_s, u"3"_s));
    ASSERT_TRUE(WriteProfileSection(Path(), u"Risk"_s, {u"Levels=2"_s, u"Name1=Low"_s}));
    ASSERT_TRUE(WriteProfileString(Path(), u"Security"_s, u"ReadOnly"_s, u"1"_s));
    // The deletes spell their names in another case than the writes, so they take effect only if
    // names match regardless of case.
    ASSERT_TRUE(DeleteProfileKey(Path(), u"general"_s, u"description"_s));
    ASSERT_TRUE(DeleteProfileSection(Path(), u"SECURITY"_s));
    EXPECT_EQ(ReadBytes(), "[General]\r\nSchema=3\r\n[Risk]\r\nLevels=2\r\nName1=Low\r\n");

    EXPECT_EQ(ReadProfileInt(Path(), u"general"_s, u"schema"_s, -1), 3);
    // Size 3 leaves two letters beside the terminator, so "Low" comes back as "Lo".
    EXPECT_EQ(ReadProfileString(Path(), u"Risk"_s, u"Name1"_s, u"none"_s, 3), u"Lo"_s);
    EXPECT_EQ(ReadProfileString(Path(), u"Risk"_s, u"Name9"_s, u"none"_s, 512), u"none"_s);
    EXPECT_EQ(ReadProfileSectionNames(Path(), 40960).items, (QStringList{u"General"_s, u"Risk"_s}));
    // Both names need 8 + 5 + 1 = 14 places, more than the 10 given.
    EXPECT_FALSE(ReadProfileSectionNames(Path(), 10).complete);
    EXPECT_EQ(ReadProfileKeyNames(Path(), u"risk"_s, 100).items, (QStringList{u"Levels"_s, u"Name1"_s}));
    EXPECT_EQ(ReadProfileSection(Path(), u"risk"_s, 100).items, (QStringList{u"Levels=2"_s, u"Name1=Low"_s}));
}

TEST_F(ProfileTest, MissingFileReadsEmptyAndDeletesCreateNothing)
{
    EXPECT_EQ(ReadProfileString(Path(), u"A"_s, u"k"_s, u"def"_s, 256), u"def"_s);
    EXPECT_EQ(ReadProfileInt(Path(), u"A"_s, u"k"_s, 7), 7);
    EXPECT_TRUE(ReadProfileSectionNames(Path(), 100).items.isEmpty());
    EXPECT_TRUE(DeleteProfileKey(Path(), u"A"_s, u"k"_s));
    EXPECT_TRUE(DeleteProfileSection(Path(), u"A"_s));
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(ProfileTest, UnreadableFileReadsAsDefaultAndIsNeverWritten)
{
    // A folder under the file's name makes opening fail whatever rights the test runs with.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"test.ini"_s));
    {
        CExpectWarning expected(u"test.ini"_s);
        EXPECT_EQ(ReadProfileString(Path(), u"A"_s, u"k"_s, u"def"_s, 256), u"def"_s);
    }
    QString reason;
    EXPECT_FALSE(WriteProfileString(Path(), u"A"_s, u"k"_s, u"v"_s, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

TEST_F(ProfileTest, WriteIntoAMissingFolderFails)
{
    QString reason;
    EXPECT_FALSE(WriteProfileString(m_dir.filePath(u"missing/test.ini"_s), u"A"_s, u"k"_s, u"v"_s, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(ProfileTest, RefusedValueLeavesTheFile)
{
    ASSERT_TRUE(WriteProfileString(Path(), u"Security"_s, u"ReadOnly"_s, u"1"_s));
    QString reason;
    // Written as it stands, this value would end its own line and start another [Security]
    // section.
    EXPECT_FALSE(WriteProfileString(Path(), u"General"_s, u"Description"_s, u"a\r\n[Security]"_s, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(ReadBytes(), "[Security]\r\nReadOnly=1\r\n");
}

TEST_F(ProfileTest, WritesOfTwoProcessesAtOnceAreAllKept)
{
    // Each writer loads, changes and saves the file once per key: without a lock between the
    // processes, a save overwrites the other's keys written since its load.
    constexpr int KEYS = 60;
    QProcess writers[2];
    const QString prefixes[2] = {u"a"_s, u"b"_s};
    // start() does not wait for the program to finish, so both writers can work on the file at the
    // same time.
    for (int w = 0; w < 2; ++w)
        writers[w].start(QString::fromUtf8(QUILL_PROFILE_WRITER), {Path(), prefixes[w], QString::number(KEYS)});
    for (QProcess &writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(30000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }
    int missing = 0;
    for (const QString &prefix : prefixes) {
        // The default is empty, which no written number is, so a lost key counts as missing just
        // as a wrong value does.
        for (int k = 0; k < KEYS; ++k)
            missing += ReadProfileString(Path(), u"Keys"_s, prefix + QString::number(k), {}, 16) != QString::number(k);
    }
    EXPECT_EQ(missing, 0);
    EXPECT_FALSE(QFile::exists(Path() + u".lock"_s));
}

} // namespace
