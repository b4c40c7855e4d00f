/*
 * Checks the rules behind the details panes with plain values and table lookups. The pane choice
 * runs as a parameterized test: each row of kSwitchCases holds the arguments of ChoosePane and the
 * SPaneSwitch it must return. The control table tests look an entry up by its id and hand the
 * pointer, null when the id is unknown, to the predicates for edit commands and the Enter key. A
 * last table pairs each listed status with the controls it shows. The tests share no changing
 * state, so they can run in any order.
 */
#include "assessment/DetailsPaneTables.h"
#include "assessment/PaneSwitch.h"
#include "core/records/HazardInfo.h"

#include <gtest/gtest.h>

namespace {

// Rows of kSwitchCases fill these fields by position, so a field added or moved here shifts the
// meaning of each row. For shown and column, 0 stands for no pane group.
struct SSwitchCase
{
    // Becomes the end of the test's name, so it must be unique among the rows and made of letters,
    // digits and underscores, or GoogleTest rejects the suite.
    const char *label;
    int shown;
    int column;
    // False makes a column count as having no group at all: with STATUS shown and CONTROL_SYSTEM
    // asked for, the answer is group 0 and the shown pane is hidden.
    bool hasPane;
    bool hazard;
    bool initialReadOnly;
    bool finalReadOnly;
    SPaneSwitch expected;
};

// To read a row, take other_group_hides_the_shown_pane: INITIAL_RISK is shown, the column belongs
// to HAZARD, its pane and a hazard are there, so the result is hide the old one, show HAZARD,
// enabled. Where the resulting group is 0, enable is false as well.
const SSwitchCase kSwitchCases[] = {
    {"first_pane_is_shown_and_enabled",
        0,
        PaneGroup::STATUS,
        true,
        true,
        false,
        false,
        {false, PaneGroup::STATUS, true}},
    {"same_group_keeps_its_pane",
        PaneGroup::INITIAL_RISK,
        PaneGroup::INITIAL_RISK,
        true,
        true,
        false,
        false,
        {false, PaneGroup::INITIAL_RISK, true}},
    {"other_group_hides_the_shown_pane",
        PaneGroup::INITIAL_RISK,
        PaneGroup::HAZARD,
        true,
        true,
        false,
        false,
        {true, PaneGroup::HAZARD, true}},
    {"column_without_pane_hides_the_shown_pane", PaneGroup::STATUS, 0, false, true, false, false, {true, 0, false}},
    {"group_whose_pane_is_not_there_shows_none",
        PaneGroup::STATUS,
        PaneGroup::CONTROL_SYSTEM,
        false,
        true,
        false,
        false,
        {true, 0, false}},
    {"section_bar_group_is_no_details_pane", 0, PaneGroup::SECTION_BAR, true, true, false, false, {false, 0, false}},
    {"row_without_hazard_disables_the_pane",
        0,
        PaneGroup::HAZARD,
        true,
        false,
        false,
        false,
        {false, PaneGroup::HAZARD, false}},
    {"initial_safeguard_is_disabled_while_its_risk_is_read_only",
        0,
        PaneGroup::INITIAL_SAFEGUARD,
        true,
        true,
        true,
        false,
        {false, PaneGroup::INITIAL_SAFEGUARD, false}},
    {"final_safeguard_follows_the_final_risk_only",
        0,
        PaneGroup::FINAL_SAFEGUARD,
        true,
        true,
        true,
        false,
        {false, PaneGroup::FINAL_SAFEGUARD, true}},
    {"final_safeguard_is_disabled_while_the_final_risk_is_read_only",
        0,
        PaneGroup::FINAL_SAFEGUARD,
        true,
        true,
        false,
        true,
        {false, PaneGroup::FINAL_SAFEGUARD, false}},
};

class PaneSwitchTest : public ::testing::TestWithParam<SSwitchCase>
{
};

TEST_P(PaneSwitchTest, ChoosesThePaneOfTheColumnsGroup)
{
    const SSwitchCase &c = GetParam();
    const SPaneSwitch choice = ChoosePane(c.shown, c.column, c.hasPane, c.hazard, c.initialReadOnly, c.finalReadOnly);
    // Compared field by field, so that a failure names the part of the choice that is wrong.
    EXPECT_EQ(choice.hideShown, c.expected.hideShown);
    EXPECT_EQ(choice.group, c.expected.group);
    EXPECT_EQ(choice.enable, c.expected.enable);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaneSwitchTest, ::testing::ValuesIn(kSwitchCases), [](const auto &info) {
    return std::string(info.param.label);
});

TEST(PaneControlTableTest, ReadOnlyTextsAllowCopyOnly)
{
    const PaneControlEntry *hazard = FindPaneControl(HazardFormControls(), PaneControls::HAZARD);
    ASSERT_NE(hazard, nullptr);
    EXPECT_TRUE(IsPaneCommandAllowed(hazard, PaneEditCommand::Copy));
    EXPECT_FALSE(IsPaneCommandAllowed(hazard, PaneEditCommand::Cut));
    EXPECT_FALSE(IsPaneCommandAllowed(hazard, PaneEditCommand::Paste));
    EXPECT_FALSE(hazard->managed);
    const PaneControlEntry *cause = FindPaneControl(HazardFormControls(), PaneControls::CAUSE);
    ASSERT_NE(cause, nullptr);
    EXPECT_TRUE(cause->managed);
    EXPECT_TRUE(IsPaneCommandAllowed(cause, PaneEditCommand::Cut));
    EXPECT_TRUE(IsPaneCommandAllowed(cause, PaneEditCommand::Paste));
}

TEST(PaneControlTableTest, OnlyTheStatusComboTakesEnterItself)
{
    const PaneControlEntry *status = FindPaneControl(StatusPaneControls(), PaneControls::STATUS);
    const PaneControlEntry *person = FindPaneControl(StatusPaneControls(), PaneControls::PERSON);
    // A missing table entry would fail here too, because a null entry gives false.
    EXPECT_TRUE(PassesEnterKey(status));
    EXPECT_FALSE(PassesEnterKey(person));
    EXPECT_FALSE(PassesEnterKey(nullptr));
    // The combo takes Copy and Paste but not Cut; both get the commands sent.
    EXPECT_FALSE(IsPaneCommandAllowed(status, PaneEditCommand::Cut));
    EXPECT_TRUE(IsPaneCommandAllowed(status, PaneEditCommand::Paste));
    EXPECT_TRUE(DoesPaneCommandReachControl(status));
    EXPECT_TRUE(DoesPaneCommandReachControl(person));
}

TEST(PaneControlTableTest, CommandsAndUnknownControlsTakeNoEditCommand)
{
    const PaneControlEntry *link = FindPaneControl(HazardFormControls(), PaneControls::ADD_PHOTOS);
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(DoesPaneCommandReachControl(link));
    for (PaneEditCommand command : {PaneEditCommand::Cut, PaneEditCommand::Copy, PaneEditCommand::Paste}) {
        EXPECT_FALSE(IsPaneCommandAllowed(link, command));
        // The table has no control 4711, so the lookup gives null, and the predicate has to refuse
        // a null entry instead of reading it.
        EXPECT_FALSE(IsPaneCommandAllowed(FindPaneControl(HazardFormControls(), 4711), command));
    }
    EXPECT_EQ(FindPaneControl(StatusPaneControls(), 0), nullptr);
    EXPECT_EQ(NavigationPaneControls().size(), 4u);
}

TEST(StatusControlsTest, EachStatusShowsItsDateOrFrequency)
{
    // On-going sets the last flag alone, In Process and None set no flag, and TBD and Action Item
    // must give the same four. Complete differs from those two in the second and third flag.
    const struct
    {
        int status;
        SStatusControls shown;
    } cases[] = {
        {CHazardInfo::STATUS_COMPLETE, {true, true, false, false}},
        {CHazardInfo::STATUS_ONGOING, {false, false, false, true}},
        {CHazardInfo::STATUS_IN_PROCESS, {false, false, false, false}},
        {CHazardInfo::STATUS_TBD, {true, false, true, false}},
        {CHazardInfo::STATUS_ACTION_ITEM, {true, false, true, false}},
        {CHazardInfo::STATUS_NONE, {false, false, false, false}},
    };
    // All statuses run in one test, so the status is added to the message to tell which row
    // failed.
    for (const auto &c : cases)
        EXPECT_EQ(StatusControlsFor(c.status), c.shown) << "status " << c.status;
}

} // namespace
