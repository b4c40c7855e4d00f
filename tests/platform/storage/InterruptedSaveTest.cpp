#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/storage/Storage.h"
#include "platform/storage/StorageFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Digest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
                                          : QByteArray();
}

class InterruptedSave : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CStorage previous;
        previous.WriteStream(u"Contents"_s, QByteArray("previous analysis"));
        ASSERT_TRUE(WriteCompoundFile(previous, Path()));
        m_before = Digest(Path());
        m_next.WriteStream(u"Contents"_s, QByteArray(4 << 20, 'n'));
    }

    QString Path() const { return m_dir.filePath(u"press.qlx"_s); }

    QTemporaryDir m_dir;
    QByteArray m_before;
    CStorage m_next;
};

} // namespace

// A save that stops part way (disk full, crash) must leave the previous file whole: the new content
// is written beside it and only replaces it once complete.
TEST_F(InterruptedSave, ASaveThatStopsPartWayKeepsThePreviousFile)
{
    QString error;
    {
        const CFileSizeLimit diskFull(1 << 20);
        EXPECT_FALSE(WriteCompoundFile(m_next, Path(), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Digest(Path()), m_before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"press.qlx"_s});
}

// The previous file is never written at all: a name still bound to it sees the old content after a
// save, however long the save took.
TEST_F(InterruptedSave, ASaveNeverWritesIntoThePreviousFile)
{
    const QString keeper = m_dir.filePath(u"keeper.qlx"_s);
    ASSERT_EQ(::link(QFile::encodeName(Path()).constData(), QFile::encodeName(keeper).constData()), 0); // a hard link
    ASSERT_TRUE(WriteCompoundFile(m_next, Path()));
    EXPECT_EQ(Digest(keeper), m_before);
    EXPECT_NE(Digest(Path()), m_before);
}
