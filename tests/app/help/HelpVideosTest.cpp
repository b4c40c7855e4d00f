/*
 * Checks that video ids 1 to 10 lead to fixed titles and to files in one folder, and that playing
 * a video hands its file to the desktop. Titles and paths come from the id alone, while Play also
 * needs the file on disk and a shell that accepts it. The scoped prompt and shell opener record
 * what would be shown or started, so each test reads the outcome from those two lists.
 */
#include "app/help/HelpVideos.h"

#include <QTemporaryDir>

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

class HelpVideosTest : public testing::Test
{
protected:
    // Declared first because the initializer of m_videos calls filePath on it. The Videos folder
    // itself is not created here, so a test that needs a video must write one.
    QTemporaryDir m_folder;
    CHelpVideos m_videos{m_folder.filePath(u"Videos"_s)};
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScopedRecordingShellOpener m_shell;
};

} // namespace

TEST_F(HelpVideosTest, NamesTheTenVideos)
{
    const struct
    {
        unsigned id;
        QString file;
        QString title;
    } videos[] = {
        {1, u"Overview of quillestra.mp4"_s, u"Overview"_s},
        {2, u"Working with Control Systems.mp4"_s, u"Working with Control Systems"_s},
        {3, u"Task based.Hazard based.mp4"_s, u"Task based or Hazard based"_s},
        {4, u"Shortcuts.mp4"_s, u"Shortcuts"_s},
        {5, u"Resources.mp4"_s, u"Resources"_s},
        {6, u"Reports.mp4"_s, u"Working with Reports"_s},
        {7, u"Product.Process.Guide Me.mp4"_s, u"Utilizing the Guide Me feature"_s},
        {8, u"Dealing with Redundancy.mp4"_s, u"Dealing with Redundancy"_s},
        {9, u"Understanding Cause.Failure mode.mp4"_s, u"Understanding Cause/Failure Mode"_s},
        {10, u"Alternative Methods.mp4"_s, u"Applying Alternative Methods"_s},
    };
    for (const auto &video : videos) {
        QString title;
        ASSERT_TRUE(m_videos.GetTitle(video.id, title)) << video.id;
        EXPECT_EQ(title, video.title);
        SResolvedHelpTarget resolved;
        // No video has been written in this test, so resolving has to succeed without looking for
        // the file.
        ASSERT_TRUE(m_videos.ResolveVideo(video.id, resolved));
        EXPECT_EQ(resolved.target, m_folder.filePath(u"Videos/"_s + video.file));
        EXPECT_EQ(resolved.kind, HELP_VIDEO_FILE);
        EXPECT_TRUE(resolved.anchor.isEmpty());
        EXPECT_TRUE(resolved.alternative.isEmpty());
    }
}

TEST_F(HelpVideosTest, AnUnknownVideoDoesNothing)
{
    QString title = u"unchanged"_s;
    SResolvedHelpTarget resolved;
    // 0 and 11 lie just outside the two ends of the known range.
    for (unsigned id : {0u, 11u, 33258u}) {
        EXPECT_FALSE(m_videos.GetTitle(id, title));
        EXPECT_FALSE(m_videos.ResolveVideo(id, resolved));
        EXPECT_FALSE(m_videos.Play(id));
    }
    // A failed lookup must leave the caller's text as it was.
    EXPECT_EQ(title, u"unchanged"_s);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
    EXPECT_TRUE(m_shell->GetOpened().isEmpty());
}

TEST_F(HelpVideosTest, PlaysWithTheDesktopAndReportsAVideoThatCannotStart)
{
    // Missing: no player is started and the user hears why.
    EXPECT_FALSE(m_videos.Play(4));
    EXPECT_TRUE(m_shell->GetOpened().isEmpty());

    // The name differs in case from the table's "Shortcuts.mp4", so the file has to be found
    // regardless of case and opened under the name it has on disk.
    const QString video = WriteHelpFile(m_folder.filePath(u"Videos"_s), u"shortcuts.MP4"_s);
    EXPECT_TRUE(m_videos.Play(4));
    EXPECT_EQ(m_shell->GetOpened(), QStringList{video});

    m_shell->SetAnswer(false);
    EXPECT_FALSE(m_videos.Play(4));
    // One message for the missing file and one for the refused start; the successful play between
    // them adds none.
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    for (const CScriptedPrompt::Shown &shown : m_prompt->GetShown()) {
        EXPECT_EQ(shown.text, LoadResString(IDS_DOCUMENT_LAUNCH_FAILED));
        EXPECT_EQ(shown.type, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    }
}
