#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/help/HelpStringIds.h"
#include "app/help/ProgramHelp.h"
#include "app/ui/MainFrame.h"
#include "core/services/StringTable.h"
#include "platform/shell/RecordingShellOpener.h"
#include "tests/app/ui/ProgramTestBase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QMenu *Submenu(const QList<QAction *> &actions, const QString &title)
{
    for (QAction *action : actions) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Help > Help Videos of the main window, opened once, as a user's click does, which updates its
// commands; null when the menu bar has no such menu.
QMenu *OpenHelpVideosMenu(CMainFrame &frame)
{
    QMenu *help = Submenu(frame.menuBar()->actions(), u"&Help"_s);
    QMenu *videos = help ? Submenu(help->actions(), u"Help &Videos"_s) : nullptr;
    if (!videos)
        return nullptr;
    help->popup(QPoint());
    videos->popup(QPoint());
    videos->hide();
    help->hide();
    return videos;
}

// Writes an executable shell script.
bool WriteScript(const QString &path, const QByteArray &script)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts folder first on PATH while the guard lives.
class CScopedPath
{
public:
    explicit CScopedPath(const QString &folder)
        : m_previous(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder) + ':' + m_previous);
    }
    ~CScopedPath() { qputenv("PATH", m_previous); }
    CScopedPath(const CScopedPath &) = delete;
    CScopedPath &operator=(const CScopedPath &) = delete;

private:
    QByteArray m_previous;
};

// The program with the built program's folder as its own, where its help videos lie, and its help in
// place as the program puts it.
class HelpVideosMenuTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        m_previousHome = qgetenv("QUILLESTRA_HOME");
        qputenv("QUILLESTRA_HOME", QUILL_BUILT_PROGRAM_FOLDER);
        ProgramTestBase::SetUp();
        m_help = InstallProgramHelp();
    }
    void TearDown() override
    {
        m_help.reset();
        ProgramTestBase::TearDown();
        qputenv("QUILLESTRA_HOME", m_previousHome);
    }

    QByteArray m_previousHome;
    std::unique_ptr<CProgramHelp> m_help;
};

} // namespace

TEST_F(HelpVideosMenuTest, EachHelpVideoChosenFromTheMenuGoesToThePlayer)
{
    // In place of the desktop's player, over the one the program's help installed.
    CScopedRecordingShellOpener player;
    Start({});
    ASSERT_TRUE(Frame());
    m_prompt->ClearShown(); // what start-up said about the program folder's library
    QMenu *videos = OpenHelpVideosMenu(*Frame());
    ASSERT_TRUE(videos);

    const QString folder = QDir::cleanPath(QStringLiteral(QUILL_BUILT_PROGRAM_FOLDER "/Videos"));
    const QList<QAction *> items = videos->actions();
    EXPECT_EQ(items.size(), 10);
    for (QAction *item : items) {
        SCOPED_TRACE(item->text().toStdString());
        ASSERT_TRUE(item->isEnabled());
        const qsizetype played = player->GetOpened().size();
        item->trigger();
        // No "An error occurred while attempting to launch the target document."
        EXPECT_TRUE(m_prompt->GetShown().isEmpty());
        ASSERT_EQ(player->GetOpened().size(), played + 1);
        const QFileInfo video(player->GetOpened().last());
        EXPECT_TRUE(video.isFile());
        EXPECT_EQ(video.absolutePath(), folder);
        EXPECT_EQ(video.suffix(), u"mp4"_s);
        m_prompt->ClearShown();
    }
}

// The desktop's own opener, with the desktop's utilities on PATH standing in for those of a desktop:
// xdg-open notes what it is handed, and xdg-mime names the program for video/mp4 that a case sets, or
// none; the user's data folder holds the desktop entries it may name. A video that no installed program
// plays is told, as one that cannot be handed over at all, and goes to no opener that would only fail
// where nobody sees: a player that was removed is still named as the default.
TEST_F(HelpVideosMenuTest, AVideoThatNoProgramPlaysIsTold)
{
    // Offscreen, the toolkit hands no file to the desktop: only a display tells the cases apart.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"xcb"_s)
        GTEST_SKIP() << "runs on a virtual X server of its own (videos.*.xvfb)";
    QTemporaryDir desktop;
    ASSERT_TRUE(desktop.isValid());
    const QString handed = desktop.filePath(u"handed"_s);
    const QString player = desktop.filePath(u"player"_s);
    ASSERT_TRUE(WriteScript(
        desktop.filePath(u"xdg-open"_s), "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(handed) + "'\n"));
    ASSERT_TRUE(WriteScript(desktop.filePath(u"xdg-mime"_s),
        "#!/bin/sh\n[ \"$1 $2\" = 'query default' ] || exit 1\n[ \"$3\" = video/mp4 ] && cat '"
            + QFile::encodeName(player) + "'\nexit 0\n"));
    ASSERT_TRUE(WriteScript(desktop.filePath(u"example-player"_s), "#!/bin/sh\n"));
    const CScopedPath path(desktop.path());
    // The entries of an installed player and of one whose program was removed.
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    ASSERT_TRUE(QDir().mkpath(applications));
    for (const auto &[id, program] : {std::pair{"org.example.Player.desktop", "example-player"},
             {"org.example.Removed.desktop", "removed-player"}}) {
        ASSERT_TRUE(WriteScript(applications + u'/' + QString::fromLatin1(id),
            "[Desktop Entry]\nType=Application\nName=Player\nExec=" + QByteArray(program) + " %U\n"));
    }

    Start({});
    ASSERT_TRUE(Frame());
    QMenu *videos = OpenHelpVideosMenu(*Frame());
    ASSERT_TRUE(videos);
    QAction *overview = videos->actions().value(0);
    ASSERT_TRUE(overview);
    ASSERT_EQ(overview->text(), u"&1. Overview"_s);

    const struct
    {
        QByteArray program; // what xdg-mime names for video/mp4
        bool told;
    } cases[] = {
        {"", true},
        {"org.example.Removed.desktop\n", true},
        {"org.example.Uninstalled.desktop\n", true}, // its entry gone as well
        {"org.example.Player.desktop\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        QFile programs(player);
        ASSERT_TRUE(programs.open(QIODevice::WriteOnly));
        programs.write(c.program);
        programs.close();
        m_prompt->ClearShown();
        overview->trigger();
        if (c.told) {
            ASSERT_EQ(m_prompt->GetShown().size(), 1);
            EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(IDS_DOCUMENT_LAUNCH_FAILED));
        } else {
            EXPECT_TRUE(m_prompt->GetShown().isEmpty());
        }
    }
    // Only the video that an installed program plays went to the opener.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(handed); }, 10000));
    const QList<QByteArray> opened = ReadAll(handed).trimmed().split('\n');
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("/Videos/Overview%20of%20quillestra.mp4")) << opened[0].toStdString();
}
