#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/options/ui/OptionsSheet.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/services/ChangeNotification.h"
#include "core/settings/SettingsStore.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpPropertyPage.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

constexpr int AUTO_SAVE_ENABLE = 16;
constexpr int AUTO_SAVE_MINUTES = 17;
constexpr int FORCE_FIRST_RUN = 62;
constexpr int IGNORE_FIRST_RUN = 63;
constexpr int PERIODIC_TIMER = 1;

// The running program, counting the option changes it announces.
class OptionsFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        RegisterChangeCallback(ChangeKinds::OPTIONS, &Count, &m_announced);
        // Stopped, so that a running timer afterwards was started by the sheet.
        Frame()->StopAutoSaveTimers();
    }
    void TearDown() override
    {
        UnregisterChangeCallback(ChangeKinds::OPTIONS, &Count, &m_announced);
        ProgramTestBase::TearDown();
    }
    static void Count(unsigned, void *context) { ++*static_cast<int *>(context); }

    // Tools > Options as the user reaches it; act drives the sheet on its General page.
    void RunFromMenu(const std::function<void(COptionsSheet &, QWidget &)> &act)
    {
        QString menu;
        QAction *options = OpenMenuCommand(*Frame(), OPTIONS, &menu);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(menu, u"T&ools"_s);
        EXPECT_EQ(options->text(), u"&Options..."_s);
        ASSERT_TRUE(options->isEnabled());
        bool shown = false;
        OnNextModal<COptionsSheet>([&act, &shown](COptionsSheet *sheet) {
            shown = true;
            EXPECT_EQ(sheet->windowTitle(), u"Options"_s);
            act(*sheet, *sheet->GetPage(0));
        });
        options->trigger();
        EXPECT_TRUE(shown);
    }
    std::optional<int> Stored(int id)
    {
        int value = 0;
        return m_settings.Store().GetValue(id, &value, nullptr, -1, std::nullopt, false) ? std::optional(value)
                                                                                         : std::nullopt;
    }
    static void Click(QWidget &sheet, int id) { FindControl<QPushButton>(&sheet, id)->click(); }

    int m_announced = 0;
};

TEST_F(OptionsFrameTest, OkStoresTheChangeRestartsTheAutoSaveTimerAndAnnouncesIt)
{
    RunFromMenu([](COptionsSheet &sheet, QWidget &general) {
        auto *minutes = FindControl<QLineEdit>(&general, 1030);
        minutes->selectAll();
        QTest::keyClicks(minutes, u"30"_s);
        Click(sheet, IDC_SHEET_OK);
    });
    EXPECT_EQ(Stored(AUTO_SAVE_MINUTES), 30);
    EXPECT_TRUE(Frame()->IsTimerActive(PERIODIC_TIMER));
    EXPECT_EQ(m_announced, 1);
}

TEST_F(OptionsFrameTest, AutoSaveSwitchedOffLeavesTheTimerStopped)
{
    Frame()->StartAutoSaveTimer();
    RunFromMenu([](COptionsSheet &sheet, QWidget &general) {
        FindControl<QCheckBox>(&general, 1380)->click();
        Click(sheet, IDC_SHEET_OK);
    });
    EXPECT_EQ(Stored(AUTO_SAVE_ENABLE), 0);
    EXPECT_FALSE(Frame()->IsTimerActive(PERIODIC_TIMER));
}

TEST_F(OptionsFrameTest, CancelStoresNothingAnnouncesNothingAndLeavesTheTimerAlone)
{
    RunFromMenu([](COptionsSheet &sheet, QWidget &general) {
        auto *minutes = FindControl<QLineEdit>(&general, 1030);
        minutes->selectAll();
        QTest::keyClicks(minutes, u"30"_s);
        Click(sheet, IDC_SHEET_CANCEL);
    });
    EXPECT_FALSE(Stored(AUTO_SAVE_MINUTES));
    EXPECT_FALSE(Frame()->IsTimerActive(PERIODIC_TIMER));
    EXPECT_EQ(m_announced, 0);
}

TEST_F(OptionsFrameTest, SetupWizardRequestMakesTheNextStartAFirstRun)
{
    RunFromMenu([](COptionsSheet &sheet, QWidget &general) {
        FindControl<QCheckBox>(&general, 1385)->click();
        Click(sheet, IDC_SHEET_OK);
    });
    EXPECT_EQ(Stored(FORCE_FIRST_RUN), 1);

    // The next start's first-run detection, for a user who has not switched first runs off.
    const int off = 0;
    m_settings.Store().SetValue(IGNORE_FIRST_RUN, &off, nullptr);
    m_app->DetectFirstRun();
    EXPECT_TRUE(m_app->IsFirstRun());
    EXPECT_EQ(Stored(FORCE_FIRST_RUN), 0);
}

} // namespace
