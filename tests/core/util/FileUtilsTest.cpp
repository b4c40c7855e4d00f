/*
 * Runs the file and folder helpers against real files and checks both their return values and what
 * is left on disk. Each test gets its own fixture object and so its own temporary folder, which
 * QTemporaryDir removes afterwards. A test first builds its files through the fixture, then calls
 * a helper, then looks at the disk again through Qt. The copy tests also pass in a progress
 * recorder that can raise the cancel flag from within a progress call, so cancellation strikes at
 * a fixed point without a second thread.
 */
#include "core/util/FileUtils.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class FileUtilsTest : public testing::Test
{
protected:
    QString Path(const QString &relative) const { return m_dir.filePath(relative); }

    // Creates or truncates the file; its parent folder must already exist. A failed ASSERT leaves
    // only this helper, so the test is marked failed but its body goes on.
    void Write(const QString &relative, const QByteArray &content = "x") const
    {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A file that can't be opened reads as empty, just like an empty one, so tests that care about
    // the difference also check for existence.
    QByteArray Read(const QString &relative) const
    {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void MakeDir(const QString &relative) const { ASSERT_TRUE(QDir().mkpath(Path(relative))); }

    QTemporaryDir m_dir;
};

// Records progress calls in order and doubles as the source of the cancel flag, whose address a
// test passes to the copy along with the log.
struct SProgressLog : ICopyProgress
{
    void SetRange(int lower, int upper) override { ranges.append({lower, upper}); }
    void SetPosition(int position) override
    {
        positions.append(position);
        // The position is stored before the count is compared, so cancelAfter = 10 raises the flag
        // on the eleventh call and 0 on the first. A negative value never cancels.
        if (cancelAfter >= 0 && positions.size() > cancelAfter)
            cancel = true;
    }

    QList<std::pair<int, int>> ranges;
    QList<int> positions;
    qsizetype cancelAfter = -1;
    std::atomic_bool cancel = false;
};

} // namespace

TEST_F(FileUtilsTest, CreateDirectoryTree)
{
    EXPECT_EQ(CreateDirectoryTree(Path(u"a/b/c"_s)), 0);
    EXPECT_TRUE(QFileInfo(Path(u"a/b/c"_s)).isDir());
    EXPECT_EQ(CreateDirectoryTree(Path(u"a/b/c"_s)), 0) << "an existing folder is success";
    // A trailing slash must not be taken for one more, nameless folder.
    EXPECT_EQ(CreateDirectoryTree(Path(u"x/y/"_s)), 0);
    EXPECT_TRUE(QFileInfo(Path(u"x/y"_s)).isDir());

    Write(u"file"_s);
    // A file in the place of the last folder and a file in the place of a parent give different
    // codes: "file" itself already exists, while "file/sub" would need "file" to be a folder.
    EXPECT_EQ(CreateDirectoryTree(Path(u"file"_s)), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(CreateDirectoryTree(Path(u"file/sub"_s)), ENOTDIR);
    EXPECT_EQ(CreateDirectoryTreeStr(QString()), 1);
    EXPECT_EQ(CreateDirectoryTreeStr(Path(u"s/t"_s)), 0);

    // The order matters: "s" still holds "t" here, so its removal fails, and only the empty "t"
    // can go.
    EXPECT_FALSE(RemoveFolder(Path(u"s"_s))) << "not empty";
    EXPECT_TRUE(RemoveFolder(Path(u"s/t"_s)));
    EXPECT_FALSE(QFileInfo::exists(Path(u"s/t"_s)));
    EXPECT_FALSE(RemoveFolder(QString()));
}

TEST_F(FileUtilsTest, FindsFilesByPathOrPattern)
{
    Write(u"report.txt"_s);
    Write(u"Cover.RPT"_s);
    Write(u".hidden"_s);
    Write(u"noext"_s);
    MakeDir(u"sub.d"_s);

    // One expected value serves both FileExists, which gets folder and pattern joined, and
    // FolderContainsMatch, which gets them apart. The rows fix that matching ignores case ("*.rpt"
    // finds Cover.RPT), that a hidden file isn't found even by its exact name, and that a folder
    // counts only for IsDirectory, which takes patterns too.
    struct Case
    {
        QString pattern;
        bool fileExists, isDirectory;
    } const cases[] = {
        {u"report.txt"_s, true, false},
        {u"*.txt"_s, true, false},
        {u"*.rpt"_s, true, false},
        {u"rep?rt.*"_s, true, false},
        {u".hidden"_s, false, false},
        {u".h*"_s, false, false},
        {u"sub.d"_s, false, true},
        {u"*.d"_s, false, true},
        {u"noext"_s, true, false},
        {u"missing.txt"_s, false, false},
        {u"*.doc"_s, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        EXPECT_EQ(FileExists(Path(c.pattern)), c.fileExists);
        EXPECT_EQ(FolderContainsMatch(m_dir.path(), c.pattern), c.fileExists);
        EXPECT_EQ(IsDirectory(Path(c.pattern)), c.isDirectory);
    }
    EXPECT_FALSE(FolderContainsMatch(QString(), u"*.txt"_s));
    EXPECT_FALSE(FolderContainsMatch(m_dir.path(), QString()));
}

// A subfolder doesn't make a folder non-empty, but a hidden file does, although FileExists would
// not report it. A folder that doesn't exist counts as empty.
TEST_F(FileUtilsTest, IsDirectoryEmptyCountsFilesOnly)
{
    MakeDir(u"f/sub"_s);
    EXPECT_TRUE(IsDirectoryEmpty(Path(u"f"_s)));
    Write(u"f/.hidden"_s);
    EXPECT_FALSE(IsDirectoryEmpty(Path(u"f"_s)));
    EXPECT_TRUE(IsDirectoryEmpty(Path(u"missing"_s)));
}

TEST_F(FileUtilsTest, DeleteDirectoryTreeKeepsSubfoldersAndHiddenFiles)
{
    MakeDir(u"f/sub"_s);
    Write(u"f/a.txt"_s);
    Write(u"f/b"_s);
    Write(u"f/.keep"_s);
    // Unix needs write permission on the folder, not on the file, to delete an entry. Without it
    // the deletion can work only if the folder is made writable first, which the last check of
    // this test confirms.
    QFile::setPermissions(Path(u"f"_s), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_TRUE(DeleteDirectoryTree(Path(u"f"_s), false));
    EXPECT_FALSE(QFileInfo::exists(Path(u"f/a.txt"_s)));
    EXPECT_FALSE(QFileInfo::exists(Path(u"f/b"_s)));
    EXPECT_TRUE(QFileInfo::exists(Path(u"f/.keep"_s)));
    EXPECT_TRUE(QFileInfo(Path(u"f/sub"_s)).isDir());
    EXPECT_TRUE(QFileInfo(Path(u"f"_s)).permissions() & QFileDevice::WriteOwner);
}

TEST_F(FileUtilsTest, DeleteDirectoryTreeReportsAFolderThatStays)
{
    MakeDir(u"f/sub"_s);
    Write(u"f/a.txt"_s);
    // The subfolder is kept, so the folder itself can't be removed and the result is false. The
    // files are gone all the same: false doesn't mean that nothing was deleted.
    EXPECT_FALSE(DeleteDirectoryTree(Path(u"f"_s), true));
    EXPECT_TRUE(QFileInfo(Path(u"f"_s)).isDir());
    EXPECT_FALSE(QFileInfo::exists(Path(u"f/a.txt"_s)));

    ASSERT_TRUE(QDir().rmdir(Path(u"f/sub"_s)));
    EXPECT_TRUE(DeleteDirectoryTree(Path(u"f"_s), true));
    EXPECT_FALSE(QFileInfo::exists(Path(u"f"_s)));
    EXPECT_TRUE(DeleteDirectoryTree(Path(u"f"_s), true)) << "nothing left to delete";

    Write(u"plain"_s);
    EXPECT_FALSE(DeleteDirectoryTree(Path(u"plain"_s), true)) << "a file is not a folder";
    EXPECT_TRUE(QFileInfo::exists(Path(u"plain"_s)));
}

// A link to a folder is removed like a file, unlike a real subfolder, which would stay and keep
// "f" alive. Following the link instead would delete kept.txt.
TEST_F(FileUtilsTest, DeleteDirectoryTreeDeletesLinksNotTheirTargets)
{
    MakeDir(u"f"_s);
    MakeDir(u"elsewhere"_s);
    Write(u"elsewhere/kept.txt"_s);
    ASSERT_TRUE(QFile::link(Path(u"elsewhere/kept.txt"_s), Path(u"f/file-link"_s)));
    ASSERT_TRUE(QFile::link(Path(u"elsewhere"_s), Path(u"f/folder-link"_s)));

    EXPECT_TRUE(DeleteDirectoryTree(Path(u"f"_s), true));
    EXPECT_FALSE(QFileInfo::exists(Path(u"f"_s)));
    EXPECT_EQ(Read(u"elsewhere/kept.txt"_s), "x");
}

TEST_F(FileUtilsTest, DeleteFilesByMask)
{
    MakeDir(u"f/sub.txt"_s);
    Write(u"f/a.txt"_s);
    Write(u"f/B.TXT"_s);
    Write(u"f/c.rmd"_s);
    Write(u"f/noext"_s);
    Write(u"f/.h.txt"_s);

    // The mask ignores case, so B.TXT goes too, but it spares the hidden .h.txt and the folder
    // sub.txt, though both names end in .txt.
    EXPECT_TRUE(DeleteFilesByMask(Path(u"f"_s), u"*.txt"_s));
    EXPECT_EQ(QDir(Path(u"f"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        QStringList({u".h.txt"_s, u"c.rmd"_s, u"noext"_s, u"sub.txt"_s}));

    // "*.*" stands for all visible files, even those without a dot: "noext" is deleted along with
    // c.rmd.
    EXPECT_TRUE(DeleteFilesByMask(Path(u"f"_s), u"*.*"_s));
    EXPECT_EQ(QDir(Path(u"f"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        QStringList({u".h.txt"_s, u"sub.txt"_s}));

    EXPECT_FALSE(DeleteFilesByMask(QString(), u"*.*"_s));
    EXPECT_FALSE(DeleteFilesByMask(Path(u"f"_s), QString()));
}

TEST_F(FileUtilsTest, FileSizeAndTimes)
{
    Write(u"data.bin"_s, QByteArray(5000, 'a'));
    EXPECT_EQ(GetFileSize32(Path(u"data.bin"_s)), 5000u);
    EXPECT_EQ(GetFileSize32(Path(u"*.bin"_s)), 5000u);
    // A missing file has size 0, so the result alone can't tell it from an empty one.
    EXPECT_EQ(GetFileSize32(Path(u"missing"_s)), 0u);

    const QDateTime accessed(QDate(2020, 3, 1), QTime(8, 30, 0), QTimeZone::utc());
    const QDateTime written(QDate(2021, 7, 15), QTime(17, 45, 10), QTimeZone::utc());
    // The times are passed in the order created, accessed, written. Null leaves out the creation
    // time.
    ASSERT_TRUE(SetFileTimes(Path(u"data.bin"_s), nullptr, &accessed, &written));

    QDateTime created, gotAccessed, gotWritten;
    ASSERT_TRUE(GetFileTimes(Path(u"data.*"_s), &created, &gotAccessed, &gotWritten));
    EXPECT_EQ(gotAccessed, accessed);
    EXPECT_EQ(gotWritten, written);
    EXPECT_TRUE(created.isValid());
    // QDateTime compares moments in time, so a local time would pass the checks above; that the
    // result is in UTC needs a check of its own.
    EXPECT_EQ(gotWritten.timeSpec(), Qt::UTC);

    const QDateTime later = written.addDays(1);
    ASSERT_TRUE(SetFileTimes(Path(u"data.bin"_s), nullptr, nullptr, &later));
    ASSERT_TRUE(GetFileTimes(Path(u"data.bin"_s), nullptr, &gotAccessed, &gotWritten));
    EXPECT_EQ(gotAccessed, accessed) << "a null time stays as it was";
    EXPECT_EQ(gotWritten, later);
    // Reading the file may move its access time, so this comes after the last check of that time.
    EXPECT_EQ(Read(u"data.bin"_s).size(), 5000) << "setting times never truncates";

    EXPECT_FALSE(GetFileTimes(Path(u"missing"_s), &created, nullptr, nullptr));
    EXPECT_FALSE(SetFileTimes(Path(u"missing"_s), nullptr, nullptr, &later));
    MakeDir(u"folder"_s);
    EXPECT_FALSE(SetFileTimes(Path(u"folder"_s), nullptr, nullptr, &later));
}

TEST_F(FileUtilsTest, CopyReportsProgressInAThousandSteps)
{
    QByteArray content(3000, Qt::Uninitialized);
    // The values wrap at 256 (i = 37 gives 259, stored as 3), and neighbouring bytes differ, so a
    // lost, repeated or swapped chunk would show in the comparison.
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    Write(u"src.bin"_s, content);

    SProgressLog log;
    // A chunk size of 1 turns 3000 bytes into 3000 chunks. Scaled to a range of 1000, chunk i
    // stands at i * 1000 / 3000, so the position first reaches 1 at index 3. One more report at
    // the end brings the count to 3001 and the position to 1000.
    EXPECT_EQ(CopyFileWithProgress(Path(u"src.bin"_s), Path(u"dst.bin"_s), &log, 1, nullptr), COPY_SUCCEEDED);
    EXPECT_EQ(Read(u"dst.bin"_s), content);
    ASSERT_EQ(log.ranges, (QList<std::pair<int, int>>{{0, 1000}}));
    ASSERT_EQ(log.positions.size(), 3001);
    EXPECT_EQ(log.positions[0], 0);
    EXPECT_EQ(log.positions[2], 0);
    EXPECT_EQ(log.positions[3], 1) << "the position advances every third chunk";
    EXPECT_EQ(log.positions[6], 2);
    EXPECT_EQ(log.positions.last(), 1000);
}

TEST_F(FileUtilsTest, CopyOfSmallAndEmptyFiles)
{
    Write(u"small"_s, "abc");
    Write(u"empty"_s, QByteArray());
    SProgressLog log;
    // Three bytes fit into one chunk of 2048, so there is a single report at 0 and no closing one
    // at the top of the range.
    EXPECT_EQ(CopyFileWithProgress(Path(u"small"_s), Path(u"small.copy"_s), &log, 2048, nullptr), COPY_SUCCEEDED);
    EXPECT_EQ(Read(u"small.copy"_s), "abc");
    EXPECT_TRUE(log.ranges.isEmpty()) << "one chunk sets no range";
    EXPECT_EQ(log.positions, QList<int>{0});

    EXPECT_EQ(CopyFileWithProgress(Path(u"empty"_s), Path(u"empty.copy"_s), nullptr, 2048, nullptr), COPY_SUCCEEDED);
    EXPECT_TRUE(QFileInfo::exists(Path(u"empty.copy"_s)));
    EXPECT_EQ(CopyFileWithProgress(Path(u"small"_s), Path(u"empty.copy"_s), nullptr, 2048, nullptr), COPY_SUCCEEDED);
    EXPECT_EQ(Read(u"empty.copy"_s), "abc") << "an existing target is replaced";
}

TEST_F(FileUtilsTest, CancelledCopyLeavesTheTargetAsItWas)
{
    // At 1024 bytes a chunk this takes 100 chunks, so a cancel on the eleventh report falls well
    // inside the copy.
    Write(u"src.bin"_s, QByteArray(100 * 1024, 's'));
    SProgressLog log;
    log.cancelAfter = 10;
    EXPECT_EQ(CopyFileWithProgress(Path(u"src.bin"_s), Path(u"new.bin"_s), &log, 1024, &log.cancel), COPY_CANCELLED);
    EXPECT_FALSE(QFileInfo::exists(Path(u"new.bin"_s)));

    Write(u"old.bin"_s, "previous content");
    // Both must be reset: the recorder counts all stored positions, and a flag still raised would
    // cancel the second copy before it had got anywhere.
    log.positions.clear();
    log.cancel = false;
    EXPECT_EQ(CopyFileWithProgress(Path(u"src.bin"_s), Path(u"old.bin"_s), &log, 1024, &log.cancel), COPY_CANCELLED);
    EXPECT_EQ(Read(u"old.bin"_s), "previous content");
    // Only src.bin and old.bin may remain. Hidden files are listed too, so that a leftover with a
    // leading dot would be counted.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file stays";
}

TEST_F(FileUtilsTest, CopyRefusals)
{
    Write(u"src.bin"_s, "keep me");
    // The folder serves three rows: as a source, as a target, and as the step in "sub/../src.bin",
    // which resolves only if "sub" exists.
    MakeDir(u"sub"_s);
    ASSERT_TRUE(QFile::link(Path(u"src.bin"_s), Path(u"link.bin"_s)));

    struct Case
    {
        const char *label;
        QString source, target;
    } const cases[] = {
        {"missing source", Path(u"missing"_s), Path(u"out"_s)},
        {"source is a folder", Path(u"sub"_s), Path(u"out"_s)},
        {"onto itself", Path(u"src.bin"_s), Path(u"src.bin"_s)},
        {"onto itself by another spelling", Path(u"src.bin"_s), Path(u"sub/../src.bin"_s)},
        {"onto itself through a link", Path(u"src.bin"_s), Path(u"link.bin"_s)},
        {"target folder missing", Path(u"src.bin"_s), Path(u"nowhere/out"_s)},
        {"target is a folder", Path(u"src.bin"_s), Path(u"sub"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CopyFileWithProgress(c.source, c.target, nullptr, 2048, nullptr), COPY_FAILED);
        // Opening the target for writing would truncate the source when both are the same file, so
        // the source is read again after every row.
        EXPECT_EQ(Read(u"src.bin"_s), "keep me");
    }
    EXPECT_FALSE(QFileInfo::exists(Path(u"out"_s)));
    // A chunk size of 0 could never move the copy forward and is refused, even though source and
    // target are fine.
    EXPECT_EQ(CopyFileWithProgress(Path(u"src.bin"_s), Path(u"out"_s), nullptr, 0, nullptr), COPY_FAILED);
}

TEST_F(FileUtilsTest, CopyRefusesAReadOnlyTarget)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "write permission does not bind root";
    Write(u"src.bin"_s, "new");
    Write(u"locked.bin"_s, "old");
    QFile::setPermissions(Path(u"locked.bin"_s), QFileDevice::ReadOwner);
    // On Unix a rename can replace a read-only file if the folder is writable, so this fixes that
    // the permission of the target itself counts.
    EXPECT_EQ(CopyFileWithProgress(Path(u"src.bin"_s), Path(u"locked.bin"_s), nullptr, 2048, nullptr), COPY_FAILED);
    EXPECT_EQ(Read(u"locked.bin"_s), "old");
}

TEST_F(FileUtilsTest, MakeUniqueFileName)
{
    Write(u"report.txt"_s);
    Write(u"report-1.txt"_s);
    Write(u"notes"_s);
    Write(u".profile"_s);
    MakeDir(u"v1.2"_s);
    Write(u"v1.2/readme"_s);
    MakeDir(u"taken"_s);

    // The number goes before the extension and rises until the name is free: report.txt and
    // report-1.txt exist, so the result is report-2.txt. The dot in the folder "v1.2" and the
    // leading dot of ".profile" start no extension. An existing folder also takes up a name, and a
    // free name comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {u"report.txt"_s, u"report-2.txt"_s},
        {u"notes"_s, u"notes-1"_s},
        {u"v1.2/readme"_s, u"v1.2/readme-1"_s},
        {u".profile"_s, u".profile-1"_s},
        {u"taken"_s, u"taken-1"_s},
        {u"free.txt"_s, u"free.txt"_s},
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(MakeUniqueFileName(Path(name)), std::optional<QString>(Path(expected)));
    }
}
