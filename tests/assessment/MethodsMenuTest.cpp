/*
 * Checks how a checklist's methods become a popup menu, and how a chosen method joins the text at
 * the caret. Two tests call the label and insertion functions with plain values. The other two
 * fill a checklist, let CMethodsMenu::Build read it, and compare labels, command numbers and the
 * way back from a command to its method. The checklist must be filled and marked before Build
 * runs.
 */
#include <QString>

#include "assessment/MethodsMenu.h"
#include "library/DynamicChecklist.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int METHODS = ChecklistLists::RISK_REDUCTION;

TEST(MethodsMenuLabel, PutsTheMnemonicOnTheLastDigitOfOneOrTwoAndNoneFromThreeDigits)
{
    // An ampersand marks the key of a menu item, so one in the name is doubled to show as itself.
    const struct
    {
        int number;
        QString name, label;
    } cases[] = {
        {1, u"Guard"_s, u"&1 Guard"_s},
        {9, u"Guard"_s, u"&9 Guard"_s},
        {10, u"Guard"_s, u"1&0 Guard"_s},
        {12, u"Guard"_s, u"1&2 Guard"_s},
        {99, u"Guard"_s, u"9&9 Guard"_s},
        {100, u"Guard"_s, u"100 Guard"_s},
        {120, u"Guard"_s, u"120 Guard"_s},
        {3, u"Lock & tag"_s, u"&3 Lock && tag"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(MethodsMenuLabel(c.number, c.name), c.label);
    }
}

TEST(MethodInsertion, SeparatesTheMethodFromTextBeforeAndAfterTheCaret)
{
    // The text from start to end is replaced, so only what remains on either side asks for a
    // comma. With "Fence" wholly selected (0 to 5) nothing remains, and the name goes in bare.
    const struct
    {
        const char *label;
        QString text;
        int start, end;
        QString inserted;
    } cases[] = {
        {"empty_box", QString(), 0, 0, u"Guard"_s},
        {"caret_at_end", u"Fence"_s, 5, 5, u", Guard"_s},
        {"caret_inside", u"Fence sign"_s, 5, 5, u", Guard, "_s},
        {"caret_at_start", u"Fence"_s, 0, 0, u"Guard, "_s},
        {"selection_to_end", u"Fence sign"_s, 6, 10, u", Guard"_s},
        {"whole_text_selected", u"Fence"_s, 0, 5, u"Guard"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MethodInsertion(c.text, c.start, c.end, u"Guard"_s), c.inserted);
    }
}

class MethodsMenuBuild : public testing::Test
{
protected:
    // Methods are named after their place, as in "Guards 2", so an expected label tells which
    // entry was listed.
    void AddMethods(const QString &category, int count)
    {
        checklist.AddItem(METHODS, category, false);
        for (int k = 1; k <= count; ++k)
            checklist.AddSubItem(METHODS, category, u"%1 %2"_s.arg(category).arg(k), false);
    }

    CDynamicChecklist checklist;
};

TEST_F(MethodsMenuBuild, NumbersByChecklistPlaceSkipsHiddenEntriesAndGivesEachMethodACommand)
{
    AddMethods(u"Guards"_s, 3);
    AddMethods(u"Hidden"_s, 1);
    AddMethods(u"Signs"_s, 12);
    // Hiding removes an entry but does not renumber the rest: Signs stays number 3 though only two
    // categories show, and Guards 3 keeps its 3 as the second method listed.
    checklist.SetItemMarkFlag(METHODS, u"Hidden"_s, true);
    checklist.SetMarkFlag(METHODS, u"Guards"_s, u"Guards 2"_s, true);

    const CMethodsMenu menu = CMethodsMenu::Build(checklist);
    ASSERT_EQ(menu.GetCategories().size(), 2u);
    const auto &guards = menu.GetCategories()[0];
    EXPECT_EQ(guards.label, u"&1 Guards"_s);
    ASSERT_EQ(guards.methods.size(), 2u);
    EXPECT_EQ(guards.methods[1].label, u"&3 Guards 3"_s);
    const auto &signs = menu.GetCategories()[1];
    EXPECT_EQ(signs.label, u"&3 Signs"_s);
    ASSERT_EQ(signs.methods.size(), 12u);
    EXPECT_EQ(signs.methods[8].label, u"&9 Signs 9"_s);
    EXPECT_EQ(signs.methods[9].label, u"1&0 Signs 10"_s);
    EXPECT_EQ(signs.methods[11].label, u"1&2 Signs 12"_s);
    // Commands count the listed methods over the whole menu.
    EXPECT_EQ(signs.methods[0].command, CMethodsMenu::FIRST_METHOD + 2);
    // The two Guards methods still listed take offsets 0 and 1, so Signs 1 has offset 2.
    EXPECT_EQ(menu.GetMethodOfCommand(CMethodsMenu::FIRST_METHOD + 2), u"Signs 1"_s);
    EXPECT_EQ(menu.GetMethodOfCommand(CMethodsMenu::EDIT_METHODS), QString());
}

TEST_F(MethodsMenuBuild, ListsAtMostOneHundredTwentyMethodsWithCorrectLabelsBeyondNinetyNine)
{
    // Of the 130 methods, Guards takes 110 of the 120 places and Signs gets the 10 that remain.
    AddMethods(u"Guards"_s, 110);
    AddMethods(u"Signs"_s, 20);
    const CMethodsMenu menu = CMethodsMenu::Build(checklist);

    EXPECT_EQ(menu.GetMethodCount(), CMethodsMenu::MAX_METHODS);
    const auto &guards = menu.GetCategories()[0].methods;
    ASSERT_EQ(guards.size(), 110u);
    EXPECT_EQ(guards[98].label, u"9&9 Guards 99"_s);
    EXPECT_EQ(guards[99].label, u"100 Guards 100"_s);
    EXPECT_EQ(guards[109].label, u"110 Guards 110"_s);
    ASSERT_EQ(menu.GetCategories()[1].methods.size(), 10u);
    // The first method has FIRST_METHOD itself, so the last lies MAX_METHODS - 1 above it.
    const int last = CMethodsMenu::FIRST_METHOD + CMethodsMenu::MAX_METHODS - 1;
    EXPECT_EQ(menu.GetMethodOfCommand(last), u"Signs 10"_s);
    EXPECT_EQ(menu.GetMethodOfCommand(last + 1), QString());
}

} // namespace
