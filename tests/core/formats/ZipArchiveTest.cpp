/*
 * Tests zip archives from writing to extraction, along with two helpers: one reduces entry names
 * to plain file names, the other converts times to the DOS format. The archive tests each work in
 * a temporary folder, build an archive there or open a stored one, and compare the returned count
 * or code with what lies on disk. One wrapper object serves for writing and reading in turn: Open
 * sets the mode, and a written archive takes its place at Close. Single extractions work on a
 * current entry that a successful search moves. Stored archives supply damaged entries and names
 * that point outside the target folder.
 */
#include "core/formats/ZipArchive.h"
#include "base/Codec.h"
#include "core/formats/DosDateTime.h"
#include "core/formats/ZipEntryName.h"
#include "core/formats/ZipProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/ExpectWarning.h"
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

// ASSERT needs a function returning void and leaves just this helper, so after a failure here the
// calling test is marked as failed but runs on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Folders and hidden files are listed too, so a leftover temporary file or a stray folder shows up
// in the comparison. Sorting by name makes the result fit for comparing with a fixed list.
QStringList Files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A bulky text that deflates well, so that large entries stay small archives.
QByteArray Bulk(int size)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "line " + QByteArray::number(i) + " of bulky content\n";
    // The loop stops after a whole line, at or past the size, and the surplus is cut off to make
    // the length exact.
    return bytes.left(size);
}

// Keeps the reported positions in call order, so a test can check their number, order and limits.
class CRecordedProgress : public IZipProgress
{
public:
    void SetProgressPosition(int position) override { positions.append(position); }
    QList<int> positions;
};

// The temporary folder is made for each test and removed with its content afterwards, so no test
// sees another's files.
class ZipArchive : public testing::Test
{
protected:
    QString Path(const QString &relative) const { return m_dir.filePath(relative); }

    // A zip of the given (entry name, content) pairs, written by the wrapper.
    QString MakeZip(const QString &name, const QList<std::pair<QString, QByteArray>> &entries)
    {
        // The source files stay behind in the folder "sources" next to the archive, which a test
        // listing the temporary folder has to expect.
        CZipArchive zip;
        EXPECT_TRUE(zip.Open(Path(name), true));
        for (const auto &[entry, content] : entries) {
            // The hash replaces the entry name on disk, so separators in an entry name create no
            // folders among the sources.
            const QString source = Path(u"sources/"_s + QString::number(qHash(entry)));
            WriteFile(source, content);
            EXPECT_TRUE(zip.AddFile(source, entry));
        }
        // The archive appears under its name at Close, so the path is of no use to the caller
        // before that.
        EXPECT_EQ(zip.Close(), 0);
        return Path(name);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(ZipEntryName, OnlyPlainFileNamesAreExtracted)
{
    // An accepted entry yields its last component, whichever separator it uses. Two dots count
    // only as a whole component, so a..b.txt passes, while a/../../x.txt is refused although its
    // last part is a plain name. Absolute paths, drive letters, an embedded zero character and an
    // empty last part are refused as well.
    struct Case
    {
        QString entry;
        std::optional<QString> fileName;
    } const cases[] = {
        {u"report.xml"_s, u"report.xml"_s},
        {u"Photos\\Set 1\\a.jpg"_s, u"a.jpg"_s},
        {u"Photos/Set 1/a.jpg"_s, u"a.jpg"_s},
        {u"..."_s, u"..."_s},
        {u"a..b.txt"_s, u"a..b.txt"_s},
        {QString(), std::nullopt},
        {u"."_s, std::nullopt},
        {u".."_s, std::nullopt},
        {u"sub/"_s, std::nullopt},
        {u"sub/."_s, std::nullopt},
        {u"../x.txt"_s, std::nullopt},
        {u"a/../../x.txt"_s, std::nullopt},
        {u"..\\x.txt"_s, std::nullopt},
        {u"/etc/passwd"_s, std::nullopt},
        {u"\\\\server\\share\\x.txt"_s, std::nullopt},
        {u"C:\\x.txt"_s, std::nullopt},
        {u"c:x.txt"_s, std::nullopt},
        {u"x\u0000y.txt"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        EXPECT_EQ(SafeEntryFileName(c.entry), c.fileName);
    }
}

TEST(DosDateTime, ClampsToTheRangeZipEntriesHold)
{
    // Seconds are stored halved: 43 becomes 21 and comes back as 42, one second early.
    const QDateTime time(QDate(2024, 5, 17), QTime(10, 30, 43));
    EXPECT_EQ(FromDosDateTime(ToDosDateTime(time)), time.addSecs(-1)); // two-second steps
    // The year is held in 7 bits counted from 1980, so it ends at 1980 + 127 = 2107, and the last
    // storable second is 29 * 2 = 58. Times outside are moved to the nearer end.
    EXPECT_EQ(FromDosDateTime(ToDosDateTime(QDateTime(QDate(1970, 1, 1), QTime(0, 0)))),
        QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
    EXPECT_EQ(FromDosDateTime(ToDosDateTime(QDateTime(QDate(2200, 1, 1), QTime(0, 0)))),
        QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(ToDosDateTime(QDateTime()), 0u);
    EXPECT_FALSE(FromDosDateTime(0).isValid()); // month 0
}

TEST_F(ZipArchive, RoundTripsFolderTree)
{
    const QString source = Path(u"tree"_s);
    // The file names differ across the folders because extraction drops the folders; two equal
    // names would end up as one file.
    const QList<std::pair<QString, QByteArray>> files = {
        {u"a.txt"_s, "alpha\n"},
        {u"empty.dat"_s, {}},
        {u"Pr\u00fcfbericht \u00c4.txt"_s, "ansi name\n"},
        {u"\u03a9mega.txt"_s, "name outside the ANSI code page\n"},
        {u"sub/b.txt"_s, "beta\n"},
        {u"sub/deeper/c.bin"_s, Bulk(100000)},
    };
    // The seconds are even because a zip entry holds two-second steps; an odd value would come
    // back one second earlier and fail the comparison below.
    const QDateTime stamp(QDate(2023, 3, 4), QTime(5, 6, 8));
    for (const auto &[name, content] : files) {
        WriteFile(source + u'/' + name, content);
        // The time is set after the content, since writing would change it again. ReadWrite opens
        // the file without emptying it, which WriteOnly would do.
        QFile file(source + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    CZipArchive zip;
    ASSERT_TRUE(zip.Open(Path(u"tree.zip"_s), true));
    // The count covers files alone: the two folders in the tree add nothing to it.
    EXPECT_EQ(zip.AddFolder(source + u"/*"_s, {}, true), files.size());
    EXPECT_EQ(zip.Close(), 0);

    // Folders are joined with "\"; names stay ANSI where they can, UTF-8 (flagged) otherwise.
    const QByteArray stored = ReadAll(Path(u"tree.zip"_s));
    // Entry names are stored uncompressed, so they can be searched for in the raw bytes of the
    // archive.
    EXPECT_TRUE(stored.contains("sub\\deeper\\c.bin"));
    EXPECT_TRUE(stored.contains(EncodeAnsi(u"Pr\u00fcfbericht \u00c4.txt"_s)));
    EXPECT_TRUE(stored.contains(u"\u03a9mega.txt"_s.toUtf8()));

    // An empty path opens the archive used last, here the one just written.
    ASSERT_TRUE(zip.Open({}, false));
    // Either separator finds an entry stored with backslashes. The second argument makes the
    // search sensitive to case.
    EXPECT_TRUE(zip.FindEntry(u"sub/deeper/c.bin"_s, true));
    EXPECT_TRUE(zip.FindEntry(u"SUB\\DEEPER\\C.BIN"_s, false));
    EXPECT_FALSE(zip.FindEntry(u"SUB\\DEEPER\\C.BIN"_s, true));

    const QString out = Path(u"out"_s);
    EXPECT_EQ(zip.ExtractAll({}, out, false), files.size());
    for (const auto &[name, content] : files) {
        const QString extracted = out + u'/' + QFileInfo(name).fileName(); // extraction is flat
        SCOPED_TRACE(extracted.toStdString());
        EXPECT_EQ(ReadAll(extracted), content);
        EXPECT_EQ(QFileInfo(extracted).lastModified(), stamp);
    }
    // The listing includes folders, so an equal count also proves that no subfolder was made.
    EXPECT_EQ(Files(out).size(), files.size());
}

TEST_F(ZipArchive, AddsOnlyMatchingFilesOfOneFolderWhenNotRecursive)
{
    WriteFile(Path(u"src/a.txt"_s), "a");
    WriteFile(Path(u"src/B.TXT"_s), "b");
    WriteFile(Path(u"src/c.log"_s), "c");
    // This folder's name matches the pattern, yet it must be neither added as an entry nor
    // entered.
    WriteFile(Path(u"src/sub.txt/d.txt"_s), "d");

    CZipArchive zip;
    ASSERT_TRUE(zip.Open(Path(u"pkg.zip"_s), true));
    // The pattern ignores case, so a.txt and B.TXT both match. The second argument is the folder
    // the entries get inside the archive.
    EXPECT_EQ(zip.AddFolder(Path(u"src/*.txt"_s), u"pkg"_s, false), 2);
    EXPECT_FALSE(zip.AddFile(Path(u"src/missing.txt"_s)));
    EXPECT_EQ(zip.Close(), 0);

    ASSERT_TRUE(zip.Open(Path(u"pkg.zip"_s), false));
    EXPECT_TRUE(zip.FindEntry(u"pkg\\a.txt"_s, true));
    EXPECT_TRUE(zip.FindEntry(u"pkg\\B.TXT"_s, true));
    // These searches ignore case, the wider match, so failing to find the name rules out a variant
    // in other letters too.
    EXPECT_FALSE(zip.FindEntry(u"pkg\\c.log"_s, false));
    EXPECT_FALSE(zip.FindEntry(u"pkg\\sub.txt\\d.txt"_s, false));
    EXPECT_FALSE(zip.FindEntry(u"missing.txt"_s, false)); // an unreadable file leaves no empty entry
}

TEST_F(ZipArchive, FindsEntryByExactNameOnly)
{
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(Fixture(u"zip-prefix-names.zip"_s), false));
    // The file on disk takes the name stored in the archive, index.inf, and not the spelling asked
    // for.
    EXPECT_EQ(zip.ExtractFile(u"INDEX.INF"_s, Path(u"out"_s)), 0);
    EXPECT_EQ(ReadAll(Path(u"out/index.inf"_s)), "current\n");
    // Both "index" and "index.in" are beginnings of a stored name and must not match it.
    EXPECT_FALSE(zip.FindEntry(u"index"_s, false));
    EXPECT_EQ(zip.ExtractFile(u"index.in"_s, Path(u"out"_s)), -1);

    // The current entry stays where it was after a failed search.
    ASSERT_TRUE(zip.FindEntry(u"index.inf.bak"_s, true));
    EXPECT_FALSE(zip.FindEntry(u"nothing"_s, true));
    // With no folder given, the second argument is the complete target path, and its missing
    // folder is created. The content proves that the current entry is still index.inf.bak.
    EXPECT_EQ(zip.ExtractCurrent({}, Path(u"direct/backup.txt"_s)), 0);
    EXPECT_EQ(ReadAll(Path(u"direct/backup.txt"_s)), "backup\n");
    // A target without a folder part is refused.
    EXPECT_EQ(zip.ExtractCurrent({}, u"no-folder.txt"_s), -1);

    // A prefix selects for ExtractAll only.
    EXPECT_EQ(zip.ExtractAll(u"index.inf"_s, Path(u"all"_s), true), 2);
}

TEST_F(ZipArchive, DamagedEntryLeavesNoFileAndIsNotCounted)
{
    // Has to be declared ahead of the calls that raise the warning.
    CExpectWarning expected(u"zip entry not extracted"_s);
    const QString out = Path(u"out"_s);
    // Stands where the damaged entry would go: an existing file may be replaced only once the new
    // content has proved sound.
    WriteFile(out + u"/bad-crc.txt"_s, "kept from before\n");

    CZipArchive zip;
    ASSERT_TRUE(zip.Open(Fixture(u"zip-corrupt-entry.zip"_s), false));
    EXPECT_EQ(zip.ExtractFile(u"bad-crc.txt"_s, out), -105); // the library's CRC error
    // Just the sign is fixed here: a negative result means failure, whatever the exact code.
    EXPECT_LT(zip.ExtractFile(u"bad-data.txt"_s, out), 0);
    // A damaged entry does not end the run; the good one is still extracted and is the one
    // counted.
    EXPECT_EQ(zip.ExtractAll({}, out, false), 1);

    EXPECT_EQ(Files(out), (QStringList{u"bad-crc.txt"_s, u"good.txt"_s})); // no partial or temporary file
    EXPECT_EQ(ReadAll(out + u"/bad-crc.txt"_s), "kept from before\n");
    EXPECT_EQ(ReadAll(out + u"/good.txt"_s), "good content\n");
}

TEST_F(ZipArchive, EntryShorterThanDeclaredIsNotExtracted)
{
    CExpectWarning expected(u"zip entry not extracted"_s);
    const QString out = Path(u"out"_s);
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(Fixture(u"zip-truncated-entry.zip"_s), false));
    // Whether its CRC matches the bytes it holds or not, an entry that ends early is damaged.
    EXPECT_EQ(zip.ExtractFile(u"short-bad-crc.txt"_s, out), -105);
    // With a matching CRC, just the number of bytes against the declared size can reveal the
    // damage. It is reported under the same code as a wrong CRC.
    EXPECT_EQ(zip.ExtractFile(u"short-good-crc.txt"_s, out), -105);
    EXPECT_EQ(zip.ExtractAll({}, out, false), 1);
    EXPECT_EQ(Files(out), QStringList{u"good.txt"_s});
}

TEST_F(ZipArchive, EntryNamesNeverLeaveTheTargetFolder)
{
    CExpectWarning expected(u"zip entry refused"_s);
    // The target lies two folders deep, so an entry climbing one or two levels would land inside
    // the temporary folder, where the listings of both parents below would show it.
    const QString out = Path(u"deep/out"_s);
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(Fixture(u"zip-slip.zip"_s), false));
    EXPECT_EQ(zip.ExtractAll({}, out, false), 1);
    EXPECT_EQ(Files(out), QStringList{u"safe.txt"_s});
    EXPECT_EQ(Files(Path(u"deep"_s)), QStringList{u"out"_s});
    EXPECT_EQ(Files(m_dir.path()), QStringList{u"deep"_s});
}

TEST_F(ZipArchive, ReadsAnsiAndUtf8EntryNames)
{
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(Fixture(u"zip-ansi-names.zip"_s), false));
    EXPECT_TRUE(zip.FindEntry(u"Photos/Sub/Kr\u00e4n.jpg"_s, true));
    EXPECT_EQ(zip.ExtractAll({}, Path(u"out"_s), true), 3);
    EXPECT_EQ(Files(Path(u"out"_s)),
        (QStringList{u"Kr\u00e4n.jpg"_s, u"Pr\u00fcfbericht \u00e4.txt"_s, u"\u03a9mega.txt"_s}));
    // The prefix ignores case and the kind of separator: "photos\" selects the entry found above
    // under "Photos/".
    EXPECT_EQ(zip.ExtractAll(u"photos\\"_s, Path(u"photos"_s), false), 1);
}

TEST_F(ZipArchive, OpenReusesLastPathAndDeletesAfterClose)
{
    CZipArchive zip;
    EXPECT_FALSE(zip.Open({}, false)); // no path yet
    EXPECT_FALSE(zip.Open(Path(u"missing.zip"_s), false));
    // Closing with no archive open counts as success.
    EXPECT_EQ(zip.Close(), 0);

    const QString path = MakeZip(u"a.zip"_s, {{u"a.txt"_s, "a"}});
    ASSERT_TRUE(zip.Open(path, false));
    // Opens again without a Close in between. The fourth argument makes the following Close delete
    // the archive.
    ASSERT_TRUE(zip.Open({}, false, false, true));
    EXPECT_TRUE(zip.FindEntry(u"a.txt"_s, true));
    EXPECT_EQ(zip.Close(), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ZipArchive, WriteReplacesTheArchiveOnlyAtClose)
{
    const QString path = MakeZip(u"a.zip"_s, {{u"a.txt"_s, "a"}});
    WriteFile(Path(u"b.txt"_s), "b");

    CZipArchive writer;
    // The third argument keeps the existing entries: a.txt is still there next to b.txt after
    // Close. Without it the archive would start empty.
    ASSERT_TRUE(writer.Open(path, true, true));
    ASSERT_TRUE(writer.AddFile(Path(u"b.txt"_s)));
    CZipArchive reader;
    ASSERT_TRUE(reader.Open(path, false));
    EXPECT_FALSE(reader.FindEntry(u"b.txt"_s, true)); // the old archive is untouched while writing
    reader.Close();
    EXPECT_EQ(writer.Close(), 0);

    ASSERT_TRUE(reader.Open(path, false));
    EXPECT_TRUE(reader.FindEntry(u"a.txt"_s, true));
    EXPECT_TRUE(reader.FindEntry(u"b.txt"_s, true));
    reader.Close();
    EXPECT_EQ(Files(m_dir.path()), (QStringList{u"a.zip"_s, u"b.txt"_s, u"sources"_s})); // no temporary left
    EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ReadOther); // not the temporary file's private mode

    // Unlike extraction, writing an archive does not create a missing folder.
    EXPECT_FALSE(writer.Open(Path(u"no-such-folder/x.zip"_s), true));
}

TEST_F(ZipArchive, ExtractionStopsAtTheLimit)
{
    CExpectWarning expected(u"extraction limit"_s);
    const QString path = MakeZip(u"a.zip"_s, {{u"big.bin"_s, Bulk(50000)}, {u"small.txt"_s, "small"}});
    CZipArchive zip;
    // The limit is far below the 50000 bytes of the first entry and far above the 5 of the second.
    // Exceeding it drops that entry and leaves no part of it, but the run goes on to the next.
    zip.SetExtractLimit(1000);
    ASSERT_TRUE(zip.Open(path, false));
    EXPECT_EQ(zip.ExtractAll({}, Path(u"out"_s), true), 1);
    EXPECT_EQ(Files(Path(u"out"_s)), QStringList{u"small.txt"_s});
}

// A listed entry is gone back to by its place in the directory, reading its own record only, whatever
// was current before.
TEST_F(ZipArchive, GoesToAListedEntryWithoutASearch)
{
    QList<std::pair<QString, QByteArray>> entries;
    for (int k = 0; k < 50; ++k)
        entries.append({u"entry%1.txt"_s.arg(k), "content " + QByteArray::number(k)});
    const QString path = MakeZip(u"a.zip"_s, entries);
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path, false));
    const auto listed = zip.ListEntries();
    ASSERT_TRUE(listed && listed->size() == 50u);
    // Last, first, then one in between: a search running forward from the current entry could not
    // serve this order without starting over.
    for (const size_t k : {size_t(49), size_t(0), size_t(31)}) {
        // The counter belongs to the class, not to this object, so the test compares its growth
        // and not its value.
        const qint64 before = CZipArchive::DirectoryReadCount();
        ASSERT_TRUE(zip.GoToEntry(listed->at(k)));
        // Walking from the start to entry 49 would read 50 records.
        EXPECT_EQ(CZipArchive::DirectoryReadCount() - before, 1);
        EXPECT_EQ(zip.ExtractCurrent(Path(u"out"_s)), 0);
        EXPECT_EQ(ReadAll(Path(u"out/entry%1.txt"_s.arg(k))), "content " + QByteArray::number(int(k)));
    }
}

// Scratch output writes new files only: an existing file is neither replaced nor written through, and
// a damaged entry leaves no file.
TEST_F(ZipArchive, ScratchOutputWritesNewFilesOnly)
{
    CExpectWarning expected(u"zip entry not extracted"_s);
    const QString out = Path(u"out"_s);
    WriteFile(out + u"/good.txt"_s, "kept from before\n");
    CZipArchive zip;
    zip.SetScratchOutput(true);
    ASSERT_TRUE(zip.Open(Fixture(u"zip-corrupt-entry.zip"_s), false));
    // An existing file makes the extraction fail even though the entry itself is sound, as the
    // success in the fresh folder shows.
    EXPECT_LT(zip.ExtractFile(u"good.txt"_s, out), 0);
    EXPECT_EQ(zip.ExtractFile(u"bad-crc.txt"_s, out), -105);
    EXPECT_EQ(Files(out), QStringList{u"good.txt"_s});
    EXPECT_EQ(ReadAll(out + u"/good.txt"_s), "kept from before\n");
    EXPECT_EQ(zip.ExtractFile(u"good.txt"_s, Path(u"fresh"_s)), 0);
    EXPECT_EQ(ReadAll(Path(u"fresh/good.txt"_s)), "good content\n");
}

TEST_F(ZipArchive, ReportsProgressWithinTheGivenRange)
{
    const QString path = MakeZip(u"a.zip"_s, {{u"big.bin"_s, Bulk(1 << 20)}, {u"a"_s, "a"}, {u"b"_s, "b"}});
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path, false));

    CRecordedProgress entry;
    EXPECT_EQ(zip.ExtractFile(u"big.bin"_s, Path(u"out"_s), {}, &entry, 20, 60), 0);
    // 1 << 20 bytes in chunks of 16384 make 64 reports.
    ASSERT_EQ(entry.positions.size(), 64); // one report per 16 KiB chunk below 1.6 MB
    // Between 20 and 60 there are 41 whole positions for 64 reports, so some repeat; is_sorted
    // accepts equal neighbours.
    EXPECT_TRUE(std::is_sorted(entry.positions.begin(), entry.positions.end()));
    EXPECT_GE(entry.positions.front(), 20);
    EXPECT_EQ(entry.positions.back(), 60);

    CRecordedProgress all;
    // Here the two numbers are not the ends of a range: with 10 and 2 the run over three entries
    // reports once, at 10 + 2 = 12.
    EXPECT_EQ(zip.ExtractAll({}, Path(u"all"_s), true, &all, 10, 2), 3);
    EXPECT_EQ(all.positions, (QList<int>{12}));
}
