#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "update/WorkFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A work folder of ours as a run leaves it, with mode, whose mark notes noted.
QString MakeWorkFolder(const QTemporaryDir &temp, const QString &name, mode_t mode, const QString &noted)
{
    const QString folder = temp.filePath(name);
    if (!QDir().mkdir(folder))
        return {};
    QFile mark(QDir(folder).filePath(u".quillestra-work"_s));
    if (!mark.open(QIODevice::WriteOnly))
        return {};
    mark.write(QFile::encodeName(noted) + '\n');
    mark.close();
    if (::chmod(QFile::encodeName(folder).constData(), mode) != 0)
        return {};
    return folder;
}

} // namespace

// A work folder that others may enter is not ours alone: anyone who may enter it, in its group or not,
// could have put the mark there, or changed the path it notes, to have that path removed. It stays,
// and its noted path is never offered for removal; a private one beside it, made the same way, goes
// with its noted path.
TEST(WorkFolder, FolderOthersMayEnterStaysAndItsNotedPathIsNeverOffered)
{
    for (const mode_t mode : {mode_t(0777), mode_t(0770), mode_t(0750)}) {
        SCOPED_TRACE(QString::number(mode, 8).toStdString());
        QTemporaryDir temp;
        const QString victim = temp.filePath(u"victim"_s);
        const QString partial = temp.filePath(u"partial"_s);
        const QString open = MakeWorkFolder(temp, u"qlxOPEN01"_s, mode, victim);
        const QString own = MakeWorkFolder(temp, u"qlxOWN001"_s, 0700, partial);
        ASSERT_FALSE(open.isEmpty());
        ASSERT_FALSE(own.isEmpty());

        QStringList offered;
        const int removed = RemoveStaleWorkFolders(temp.path(), {}, [&](const QString &path) { offered << path; });

        EXPECT_EQ(offered, QStringList{partial});
        EXPECT_EQ(removed, 1);
        EXPECT_TRUE(QFileInfo(open).isDir());
        EXPECT_FALSE(QFileInfo::exists(own));
    }
}
