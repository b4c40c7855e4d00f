#include "core/document/FileAttachments.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/storage/TempFolders.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMark = u".quillestra-attachments.lock"_s;

} // namespace

// The folder of an open analysis is marked as the program's and held, so another start leaves it.
TEST(AttachmentFolders, AnOpenSetHoldsItsFolder)
{
    QTemporaryDir temp;
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QString folder;
    {
        CFileAttachments set;
        folder = set.GetTempFolder();
        EXPECT_TRUE(QFileInfo(folder + u'/' + kMark).isFile());
        EXPECT_EQ(RemoveAbandonedTempFolders(temp.path()), 0);
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}
