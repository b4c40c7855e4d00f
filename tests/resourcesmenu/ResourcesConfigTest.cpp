/*
 * Checks how the resource menu's groups and items are read from an INI file, edited in memory and
 * saved back, and how an item's path becomes a document to open. Each test gets its own temporary
 * folder, so files written by one cannot reach another. Tests usually put raw bytes on disk first,
 * then call Load or Save, and compare the groups in memory or the bytes left in the file. The last
 * two go on to the opening step, with a recording opener and a scripted prompt in place of the
 * desktop's.
 */
#include "resourcesmenu/ResourcesConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "platform/profile/ProfileFile.h"
#include "platform/shell/RecordingShellOpener.h"
#include "resourcesmenu/ResourceItemOpen.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class ResourcesConfigTest : public testing::Test
{
protected:
    // The temporary directory exists on construction but its Resources subfolder does not, and
    // QFile creates no directories, so the folder is made here before a test writes into it.
    ResourcesConfigTest()
        : m_folder(m_library.filePath(u"Resources"_s))
        , m_config(m_folder)
    {
        QDir().mkpath(m_folder);
    }
    // ASSERT_TRUE leaves only this helper, so after a failed open the calling test still runs on.
    // The file is flushed and closed when the QFile goes out of scope, before a Load can follow.
    void Write(const QByteArray &text) const
    {
        QFile file(m_config.GetFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Without the Text flag the bytes come back with their CRLF intact, so they can be compared
    // exactly. A file that cannot be opened gives the same empty result as an empty one.
    QByteArray Read() const
    {
        QFile file(m_config.GetFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Creates an empty file along with its parent folders and returns its full path. The relative
    // path must use forward slashes, as the parent is cut at the last one.
    QString Touch(const QString &relative) const
    {
        const QString path = m_folder + u'/' + relative;
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Declaration order matters: m_folder is built from m_library and m_config from m_folder. The
    // directory, declared first, is destroyed last.
    QTemporaryDir m_library;
    QString m_folder;
    CResourcesConfig m_config;
    CScopedScriptedPrompt m_prompt;
};

} // namespace

TEST_F(ResourcesConfigTest, MissingFileLoadsEmpty)
{
    // A group already in memory shows that Load clears old content even when there is no file to
    // read, which it reports as 1 rather than 0.
    m_config.AppendGroup(u"Old"_s);
    EXPECT_EQ(m_config.Load(), 1);
    EXPECT_EQ(m_config.GetGroupCount(), 0);
}

TEST_F(ResourcesConfigTest, LoadReadsGroupsUntilAnItemWithoutTitle)
{
    // Item2 has no title, so reading Group1 stops there and the complete Item3 is dropped too,
    // leaving one item. Count=3 still yields a third group, though no [Group3] section exists.
    Write("[Groups]\r\nCount=3\r\n"
          "[Group1]\r\nDisplayName=&Manuals\r\nItem1=Press.pdf\r\nItem1DisplayName=Press manual\r\n"
          "Item2=Saw.pdf\r\nItem3=Lathe.pdf\r\nItem3DisplayName=Lathe\r\n"
          "[Group2]\r\nItem1=x.pdf\r\nItem1DisplayName=X\r\n");
    ASSERT_EQ(m_config.Load(), 0);
    ASSERT_EQ(m_config.GetGroupCount(), 3);
    EXPECT_EQ(m_config.GetGroup(0)->GetDisplayName(), u"&Manuals"_s);
    ASSERT_EQ(m_config.GetGroup(0)->GetItems().size(), 1u);
    EXPECT_EQ(m_config.GetGroup(0)->GetItems()[0].path, u"Press.pdf"_s);
    EXPECT_EQ(m_config.GetGroup(1)->GetDisplayName(), QString());
    EXPECT_EQ(m_config.GetGroup(1)->GetItems().size(), 1u);
    EXPECT_EQ(m_config.GetGroup(2)->GetDisplayName(), QString());
    EXPECT_TRUE(m_config.GetGroup(2)->GetItems().empty());
    EXPECT_EQ(m_config.GetGroup(3), nullptr);
    // Index 3 is one past the last of three groups: GetGroup answers null and AddItem -1.
    EXPECT_EQ(m_config.AddItem(3, u"a"_s, u"b"_s), -1);
}

TEST_F(ResourcesConfigTest, ACountPastTheFilesSectionsMakesNoMoreEmptyGroupsThanTheMenuShows)
{
    // Trusted, this count made a hundred million groups out of a file of a few bytes.
    Write("[Groups]\r\nCount=100000000\r\n[Group1]\r\nDisplayName=Manuals\r\n");
    ASSERT_EQ(m_config.Load(), 0);
    ASSERT_EQ(m_config.GetGroupCount(), 2 + CResourcesConfig::MAX_GROUPS);
    EXPECT_EQ(m_config.GetGroup(0)->GetDisplayName(), u"Manuals"_s);
    EXPECT_EQ(m_config.GetGroup(1 + CResourcesConfig::MAX_GROUPS)->GetDisplayName(), QString());
}

TEST_F(ResourcesConfigTest, SaveReadsBackIncludingAHundredItemsInOneGroup)
{
    Write("; kept\r\n[Groups]\r\nCount=5\r\n[Group4]\r\nDisplayName=Stale\r\n");
    CResourcesGroup &group = m_config.AppendGroup(u"A && B"_s);
    // The loop runs to MAX_ITEMS, while the checks below expect 100 items, so changing the limit
    // means changing them too.
    for (int k = 1; k <= CResourcesConfig::MAX_ITEMS; ++k)
        group.AddItem(u"Docs\\%1.pdf"_s.arg(k), u"Document &%1"_s.arg(k));
    m_config.AppendGroup(u"Empty"_s);
    QString reason;
    ASSERT_TRUE(m_config.Save(&reason)) << reason.toStdString();

    // A second object has to read everything from disk, so nothing left in m_config's memory can
    // satisfy the checks.
    CResourcesConfig again(m_folder);
    ASSERT_EQ(again.Load(), 0);
    ASSERT_EQ(again.GetGroupCount(), 2);
    EXPECT_EQ(again.GetGroup(0)->GetDisplayName(), u"A && B"_s);
    ASSERT_EQ(again.GetGroup(0)->GetItems().size(), 100u);
    EXPECT_EQ(again.GetGroup(0)->GetItems()[99].path, u"Docs\\100.pdf"_s);
    EXPECT_EQ(again.GetGroup(0)->GetItems()[99].displayName, u"Document &100"_s);
    EXPECT_TRUE(again.GetGroup(1)->GetItems().empty());
    // With Count now 2, a leftover [Group4] would go unnoticed by Load, so the raw bytes are
    // searched for it.
    EXPECT_FALSE(Read().contains("Group4"));
}

TEST_F(ResourcesConfigTest, FailedSaveKeepsTheFile)
{
    const QByteArray before = "[Groups]\r\nCount=1\r\n[Group1]\r\nDisplayName=Manuals\r\n"
                              "Item1=Press.pdf\r\nItem1DisplayName=Press manual\r\n";
    Write(before);
    ASSERT_EQ(m_config.Load(), 0);
    // A title that no INI line can hold: the write fails half-way.
    m_config.AddItem(0, u"Saw.pdf"_s, u"Saw\nmanual"_s);
    QString reason;
    EXPECT_FALSE(m_config.Save(&reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(Read(), before);
    // Resources.ini must be the only file left; hidden files are counted so that a leftover
    // temporary file would show up as well.
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

TEST_F(ResourcesConfigTest, AFileLargerThanASettingsFileIsNotReadNorReplaced)
{
    // A menu file is a few KB: one past the settings limit is not read, and a save keeps it.
    QByteArray large = "[Groups]\r\nCount=1\r\n[Group1]\r\nDisplayName=Manuals\r\n";
    // Pads with semicolons to exactly one byte over the limit, the smallest size that must be
    // refused.
    large += QByteArray(CProfileFile::MAX_SETTINGS_FILE_SIZE + 1 - large.size(), ';');
    Write(large);
    const CExpectWarning tooLarge(u"Resources.ini: it is larger than 256 KB"_s);
    // Unlike a missing file, an oversized one returns 0 with no groups, so the return value alone
    // does not tell it from an empty menu.
    EXPECT_EQ(m_config.Load(), 0);
    EXPECT_EQ(m_config.GetGroupCount(), 0);
    m_config.AppendGroup(u"New"_s);
    QString reason;
    EXPECT_FALSE(m_config.Save(&reason));
    EXPECT_TRUE(reason.contains(m_config.GetFile()) && reason.contains(u"larger than 256 KB"_s))
        << reason.toStdString();
    EXPECT_TRUE(Read() == large); // not printed: 256 KB
}

TEST_F(ResourcesConfigTest, SetItemResolvesStoredAndFullForms)
{
    const QString folder = m_folder;
    // A path inside the folder is stored relative to it, matched without regard to case, while the
    // full form keeps the case as typed. In "prefix_only" the path starts with
    // ".../ResourcesExtra", which shares the folder's leading text but lies outside it, so it
    // stays whole. Drive paths and paths with a doubled backslash also pass through unchanged.
    const struct
    {
        const char *label;
        QString path, stored, full, fileName;
    } cases[] = {
        {"relative",
            u"Manuals\\press.pdf"_s,
            u"Manuals\\press.pdf"_s,
            folder + u"/Manuals/press.pdf"_s,
            u"press.pdf"_s},
        {"bare_name", u"press.pdf"_s, u"press.pdf"_s, folder + u"/press.pdf"_s, u"press.pdf"_s},
        {"inside_any_case",
            folder.toUpper() + u"/Sub/a.doc"_s,
            u"Sub/a.doc"_s,
            folder.toUpper() + u"/Sub/a.doc"_s,
            u"a.doc"_s},
        {"prefix_only", folder + u"Extra/a.doc"_s, folder + u"Extra/a.doc"_s, folder + u"Extra/a.doc"_s, u"a.doc"_s},
        {"outside", u"/srv/docs/b.pdf"_s, u"/srv/docs/b.pdf"_s, u"/srv/docs/b.pdf"_s, u"b.pdf"_s},
        {"drive", u"C:\\docs\\c.xls"_s, u"C:\\docs\\c.xls"_s, u"C:\\docs\\c.xls"_s, u"c.xls"_s},
        {"share", u"docs\\\\srv\\d.pdf"_s, u"docs\\\\srv\\d.pdf"_s, u"docs\\\\srv\\d.pdf"_s, u"d.pdf"_s},
        {"empty", QString(), QString(), QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const SResourcePath resolved = m_config.SetItem(c.path);
        EXPECT_EQ(resolved.stored, c.stored);
        EXPECT_EQ(resolved.full, c.full);
        EXPECT_EQ(resolved.fileName, c.fileName);
    }
    EXPECT_EQ(m_config.SetItem(u"Manuals/press.pdf"_s).folder, folder + u"/Manuals"_s);
}

TEST_F(ResourcesConfigTest, ItemOpensItsDocumentThroughTheCheckedOpener)
{
    CScopedRecordingShellOpener opener;
    const QString document = Touch(u"Manuals/press.pdf"_s);
    EXPECT_TRUE(OpenResourceItem(m_config, u"Manuals\\press.pdf"_s));
    // The item was given with a backslash, yet the opener must receive the full path with forward
    // slashes, as Touch returned it.
    EXPECT_EQ(opener->GetOpened(), QStringList{document});
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(ResourcesConfigTest, ItemReportsAMissingDocumentOrAMissingViewer)
{
    // With false the opener still records each request but reports that it failed, which stands
    // for a document with no viewer.
    CScopedRecordingShellOpener opener(false);
    EXPECT_FALSE(OpenResourceItem(m_config, u"gone.pdf"_s));
    Touch(u"sheet.odx"_s);
    EXPECT_FALSE(OpenResourceItem(m_config, u"sheet.odx"_s));
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(u"The selected resource document was not found."_s));
    EXPECT_TRUE(m_prompt->GetShown()[1].text.contains(u"extension of 'ODX'"_s));
    // Only sheet.odx got as far as the opener; gone.pdf was stopped earlier by the check that the
    // document exists.
    EXPECT_EQ(opener->GetOpened(), QStringList{m_folder + u"/sheet.odx"_s});
}
