/*
 * Checks the trip of the option pages' values from the settings store into SOptionsValues and
 * back. ReadOptionValues gathers numbers, texts and spelling options, and WriteOptionValues stores
 * them and passes the spelling options to the engine. One table of numbers serves both directions:
 * the reading test stores the stored column and expects the shown one, and the writing test does
 * the reverse. The session supplies the store and the spelling manager that the tests share with
 * the code.
 */
#include <gtest/gtest.h>

#include "app/options/OptionsValues.h"
#include "core/settings/SettingsStore.h"
#include "spelling/SpellingLanguage.h"
#include "tests/spelling/SpellingTestSession.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

namespace {

class OptionsValuesTest : public testing::Test
{
protected:
    // Reading and writing the options both use the spelling manager, so it is initialized before
    // each test body.
    void SetUp() override { m_manager.Initialize(); }

    // Must stay the first member, because the two references below are obtained from it.
    CSpellingTestSession m_session;
    CSpellingManager &m_manager = m_session.MakeManager();
    CSettingsStore &m_store = m_session.Store();

    int Stored(int id)
    {
        // No case uses this number, so a read that leaves it untouched cannot pass for a stored
        // value.
        int number = -12345;
        EXPECT_TRUE(m_store.GetValue(id, &number, nullptr, -1, std::nullopt, false)) << "setting " << id;
        return number;
    }
    QString StoredText(int id)
    {
        QString text;
        // A missing setting is reported here, and the empty text still goes back so that the
        // caller's comparison runs too.
        EXPECT_TRUE(m_store.GetValue(id, nullptr, &text, -1, std::nullopt, false)) << "setting " << id;
        return text;
    }
};

// What each page shows for a stored value, and what OK stores for what the page holds.
struct SNumberCase
{
    int id;
    int stored;
    // Equal to stored except for ADD_NEW_ITEMS_TO_DICTIONARY, where the list position is the
    // reverse of the stored value.
    int shown;
};

// Several values stay away from the built-in defaults, such as 42 minutes against 15 and 500 MB
// against 75, so a read that falls back to the default is noticed.
const SNumberCase kNumberCases[] = {
    {REVIEW_WARNING_DEFAULT, 1, 1},
    {HELP_FACILITY, 3, 3},
    {HELP_USE_SIMPLE_INTERFACE, 0, 0},
    {HELP_DISABLE_SUB_TOPICS, 1, 1},
    {RISK_MODEL_WARNING, 0, 0},
    {AUTO_SAVE_FILE_ENABLE, 0, 0},
    {AUTO_SAVE_FILE_MINUTES, 42, 42},
    {AUTO_SAVE_FILE_PROMPT, 0, 0},
    {WELCOME_DIALOG, 0, 0},
    {SPLASH, 0, 0},
    {FORCE_FIRST_RUN, 1, 1},
    {SUB_PROCESS_VIEW_ALERT, 0, 0},
    {FILE_SIZE_WARNING, 0, 0},
    {FILE_SIZE_WARNING_COUNT, 300, 300},
    {FILE_SIZE_WARNING_MB, 500, 500},
    {RISK_MODEL_SYNC_CHECK, 0, 0},
    {RISK_MODEL_SYNC_CHECK_SECURITY, 0, 0},
    {DICTIONARY_SYNC_CHECK, 0, 0},
    {DICTIONARY_SYNC_CHECK_NO_PROMPT, 1, 1},
    {SHARED_LIBRARY_MARK_ALERT, 0, 0},
    {CONFIRM_LOCKED_DICT_REPLACE, 0, 0},
    {FACTOR1_AUTO_FILL, 0, 0},
    {FACTOR2_AUTO_FILL, 1, 1},
    {FACTOR3_AUTO_FILL, 1, 1},
    {HYPERLINK_NO_PRE_PROCESSING, 1, 1},
    {NUMBERED_ITEMS_IN_ANALYSIS, 0, 0},
    // Shown as a list index: 0 "Dynamic Checklist (Permanent Items)" stands for 1.
    {ADD_NEW_ITEMS_TO_DICTIONARY, 0, 1},
    {OVER_ANALYSIS_WARNING, 0, 0},
    {OVER_ANALYSIS_COUNT, 400, 400},
    {SPEEDING_ANALYSIS_ALERT, 0, 0},
    {SPEEDING_ANALYSIS_COUNT, 77, 77},
    {DEFAULT_LEAN_DATA_CONFIG, 1, 1},
    {DEFAULT_LEAN_DISTANCE_UNITS, 2, 2},
    {DELAY_INFO_ALERT, 0, 0},
    {DELAY_AUTO_ADD, 0, 0},
    {NORMAL_COLOR, 0x123456, 0x123456},
    {READ_ONLY_COLOR, 0x00FF00, 0x00FF00},
    {INCOMPLETE_COLOR, 0x0000FF, 0x0000FF},
    {FILTERED_COLOR, 0xABCDEF, 0xABCDEF},
    {ACTIVE_COLOR, 0x010203, 0x010203},
};

TEST_F(OptionsValuesTest, ReadsEveryPageSettingAsStored)
{
    for (const SNumberCase &c : kNumberCases)
        ASSERT_TRUE(m_store.SetValue(c.id, &c.stored, nullptr));
    const QString texts[] = {
        u"(none given)"_s, u"-12,0,0,0,400,0,0,0,0,0,0,0,0,Arial,0"_s, u"-9,0,0,0,700,0,0,0,0,0,0,0,0,Arial,255"_s};
    // Paired with texts by position, so both arrays must keep the same order.
    const int textIds[] = {UNSPECIFIED_ITEM_TEXT, GRID_FONT, GUIDE_FONT};
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(m_store.SetValue(textIds[k], nullptr, &texts[k]));

    SOptionsValues values = ReadOptionValues(m_store, m_manager);
    for (const SNumberCase &c : kNumberCases)
        EXPECT_EQ(values.Number(c.id), c.shown) << "setting " << c.id;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(values.Text(textIds[k]), texts[k]);
    // Every setting of the pages is read, and nothing else.
    EXPECT_EQ(values.numbers.size() + values.texts.size(), OptionSettingsTable().size());
    // Ties the table above to the pages: a numeric setting added to them without a row in
    // kNumberCases fails here.
    EXPECT_EQ(values.numbers.size(), std::size(kNumberCases));
}

TEST_F(OptionsValuesTest, ReadsBuiltInDefaultsWhenNothingIsStored)
{
    SOptionsValues values = ReadOptionValues(m_store, m_manager);
    // These literals pin the defaults themselves, whereas the loop below only compares the values
    // read with what the store reports as its defaults.
    EXPECT_EQ(values.Number(AUTO_SAVE_FILE_MINUTES), 15);
    EXPECT_EQ(values.Number(FILE_SIZE_WARNING_MB), 75);
    EXPECT_EQ(values.Number(SPEEDING_ANALYSIS_COUNT), 30);
    EXPECT_EQ(values.Number(ADD_NEW_ITEMS_TO_DICTIONARY), 0); // the default 1 is the list's first item
    EXPECT_EQ(values.Number(DEFAULT_LEAN_DISTANCE_UNITS), 3);
    EXPECT_EQ(values.Number(ACTIVE_COLOR), 0xC0C0FF);
    EXPECT_EQ(values.Text(UNSPECIFIED_ITEM_TEXT), u"<None>"_s);
    EXPECT_TRUE(values.Text(GRID_FONT).isEmpty());
    for (const SOptionSetting &setting : OptionSettingsTable()) {
        // Text settings have no number to compare, and an inverted one differs from its default on
        // purpose: a default of 1 is read as 0.
        if (setting.text || setting.inverted)
            continue;
        int expected = 0;
        ASSERT_TRUE(m_store.GetDefault(setting.id, &expected, nullptr));
        EXPECT_EQ(values.Number(setting.id), expected) << "setting " << setting.id;
    }
}

TEST_F(OptionsValuesTest, WritesEveryPageSettingToTheUsersSettings)
{
    SOptionsValues values = ReadOptionValues(m_store, m_manager);
    for (const SNumberCase &c : kNumberCases)
        values.Number(c.id) = c.shown;
    values.Text(UNSPECIFIED_ITEM_TEXT) = u"(unspecified)"_s;
    values.Text(GRID_FONT) = u"-11,0,0,0,400,0,0,0,0,0,0,0,0,Serif,0"_s;
    values.Text(GUIDE_FONT) = u"-8,0,0,0,400,0,0,0,0,0,0,0,0,Sans,0"_s;
    // An override of the run must not take the write: OK stores the settings for good.
    const int inMemory = 7;
    // The final true keeps the 7 in memory only, where it lies over the stored minutes while the
    // options are written.
    m_store.SetValue(AUTO_SAVE_FILE_MINUTES, &inMemory, nullptr, -1, true);

    ASSERT_TRUE(WriteOptionValues(values, m_store, m_manager));
    // Two null values take the override away again, so the check below sees the written 42 and not
    // the 7.
    m_store.SetValue(AUTO_SAVE_FILE_MINUTES, nullptr, nullptr, -1, true);
    for (const SNumberCase &c : kNumberCases)
        EXPECT_EQ(Stored(c.id), c.stored) << "setting " << c.id;
    EXPECT_EQ(StoredText(UNSPECIFIED_ITEM_TEXT), u"(unspecified)"_s);
    EXPECT_EQ(StoredText(GRID_FONT), values.Text(GRID_FONT));
    EXPECT_EQ(StoredText(GUIDE_FONT), values.Text(GUIDE_FONT));
}

TEST_F(OptionsValuesTest, WritesBackWhatWasReadForPagesLeftAlone)
{
    // The last entry is the inverted setting: its 0 is read as 1 and has to be turned back to 0 on
    // writing, so a missing turn in either direction would store 1.
    const int stored[][2] = {
        {AUTO_SAVE_FILE_MINUTES, 33}, {HELP_FACILITY, 2}, {FORCE_FIRST_RUN, 0}, {ADD_NEW_ITEMS_TO_DICTIONARY, 0}};
    for (const auto &[id, value] : stored)
        m_store.SetValue(id, &value, nullptr);
    // The values go straight from reading to writing, as when OK is pressed without any change.
    ASSERT_TRUE(WriteOptionValues(ReadOptionValues(m_store, m_manager), m_store, m_manager));
    for (const auto &[id, value] : stored)
        EXPECT_EQ(Stored(id), value) << "setting " << id;
    // Settings never stored are stored with their defaults.
    EXPECT_EQ(Stored(SPEEDING_ANALYSIS_COUNT), 30);
    EXPECT_EQ(StoredText(UNSPECIFIED_ITEM_TEXT), u"<None>"_s);
}

TEST_F(OptionsValuesTest, SpellingOptionsReachTheEngineOnlyWhenThePageFoundItsLanguage)
{
    const CSpellingLanguage *language = m_manager.FindCurrentLanguage();
    ASSERT_NE(language, nullptr) << "the fixture's dictionary is the engine's language";
    // Known starting values, both different from those set later, so that a change in the engine
    // can be seen.
    m_manager.SetMinSuggestDepth(50);
    m_manager.SetOption(0x100, 0);

    SOptionsValues values = ReadOptionValues(m_store, m_manager);
    EXPECT_EQ(values.spelling.minSuggestDepth, 50);
    // Reading copies the engine's options but leaves the language null; that null marks a page
    // that was never opened.
    EXPECT_EQ(values.spelling.initialLanguage, nullptr);
    values.spelling.minSuggestDepth = 75;
    values.spelling.bits[5] = 1; // doubled words, 0x100
    // The write still succeeds with changed spelling values and no language; they are just not
    // passed on.
    ASSERT_TRUE(WriteOptionValues(values, m_store, m_manager));
    EXPECT_EQ(m_manager.GetMinSuggestDepth(), 50) << "a page never opened leaves the engine alone";
    EXPECT_EQ(m_manager.GetOption(0x100), 0);

    // With the language set, the same edited values now reach the engine: the depth goes from 50
    // to 75 and option 0x100 from 0 to 1.
    values.spelling.initialLanguage = values.spelling.language = language;
    ASSERT_TRUE(WriteOptionValues(values, m_store, m_manager));
    EXPECT_EQ(m_manager.GetMinSuggestDepth(), 75);
    EXPECT_EQ(m_manager.GetOption(0x100), 1);
}

} // namespace
