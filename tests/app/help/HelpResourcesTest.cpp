#include "app/help/HelpResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/help/HelpStringIds.h"
#include "core/services/ProgramFolder.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/shell/RecordingShellOpener.h"
#include "tests/app/help/HelpTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The members build on each other in this order: m_folder makes the temporary folder, m_help and
// m_resources are paths in it, and m_table takes both. Neither subfolder exists until
// WriteHelpFile creates it, so a topic has no document on disk unless its test writes one.
class HelpResourcesTest : public testing::Test
{
protected:
    QString Help(const QString &name) const { return m_help.filePath(name); }

    QTemporaryDir m_folder;
    QDir m_help{m_folder.filePath(u"Help"_s)};
    QString m_resources = m_folder.filePath(u"Library/Resources"_s);
    CHelpResources m_table{m_help.path(), m_resources};
};

struct SEntryCase
{
    unsigned id;
    const char16_t *target;
    int kind;
};

} // namespace

TEST_F(HelpResourcesTest, HoldsTheNinetyEntriesInOrder)
{
    const std::vector<SHelpEntry> &entries = m_table.GetEntries();
    // Asserted before the probes, which index the entries directly, up to 89.
    ASSERT_EQ(entries.size(), 90u);
    // Positions where the table changes target or kind, and both ends.
    const std::pair<size_t, SEntryCase> probes[] = {
        {0, {57671, u"index.html", HELP_KIND_GUIDE_PAGE}},
        {1, {57666, u"index.html", HELP_KIND_GUIDE_PAGE}},
        {2, {32900, u"HowToOrder.html", HELP_KIND_GUIDE_PAGE}},
        {3, {32899, u"", HELP_KIND_WEB_ADDRESS}},
        {4, {32898, u"", HELP_KIND_WEB_ADDRESS}},
        {7, {157, u"otherfeatures.html", HELP_KIND_GUIDE_PAGE}},
        {10, {157, u"otherfeatures.html", HELP_KIND_GUIDE_PAGE}},
        {22, {142, u"identifyhazards.html", HELP_KIND_GUIDE_PAGE}},
        {42, {658, u"speeding your assessment.html", HELP_KIND_GUIDE_PAGE}},
        {55, {724, u"whatyoushouldknow.html", HELP_KIND_GUIDE_PAGE}},
        {67, {40008, u"structuringra.pdf", HELP_KIND_RESOURCE_DOCUMENT}},
        {68, {40005, u"pdfs\\quillestra-rss.pdf", HELP_KIND_GUIDE_PAGE}},
        {70, {33288, u"", HELP_KIND_WEB_ADDRESS}},
        {71, {40023, u"", HELP_KIND_WEB_ADDRESS}},
        {72, {40009, u"Alternative Methods Overview.pdf", HELP_KIND_RESOURCE_DOCUMENT}},
        {87, {40025, u"Supporting Information for Use of Alternative Methods.pdf", HELP_KIND_RESOURCE_DOCUMENT}},
        {89, {40027, u"Tamper Resistance.pdf", HELP_KIND_RESOURCE_DOCUMENT}},
    };
    for (const auto &[index, expected] : probes) {
        SCOPED_TRACE(index);
        EXPECT_EQ(entries[index].id, expected.id);
        EXPECT_EQ(entries[index].target, QString::fromUtf16(expected.target));
        EXPECT_EQ(entries[index].kind, expected.kind);
        EXPECT_TRUE(entries[index].anchor.isEmpty());
        EXPECT_TRUE(entries[index].altTarget.isEmpty());
    }
    // Every guidance topic is there.
    for (unsigned id = 40000; id <= 40027; ++id) {
        // No document is written in this test: resolving needs the table's entry, not the file.
        SResolvedHelpTarget resolved;
        EXPECT_TRUE(m_table.ResolveTopic(id, resolved)) << id;
    }
}

TEST_F(HelpResourcesTest, ResolvesByKindAndTheFirstEntryWins)
{
    // 157 is listed twice; the first one is found.
    const auto &entries = m_table.GetEntries();
    // These are entries 7 and 10, so an id is no unique key into the table.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const SHelpEntry &e) { return e.id == 157; }), 2);

    // The kind picks the base: a guide page joins the Help folder, a resource document the
    // library's Resources, and a web address comes from the string table. The backslash that the
    // table holds in the target of 40005 comes out as a slash.
    const struct
    {
        unsigned id;
        QString target;
        int kind;
    } cases[] = {
        {157, Help(u"otherfeatures.html"_s), HELP_KIND_GUIDE_PAGE},
        {131, Help(u"assessriskmechanics.html"_s), HELP_KIND_GUIDE_PAGE},
        {40005, Help(u"pdfs/quillestra-rss.pdf"_s), HELP_KIND_GUIDE_PAGE},
        {40008, m_resources + u"/structuringra.pdf"_s, HELP_KIND_RESOURCE_DOCUMENT},
        {32898, LoadResString(IDS_URL_HOME_PAGE), HELP_KIND_WEB_ADDRESS},
    };
    for (const auto &c : cases) {
        SResolvedHelpTarget resolved;
        ASSERT_TRUE(m_table.ResolveTopic(c.id, resolved)) << c.id;
        EXPECT_EQ(resolved.target, c.target) << c.id;
        EXPECT_EQ(resolved.kind, c.kind) << c.id;
        EXPECT_TRUE(resolved.anchor.isEmpty());
        EXPECT_TRUE(resolved.alternative.isEmpty());
    }
}

TEST_F(HelpResourcesTest, FindsNamesIgnoringCase)
{
    // The table says pdfs\quillestra-rss.pdf; here the folder and the file name both differ from
    // it in case. The path returned must be the one on disk, since the table's spelling would not
    // open on a case-sensitive file system.
    const QString real = WriteHelpFile(m_help.path(), u"PDFS/Quillestra-RSS.PDF"_s);
    SResolvedHelpTarget resolved;
    ASSERT_TRUE(m_table.ResolveTopic(40005, resolved));
    EXPECT_EQ(resolved.target, real);
}

TEST_F(HelpResourcesTest, TopicPathAlwaysJoinsTheHelpFolder)
{
    QString path;
    // 40008 is a resource document, which ResolveTopic places in the library's Resources.
    // GetTopicPath takes no account of the kind and gives Help/structuringra.pdf.
    ASSERT_TRUE(m_table.GetTopicPath(40008, path));
    EXPECT_EQ(path, Help(u"structuringra.pdf"_s));
    ASSERT_TRUE(m_table.GetTopicPath(170, path));
    EXPECT_EQ(path, Help(u"reports.html"_s));
}

TEST_F(HelpResourcesTest, AnUnknownTopicOpensNothingAndSaysSo)
{
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CScopedRecordingShellOpener shell;
    CRecordingPageViewer viewer;
    // A start value that shows whether a failed lookup touches the caller's path.
    QString path = u"unchanged"_s;
    SResolvedHelpTarget resolved;
    // 40028 is one past the last guidance topic and 57667 one past a listed id, so a near miss
    // must not find its neighbour.
    for (unsigned id : {0u, 1u, 390u, 40028u, 57667u}) {
        EXPECT_FALSE(m_table.ResolveTopic(id, resolved)) << id;
        EXPECT_FALSE(m_table.GetTopicPath(id, path)) << id;
        EXPECT_FALSE(m_table.OpenTopic(id)) << id;
    }
    EXPECT_EQ(path, u"unchanged"_s);
    // Each window's Help that finds no page tells the user, naming the topic.
    const auto shown = prompt->GetShown();
    // Fifteen calls leave five messages, one for each id, so the message at index 2 belongs to
    // 390.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[2].text, LoadResString(IDS_HELP_TOPIC_UNKNOWN).replace(u"%1"_s, u"390"_s));
    EXPECT_TRUE(shell->GetOpened().isEmpty());
    EXPECT_TRUE(viewer.shown.isEmpty());
}

TEST_F(HelpResourcesTest, OpensTopicsByKind)
{
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CScopedRecordingShellOpener shell;
    CRecordingPageViewer viewer;
    // Only Tasks.pdf is written, so 40019 has a document to open, while 40027 resolves to a path
    // with nothing there.
    const QString document = WriteHelpFile(m_resources, u"Tasks.pdf"_s);
    // The program's opener takes its own page folders from the table in place.
    const CHelpResources *previous = InstallHelpResources(&m_table);

    // A document of the library's Resources goes to the shell.
    EXPECT_TRUE(m_table.OpenTopic(40019));
    // The shell gets a file URL rather than a bare path, so the path is converted before it is
    // compared.
    EXPECT_EQ(shell->GetOpened(), QStringList{QUrl::fromLocalFile(document).toString()});

    // The web addresses are empty until set: the user is told, and nothing opens.
    EXPECT_FALSE(m_table.OpenTopic(32898));
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown()[0].text, LoadResString(IDS_NO_WEB_ADDRESS));
    // The recorders keep everything since the test began: the one opening is still that of 40019,
    // and the messages go from one to two further down.
    EXPECT_EQ(shell->GetOpened().size(), 1);

    // A missing document: message 388.
    EXPECT_FALSE(m_table.OpenTopic(40027));
    ASSERT_EQ(prompt->GetShown().size(), 2);
    EXPECT_EQ(prompt->GetShown()[1].text, LoadResString(IDS_HELP_TOPIC_FAILED));
    EXPECT_EQ(shell->GetOpened().size(), 1);
    InstallHelpResources(previous);
}

// The program started from the build tree (make run) finds its program folder beside itself: the help
// pages, the program-details page under its help name and the tutorial are there as installed.
TEST(ProgramHelpFolder, TheBuildTreeHoldsTheHelpBesideTheProgram)
{
    const QByteArray previous = qgetenv("QUILLESTRA_HOME");
    qputenv("QUILLESTRA_HOME", QFile::encodeName(QStringLiteral(QUILL_PROGRAM_DIR)));
    // With no help folder given, the table finds Help through the program folder. The three paths
    // are therefore worked out while the variable points at the build tree; the checks at the end
    // use only the finished paths.
    const CHelpResources table({}, u"unused"_s);
    QString index, specifics;
    EXPECT_TRUE(table.GetTopicPath(57671, index));
    EXPECT_TRUE(table.GetTopicPath(296, specifics));
    const QString tutorial = GetProgramFile(u"Tutorial/index.html"_s);
    qputenv("QUILLESTRA_HOME", previous);

    EXPECT_EQ(QFileInfo(index).fileName(), u"index.html"_s);
    for (const QString &page : {index, specifics, tutorial})
        EXPECT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
}
