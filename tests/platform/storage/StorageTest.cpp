#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>

#include "platform/storage/FileLock.h"
#include "platform/storage/GsfCompound.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFile.h"
#include "tests/platform/storage/IndependentReader.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + (i >> 9));
    return bytes;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Whether another process holds the lock of lockPath: a try of our own to take it is refused.
bool IsLockHeldElsewhere(const QString &lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool refused = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return refused;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document-like tree: the archive stream, the summary stream and a storage of attachments, with
// a stream large enough for regular sectors and an empty one.
CStorage SampleTree()
{
    CStorage root;
    root.WriteStream(u"Contents"_s, Pattern(70000, 1));
    root.WriteStream(u"\x05SummaryInformation"_s, Pattern(300, 2));
    CStorage *attachments = root.CreateStorage(u"Attachments"_s);
    attachments->WriteStream(u"photo1.jpg"_s, Pattern(5000, 3));
    attachments->WriteStream(u"empty.txt"_s, {});
    attachments->CreateStorage(u"Nested"_s)->WriteStream(u"deep"_s, "x");
    return root;
}

// A compound file of sectors of 1 << shift bytes with a directory directorySectors long: the root
// entry, which holds nothing, then unused entries.
QByteArray CompoundWithDirectory(int shift, quint32 directorySectors)
{
    constexpr quint32 FREE = 0xFFFFFFFF, END_OF_CHAIN = 0xFFFFFFFE, FAT_SECTOR = 0xFFFFFFFD;
    const quint32 sectorSize = 1u << shift;
    quint32 fatSectors = 1;
    while (fatSectors * (sectorSize / 4) < fatSectors + directorySectors)
        ++fatSectors;
    // The header takes the place of the sector before sector 0, and 512 bytes when sectors are smaller.
    const qsizetype headerSize = std::max<qsizetype>(512, sectorSize);
    QByteArray file(headerSize + qsizetype(sectorSize) * (fatSectors + directorySectors), '\0');
    const auto put16 = [&file](qsizetype at, quint16 value) { qToLittleEndian(value, file.data() + at); };
    const auto put32 = [&file](qsizetype at, quint32 value) { qToLittleEndian(value, file.data() + at); };
    file.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    put16(0x18, 0x3E);
    put16(0x1A, shift == 12 ? 4 : 3);
    put16(0x1C, 0xFFFE);
    put16(0x1E, quint16(shift));
    put16(0x20, 6);
    put32(0x2C, fatSectors);
    put32(0x30, fatSectors);
    put32(0x38, 4096);
    put32(0x3C, END_OF_CHAIN);
    put32(0x44, END_OF_CHAIN);
    for (quint32 i = 0; i < 109; ++i)
        put32(0x4C + 4 * i, i < fatSectors ? i : FREE);
    const auto sector = [=](quint32 n) { return headerSize + qsizetype(n) * sectorSize; };
    for (quint32 n = 0; n < fatSectors * (sectorSize / 4); ++n) {
        quint32 next = FREE;
        if (n < fatSectors)
            next = FAT_SECTOR;
        else if (n < fatSectors + directorySectors)
            next = n + 1 == fatSectors + directorySectors ? END_OF_CHAIN : n + 1;
        put32(sector(0) + 4 * n, next);
    }
    const qsizetype root = sector(fatSectors);
    const QString rootName = u"Root Entry"_s;
    for (qsizetype i = 0; i < rootName.size(); ++i)
        put16(root + 2 * i, rootName[i].unicode());
    put16(root + 0x40, quint16(2 * (rootName.size() + 1)));
    file[root + 0x42] = 5; // the root
    file[root + 0x43] = 1;
    for (const qsizetype link : {0x44, 0x48, 0x4C})
        put32(root + link, FREE);
    put32(root + 0x74, END_OF_CHAIN);
    return file;
}

class StorageFileTest : public testing::Test
{
protected:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST(Storage, NamesIgnoreCaseAndKeepTheFormatsLimits)
{
    CStorage root;
    EXPECT_TRUE(root.WriteStream(u"Contents"_s, "a"));
    EXPECT_TRUE(root.WriteStream(u"CONTENTS"_s, "b")); // replaces: same name to the format
    ASSERT_EQ(root.EnumElements().size(), 1u);
    EXPECT_EQ(root.EnumElements()[0].name, u"Contents"_s);
    EXPECT_EQ(root.ReadStream(u"contents"_s), QByteArray("b"));

    EXPECT_TRUE(root.WriteStream(QString(31, u'n'), "x"));
    EXPECT_FALSE(root.WriteStream(QString(32, u'n'), "x"));
    for (const QString &bad : {QString(), u"a/b"_s, u"a\\b"_s, u"a:b"_s, u"a!b"_s})
        EXPECT_FALSE(root.WriteStream(bad, "x")) << bad.toStdString();

    // A stream and a storage cannot share a name.
    EXPECT_EQ(root.CreateStorage(u"contents"_s), nullptr);
    ASSERT_NE(root.CreateStorage(u"Sub"_s), nullptr);
    EXPECT_FALSE(root.WriteStream(u"SUB"_s, "x"));
    EXPECT_TRUE(root.RemoveElement(u"sub"_s));
    EXPECT_EQ(root.OpenStorage(u"Sub"_s), nullptr);
}

TEST(Storage, CopiesAreIndependent)
{
    CStorage original = SampleTree();
    CStorage copy = original;
    copy.OpenStorage(u"attachments"_s)->WriteStream(u"photo1.jpg"_s, "changed");
    copy.WriteStream(u"New"_s, "n");
    EXPECT_EQ(original.OpenStorage(u"Attachments"_s)->ReadStream(u"photo1.jpg"_s)->size(), 5000);
    EXPECT_FALSE(original.HasStream(u"New"_s));
}

TEST_F(StorageFileTest, WrittenTreeReadsBackIdentically)
{
    const QString path = Path(u"a.qlx"_s);
    const CStorage tree = SampleTree();
    QString error;
    ASSERT_TRUE(WriteCompoundFile(tree, path, &error)) << error.toStdString();
    EXPECT_TRUE(IsStorageFile(path));

    CStorage read;
    ASSERT_TRUE(ReadCompoundFile(path, read, &error)) << error.toStdString();
    EXPECT_EQ(read.ReadStream(u"Contents"_s), tree.ReadStream(u"Contents"_s));
    EXPECT_EQ(read.ReadStream(u"\x05SummaryInformation"_s), tree.ReadStream(u"\x05SummaryInformation"_s));
    const CStorage *attachments = read.OpenStorage(u"Attachments"_s);
    ASSERT_NE(attachments, nullptr);
    EXPECT_EQ(attachments->ReadStream(u"photo1.jpg"_s), Pattern(5000, 3));
    EXPECT_EQ(attachments->ReadStream(u"empty.txt"_s), QByteArray());
    ASSERT_NE(attachments->OpenStorage(u"Nested"_s), nullptr);
    EXPECT_EQ(attachments->OpenStorage(u"Nested"_s)->ReadStream(u"deep"_s), QByteArray("x"));
}

TEST_F(StorageFileTest, IndependentReaderSeesEveryStream)
{
    if (!HasOlefile())
        GTEST_SKIP() << "python3-olefile is not installed";
    const QString path = Path(u"a.qlx"_s);
    const CStorage tree = SampleTree();
    ASSERT_TRUE(WriteCompoundFile(tree, path));

    const QJsonObject streams = ReadWithOlefile(path)[u"streams"_s].toObject();
    auto sha1 = [](const QByteArray &bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    };
    const struct
    {
        QString path;
        QByteArray bytes;
    } expected[] = {
        {u"Contents"_s, Pattern(70000, 1)},
        {u"\x05SummaryInformation"_s, Pattern(300, 2)},
        {u"Attachments/photo1.jpg"_s, Pattern(5000, 3)},
        {u"Attachments/empty.txt"_s, {}},
        {u"Attachments/Nested/deep"_s, "x"},
    };
    EXPECT_EQ(streams.size(), qsizetype(std::size(expected)));
    for (const auto &e : expected) {
        SCOPED_TRACE(e.path.toStdString());
        const QJsonObject stream = streams[e.path].toObject();
        EXPECT_EQ(stream[u"size"_s].toInteger(), e.bytes.size());
        EXPECT_EQ(stream[u"sha1"_s].toString(), sha1(e.bytes));
    }
}

TEST_F(StorageFileTest, FlatFileOpensAsItsContentsStream)
{
    const QString path = Path(u"old.qlx"_s);
    ASSERT_TRUE(WriteFile(path, "old archive bytes"));
    EXPECT_FALSE(IsStorageFile(path));

    CStorageFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_FALSE(file.IsCompound());
    EXPECT_TRUE(file.IsWritable());
    EXPECT_EQ(file.GetRoot().ReadStream(u"Contents"_s), QByteArray("old archive bytes"));
    EXPECT_EQ(file.GetRoot().EnumElements().size(), 1u);
}

TEST_F(StorageFileTest, DeferredStreamIsReadFromTheFileAsAsked)
{
    const QString path = Path(u"a.qlx"_s);
    const CStorage tree = SampleTree();
    ASSERT_TRUE(WriteCompoundFile(tree, path));

    CStorageFile file;
    QString error;
    ASSERT_TRUE(file.Open(path, &error, "CONTENTS")) << error.toStdString();
    // The root keeps the stream empty in its place; everything else is read as without deferring.
    const std::vector<CStorage::SElement> elements = file.GetRoot().EnumElements();
    ASSERT_EQ(elements.size(), tree.EnumElements().size());
    EXPECT_EQ(elements[0].name, u"Contents"_s);
    EXPECT_EQ(elements[0].size, 0);
    EXPECT_EQ(file.GetRoot().ReadStream(u"\x05SummaryInformation"_s), Pattern(300, 2));
    EXPECT_EQ(file.GetRoot().OpenStorage(u"Attachments"_s)->ReadStream(u"photo1.jpg"_s), Pattern(5000, 3));

    std::unique_ptr<QIODevice> contents = file.TakeDeferredStream();
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(file.TakeDeferredStream(), nullptr);
    // It keeps reading the file as it was opened after the file is closed and removed.
    file.Close();
    ASSERT_TRUE(QFile::remove(path));
    const QByteArray expected = Pattern(70000, 1);
    EXPECT_EQ(contents->size(), expected.size());
    QByteArray read;
    for (QByteArray piece; !(piece = contents->read(4093)).isEmpty();)
        read += piece;
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(contents->seek(1000));
    EXPECT_EQ(contents->read(10), expected.mid(1000, 10));

    // A flat file has nothing to defer: its bytes stay in the root.
    const QString flat = Path(u"old.qlx"_s);
    ASSERT_TRUE(WriteFile(flat, "old archive bytes"));
    ASSERT_TRUE(file.Open(flat, &error, "Contents"));
    EXPECT_EQ(file.TakeDeferredStream(), nullptr);
    EXPECT_EQ(file.GetRoot().ReadStream(u"Contents"_s), QByteArray("old archive bytes"));
}

TEST_F(StorageFileTest, DamagedCompoundFilesFailWithAReason)
{
    const QString good = Path(u"good.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), good));
    const QByteArray bytes = ReadFile(good);

    QByteArray garbage("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    garbage.append(Pattern(600, 9));
    // Truncated files must never crash nor claim streams larger than what is left of the file.
    std::vector<QByteArray> cases = {garbage, bytes.left(8), bytes.left(511), bytes.left(512)};
    for (qsizetype cut = 1024; cut < bytes.size(); cut += 4093)
        cases.push_back(bytes.left(cut));

    for (const QByteArray &damaged : cases) {
        SCOPED_TRACE(damaged.size());
        const QString path = Path(u"damaged.qlx"_s);
        ASSERT_TRUE(WriteFile(path, damaged));
        CStorageFile file;
        QString error;
        if (file.Open(path, &error)) {
            for (const CStorage::SElement &element : file.GetRoot().EnumElements())
                EXPECT_LE(element.size, damaged.size());
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
        // A deferred stream is held to the same bounds, and a read past what the file holds fails.
        if (file.Open(path, &error, "Contents")) {
            if (std::unique_ptr<QIODevice> contents = file.TakeDeferredStream()) {
                EXPECT_LE(contents->size(), damaged.size());
                EXPECT_LE(contents->readAll().size(), damaged.size());
            }
        }
    }
}

TEST_F(StorageFileTest, SecondOpenerGetsAReadOnlyCopyUntilTheFirstCloses)
{
    const QString path = Path(u"shared.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), path));

    CStorageFile first;
    ASSERT_TRUE(first.Open(path));
    EXPECT_TRUE(first.IsWritable());
    EXPECT_TRUE(QFile::exists(CStorageFile::LockFilePath(path)));

    CStorageFile second;
    ASSERT_TRUE(second.Open(path));
    EXPECT_FALSE(second.IsWritable());
    EXPECT_EQ(second.GetRoot().ReadStream(u"Contents"_s), Pattern(70000, 1));

    // The copy cannot be saved over the file the first holds; the file stays as it was.
    const QByteArray before = ReadFile(path);
    CStorage changed = second.GetRoot();
    changed.WriteStream(u"Contents"_s, "overwritten");
    QString error;
    EXPECT_FALSE(second.SaveAs(changed, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFile(path), before);

    first.Close();
    EXPECT_FALSE(QFile::exists(CStorageFile::LockFilePath(path)));
    CStorageFile third;
    ASSERT_TRUE(third.Open(path));
    EXPECT_TRUE(third.IsWritable());
}

TEST_F(StorageFileTest, ReadOnlyFileOpensWithoutWriteAccessAndIsNotReplaced)
{
    const QString path = Path(u"readonly.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const QByteArray before = ReadFile(path);

    CStorageFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_FALSE(file.IsWritable());
    EXPECT_FALSE(file.SaveAs(CStorage(), path));
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(StorageFileTest, FailedSaveKeepsTheFileAndTheOpenState)
{
    const QString path = Path(u"kept.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), path));
    const QByteArray before = ReadFile(path);
    CStorageFile file;
    ASSERT_TRUE(file.Open(path));

    CStorage changed;
    changed.WriteStream(u"Contents"_s, "new");
    QString error;
    EXPECT_FALSE(file.SaveAs(changed, Path(u"missing-folder/x.qlx"_s), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(file.GetPath(), path);
    EXPECT_TRUE(file.IsWritable());
    EXPECT_EQ(file.GetRoot().ReadStream(u"Contents"_s), Pattern(70000, 1));
    EXPECT_EQ(ReadFile(path), before);
    // No temporary file is left behind either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(StorageFileTest, SaveAsMovesTheLockToTheNewFile)
{
    const QString oldPath = Path(u"old.qlx"_s);
    const QString newPath = Path(u"new.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), oldPath));
    CStorageFile file;
    ASSERT_TRUE(file.Open(oldPath));

    CStorage changed = file.GetRoot();
    changed.WriteStream(u"Contents"_s, "new");
    ASSERT_TRUE(file.SaveAs(changed, newPath));
    EXPECT_EQ(file.GetPath(), newPath);
    EXPECT_EQ(file.GetRoot().ReadStream(u"Contents"_s), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(CStorageFile::LockFilePath(oldPath)));
    EXPECT_TRUE(QFile::exists(CStorageFile::LockFilePath(newPath)));

    CStorage read;
    ASSERT_TRUE(ReadCompoundFile(newPath, read));
    EXPECT_EQ(read.ReadStream(u"Contents"_s), QByteArray("new"));
    EXPECT_EQ(read.OpenStorage(u"Attachments"_s)->ReadStream(u"photo1.jpg"_s), Pattern(5000, 3));
}

TEST_F(StorageFileTest, LockOfAProcessThatEndedIsTakenOver)
{
    const QString path = Path(u"crashed.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), path));
    // The lock file an instance that crashed left behind: its process id no longer runs.
    QProcess finished;
    finished.start(u"/bin/sleep"_s, {u"0.1"_s});
    ASSERT_TRUE(finished.waitForStarted());
    const qint64 pid = finished.processId();
    ASSERT_TRUE(finished.waitForFinished());
    ASSERT_TRUE(WriteFile(CStorageFile::LockFilePath(path), CFileLock::LOCK_MARKER));

    CStorageFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(file.IsWritable());
}

TEST_F(StorageFileTest, LockHeldByAnotherProcessGivesAReadOnlyCopy)
{
    const QString path = Path(u"held.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), path));
    // Another process holds the lock file's lock for as long as it runs.
    ASSERT_TRUE(WriteFile(CStorageFile::LockFilePath(path), CFileLock::LOCK_MARKER));
    QProcess holder;
    // -o: only flock itself holds the lock, so ending it ends the lock.
    holder.start(u"flock"_s, {u"-o"_s, CStorageFile::LockFilePath(path), u"sleep"_s, u"30"_s});
    if (!holder.waitForStarted())
        GTEST_SKIP() << "the flock tool is not installed";
    // The tool takes the lock some time after it starts: wait until a probe of our own is refused.
    ASSERT_TRUE(QTest::qWaitFor([&path] { return IsLockHeldElsewhere(CStorageFile::LockFilePath(path)); }, 10000));

    CStorageFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_FALSE(file.IsWritable());
    holder.kill();
    holder.waitForFinished();
    // The tool's child shares the lock until it has closed its copy of the descriptor, which it does
    // only once it runs.
    ASSERT_TRUE(QTest::qWaitFor([&path] { return !IsLockHeldElsewhere(CStorageFile::LockFilePath(path)); }, 10000));

    // Its lock ended with it; the file it left behind is taken over.
    CStorageFile after;
    ASSERT_TRUE(after.Open(path));
    EXPECT_TRUE(after.IsWritable());
}

TEST_F(StorageFileTest, FileThatIsNotALockFileIsNeitherTakenOverNorRemoved)
{
    const QString path = Path(u"kept.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), path));
    for (const QByteArray &content :
        {QByteArray("a user's notes\n"), QByteArray("Quillestra\n"), QByteArray(CFileLock::LOCK_MARKER) + "and more"}) {
        ASSERT_TRUE(WriteFile(CStorageFile::LockFilePath(path), content));
        {
            CStorageFile file;
            ASSERT_TRUE(file.Open(path));
            EXPECT_FALSE(file.IsWritable());
        }
        EXPECT_EQ(ReadFile(CStorageFile::LockFilePath(path)), content);
    }
}

// A process that ended while it made the lock file leaves it empty or with part of its marker: the
// next open takes it over, saves, and removes it when it closes.
TEST_F(StorageFileTest, LockFileLeftUnfinishedIsTakenOver)
{
    const QString path = Path(u"crashed.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), path));
    const QByteArray marker(CFileLock::LOCK_MARKER);
    for (const QByteArray &content : {QByteArray(), marker.left(1), marker.left(marker.size() - 1)}) {
        SCOPED_TRACE(content.toStdString());
        ASSERT_TRUE(WriteFile(CStorageFile::LockFilePath(path), content));
        {
            CStorageFile file;
            ASSERT_TRUE(file.Open(path));
            EXPECT_TRUE(file.IsWritable());
            EXPECT_EQ(ReadFile(CStorageFile::LockFilePath(path)), marker);
            QString error;
            EXPECT_TRUE(file.SaveAs(file.GetRoot(), path, &error)) << error.toStdString();
        }
        EXPECT_FALSE(QFile::exists(CStorageFile::LockFilePath(path)));
    }
}

// A process killed at any point of taking or giving up the lock leaves no lock file or one the next
// open takes over (and a lock taken is one a save may use, see above). The child takes and gives up the lock without
// pause and is killed after a varying number of rounds, so the kills land all over its steps.
TEST_F(StorageFileTest, ProcessKilledWhileTakingTheLockNeverBlocksTheNextOpen)
{
    const QString path = Path(u"killed.qlx"_s);
    CStorage small;
    small.WriteStream(u"Contents"_s, "analysis");
    ASSERT_TRUE(WriteCompoundFile(small, path));
    const QString lockPath = CStorageFile::LockFilePath(path);
    void *shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto *rounds = new (shared) std::atomic<int>(0);
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE(kill);
        rounds->store(0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                CFileLock lock(lockPath);
                lock.TryLock();
                rounds->fetch_add(1);
            }
        }
        const int wanted = 1 + kill % 5;
        while (rounds->load() < wanted) { }
        // A few more steps of the child, a different number each time.
        for (int spin = 0; spin < kill * 37 % 1000; ++spin)
            rounds->load();
        ::kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, nullptr, 0), child);

        CStorageFile file;
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(file.IsWritable());
    }
    munmap(shared, sizeof(std::atomic<int>));
}

TEST_F(StorageFileTest, InputsThatAreNotRegularFilesAreRefused)
{
    const QString fifo = Path(u"fifo.qlx"_s);
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = Path(u"zero.qlx"_s);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, zero));
    for (const QString &path : {fifo, zero, m_dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(IsStorageFile(path));
        CStorageFile file;
        QString error;
        EXPECT_FALSE(file.Open(path, &error));
        EXPECT_EQ(error, u"not a regular file"_s);
        CStorage root;
        EXPECT_FALSE(ReadCompoundFile(path, root));
    }
    // A link to a regular file is followed.
    const QString linked = Path(u"linked.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(SampleTree(), Path(u"target.qlx"_s)));
    ASSERT_TRUE(QFile::link(Path(u"target.qlx"_s), linked));
    CStorageFile file;
    EXPECT_TRUE(file.Open(linked));
}

// A storage with one element more than the cap is refused; with exactly the cap it opens.
TEST_F(StorageFileTest, StorageWithTooManyElementsIsRefused)
{
    CStorage root;
    for (int i = 0; i <= gsfbridge::MAX_CHILDREN; ++i)
        ASSERT_TRUE(root.WriteStream(u"s%1"_s.arg(i), {}));
    const QString path = Path(u"many.qlx"_s);
    ASSERT_TRUE(WriteCompoundFile(root, path));
    CStorage read;
    QString error;
    EXPECT_FALSE(ReadCompoundFile(path, read, &error));
    EXPECT_EQ(error, u"a storage holds too many elements"_s);

    root.RemoveElement(u"S0"_s);
    ASSERT_TRUE(WriteCompoundFile(root, path));
    ASSERT_TRUE(ReadCompoundFile(path, read, &error)) << error.toStdString();
    EXPECT_EQ(read.EnumElements().size(), size_t(gsfbridge::MAX_CHILDREN));
    EXPECT_TRUE(read.HasStream(u"S4096"_s));
    EXPECT_FALSE(read.HasStream(u"s0"_s));
}

// Spread over storages, as many elements as a file may hold open, and one more does not.
TEST_F(StorageFileTest, FileWithTooManyElementsIsRefused)
{
    const QString path = Path(u"many.qlx"_s);
    CStorage read;
    QString error;
    CStorage spread;
    for (int i = 0; i < 4; ++i) {
        CStorage *storage = spread.CreateStorage(u"Part%1"_s.arg(i));
        for (int k = 0; k < 2040; ++k)
            ASSERT_TRUE(storage->WriteStream(u"s%1"_s.arg(k), {}));
    }
    ASSERT_TRUE(WriteCompoundFile(spread, path));
    ASSERT_TRUE(ReadCompoundFile(path, read, &error)) << error.toStdString();
    for (int k = 0; k < 40; ++k)
        ASSERT_TRUE(spread.OpenStorage(u"Part0"_s)->WriteStream(u"more%1"_s.arg(k), {}));
    ASSERT_TRUE(WriteCompoundFile(spread, path));
    EXPECT_FALSE(ReadCompoundFile(path, read, &error));
    EXPECT_EQ(error, u"the file holds too many elements"_s);
}

// The directory's entries count towards the cap whatever the size of its sectors: the reader takes
// more sizes than the two that writers use.
TEST_F(StorageFileTest, DirectoryBeyondTheEntryCapIsRefusedForEverySectorSize)
{
    const QString path = Path(u"sectors.qlx"_s);
    CStorage read;
    QString error;
    for (const int shift : {8, 9, 10, 11, 12}) {
        SCOPED_TRACE(shift);
        const quint32 atCap = quint32(gsfbridge::MAX_DIRECTORY_ENTRIES / ((1u << shift) / 128));
        ASSERT_TRUE(WriteFile(path, CompoundWithDirectory(shift, atCap)));
        EXPECT_TRUE(ReadCompoundFile(path, read, &error)) << error.toStdString();
        ASSERT_TRUE(WriteFile(path, CompoundWithDirectory(shift, atCap + 1)));
        EXPECT_FALSE(ReadCompoundFile(path, read, &error));
        EXPECT_EQ(error, u"the file holds too many elements"_s);
    }

    // libgsf reads on when the header names more sectors of the allocation table than it lists:
    // such a directory cannot be counted, and the file is refused before libgsf reads it.
    QByteArray unlisted = CompoundWithDirectory(9, 8200 / 4);
    qToLittleEndian(quint32(200), unlisted.data() + 0x2C);
    ASSERT_TRUE(WriteFile(path, unlisted));
    EXPECT_FALSE(ReadCompoundFile(path, read, &error));
    EXPECT_EQ(error, u"the file's directory cannot be followed"_s);
}
