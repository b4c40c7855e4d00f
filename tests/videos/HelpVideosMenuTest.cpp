#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "app/help/ProgramHelp.h"
#include "app/ui/MainFrame.h"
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
    QMenu *help = Submenu(Frame()->menuBar()->actions(), u"&Help"_s);
    ASSERT_TRUE(help);
    QMenu *videos = Submenu(help->actions(), u"Help &Videos"_s);
    ASSERT_TRUE(videos);
    // Opened once, as a user's click does, which updates its commands.
    help->popup(QPoint());
    videos->popup(QPoint());
    videos->hide();
    help->hide();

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
