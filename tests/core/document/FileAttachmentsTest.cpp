#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/document/FileAttachments.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "platform/storage/Storage.h"
#include "tests/core/records/RecordArchive.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class FileAttachmentsTest : public testing::Test
{
protected:
    QString MakeFile(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        WriteFile(path, data);
        return path;
    }

    // Commits set into root and archives it; the bytes of the archive.
    static QByteArray Save(CFileAttachments &set, CStorage &root)
    {
        EXPECT_TRUE(set.CommitToStorage(&root));
        return StoreWith([&set](CArchive &ar) { set.Serialize(ar); });
    }

    // Loads the archived set and extracts its copies from root, as opening an analysis does.
    static void Open(CFileAttachments &set, const QByteArray &bytes, const CStorage &root)
    {
        EXPECT_TRUE(LoadWith(bytes, [&set](CArchive &ar) { set.Serialize(ar); }));
        set.ExtractAll(&root);
    }

    static const QByteArray *Stream(const CStorage &root, const QString &name)
    {
        const CStorage *storage = root.OpenStorage(u"FileAttachments"_s);
        return storage ? storage->GetStream(name) : nullptr;
    }

    QTemporaryDir m_dir;
    CScopedScriptedPrompt m_prompt;
};

} // namespace

TEST_F(FileAttachmentsTest, SaveReopenSaveKeepsBytesAndStreamNames)
{
    QByteArray large(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 131 % 251);
    const QString drawing = MakeFile(u"drawing.dwg"_s, "lines");
    const QString big = MakeFile(u"big.bin"_s, large);

    CFileAttachments set;
    ASSERT_TRUE(set.AddFile(drawing, true, {}, false));
    ASSERT_TRUE(set.AddFile(drawing, true, {}, true));
    ASSERT_TRUE(set.AddFile(big, true, u"Big data"_s, false));
    // The same file twice: same name, own streams and own folders.
    const QString copy0 = set.GetFilePath(nullptr, 0);
    const QString copy1 = set.GetFilePath(nullptr, 1);
    EXPECT_NE(QFileInfo(copy0).path(), QFileInfo(copy1).path());
    EXPECT_EQ(QFileInfo(copy0).fileName(), u"drawing.dwg"_s);

    CStorage root;
    const QByteArray bytes = Save(set, root);
    EXPECT_EQ(*Stream(root, u"FILE0"_s), "lines");
    EXPECT_EQ(*Stream(root, u"FILE2"_s), large);

    CFileAttachments reopened;
    Open(reopened, bytes, root);
    ASSERT_EQ(reopened.GetCount(), 3);
    EXPECT_TRUE(reopened.IsCover(1));
    EXPECT_FALSE(reopened.IsCover(0));
    QString name;
    ASSERT_TRUE(reopened.GetName(2, name));
    EXPECT_EQ(name, u"Big data"_s);
    SAttachmentFileInfo info;
    ASSERT_TRUE(reopened.GetFileInfo(2, info));
    EXPECT_EQ(info.sizeLow, quint32(large.size()));
    EXPECT_EQ(ReadFile(reopened.GetFilePath(nullptr, 2)), large);

    // Saved again into a new root (a Save As): every stream is written again, names unchanged, and
    // the stream number continues from the stored one.
    CStorage second;
    const QByteArray again = Save(reopened, second);
    EXPECT_EQ(*Stream(second, u"FILE1"_s), "lines");
    EXPECT_EQ(*Stream(second, u"FILE2"_s), large);
    ASSERT_TRUE(reopened.AddFile(drawing, true, {}, false));
    reopened.CommitToStorage(&second);
    EXPECT_NE(Stream(second, u"FILE3"_s), nullptr);
}

TEST_F(FileAttachmentsTest, RemovedAttachmentsLeaveTheSavedFile)
{
    const QString a = MakeFile(u"a.txt"_s, "A");
    const QString b = MakeFile(u"b.txt"_s, "B");
    CFileAttachments set;
    set.AddFile(a, true, {}, false);
    set.AddFile(b, true, {}, false);
    CStorage root;
    const QByteArray bytes = Save(set, root);

    // After reopening every attachment has its copy, so removing drops it at once.
    CFileAttachments reopened;
    Open(reopened, bytes, root);
    const QString copyA = reopened.GetFilePath(&root, 0);
    reopened.Remove(0);
    EXPECT_EQ(reopened.GetCount(), 1);
    EXPECT_FALSE(QFile::exists(copyA));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copyA).path()));

    CStorage saved = root;
    const QByteArray savedBytes = Save(reopened, saved);
    EXPECT_EQ(Stream(saved, u"FILE0"_s), nullptr);
    EXPECT_NE(Stream(saved, u"FILE1"_s), nullptr);
    CFileAttachments check;
    Open(check, savedBytes, saved);
    EXPECT_EQ(check.GetCount(), 1);
}

TEST_F(FileAttachmentsTest, FailedExtractionStaysStoredOnlyAndItsRemovalDestroysTheStream)
{
    const QString a = MakeFile(u"a.txt"_s, "A");
    CFileAttachments set;
    set.AddFile(a, true, {}, false);
    CStorage root;
    const QByteArray bytes = Save(set, root);

    CStorage damaged = root;
    damaged.OpenStorage(u"FileAttachments"_s)->RemoveElement(u"FILE0"_s);
    damaged.OpenStorage(u"FileAttachments"_s)->WriteStream(u"FILE0x"_s, "stray");
    CFileAttachments reopened;
    Open(reopened, bytes, damaged);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, u"Error opening stream 'FILE0' : stream not found\n"_s);
    EXPECT_TRUE(reopened.GetFilePath(nullptr, 0).isEmpty());

    // Still stored only: removing marks it, and the next save destroys its stream (and strays).
    damaged.OpenStorage(u"FileAttachments"_s)->WriteStream(u"FILE0"_s, "A");
    reopened.Remove(0);
    EXPECT_EQ(reopened.GetCount(), 0);
    Save(reopened, damaged);
    EXPECT_TRUE(damaged.OpenStorage(u"FileAttachments"_s)->IsEmpty());
}

TEST_F(FileAttachmentsTest, AnUnreadableCopyFailsTheCommit)
{
    CFileAttachments set;
    set.AddFile(MakeFile(u"a.txt"_s, "A"), true, {}, false);
    CStorage root;
    QFile::remove(set.GetFilePath(nullptr, 0));
    EXPECT_FALSE(set.CommitToStorage(&root));
    EXPECT_EQ(Stream(root, u"FILE0"_s), nullptr);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(u"Error opening file '"_s));
}

// A saved attachment whose copy was removed from the temporary folder while the analysis was open
// keeps the content it was saved with: the save goes on, the user hears of it, and opening the
// attachment extracts it again.
TEST_F(FileAttachmentsTest, ASavedAttachmentWhoseCopyWentKeepsItsStoredContent)
{
    CFileAttachments set;
    ASSERT_TRUE(set.AddFile(MakeFile(u"plan.pdf"_s, "plan"), true, {}, false));
    CStorage root;
    const QByteArray bytes = Save(set, root);
    CFileAttachments reopened;
    Open(reopened, bytes, root);
    const QString gone = reopened.GetFilePath(&root, 0);
    ASSERT_TRUE(QFile::remove(gone));

    EXPECT_TRUE(reopened.CommitToStorage(&root));
    EXPECT_EQ(*Stream(root, u"FILE0"_s), "plan");
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.contains(u"'plan.pdf' is no longer in the temporary folder"_s))
        << m_prompt->GetShown()[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(gone).path())) << "its emptied folder is removed";
    ASSERT_EQ(reopened.GetCount(), 1);
    EXPECT_EQ(ReadFile(reopened.GetFilePath(&root, 0)), "plan");
}

TEST_F(FileAttachmentsTest, StoredNamesNeverLeaveTheAttachmentFolder)
{
    CFileAttachments set;
    set.AddFile(MakeFile(u"x.bin"_s, "payload"), true, u"../../escape.sh"_s, false);
    set.AddFile(MakeFile(u"y.bin"_s, "second"), true, u".."_s, false);
    CStorage root;
    const QByteArray bytes = Save(set, root);

    CFileAttachments reopened;
    Open(reopened, bytes, root);
    const QString temp = QDir(reopened.GetTempFolder()).canonicalPath();
    for (int i = 0; i < 2; ++i) {
        const QFileInfo copy(reopened.GetFilePath(nullptr, i));
        SCOPED_TRACE(copy.filePath().toStdString());
        ASSERT_TRUE(copy.exists());
        EXPECT_TRUE(copy.canonicalFilePath().startsWith(temp + u'/'));
        EXPECT_FALSE(copy.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    }
    EXPECT_EQ(QFileInfo(reopened.GetFilePath(nullptr, 0)).fileName(), u"escape.sh"_s);
    QString name;
    reopened.GetName(0, name);
    EXPECT_EQ(name, u"../../escape.sh"_s);
}

TEST_F(FileAttachmentsTest, OnlyFoldersTheSetMadeAreRemoved)
{
    QString tempFolder;
    const QString handedOver = MakeFile(u"handed-over.tmp"_s, "mine");
    {
        CFileAttachments set;
        set.AddFile(handedOver, false, u"Form.doc"_s, false);
        set.AddFile(MakeFile(u"b.txt"_s, "B"), true, {}, false);
        tempFolder = set.GetTempFolder();
        EXPECT_EQ(set.GetFilePath(nullptr, 0), handedOver);
        set.Remove(0);
    }
    // The handed-over file goes with its attachment; its folder and the set's folder are judged apart.
    EXPECT_FALSE(QFile::exists(handedOver));
    EXPECT_TRUE(QFileInfo(m_dir.path()).isDir());
    EXPECT_FALSE(QFileInfo::exists(tempFolder));
}

// An attached program must not become runnable from its copy, whatever the source's permissions, and
// the copies of an opened analysis are the user's alone.
TEST_F(FileAttachmentsTest, CopiesOfExecutableFilesAreNotExecutable)
{
    const QString script = MakeFile(u"run.sh"_s, "#!/bin/sh\necho attached\n");
    ASSERT_TRUE(QFile::setPermissions(script,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
            | QFileDevice::ExeOther));
    CFileAttachments set;
    ASSERT_TRUE(set.AddFile(script, true, {}, false));
    CStorage root;
    const QByteArray bytes = Save(set, root);
    CFileAttachments reopened;
    Open(reopened, bytes, root);
    // Read and write for the user alone: no one runs the copy, and no one else reads it.
    const QFileDevice::Permissions userOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    for (CFileAttachments *s : {&set, &reopened}) {
        const QString copy = s->GetFilePath(nullptr, 0);
        ASSERT_NE(copy, script);
        EXPECT_EQ(QFile::permissions(copy) & ~userOnly, QFileDevice::Permissions()) << copy.toStdString();
    }
}

// A set that never made a folder of its own has an empty folder path, which names the working folder:
// closing it must remove nothing there.
TEST_F(FileAttachmentsTest, ASetWithoutItsOwnFolderRemovesNothing)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    const QString bystander = MakeFile(u"bystander.txt"_s, "kept");
    {
        CFileAttachments unused;
        CFileAttachments linked;
        linked.AddFile(MakeFile(u"linked.txt"_s, "L"), false, {}, false);
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(QFile::exists(bystander));
}

TEST_F(FileAttachmentsTest, EditedCopyChangesTheStampsAndIsStored)
{
    CFileAttachments set;
    set.AddFile(MakeFile(u"form.doc"_s, "v1"), true, {}, false);
    const QByteArray before = set.GetCopyStamps();
    EXPECT_EQ(set.GetCopyStamps(), before);
    WriteFile(set.GetFilePath(nullptr, 0), "edited in another program");
    EXPECT_NE(set.GetCopyStamps(), before);
    CStorage root;
    Save(set, root);
    EXPECT_EQ(*Stream(root, u"FILE0"_s), "edited in another program");
}

TEST_F(FileAttachmentsTest, IndexOutOfRangeGivesNeutralAnswers)
{
    CFileAttachments set;
    set.AddFile(MakeFile(u"a.txt"_s, "A"), true, {}, false);
    QString name = u"old"_s;
    SAttachmentFileInfo info;
    EXPECT_FALSE(set.GetName(1, name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(set.GetFileInfo(1, info));
    EXPECT_FALSE(set.IsCover(1));
    EXPECT_FALSE(set.GetName(-1, name));
    EXPECT_FALSE(set.AddFile(m_dir.filePath(u"missing"_s), true, {}, false));
    EXPECT_EQ(set.GetCount(), 1);
}

TEST_F(FileAttachmentsTest, DamagedStreamNumberNeverReusesAStream)
{
    CFileAttachments set;
    set.AddFile(MakeFile(u"a.txt"_s, "A"), true, {}, false);
    set.AddFile(MakeFile(u"b.txt"_s, "B"), true, {}, false);
    CStorage root;
    QByteArray bytes = Save(set, root);
    // The next stream number is the archive's last word.
    bytes.chop(4);
    bytes.append(QByteArray(4, '\0'));

    CFileAttachments reopened;
    Open(reopened, bytes, root);
    reopened.AddFile(MakeFile(u"c.txt"_s, "C"), true, {}, false);
    Save(reopened, root);
    EXPECT_EQ(*Stream(root, u"FILE0"_s), "A");
    EXPECT_EQ(*Stream(root, u"FILE2"_s), "C");
}

TEST_F(FileAttachmentsTest, RecordsNamingOneStreamExtractItOnceOnOpen)
{
    CFileAttachments set;
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        set.AddFile(MakeFile(QString::fromLatin1(name), name), true, {}, false);
    CStorage root;
    QByteArray bytes = Save(set, root);
    // A damaged file whose three records all name the first stream.
    bytes.replace("FILE1", "FILE0").replace("FILE2", "FILE0");

    CFileAttachments reopened;
    Open(reopened, bytes, root);
    ASSERT_EQ(reopened.GetCount(), 3);
    // One copy written (its stamps are a size and a time).
    constexpr qsizetype STAMP = 16;
    EXPECT_EQ(reopened.GetCopyStamps().size(), STAMP);
    // The others get their copy when opened.
    QFile copy(reopened.GetFilePath(&root, 2));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "a.txt");
    EXPECT_EQ(reopened.GetCopyStamps().size(), 2 * STAMP);
}

TEST_F(FileAttachmentsTest, ControlCharactersOfAStoredNameAreShownEscaped)
{
    CFileAttachments set;
    set.AddFile(MakeFile(u"a.txt"_s, "A"), true, {}, false);
    CStorage root;
    QByteArray bytes = Save(set, root);
    bytes.replace("FILE0", "\x1b[31m");
    CFileAttachments reopened;
    Open(reopened, bytes, root);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, u"Error opening stream '\\x1b[31m' : stream not found\n"_s);
}

// Photos chosen or dropped from deep folders: the whole path is read, however long, and the photo is
// stored under its picture name with the bytes of the file; the total counts every attachment.
TEST_F(FileAttachmentsTest, PhotosFromPathsLongerThan260CharactersAreAttachedWhole)
{
    const QString deep = m_dir.filePath(QString(120, u'p') + u'/' + QString(120, u'q') + u'/' + QString(40, u'r'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString photo = deep + u"/guard photo.jpg"_s;
    WriteFile(photo, "\xFF\xD8 guard \xFF\xD9");
    ASSERT_GT(photo.size(), 260);

    CFileAttachments set;
    ASSERT_TRUE(set.AddFile(MakeFile(u"notes.txt"_s, "1234"), true, {}, false));
    CPhotoSetInfo photos;
    const CAddPhotosResult result = AddPhotosToSet(photos, {photo}, set);
    EXPECT_EQ(result.added, 1);
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(photos.GetPhotoIds(), QList<quint32>{1});
    const QString copy = set.GetAttachmentFile(GetPictureName(1));
    ASSERT_FALSE(copy.isEmpty());
    QFile stored(copy);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("\xFF\xD8 guard \xFF\xD9"));
    EXPECT_EQ(set.GetTotalSize(), quint64(4 + 11));
    EXPECT_TRUE(set.GetAttachmentFile(GetPictureName(2)).isEmpty());
}
