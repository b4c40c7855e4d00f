/*
 * Runs the launcher's actions against a temporary medium and checks what they would do to the
 * system. Programs started, prompts shown and pages opened are recorded by the test bed's doubles,
 * so nothing is really installed, removed or displayed. Most tests put files on the medium or set
 * the package state, call one or two actions and then compare the records. Where an action cannot
 * go ahead, the expected outcome is a specific message and no started program or opened page.
 */
#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "tests/autorun/LauncherTestBed.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

class LauncherActions : public testing::Test, protected SLauncherTestBed
{
protected:
    // The messages shown, by their texts' string numbers.
    QList<unsigned> Shown()
    {
        QList<unsigned> ids;
        for (const CScriptedPrompt::Shown &shown : prompt->GetShown()) {
            // Zero means that no string in the range matched. It is still appended, so an
            // unexpected message makes the comparison fail instead of vanishing from the list.
            unsigned found = 0;
            for (unsigned id = 64701; id <= 64711 && !found; ++id) {
                if (LoadResString(id) == shown.text)
                    found = id;
            }
            ids.append(found);
        }
        return ids;
    }
};

} // namespace

TEST_F(LauncherActions, InstallWithoutThePackageOnTheMediumShowsMessage4)
{
    Put(u"setup.exe"_s);
    // Neither file will do: the first is no Debian package and this one belongs to another
    // program.
    Put(u"other_9.0.0_amd64.deb"_s);
    actions.Install();
    EXPECT_EQ(Shown(), QList<unsigned>{64704});
    EXPECT_EQ(prompt->GetShown().first().text,
        u"Unable to locate the components necessary for this operation.\n\nPlease ensure that youre running this "
        "application from the proper location and that any required removable media is available."_s);
    EXPECT_TRUE(system.GetStarted().isEmpty());
}

TEST_F(LauncherActions, InstallHandsTheNewestPackageToTheSystemsInstallerAsOneArgument)
{
    Put(u"quillestra_9.0.2_amd64.deb"_s);
    // Compared as text, 9.0.10 would sort before 9.0.2; the parts have to be compared as numbers,
    // where 10 is greater than 2.
    const QString newest = Put(u"quillestra_9.0.10_amd64.deb"_s);
    actions.Install();
    EXPECT_TRUE(Shown().isEmpty());
    ASSERT_EQ(system.GetStarted().size(), 1);
    const CLauncherSystemDouble::SStarted &started = system.GetStarted().first();
    EXPECT_EQ(started.program, u"pkexec"_s);
    // The medium's folder name contains a space, so the path would fall apart if the command were
    // joined into one string and split again.
    EXPECT_EQ(started.arguments, (QStringList{u"/usr/bin/apt-get"_s, u"install"_s, u"--yes"_s, newest}));
    EXPECT_EQ(started.workingFolder, Medium());
}

TEST_F(LauncherActions, RunAndUninstallUseTheInstallFolder)
{
    // The space must survive, and the trailing slash must neither double in the program's path nor
    // remain in the working folder.
    packages.SetState({true, u"9.0.0"_s, u"/opt/My Programs/bin/"_s});
    // The state is read before Run and Uninstall, which are given no folder themselves.
    ASSERT_TRUE(actions.ReadInstallState());
    actions.Run();
    actions.Uninstall();
    ASSERT_EQ(system.GetStarted().size(), 2);
    EXPECT_EQ(system.GetStarted()[0].program, u"/opt/My Programs/bin/quillestra"_s);
    EXPECT_TRUE(system.GetStarted()[0].arguments.isEmpty());
    EXPECT_EQ(system.GetStarted()[0].workingFolder, u"/opt/My Programs/bin"_s);
    EXPECT_EQ(system.GetStarted()[1].program, u"pkexec"_s);
    // Removal names the package, while installation names a package file.
    EXPECT_EQ(system.GetStarted()[1].arguments,
        (QStringList{u"/usr/bin/apt-get"_s, u"remove"_s, u"--yes"_s, u"quillestra"_s}));
    EXPECT_EQ(system.GetStarted()[1].workingFolder, u"/opt/My Programs/bin"_s);
}

TEST_F(LauncherActions, RunWithoutPackageFolderUsesTheUsersInstallDir)
{
    settings.Registry().WriteText(
        RegistryRoot::LocalMachine, u"Software\\Tarrowmere\\Quillestra\\9.0"_s, u"InstallDir"_s, u"/opt/machine"_s);
    settings.Registry().WriteText(
        RegistryRoot::CurrentUser, u"Software\\Tarrowmere\\Quillestra\\9.0"_s, u"InstallDir"_s, u"/home/ann/Q/"_s);
    packages.SetState({true, u"9.0.0"_s, QString()});
    ASSERT_TRUE(actions.ReadInstallState());
    actions.Run();
    ASSERT_EQ(system.GetStarted().size(), 1);
    EXPECT_EQ(system.GetStarted().first().program, u"/home/ann/Q/quillestra"_s);
}

TEST_F(LauncherActions, HelpAndTutorialPages)
{
    const struct
    {
        const char *label;
        // A member pointer lets help and tutorial share one loop.
        void (CLauncherActions::*view)();
        const char16_t *page; // put on the medium unless null
        bool program;
        // Holds at most one number. When it is empty no prompt may appear and the icon is not
        // looked at.
        QList<unsigned> messages;
        unsigned icon;
        bool opened;
    } cases[] = {
        {"help_missing", &CLauncherActions::ViewHelp, nullptr, true, {64704}, MB_ICONWARNING, false},
        {"help_without_browser",
            &CLauncherActions::ViewHelp,
            u"Help/index.html",
            false,
            {64707},
            MB_ICONINFORMATION,
            false},
        {"help_opens", &CLauncherActions::ViewHelp, u"Help/index.html", true, {}, 0, true},
        // Media written on a system that ignores case.
        {"help_other_case", &CLauncherActions::ViewHelp, u"HELP/Index.HTML", true, {}, 0, true},
        {"tutorial_missing", &CLauncherActions::ViewTutorial, u"Help/index.html", true, {64704}, MB_ICONWARNING, false},
        {"tutorial_without_browser",
            &CLauncherActions::ViewTutorial,
            u"Tutorial/index.html",
            false,
            {64706},
            MB_ICONINFORMATION,
            false},
        {"tutorial_opens", &CLauncherActions::ViewTutorial, u"Tutorial/index.html", true, {}, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A new bed for each case keeps pages and recorded prompts from carrying over to the next.
        SLauncherTestBed bed;
        bed.system.SetProgramForEverything(c.program);
        // The page is created in the case's own spelling and expected back from the opener in that
        // same spelling, so HELP/Index.HTML has to be found and opened under its real name.
        const QString page = c.page ? bed.Put(QString::fromUtf16(c.page)) : QString();
        (bed.actions.*c.view)();
        ASSERT_EQ(bed.prompt->GetShown().size(), c.messages.size());
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(bed.prompt->GetShown().first().text, LoadResString(c.messages.first()));
            // Buttons and icon are combined in one value, so a single comparison covers both.
            EXPECT_EQ(bed.prompt->GetShown().first().type, MB_OK | c.icon);
        }
        EXPECT_EQ(bed.opener->GetOpened(), c.opened ? QStringList{page} : QStringList{});
        EXPECT_TRUE(bed.system.GetStarted().isEmpty());
    }
}

TEST_F(LauncherActions, DocumentMissingGivesMessage4)
{
    EXPECT_FALSE(actions.ViewDocument(u"/Documents/RA Executive Summaries.pdf"_s));
    EXPECT_EQ(Shown(), QList<unsigned>{64704});
    EXPECT_TRUE(opener->GetOpened().isEmpty());
}

TEST_F(LauncherActions, DocumentWithoutReaderAsksMessage5AndReturnsTheAnswer)
{
    Put(u"Documents/RA Executive Summaries.pdf"_s);
    // The document exists but no program can show it, which is what leads to the question.
    system.SetProgramForEverything(false);
    // The answers are used in the order they are queued: the first call gets yes and returns true,
    // the second gets no and returns false.
    prompt->QueueAnswer(IDYES);
    prompt->QueueAnswer(IDNO);
    EXPECT_TRUE(actions.ViewDocument(u"/Documents/RA Executive Summaries.pdf"_s));
    EXPECT_FALSE(actions.ViewDocument(u"/Documents/RA Executive Summaries.pdf"_s));
    EXPECT_EQ(Shown(), (QList<unsigned>{64705, 64705}));
    EXPECT_EQ(prompt->GetShown().first().type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(opener->GetOpened().isEmpty());
}

TEST_F(LauncherActions, DocumentWithReaderOpensThroughTheShellOpener)
{
    const QString document = Put(u"Documents/ANSI PMMI B155.1 2023 FINAL ANSI.pdf"_s);
    // False although the document opens: the result reports a yes to the question about a reader,
    // not success.
    EXPECT_FALSE(actions.ViewDocument(u"/Documents/ANSI PMMI B155.1 2023 FINAL ANSI.pdf"_s));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(opener->GetOpened(), QStringList{document});
}

TEST_F(LauncherActions, ViewerPageOpensTheReadersDownloadPage)
{
    actions.OpenViewerPage();
    // The address only reaches the recording opener, so no browser starts.
    EXPECT_EQ(opener->GetOpened(), QStringList{u"https://get.adobe.com/reader/"_s});
}

TEST(LauncherTitle, IsTheProductFollowedByAutorun)
{
    EXPECT_EQ(LauncherTitle(), u"Quillestra 9 Autorun"_s);
}
