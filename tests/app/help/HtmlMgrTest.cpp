/*
 * Checks which method is chosen to open a help page and where an opened target ends up. The choice
 * is tested by a table that calls ChooseHtmlOpenMethod directly; the other tests go through a
 * CHtmlMgr that has two help folders. HTML pages inside those folders go to the page viewer, other
 * targets go to the shell opener, and a failure shows a prompt. Viewer, shell and prompt are
 * recorders, and the tests steer the manager through settings 8 (facility), 9 (simple interface)
 * and 11 (sub-topics off).
 */
#include "app/help/HtmlMgr.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/help/HelpStringIds.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/shell/RecordingShellOpener.h"
#include "tests/app/help/HelpTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of the choice: the browsers found and the two options go in, and method is the expected
// result.
struct SMethodCase
{
    const char *label;
    SHtmlBrowsers browsers;
    int facility;
    bool simple;
    int method;
};
// GoogleTest finds this overload through the namespace of SMethodCase, so a failing row is
// reported by its label and not as raw bytes.
void PrintTo(const SMethodCase &c, std::ostream *os)
{
    *os << c.label;
}

// The values stand for Explorer found, its version, Netscape found, its version, and the kind of
// the default browser: 1 for Explorer, 2 for Netscape, 0 for another or none.
constexpr SHtmlBrowsers NONE{};
constexpr SHtmlBrowsers IE2{true, 2, false, 0, 1};
constexpr SHtmlBrowsers IE3{true, 3, false, 0, 1};
constexpr SHtmlBrowsers IE6{true, 6, false, 0, 1};
constexpr SHtmlBrowsers IE6_OTHER_DEFAULT{true, 6, false, 0, 0};
constexpr SHtmlBrowsers NETSCAPE1{false, 0, true, 1, 2};
constexpr SHtmlBrowsers NETSCAPE4{false, 0, true, 4, 2};

// Facility 0 tries HTML Help first and otherwise goes by the browser, 1 means the default browser,
// 2 Explorer and 3 Netscape; other numbers fall to the shell. For example, IE3 with facility 0 is
// too old for HTML Help, but as the default browser it gives the COM method, or WINEXEC when
// simple is set. With facility 2 or 3, simple picks WINEXEC even when no browser was found.
const SMethodCase METHOD_CASES[] = {
    {"default_browser_simple_always_shell", IE6, 1, true, HTMLMGR_SHELLEXECUTE},
    {"default_browser_simple_netscape_shell", NETSCAPE4, 1, true, HTMLMGR_SHELLEXECUTE},
    {"facility0_ie4_or_later_html_help", IE6, 0, false, HTMLMGR_HTMLHELP},
    {"facility0_ie4_simple_html_help", IE6_OTHER_DEFAULT, 0, true, HTMLMGR_HTMLHELP},
    {"facility0_ie3_by_default_browser", IE3, 0, false, HTMLMGR_IEXPLORE_COM},
    {"facility0_ie3_simple", IE3, 0, true, HTMLMGR_IEXPLORE_WINEXEC},
    {"facility0_nothing_found", NONE, 0, false, HTMLMGR_SHELLEXECUTE},
    {"default_ie6", IE6, 1, false, HTMLMGR_IEXPLORE_COM},
    {"default_ie2", IE2, 1, false, HTMLMGR_SHELLEXECUTE},
    {"default_netscape4", NETSCAPE4, 1, false, HTMLMGR_NETSCAPE_DDE},
    {"default_netscape1", NETSCAPE1, 1, false, HTMLMGR_SHELLEXECUTE},
    {"default_other_browser", IE6_OTHER_DEFAULT, 1, false, HTMLMGR_SHELLEXECUTE},
    {"default_nothing_found", NONE, 1, false, HTMLMGR_SHELLEXECUTE},
    {"ie_simple", NONE, 2, true, HTMLMGR_IEXPLORE_WINEXEC},
    {"ie_ie3", IE3, 2, false, HTMLMGR_IEXPLORE_COM},
    {"ie_ie2_shell", IE2, 2, false, HTMLMGR_SHELLEXECUTE},
    {"ie_nothing_found", NONE, 2, false, HTMLMGR_SHELLEXECUTE},
    {"netscape_simple", NONE, 3, true, HTMLMGR_NETSCAPE_WINEXEC},
    {"netscape_4", NETSCAPE4, 3, false, HTMLMGR_NETSCAPE_DDE},
    {"netscape_1_shell", NETSCAPE1, 3, false, HTMLMGR_SHELLEXECUTE},
    {"other_facility", IE6, 7, false, HTMLMGR_SHELLEXECUTE},
    {"negative_facility", IE6, -1, true, HTMLMGR_SHELLEXECUTE},
};

class HtmlOpenMethodTest : public testing::TestWithParam<SMethodCase>
{
};

class HtmlMgrTest : public testing::Test
{
protected:
    // The null is the text value, which these numeric settings do not have.
    void SetSetting(int id, int value) { m_settings.Store().SetValue(id, &value, nullptr); }
    QString FileUrl(const QString &path) const { return QUrl::fromLocalFile(path).toString(); }

    // The order of the members matters: the folder comes before the paths built from it, and the
    // manager comes last, so the recorders exist before it and outlive it.
    QTemporaryDir m_folder;
    QString m_help = m_folder.filePath(u"Help"_s);
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScopedRecordingShellOpener m_shell;
    CRecordingPageViewer m_viewer;
    CHtmlMgr m_manager{{m_help, m_folder.filePath(u"Tutorial"_s)}};
};

} // namespace

TEST_P(HtmlOpenMethodTest, FollowsTheHelpOptions)
{
    const SMethodCase &c = GetParam();
    EXPECT_EQ(ChooseHtmlOpenMethod(c.browsers, c.facility, c.simple), c.method);
}

INSTANTIATE_TEST_SUITE_P(Table, HtmlOpenMethodTest, testing::ValuesIn(METHOD_CASES));

TEST_F(HtmlMgrTest, FindsNoBrowserAndReadsTheOptionsAtEveryOpen)
{
    EXPECT_FALSE(m_manager.IsIeFound());
    EXPECT_FALSE(m_manager.IsNetscapeFound());
    EXPECT_EQ(m_manager.GetBrowsers().defaultBrowserKind, 0);
    // Facility 2 with the simple interface needs no browser found. Clearing setting 9 then changes
    // the answer of the same manager, so the options must not be kept from its construction.
    SetSetting(8, 2);
    SetSetting(9, 1);
    EXPECT_EQ(m_manager.ChooseMethod(), HTMLMGR_IEXPLORE_WINEXEC);
    SetSetting(9, 0);
    EXPECT_EQ(m_manager.ChooseMethod(), HTMLMGR_SHELLEXECUTE);
}

TEST_F(HtmlMgrTest, OwnPagesOpenInTheHelpWindowAndOthersInTheShell)
{
    const QString page = WriteHelpFile(m_help, u"reports.html"_s);
    const QString tutorial = WriteHelpFile(m_folder.filePath(u"Tutorial"_s), u"index.html"_s);
    const QString pdf = WriteHelpFile(m_help, u"pdfs/guide.pdf"_s);
    const QString elsewhere = WriteHelpFile(m_folder.path(), u"other.html"_s);

    // The leading "#" is dropped on the way to the viewer, which gets "1012".
    EXPECT_TRUE(m_manager.Open(page, u"#1012"_s, true, {}));
    EXPECT_TRUE(m_manager.Open(tutorial, {}, true, {}));
    ASSERT_EQ(m_viewer.shown.size(), 2);
    EXPECT_EQ(m_viewer.shown[0], qMakePair(page, u"1012"_s));
    EXPECT_EQ(m_viewer.shown[1], qMakePair(tutorial, QString()));

    // Being in the help folder is not enough, since the PDF is no HTML page; the next target is
    // HTML but lies outside both folders.
    EXPECT_TRUE(m_manager.Open(pdf, {}, true, {}));
    EXPECT_TRUE(m_manager.Open(elsewhere, u"part"_s, true, {}));
    EXPECT_TRUE(m_manager.Open(u"https://example.org/help"_s, u"#top"_s, false, {}));
    // The shell gets addresses, not paths. An anchor given as "part" gains its "#", while "#top"
    // keeps the one it has.
    EXPECT_EQ(m_shell->GetOpened(),
        QStringList({FileUrl(pdf), FileUrl(elsewhere) + u"#part"_s, u"https://example.org/help#top"_s}));
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(HtmlMgrTest, APageOutsideTheFoldersIsNotOurs)
{
    WriteHelpFile(m_folder.path(), u"outside.html"_s);
    // The text of this path starts with the help folder although it leads out of it, so a plain
    // comparison of prefixes would accept it.
    const QString stepsOut = m_help + u"/../outside.html"_s;
    // The folder must exist before a link can be made in it.
    QDir().mkpath(m_help);
    EXPECT_FALSE(IsOwnHelpPage(stepsOut, {m_help}));
    // The link sits inside the folder but its target does not, and the target decides.
    ASSERT_TRUE(QFile::link(m_folder.filePath(u"outside.html"_s), m_help + u"/link.html"_s));
    EXPECT_FALSE(IsOwnHelpPage(m_help + u"/link.html"_s, {m_help}));
    // Inside the folder the extension decides, and its case is ignored: "notes.txt" is refused and
    // "Page.HTM" accepted.
    EXPECT_FALSE(IsOwnHelpPage(WriteHelpFile(m_help, u"notes.txt"_s), {m_help}));
    EXPECT_TRUE(IsOwnHelpPage(WriteHelpFile(m_help, u"Page.HTM"_s), {m_help}));
}

TEST_F(HtmlMgrTest, AMissingOrUnopenableTargetShows388)
{
    const QString pdf = WriteHelpFile(m_help, u"guide.pdf"_s);
    EXPECT_FALSE(m_manager.Open(m_help + u"/missing.html"_s, {}, true, {}));
    m_shell->SetAnswer(false);
    EXPECT_FALSE(m_manager.Open(pdf, {}, true, {}));
    EXPECT_FALSE(m_manager.Open(u"https://example.org/"_s, {}, false, {}));
    // Each failed open gives exactly one message, whether the page is missing or the shell refuses
    // a file or a web address.
    ASSERT_EQ(m_prompt->GetShown().size(), 3);
    for (const CScriptedPrompt::Shown &shown : m_prompt->GetShown()) {
        EXPECT_EQ(shown.text, LoadResString(IDS_HELP_TOPIC_FAILED));
        EXPECT_EQ(shown.type, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    }
    EXPECT_TRUE(m_viewer.shown.isEmpty());
}

TEST_F(HtmlMgrTest, SubTopicsOffOpenTheAlternative)
{
    const QString page = WriteHelpFile(m_help, u"page.html"_s);
    const QString alternative = WriteHelpFile(m_help, u"whole.html"_s);
    // While setting 11 is not set, the anchor is used and the alternative ignored.
    EXPECT_TRUE(m_manager.Open(page, u"#part"_s, true, alternative));
    SetSetting(11, 1);
    // Now the alternative replaces both the page and its anchor. Without an alternative, as in the
    // next call, the page still opens at its anchor.
    EXPECT_TRUE(m_manager.Open(page, u"#part"_s, true, alternative));
    EXPECT_TRUE(m_manager.Open(page, u"#part"_s, true, {}));
    ASSERT_EQ(m_viewer.shown.size(), 3);
    EXPECT_EQ(m_viewer.shown[0], qMakePair(page, u"part"_s));
    EXPECT_EQ(m_viewer.shown[1], qMakePair(alternative, QString()));
    EXPECT_EQ(m_viewer.shown[2], qMakePair(page, u"part"_s));

    // The rule holds for web addresses too: neither "/a" nor "#x" reaches the shell.
    EXPECT_TRUE(m_manager.Open(u"https://example.org/a"_s, u"#x"_s, false, u"https://example.org/b"_s));
    EXPECT_EQ(m_shell->GetOpened(), QStringList{u"https://example.org/b"_s});
}

TEST_F(HtmlMgrTest, TheHtmlHelpMethodShowsThePage)
{
    // Internet Explorer 6 with facility 0 chooses HTML Help, which once opened nothing.
    CHtmlMgr manager({m_help}, IE6);
    // The browsers are handed to the constructor, so this choice does not depend on what the
    // machine has installed.
    SetSetting(8, 0);
    ASSERT_EQ(manager.ChooseMethod(), HTMLMGR_HTMLHELP);
    const QString page = WriteHelpFile(m_help, u"index.html"_s);
    EXPECT_TRUE(manager.Open(page, {}, true, {}));
    EXPECT_EQ(m_viewer.shown.size(), 1);
}

TEST_F(HtmlMgrTest, UnusualTargetsAreConfirmedInFull)
{
    // This opener takes over from the fixture's until the test ends, so what was opened is read
    // from rules and not from m_shell.
    CScopedRecordingShellOpener rules(true, true);
    // Answers are queued before the call that asks the question.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    EXPECT_FALSE(m_manager.Open(u"ftp://example.org/a?b=1"_s, {}, false, {}));
    // Answering No gives two prompts: the question, with the whole address including its query,
    // and then the usual failure message.
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.contains(u"ftp://example.org/a?b=1"_s));
    EXPECT_EQ(m_prompt->GetShown()[1].text, LoadResString(IDS_HELP_TOPIC_FAILED));

    m_prompt->QueueAnswer(PromptButtons::IDYES);
    EXPECT_TRUE(m_manager.Open(u"ftp://example.org/a"_s, {}, false, {}));
    // Only the confirmed address is listed, so the refused one never counted as opened.
    EXPECT_EQ(rules->GetOpened(), QStringList{u"ftp://example.org/a"_s});
}
