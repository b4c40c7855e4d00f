/*
 * Checks how version texts are compared and how a file's version record is found, in the version
 * resource of a PE file or in a note of an ELF file. Fixtures supply the PE images and a
 * big-endian ELF file, while the running test program serves as the ELF file of the build's own
 * kind. CompareFileVersion joins both halves: it takes one named string from a file and compares
 * it, giving -1, 0 or 1, or 3 when there is nothing to compare. The last test feeds cut and
 * altered bytes straight to the parsers.
 */
#include "core/formats/VersionInfo.h"
#include "core/formats/ElfVersionNote.h"
#include "core/formats/PeImage.h"

#include <array>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Fixture(const QString &name)
{
    return QStringLiteral(QUILL_FIXTURES_DIR "/core/formats/") + name;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reader's whole path over image bytes: what CFileVersionInfo does after opening the file.
bool ParsesAsVersionedFile(QByteArrayView image)
{
    // The image's signature picks the reader: a PE file without a usable version resource counts
    // as unversioned and is not tried as ELF.
    if (IsPortableExecutable(image)) {
        const auto resource = FindPeVersionResource(image);
        return resource && ParseVersionResource(*resource);
    }
    return ReadElfVersionNote(image).has_value();
}

} // namespace

TEST(VersionInfo, ComparesVersionTexts)
{
    // A missing build ranks below an explicit 0, while a missing revision equals it, so 1.2 is
    // less than 1.2.0 but 1.2.3 equals 1.2.3.0. In 9.1beta.3 the middle token yields 1, which
    // gives 9, 1, 3. A number too large for an int compares as 2147483647.
    struct Case
    {
        const char *label;
        QString first, second;
        int result;
    } const cases[] = {
        {"missing build counts as -1", u"1.2"_s, u"1.2.0"_s, -1},
        {"commas are dots", u"1,2,3,4"_s, u"1.2.3.4"_s, 0},
        {"missing revision counts as 0", u"1.2.3"_s, u"1.2.3.0"_s, 0},
        {"numbers, not text", u"10.0"_s, u"9.9"_s, 1},
        {"revision decides last", u"9.0.0.2"_s, u"9.0.0.10"_s, -1},
        {"empty tokens skipped", u"1..2"_s, u"1.2"_s, 0},
        {"leading digits only", u"9.1beta.3"_s, u"9.1.3"_s, 0},
        {"no digits is zero", u"x.1"_s, u"0.1"_s, 0},
        {"extra numbers ignored", u"1.2.3.4.5"_s, u"1.2.3.4"_s, 0},
        {"both empty", QString(), QString(), 0},
        {"huge number does not wrap", u"99999999999999999999.1"_s, u"2147483647.1"_s, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CompareVersionStrings(c.first, c.second), c.result);
        // Swapping the arguments has to flip the sign, so each row covers both directions.
        EXPECT_EQ(CompareVersionStrings(c.second, c.first), -c.result);
    }
}

TEST(VersionInfo, ParseKeepsNumbersNotPresent)
{
    // Parts absent from the text leave their variables untouched, so whatever the caller puts in
    // first acts as the default. Starting from 7 tells an untouched part from one set to 0.
    int major = 7, minor = 7, build = 7, revision = 7;
    ParseVersionText(u"3,4"_s, major, minor, build, revision);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{major, minor, build, revision}), (std::array{3, 4, 7, 7}));
}

// The parameter is the fixture's file name, so a PE32 and a PE32+ image pass through the same
// checks.
class VersionInfoPe : public testing::TestWithParam<QString>
{
};

TEST_P(VersionInfoPe, ReadsVersionResource)
{
    const QString path = Fixture(GetParam());
    const CFileVersionInfo info(path);
    ASSERT_TRUE(info.IsLoaded());
    // Each word packs two numbers, the first in its upper half: 0x00090001 is 9.1 and 0x00020003
    // is 2.3, together 9.1.2.3.
    EXPECT_EQ(info.GetFixedFileInfo().fileVersionMS, 0x00090001u);
    EXPECT_EQ(info.GetFixedFileInfo().fileVersionLS, 0x00020003u);

    // Case is ignored in the string name and in the table prefix before the backslash. A string
    // the file lacks gives nullopt, which differs from an empty string.
    struct Case
    {
        QString name;
        std::optional<QString> value;
    } const cases[] = {
        {u"FileVersion"_s, u"9.1.2.3"_s},
        {u"companyname"_s, u"Tarrowmere"_s},
        {u"040904b0\\ProductVersion"_s, u"9.1"_s},
        {u"040904E4\\ProductVersion"_s, std::nullopt}, // a named table is the only one searched
        {u"Comments"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(info.GetStringValue(c.name), c.value);
    }

    // The sign tells how the given text ranks against the file's 9.1.2.3. The text 9.1 ranks lower
    // because its missing build counts as -1, below 2. The 3 lies outside the range of a
    // comparison, so it cannot be mistaken for one.
    EXPECT_EQ(CompareFileVersion(u"9.1.2.4"_s, path, u"FileVersion"_s), 1);
    EXPECT_EQ(CompareFileVersion(u"9.1.2.3"_s, path, u"FileVersion"_s), 0);
    EXPECT_EQ(CompareFileVersion(u"9.1"_s, path, u"FileVersion"_s), -1);
    EXPECT_EQ(CompareFileVersion(u"9.1"_s, path, u"Comments"_s), 3);
}
INSTANTIATE_TEST_SUITE_P(
    Files, VersionInfoPe, testing::Values(u"version-info.exe"_s, u"version-info-pe32plus.exe"_s), [](const auto &info) {
        // Test names may hold letters, digits and underscores, so the file names cannot serve. A
        // third file would need a name of its own here, as gtest rejects duplicates.
        return info.index == 0 ? "PE32" : "PE32plus";
    });

TEST(VersionInfo, WithoutTranslationTableAsksAnsiThenUnicodeTable)
{
    const CFileVersionInfo info(Fixture(u"version-info-no-translation.exe"_s));
    ASSERT_TRUE(info.IsLoaded());
    // The two tables describe the file with different texts, so the answer shows which one was
    // asked first. A prefix goes straight to its table.
    EXPECT_EQ(info.GetStringValue(u"FileDescription"_s), u"ANSI table"_s);
    EXPECT_EQ(info.GetStringValue(u"FileVersion"_s), u"9.1.2.3"_s);
    EXPECT_EQ(info.GetStringValue(u"040904B0\\FileDescription"_s), u"Unicode table"_s);
}

TEST(VersionInfo, UnreadableFilesGiveThree)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file is closed, and so flushed, as it goes out of scope here, before anything reads
        // the path.
        return file.fileName();
    };
    QByteArray dosProgram(128, '\0');
    dosProgram.replace(0, 2, "MZ"); // 16-bit program: the offset at 60 points at "MZ", not "PE"

    // All these cases end in the same answer, so a caller of CompareFileVersion cannot tell a
    // missing file from one without a version.
    const QString paths[] = {
        Fixture(u"version-info-truncated.exe"_s),
        write(u"readme.txt"_s, "FileVersion 9.9.9.9\r\n"),
        write(u"dos.exe"_s, dosProgram),
        write(u"empty.exe"_s, {}),
        dir.filePath(u"missing.exe"_s),
        dir.path(),
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CFileVersionInfo(path).IsLoaded());
        EXPECT_EQ(CompareFileVersion(u"1.0"_s, path, u"FileVersion"_s), 3);
    }
}

TEST(VersionInfo, ReadsVersionNoteOfOurOwnExecutable)
{
    // applicationFilePath() needs a QCoreApplication, which must exist before this test runs.
    const QString self = QCoreApplication::applicationFilePath();
    const CFileVersionInfo info(self);
    ASSERT_TRUE(info.IsLoaded());
    EXPECT_EQ(info.GetStringValue(u"FileVersion"_s), QStringLiteral(QUILL_FILE_VERSION));
    EXPECT_EQ(info.GetStringValue(u"ProductName"_s), u"Quillestra"_s);
    // This is the name of the test binary, so moving the test to another program means changing
    // it.
    EXPECT_EQ(info.GetStringValue(u"OriginalFilename"_s), u"test_core_formats"_s);
    EXPECT_EQ(CompareFileVersion(QStringLiteral(QUILL_FILE_VERSION), self, u"FileVersion"_s), 0);

    int major = 0, minor = 0, build = 0, revision = 0;
    ParseVersionText(QStringLiteral(QUILL_FILE_VERSION), major, minor, build, revision);
    // The shift binds tighter than the |, which puts the first number in the upper half. Parts
    // missing from the version text stay 0.
    EXPECT_EQ(info.GetFixedFileInfo().fileVersionMS, quint32(major << 16 | minor));
    EXPECT_EQ(info.GetFixedFileInfo().fileVersionLS, quint32(build << 16 | revision));
}

TEST(VersionInfo, ReadsVersionNoteOfBigEndian32BitFile)
{
    // The running executable covers just one word size and byte order; this fixture adds 32-bit
    // fields stored high byte first.
    const CFileVersionInfo info(Fixture(u"version-note-elf32-msb.elf"_s));
    EXPECT_EQ(info.GetStringValue(u"FileVersion"_s), u"9.2.0.7"_s);
    EXPECT_EQ(info.GetStringValue(u"ProductName"_s), u"Quillestra"_s);
}

// Every prefix and every single damaged byte of the small fixtures must be read without reading
// outside the file: either the record or nothing.
TEST(VersionInfo, SurvivesTruncatedAndDamagedFiles)
{
    for (const QString &name :
        {u"version-info.exe"_s, u"version-info-pe32plus.exe"_s, u"version-note-elf32-msb.elf"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray image = ReadAll(Fixture(name));
        // The intact file has to parse, or the damaged copies would test little. Their results are
        // ignored below, since a changed byte may still leave a readable record; a stray read
        // shows up as a crash or in a memory checker.
        ASSERT_TRUE(ParsesAsVersionedFile(image));
        // first() makes a copy, so reading past the prefix leaves the buffer and does not land
        // unnoticed in the rest of the image.
        for (qsizetype length = 0; length < image.size(); ++length)
            ParsesAsVersionedFile(image.first(length));
        for (qsizetype at = 0; at < image.size(); ++at) {
            // Zero, the largest positive signed byte and all bits set drive lengths and offsets to
            // their extremes. Each position costs three full copies of the image, so the time
            // grows with the square of the size and the fixtures have to stay small.
            for (char value : {'\x00', '\x7F', '\xFF'}) {
                QByteArray damaged = image;
                damaged[at] = value;
                ParsesAsVersionedFile(damaged);
            }
        }
    }
}
