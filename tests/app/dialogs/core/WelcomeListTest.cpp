/*
 * Checks what a welcome list offers and how it answers keys and OK, and when a window size is
 * stored. The sample tests run on real files in a temporary folder, and recent files go to an
 * in-memory store, so a test can see whether samples leaked into it. The size test follows one
 * object from construction through resizing to saving, reading back through the settings after
 * each step.
 */
#include "app/dialogs/core/WelcomeList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/settings/ScopedSettingsStore.h"
#include "platform/docview/RecentFileList.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps what the list saves, as the program's settings would.
class CMemoryRecentFileStore final : public IRecentFileStore
{
public:
    QStringList saved;
    QStringList LoadRecentFiles(int) override { return saved; }
    void SaveRecentFiles(const QStringList &paths) override { saved = paths; }
};

// A failed ASSERT returns from this helper only; SetUp then goes on with the next file.
void Touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A Samples folder with three analyses, out of name order on disk, and entries that are no samples.
class SamplesFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The upper-case extension must still match, while notes.txt must be left out.
        for (const QString &name : {u"press.qlx"_s, u"Conveyor.qlx"_s, u"lathe.QLX"_s, u"notes.txt"_s})
            Touch(m_dir.filePath(name));
        // A folder whose name ends like a sample's, so matching on the name alone would wrongly
        // list it.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder.qlx"_s));
    }
    QString Path(const QString &name) const { return QFileInfo(m_dir.filePath(name)).absoluteFilePath(); }

    QTemporaryDir m_dir;
};

TEST_F(SamplesFolder, FindsAnalysisFilesInNameOrder)
{
    EXPECT_EQ(CWelcomeList::FindSamples(m_dir.path(), 8),
        QStringList({Path(u"Conveyor.qlx"_s), Path(u"lathe.QLX"_s), Path(u"press.qlx"_s)}));
    EXPECT_EQ(CWelcomeList::FindSamples(m_dir.path(), 2).size(), 2);
    EXPECT_TRUE(CWelcomeList::FindSamples(m_dir.filePath(u"missing"_s), 8).isEmpty());
}

TEST_F(SamplesFolder, OfferedWhileNoFileIsRecentAndNeverMadeRecent)
{
    CMemoryRecentFileStore store;
    CRecentFileList recent;
    recent.Load(&store);
    EXPECT_EQ(CWelcomeList::OfferedPaths(recent, m_dir.path()),
        QStringList({Path(u"Conveyor.qlx"_s), Path(u"lathe.QLX"_s), Path(u"press.qlx"_s)}));
    // Joining gives an empty string both for no entries and for entries that are all blank, so
    // blank slots do not fail the check.
    EXPECT_TRUE(recent.GetPaths().join(QString()).isEmpty());
    EXPECT_TRUE(store.saved.isEmpty());

    // With a recent file of its own, the list offers the recent files alone.
    recent.Add(u"/work/mine.qlx"_s);
    EXPECT_EQ(CWelcomeList::OfferedPaths(recent, m_dir.path()).join(QString()), u"/work/mine.qlx"_s);
}

TEST(WelcomeList, RowsKeysAndOk)
{
    const CWelcomeList list(
        {u"/a/b/press.qlx"_s, QString(), u"loose.qlx"_s, u"/c/d.qlx"_s, u"/e.qlx"_s, u"/f/g.qlx"_s});
    ASSERT_EQ(list.GetRows().size(), 5u); // the empty entry is no row
    EXPECT_EQ(list.GetRows()[0].name, u"press.qlx"_s);
    EXPECT_EQ(list.GetRows()[0].location, u"/a/b"_s);
    // A bare file name has no folder part, so the location shows the name itself.
    EXPECT_EQ(list.GetRows()[1].location, u"loose.qlx"_s);
    EXPECT_TRUE(list.CanOpenExisting());

    // Key 3 means index 2, counted after the blank entry is dropped: that row is /c/d.qlx, not
    // loose.qlx.
    EXPECT_EQ(list.RowForKey(Qt::Key_3), 2);
    EXPECT_EQ(list.RowForKey(Qt::Key_1), 0);
    EXPECT_EQ(list.RowForKey(Qt::Key_6), std::nullopt); // five rows
    EXPECT_EQ(list.RowForKey(Qt::Key_9), std::nullopt);
    EXPECT_EQ(list.RowForKey(Qt::Key_0), std::nullopt);

    // With the first argument false the missing selection, -1, does not matter; with true it leads
    // to AskForRow. Row 4 is the last of five.
    EXPECT_EQ(list.OnOk(false, -1), CWelcomeList::OkOutcome::NewAnalysis);
    EXPECT_EQ(list.OnOk(true, -1), CWelcomeList::OkOutcome::AskForRow);
    EXPECT_EQ(list.OnOk(true, 4), CWelcomeList::OkOutcome::OpenPath);

    const CWelcomeList empty({});
    EXPECT_FALSE(empty.CanOpenExisting());
    EXPECT_EQ(empty.RowForKey(Qt::Key_1), std::nullopt);
}

TEST(WelcomeSize, StoredOnlyAfterAResizeByTheUser)
{
    CScopedSettingsStore settings;
    EXPECT_EQ(CWelcomeSize::LoadStored(), std::nullopt);

    CWelcomeSize size;
    // A resize before MarkInitialised does not count as the user's, so saving 500 x 400 below
    // stores nothing.
    size.OnResized(); // while the dialog is still being built
    size.MarkInitialised();
    size.Save(QSize(500, 400));
    EXPECT_EQ(CWelcomeSize::LoadStored(), std::nullopt);

    size.OnResized();
    size.Save(QSize(640, 480));
    EXPECT_EQ(CWelcomeSize::LoadStored(), QSize(640, 480));

    int zero = 0;
    GetSettingsStore().SetValue(61, &zero, nullptr);
    EXPECT_EQ(CWelcomeSize::LoadStored(), std::nullopt); // both are needed
}

} // namespace
