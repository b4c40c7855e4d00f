/*
 * Exercises ReadIniString and WriteIniValue on a real file in a temporary folder. SetUp writes the
 * same bytes before each test, so a test may change the file or its permissions freely. Reads are
 * checked through the text or the number output, and writes by comparing raw bytes or by reading
 * the value back.
 */
#include "core/settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class IniFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The entries feed the edge cases: blanks to trim, an empty value, digits followed by
        // letters, a number above the int range and a value longer than the read limit.
        file.write("[S]\r\nText=  hello  \r\nEmpty=\r\nNumber=-12abc\r\nBig=99999999999\r\nLong=" + QByteArray(300, 'x')
            + "\r\n");
    }

    QString Path() const { return m_dir.filePath(u"config.ini"_s); }

    QByteArray ReadBytes() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, ReadsTextWithDefaults)
{
    struct Case
    {
        const char *label;
        QString file, key, defaultValue, expected;
    } const cases[] = {
        {"value trimmed", Path(), u"Text"_s, u"d"_s, u"hello"_s},
        {"empty value gives the default", Path(), u"Empty"_s, u"d"_s, u"d"_s},
        {"missing key gives the default", Path(), u"Nope"_s, u"d"_s, u"d"_s},
        {"missing file gives the default", m_dir.filePath(u"none.ini"_s), u"Text"_s, u"d"_s, u"d"_s},
        {"at most 255 characters", Path(), u"Long"_s, {}, QString(255, u'x')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Both outputs start at values that no case expects from a read, so a text left untouched
        // fails and a number written by mistake shows.
        QString text = u"unchanged"_s;
        int number = 5;
        ReadIniString(c.file, u"S"_s, c.key, c.defaultValue, &text, &number);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(number, 5) << "the text, when given, takes the result";
    }
}

TEST_F(IniFileTest, ReadsNumbersAsSignedDecimals)
{
    // Conversion skips leading blanks and stops at the first non-digit, so " 42x" gives 42 and
    // "-12abc" gives -12. 99999999999 does not fit an int and ends at 2147483647.
    struct Case
    {
        const char *label;
        QString key, defaultValue;
        int expected;
    } const cases[] = {
        {"leading digits", u"Number"_s, {}, -12},
        {"empty value with empty default", u"Empty"_s, {}, 0},
        {"default converted", u"Nope"_s, u" 42x"_s, 42},
        {"text without digits", u"Text"_s, {}, 0},
        {"out of range stops at the limit", u"Big"_s, {}, 2147483647},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        int number = 5;
        // With a null text pointer the result goes to the number instead.
        ReadIniString(Path(), u"S"_s, c.key, c.defaultValue, nullptr, &number);
        EXPECT_EQ(number, c.expected);
    }
}

TEST_F(IniFileTest, WritesTextNumbersAndDeletes)
{
    // A text replaces the value but keeps the blanks after the equals sign. Without a text the
    // number is written as unsigned, so unsigned(-1) becomes 4294967295. An empty text removes the
    // entry and the 7 is ignored.
    ASSERT_TRUE(WriteIniValue(Path(), u"S"_s, u"Text"_s, u"bye"_s, 0));
    ASSERT_TRUE(WriteIniValue(Path(), u"S"_s, u"Count"_s, std::nullopt, unsigned(-1)));
    ASSERT_TRUE(WriteIniValue(Path(), u"S"_s, u"Number"_s, u""_s, 7));
    EXPECT_EQ(ReadBytes(),
        "[S]\r\nText=  bye\r\nEmpty=\r\nBig=99999999999\r\nLong=" + QByteArray(300, 'x') + "\r\nCount=4294967295\r\n");
}

TEST_F(IniFileTest, WritesAReadOnlyFile)
{
    ASSERT_TRUE(QFile::setPermissions(Path(), QFile::ReadOwner));
    ASSERT_TRUE(WriteIniValue(Path(), u"S"_s, u"Empty"_s, u"now"_s, 0));
    QString text;
    ReadIniString(Path(), u"S"_s, u"Empty"_s, {}, &text);
    EXPECT_EQ(text, u"now"_s);
}

TEST_F(IniFileTest, RefusedWriteKeepsTheFileReadOnly)
{
    ASSERT_TRUE(QFile::setPermissions(Path(), QFile::ReadOwner));
    // A line break in the value and brackets in the key are both refused, and the refusal must
    // leave the permissions as they were.
    EXPECT_FALSE(WriteIniValue(Path(), u"S"_s, u"k"_s, u"two\nlines"_s, 0));
    EXPECT_FALSE(WriteIniValue(Path(), u"S"_s, u"[k]"_s, std::nullopt, 1));
    // The owner's bits (the "user" flags tell what this process may do, which for root is everything).
    EXPECT_EQ(QFile::permissions(Path()) & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner);
}

TEST_F(IniFileTest, ReportsAFailedWrite)
{
    QString reason;
    // The folder does not exist, so the write fails and the reason is filled in.
    EXPECT_FALSE(WriteIniValue(m_dir.filePath(u"missing/config.ini"_s), u"S"_s, u"k"_s, u"v"_s, 0, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(WriteIniValue(Path(), u"S"_s, u"k"_s, u"two\nlines"_s, 0));
    EXPECT_TRUE(ReadBytes().startsWith("[S]\r\nText=  hello  \r\n"));
}

} // namespace
