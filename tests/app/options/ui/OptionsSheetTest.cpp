#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/options/OptionsValues.h"
#include "app/options/ui/ColorPickerButton.h"
#include "app/options/ui/OptionsAppearancePage.h"
#include "app/options/ui/OptionsSheet.h"
#include "core/settings/SettingsStore.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "tests/spelling/SpellingTestSession.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingHelp.h"
#include "ui/HelpPropertyPage.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

namespace {

enum Page
{
    GENERAL,
    ANALYSIS,
    LEAN,
    ASSESSMENT,
    FONTS,
    COLORS,
    LIBRARY,
    SPELLING,
    HELP
};

// The sheet over settings, a spelling session and a three-factor system of the open analysis.
class OptionsSheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_manager.Initialize();
        ASSERT_TRUE(CRiskModelList::LoadFromResource(m_system, 0, 2));
        m_previousSystem = GetRiskModelList().GetCurrent();
        GetRiskModelList().SetCurrent(&m_system, false, 0);
    }
    void TearDown() override
    {
        GetRiskModelList().Release(&m_system);
        if (m_previousSystem)
            GetRiskModelList().SetCurrent(m_previousSystem, false, 0);
    }

    // Runs the sheet; act drives it and ends it.
    int Run(const std::function<void(COptionsSheet &)> &act)
    {
        OnNextModal<COptionsSheet>([act](COptionsSheet *sheet) { act(*sheet); });
        COptionsSheet sheet;
        return sheet.RunOptionsSheet({false, [this] { ++m_restarts; }});
    }
    static QWidget *Show(COptionsSheet &sheet, int page)
    {
        EXPECT_TRUE(sheet.SetActivePage(page));
        return sheet.GetPage(page);
    }
    static void ClickOk(COptionsSheet &sheet) { FindControl<QPushButton>(&sheet, IDC_SHEET_OK)->click(); }
    static void ClickCancel(COptionsSheet &sheet) { FindControl<QPushButton>(&sheet, IDC_SHEET_CANCEL)->click(); }
    static void Retype(QWidget *page, int id, const QString &text)
    {
        auto *edit = FindControl<QLineEdit>(page, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    void Store(int id, int value) { ASSERT_TRUE(Settings().SetValue(id, &value, nullptr)); }
    std::optional<int> Stored(int id)
    {
        int value = 0;
        return Settings().GetValue(id, &value, nullptr, -1, std::nullopt, false) ? std::optional(value) : std::nullopt;
    }
    std::optional<QString> StoredText(int id)
    {
        QString text;
        return Settings().GetValue(id, nullptr, &text, -1, std::nullopt, false) ? std::optional(text) : std::nullopt;
    }
    CSettingsStore &Settings() { return m_session.Store(); }

    CSpellingTestSession m_session;
    CSpellingManager &m_manager = m_session.MakeManager();
    CRiskModel m_system;
    CRiskModel *m_previousSystem = nullptr;
    CRecordingHelp m_help;
    int m_restarts = 0;
};

TEST_F(OptionsSheetTest, CancelStoresNothingAndLeavesTheTimerAlone)
{
    QFile file(m_session.UserSettingsFile());
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    const int result = Run([](COptionsSheet &sheet) {
        Retype(Show(sheet, GENERAL), 1030, u"30"_s);
        FindControl<QCheckBox>(Show(sheet, LIBRARY), 1386)->click();
        ClickCancel(sheet);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(m_restarts, 0);
    EXPECT_FALSE(Stored(AUTO_SAVE_FILE_MINUTES));
    EXPECT_FALSE(Stored(SHARED_LIBRARY_MARK_ALERT));
    const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    EXPECT_EQ(after, before);
}

TEST_F(OptionsSheetTest, OkStoresEveryPageAndRestartsTheTimerOnce)
{
    Store(DEFAULT_LEAN_DATA_CONFIG, 1);
    const int result = Run([](COptionsSheet &sheet) {
        Retype(Show(sheet, GENERAL), 1030, u"30"_s);
        ClickOk(sheet);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_restarts, 1);
    EXPECT_EQ(Stored(AUTO_SAVE_FILE_MINUTES), 30);
    // Pages never opened store what was read.
    EXPECT_EQ(Stored(DEFAULT_LEAN_DATA_CONFIG), 1);
    EXPECT_EQ(Stored(NORMAL_COLOR), 0xFFFFFF);
    EXPECT_EQ(Stored(HELP_FACILITY), 1);
    EXPECT_EQ(StoredText(UNSPECIFIED_ITEM_TEXT), u"<None>"_s);
    EXPECT_EQ(StoredText(GRID_FONT), QString());
}

struct SFieldCase
{
    const char *label;
    int page;
    int edit;
    const char16_t *text;
    const char16_t *message; // null: accepted
};

const SFieldCase kFieldCases[] = {
    {"auto_save_4", GENERAL, 1030, u"4", u"Please enter an integer between 5 and 90."},
    {"auto_save_91", GENERAL, 1030, u"91", u"Please enter an integer between 5 and 90."},
    {"auto_save_5", GENERAL, 1030, u"5", nullptr},
    {"auto_save_90", GENERAL, 1030, u"90", nullptr},
    {"auto_save_text", GENERAL, 1030, u"ten", u"Please enter an integer."},
    {"file_size_19", GENERAL, 1032, u"19", u"Please enter an integer between 20 and 999."},
    {"file_size_1000", GENERAL, 1032, u"1000", u"Please enter an integer between 20 and 999."},
    {"file_size_20", GENERAL, 1032, u"20", nullptr},
    {"picture_count_999", GENERAL, 1031, u"999", nullptr},
    {"picture_count_1000", GENERAL, 1031, u"1000", u"Please enter an integer between 20 and 999."},
    {"speeding_9", ANALYSIS, 1505, u"9", u"Please enter an integer between 10 and 5000."},
    {"over_analysis_5001", ANALYSIS, 1499, u"5001", u"Please enter an integer between 10 and 5000."},
    {"over_analysis_5000", ANALYSIS, 1499, u"5000", nullptr},
};

TEST_F(OptionsSheetTest, NumberFieldsRefuseValuesOutsideTheirRange)
{
    for (const SFieldCase &c : kFieldCases) {
        SCOPED_TRACE(c.label);
        m_session.Prompt().ClearShown();
        bool stayedOpen = false;
        const int result = Run([&c, &stayedOpen](COptionsSheet &sheet) {
            QWidget *page = Show(sheet, c.page);
            Retype(page, c.edit, QString::fromUtf16(c.text));
            ClickOk(sheet);
            stayedOpen = sheet.isVisible();
            if (stayedOpen) {
                EXPECT_EQ(sheet.focusWidget(), FindControl<QLineEdit>(page, c.edit));
                ClickCancel(sheet);
            }
        });
        const auto &shown = m_session.Prompt().GetShown();
        if (c.message) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(result, 2);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].text, QString::fromUtf16(c.message));
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(shown.isEmpty());
        }
    }
}

struct SFollowCase
{
    int page;
    int check;
    std::vector<int> followers;
};

TEST_F(OptionsSheetTest, ChecksEnableTheControlsThatDependOnThem)
{
    const SFollowCase cases[] = {
        {GENERAL, 1380, {1030, 1382, 1381}},
        {GENERAL, 1387, {1032, 1388, 1031, 1389, 2049, 2050}},
        {ANALYSIS, 1498, {1499, 1500, 1501, 1502}},
        {ANALYSIS, 1503, {1505, 1506, 1504, 1507}},
        {LEAN, 1416, {1697}},
        {LIBRARY, 1383, {1387}},
        {LIBRARY, 1384, {1385}},
    };
    Run([&cases](COptionsSheet &sheet) {
        for (const SFollowCase &c : cases) {
            SCOPED_TRACE(c.check);
            QWidget *page = Show(sheet, c.page);
            auto *check = FindControl<QCheckBox>(page, c.check);
            ASSERT_NE(check, nullptr);
            for (const bool ticked : {!check->isChecked(), check->isChecked()}) {
                QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
                ASSERT_EQ(check->isChecked(), ticked);
                for (const int id : c.followers) {
                    QWidget *follower = FindControl<QWidget>(page, id);
                    ASSERT_NE(follower, nullptr) << id;
                    EXPECT_EQ(follower->isEnabled(), ticked) << id;
                }
            }
        }
        ClickCancel(sheet);
    });
}

TEST_F(OptionsSheetTest, MissingBrowserShowsTheDefaultOneWhichOkStoresOnlyFromTheOpenedPage)
{
    Store(HELP_FACILITY, 2);
    Run([](COptionsSheet &sheet) { ClickOk(sheet); });
    EXPECT_EQ(Stored(HELP_FACILITY), 2);

    Run([](COptionsSheet &sheet) {
        auto *viewer = FindControl<QComboBox>(Show(sheet, HELP), 1269);
        EXPECT_EQ(viewer->count(), 1);
        EXPECT_EQ(viewer->currentText(), u"Use default browser"_s);
        ClickOk(sheet);
    });
    EXPECT_EQ(Stored(HELP_FACILITY), 1);

    Store(HELP_FACILITY, 9);
    Run([](COptionsSheet &sheet) {
        EXPECT_EQ(FindControl<QComboBox>(Show(sheet, HELP), 1269)->currentIndex(), -1);
        ClickOk(sheet);
    });
    EXPECT_EQ(Stored(HELP_FACILITY), -1);
}

TEST_F(OptionsSheetTest, NewItemStorageListIsTheSettingInverted)
{
    Run([](COptionsSheet &sheet) {
        auto *storage = FindControl<QComboBox>(Show(sheet, ANALYSIS), 1819);
        EXPECT_EQ(storage->currentText(), u"Dynamic Checklist (Permanent Items)"_s);
        storage->setCurrentIndex(1);
        ClickOk(sheet);
    });
    EXPECT_EQ(Stored(ADD_NEW_ITEMS_TO_DICTIONARY), 0);
}

TEST_F(OptionsSheetTest, FactorCaptionsNameTheFactorsOfTheAnalysisSystem)
{
    Run([](COptionsSheet &sheet) {
        QWidget *page = Show(sheet, ASSESSMENT);
        EXPECT_EQ(FindControl<QCheckBox>(page, 1422)->text(), u"Factor 1 (Severity)"_s);
        EXPECT_EQ(FindControl<QCheckBox>(page, 1423)->text(), u"Factor 2 (Exposure)"_s);
        EXPECT_EQ(FindControl<QCheckBox>(page, 1424)->text(), u"Factor 3 (Avoidance)"_s);
        ClickCancel(sheet);
    });
}

TEST_F(OptionsSheetTest, UnspecifiedTextLongerThanTheLimitIsShownWholeAndRefused)
{
    const QString tooLong(251, u'x');
    Settings().SetValue(UNSPECIFIED_ITEM_TEXT, nullptr, &tooLong);
    Run([&tooLong](COptionsSheet &sheet) {
        QWidget *page = Show(sheet, ASSESSMENT);
        EXPECT_EQ(FindControl<QLineEdit>(page, 1030)->text(), tooLong);
        ClickOk(sheet);
        EXPECT_TRUE(sheet.isVisible());
        Retype(page, 1030, u"(none)"_s);
        ClickOk(sheet);
    });
    ASSERT_EQ(m_session.Prompt().GetShown().size(), 1);
    EXPECT_EQ(m_session.Prompt().GetShown()[0].text, u"Please enter no more than 250 characters."_s);
    EXPECT_EQ(StoredText(UNSPECIFIED_ITEM_TEXT), u"(none)"_s);
}

TEST_F(OptionsSheetTest, EmptyGridFontBecomesTheGridsStandardFontWhenTheFontsPageOpens)
{
    Run([](COptionsSheet &sheet) {
        Show(sheet, FONTS);
        ClickOk(sheet);
    });
    const QString standard = LogFontToString(COptionsAppearancePage::GridDefaultLogFont(), 0);
    EXPECT_EQ(StoredText(GRID_FONT), standard);
    EXPECT_EQ(StoredText(GUIDE_FONT), standard);
    EXPECT_FALSE(COptionsAppearancePage::GridDefaultLogFont().lfFaceName.isEmpty());
}

TEST_F(OptionsSheetTest, FontResetTakesTheStandardFontInBlack)
{
    const QString red = u"-20,0,0,0,700,1,0,0,0,0,0,0,0,Serif,255"_s;
    Settings().SetValue(GRID_FONT, nullptr, &red);
    Run([](COptionsSheet &sheet) {
        FindControl<QPushButton>(Show(sheet, FONTS), COptionsAppearancePage::IDC_GRID_RESET)->click();
        ClickOk(sheet);
    });
    EXPECT_EQ(StoredText(GRID_FONT), LogFontToString(COptionsAppearancePage::GridDefaultLogFont(), 0));
}

TEST_F(OptionsSheetTest, ColourResetTakesTheBuiltInColour)
{
    Store(NORMAL_COLOR, 0x123456);
    Store(ACTIVE_COLOR, 0x654321);
    Run([](COptionsSheet &sheet) {
        QWidget *page = Show(sheet, COLORS);
        auto *picker = FindControl<CColorPickerButton>(page, 1821);
        EXPECT_EQ(picker->GetColor(), 0x123456u);
        FindControl<QPushButton>(page, 1826)->click();
        EXPECT_EQ(picker->GetColor(), 0xFFFFFFu);
        EXPECT_EQ(FindControl<CColorPickerButton>(page, 1825)->GetColor(), 0x654321u);
        ClickOk(sheet);
    });
    EXPECT_EQ(Stored(NORMAL_COLOR), 0xFFFFFF);
    EXPECT_EQ(Stored(ACTIVE_COLOR), 0x654321);
}

TEST_F(OptionsSheetTest, SpellingDepthOfNoChoiceShowsSlowAndOkStoresIt)
{
    ASSERT_NE(m_manager.FindCurrentLanguage(), nullptr);
    m_manager.SetMinSuggestDepth(40);
    Run([](COptionsSheet &sheet) { ClickOk(sheet); });
    EXPECT_EQ(m_manager.GetMinSuggestDepth(), 40) << "the page was never opened";

    Run([](COptionsSheet &sheet) {
        QWidget *page = Show(sheet, SPELLING);
        EXPECT_TRUE(FindControl<QRadioButton>(page, 1053)->isChecked());
        EXPECT_EQ(FindControl<QComboBox>(page, 1059)->currentText(), u"American English"_s);
        FindControl<QCheckBox>(page, 1022)->setChecked(true);
        ClickOk(sheet);
    });
    EXPECT_EQ(m_manager.GetMinSuggestDepth(), 75);
    EXPECT_EQ(m_manager.GetOption(0x100), 1);
}

TEST_F(OptionsSheetTest, TopicHelpButtonOpensTheActivePagesTopic)
{
    Run([](COptionsSheet &sheet) {
        Show(sheet, LIBRARY);
        auto *help = FindControl<QPushButton>(&sheet, 1176);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->toolTip().contains(u"Display Topic Help"_s));
        help->click();
        Show(sheet, GENERAL);
        help->click();
        ClickCancel(sheet);
    });
    EXPECT_EQ(m_help.calls, (QStringList{u"topic 625"_s, u"topic 157"_s}));
}

} // namespace
