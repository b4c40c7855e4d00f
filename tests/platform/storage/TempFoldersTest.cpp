/*
 * Checks that temporary folders left by ended runs are removed, while folders still held, unmarked
 * or otherwise named stay. The helpers build folders under one QTemporaryDir, and
 * LeaveMarkOfEndedRun forges the lock file by which RemoveAbandonedTempFolders can tell that an
 * owner is gone. The last test makes a CMarkedTempFolder and follows it to the end of its scope.
 */
#include "platform/storage/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMark = u".quillestra-attachments.lock"_s;

// The id of a process that has ended.
qint64 EndedProcessId()
{
    QProcess process;
    process.start(u"true"_s, {});
    // Read before the wait, because QProcess reports 0 once the process has finished.
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

class TempFolders : public testing::Test
{
protected:
    QString MakeFolder(const QString &name)
    {
        const QString path = m_temp.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        QFile content(path + u"/copy.doc"_s);
        EXPECT_TRUE(content.open(QIODevice::WriteOnly));
        content.write("plain copy");
        return path;
    }

    // The mark a run leaves behind when it is killed: its lock, naming a process that is gone.
    void LeaveMarkOfEndedRun(const QString &folder)
    {
        const QString scratch = m_temp.filePath(u"scratch.lock"_s);
        QByteArray lock;
        {
            // The contents are read while this lock is held, since leaving the block releases it
            // and deletes the file.
            QLockFile live(scratch);
            ASSERT_TRUE(live.tryLock(0));
            QFile file(scratch);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            lock = file.readAll();
        }
        // Only the first line, the process id, is replaced: mid starts at the newline, so the
        // lines after it stay as QLockFile wrote them.
        lock = QByteArray::number(EndedProcessId()) + lock.mid(lock.indexOf('\n'));
        QFile mark(folder + u'/' + kMark);
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        mark.write(lock);
    }

    QTemporaryDir m_temp;
};

} // namespace

TEST_F(TempFolders, StartUpRemovesOnlyTheFoldersOfEndedRuns)
{
    const QString abandoned = MakeFolder(u"qlxAb1234"_s);
    LeaveMarkOfEndedRun(abandoned);
    const QString held = MakeFolder(u"qlxHe1234"_s);
    // The returned lock must outlive both removal calls, or this folder would count as abandoned.
    const std::unique_ptr<QLockFile> heldMark = MarkTempFolder(held);
    ASSERT_TRUE(heldMark);
    const QString unmarked = MakeFolder(u"qlxUn1234"_s);
    const QString otherName = MakeFolder(u"qlxOther-data"_s);
    // The same forged mark as on the first folder, so the name alone saves this one.
    LeaveMarkOfEndedRun(otherName);

    EXPECT_EQ(RemoveAbandonedTempFolders(m_temp.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    for (const QString &kept : {held, unmarked, otherName})
        EXPECT_TRUE(QFile::exists(kept + u"/copy.doc"_s)) << kept.toStdString();
    EXPECT_EQ(RemoveAbandonedTempFolders(m_temp.path()), 0);
}

TEST_F(TempFolders, MarkedFolderGoesWithItsOwner)
{
    QString path;
    {
        const CMarkedTempFolder folder;
        ASSERT_TRUE(folder.IsValid());
        path = folder.GetPath();
        EXPECT_TRUE(QFileInfo(folder.FilePath(kMark)).isFile());
        // The shared temporary folder may hold what other runs left: only this folder's fate counts.
        RemoveAbandonedTempFolders(QFileInfo(path).path());
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
