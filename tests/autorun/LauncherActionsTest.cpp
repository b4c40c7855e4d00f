#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "autorun/LauncherActions.h"
#include "autorun/LauncherDoubles.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/shell/RecordingShellOpener.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

// A medium in a temporary folder (its name has a space), with the launcher's actions over doubles.
class LauncherActions : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(Medium()));
    }

    QString Medium() const { return m_root.filePath(u"Quillestra CD"_s); }

    QString Put(const QString &relative) const
    {
        const QString path = Medium() + u'/' + relative;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }

    // The messages shown, by their texts' string numbers.
    QList<unsigned> Shown()
    {
        QList<unsigned> ids;
        for (const CScriptedPrompt::Shown &shown : m_prompt->GetShown()) {
            unsigned found = 0;
            for (unsigned id = 64701; id <= 64711 && !found; ++id) {
                if (LoadResString(id) == shown.text)
                    found = id;
            }
            ids.append(found);
        }
        return ids;
    }

    QTemporaryDir m_root;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScopedRecordingShellOpener m_opener;
    CLauncherSystemDouble m_system;
    CPackageQueryDouble m_packages;
    CLauncherActions m_actions{Medium(), m_system, m_packages};
};

} // namespace

TEST_F(LauncherActions, InstallWithoutThePackageOnTheMediumShowsMessage4)
{
    Put(u"setup.exe"_s);
    Put(u"other_9.0.0_amd64.deb"_s);
    m_actions.Install();
    EXPECT_EQ(Shown(), QList<unsigned>{64704});
    EXPECT_EQ(m_prompt->GetShown().first().text,
        u"Unable to locate the components necessary for this operation.\n\nPlease ensure that youre running this "
        "application from the proper location and that any required removable media is available."_s);
    EXPECT_TRUE(m_system.GetStarted().isEmpty());
}

TEST_F(LauncherActions, InstallHandsTheNewestPackageToTheSystemsInstallerAsOneArgument)
{
    Put(u"quillestra_9.0.2_amd64.deb"_s);
    const QString newest = Put(u"quillestra_9.0.10_amd64.deb"_s);
    m_actions.Install();
    EXPECT_TRUE(Shown().isEmpty());
    ASSERT_EQ(m_system.GetStarted().size(), 1);
    const CLauncherSystemDouble::SStarted &started = m_system.GetStarted().first();
    EXPECT_EQ(started.program, u"pkexec"_s);
    EXPECT_EQ(started.arguments, (QStringList{u"/usr/bin/apt-get"_s, u"install"_s, u"--yes"_s, newest}));
    EXPECT_EQ(started.workingFolder, Medium());
}

TEST_F(LauncherActions, RunAndUninstallUseTheInstallFolder)
{
    m_packages.SetState({true, u"9.0.0"_s, u"/opt/My Programs/bin/"_s});
    ASSERT_TRUE(m_actions.ReadInstallState());
    m_actions.Run();
    m_actions.Uninstall();
    ASSERT_EQ(m_system.GetStarted().size(), 2);
    EXPECT_EQ(m_system.GetStarted()[0].program, u"/opt/My Programs/bin/quillestra"_s);
    EXPECT_TRUE(m_system.GetStarted()[0].arguments.isEmpty());
    EXPECT_EQ(m_system.GetStarted()[0].workingFolder, u"/opt/My Programs/bin"_s);
    EXPECT_EQ(m_system.GetStarted()[1].program, u"pkexec"_s);
    EXPECT_EQ(m_system.GetStarted()[1].arguments,
        (QStringList{u"/usr/bin/apt-get"_s, u"remove"_s, u"--yes"_s, u"quillestra"_s}));
    EXPECT_EQ(m_system.GetStarted()[1].workingFolder, u"/opt/My Programs/bin"_s);
}

TEST_F(LauncherActions, RunWithoutPackageFolderUsesTheUsersInstallDir)
{
    m_settings.Registry().WriteText(
        RegistryRoot::LocalMachine, u"Software\\Tarrowmere\\Quillestra\\9.0"_s, u"InstallDir"_s, u"/opt/machine"_s);
    m_settings.Registry().WriteText(
        RegistryRoot::CurrentUser, u"Software\\Tarrowmere\\Quillestra\\9.0"_s, u"InstallDir"_s, u"/home/ann/Q/"_s);
    m_packages.SetState({true, u"9.0.0"_s, QString()});
    ASSERT_TRUE(m_actions.ReadInstallState());
    m_actions.Run();
    ASSERT_EQ(m_system.GetStarted().size(), 1);
    EXPECT_EQ(m_system.GetStarted().first().program, u"/home/ann/Q/quillestra"_s);
}

TEST_F(LauncherActions, HelpAndTutorialPages)
{
    const struct
    {
        const char *label;
        void (CLauncherActions::*view)();
        const char16_t *page; // put on the medium unless null
        bool program;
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
        QTemporaryDir medium;
        CScopedScriptedPrompt prompt;
        CScopedRecordingShellOpener opener;
        CLauncherSystemDouble system;
        system.SetProgramForEverything(c.program);
        CLauncherActions actions(medium.path(), system, m_packages);
        QString page;
        if (c.page) {
            page = medium.filePath(QString::fromUtf16(c.page));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(page).absolutePath()));
            QFile file(page);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        (actions.*c.view)();
        ASSERT_EQ(prompt->GetShown().size(), c.messages.size());
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(prompt->GetShown().first().text, LoadResString(c.messages.first()));
            EXPECT_EQ(prompt->GetShown().first().type, MB_OK | c.icon);
        }
        EXPECT_EQ(opener->GetOpened(), c.opened ? QStringList{page} : QStringList{});
        EXPECT_TRUE(system.GetStarted().isEmpty());
    }
}

TEST_F(LauncherActions, DocumentMissingGivesMessage4)
{
    EXPECT_FALSE(m_actions.ViewDocument(u"/Documents/RA Executive Summaries.pdf"_s));
    EXPECT_EQ(Shown(), QList<unsigned>{64704});
    EXPECT_TRUE(m_opener->GetOpened().isEmpty());
}

TEST_F(LauncherActions, DocumentWithoutReaderAsksMessage5AndReturnsTheAnswer)
{
    Put(u"Documents/RA Executive Summaries.pdf"_s);
    m_system.SetProgramForEverything(false);
    m_prompt->QueueAnswer(IDYES);
    m_prompt->QueueAnswer(IDNO);
    EXPECT_TRUE(m_actions.ViewDocument(u"/Documents/RA Executive Summaries.pdf"_s));
    EXPECT_FALSE(m_actions.ViewDocument(u"/Documents/RA Executive Summaries.pdf"_s));
    EXPECT_EQ(Shown(), (QList<unsigned>{64705, 64705}));
    EXPECT_EQ(m_prompt->GetShown().first().type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(m_opener->GetOpened().isEmpty());
}

TEST_F(LauncherActions, DocumentWithReaderOpensThroughTheShellOpener)
{
    const QString document = Put(u"Documents/ANSI PMMI B155.1 2023 FINAL ANSI.pdf"_s);
    EXPECT_FALSE(m_actions.ViewDocument(u"/Documents/ANSI PMMI B155.1 2023 FINAL ANSI.pdf"_s));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(m_opener->GetOpened(), QStringList{document});
}

TEST_F(LauncherActions, ViewerPageOpensTheReadersDownloadPage)
{
    m_actions.OpenViewerPage();
    EXPECT_EQ(m_opener->GetOpened(), QStringList{u"https://get.adobe.com/reader/"_s});
}

TEST(LauncherTitle, IsTheProductFollowedByAutorun)
{
    EXPECT_EQ(LauncherTitle(), u"Quillestra 9 Autorun"_s);
}
