/*
 * Runs CSafetyFunctionEdits against a protected checklist while a scripted answer stands in for
 * the user's reply to the unlock question. An edit reports through its bool result whether it took
 * place. One test answers Cancel and checks that the checklist stays as it was, then switches the
 * answer to ClearSecurity and edits through the same object. The other checks that a clash of
 * names is refused before the question comes up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "controlsystems/SafetyFunctionEdits.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

using SafetyFunctionEdits = LibraryTest;

TEST_F(SafetyFunctionEdits, LockedChecklistChangesInNoWayUnlessUnlocked)
{
    LoadProtectedChecklist();
    CScriptedChecklistDialogs dialogs;
    dialogs.answer.choice = SReadOnlyChecklistAnswer::Choice::Cancel;
    CSafetyFunctionEdits edits(GetActiveChecklist());
    const QStringList types = edits.GetTypes();
    // first() needs a non-empty list, so an empty fixture has to stop the test here and not merely
    // record a failure.
    ASSERT_FALSE(types.isEmpty());
    const QString type = types.first();
    const QStringList functions = edits.GetFunctions(type);
    ASSERT_FALSE(functions.isEmpty());

    // The lambdas capture by reference and run only when the loop calls them, so building the
    // table edits nothing.
    const struct
    {
        const char *label;
        std::function<bool()> edit;
    } cases[] = {
        {"add_type", [&] { return edits.AddType(u"Guarding"_s); }},
        {"rename_type", [&] { return edits.RenameType(type, u"Stops"_s); }},
        {"add_function", [&] { return edits.AddFunction(type, u"Safe torque off"_s); }},
        {"rename_function", [&] { return edits.RenameFunction(type, functions.first(), u"E-stop"_s); }},
        {"delete_function", [&] { return edits.DeleteFunction(type, functions.first()); }},
        {"move_type", [&] { return edits.MoveType(type, false); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The counter keeps running across cases, so each one is measured from its own start: the
        // first takes it from 0 to 1, the second from 1 to 2. A cancelled question is therefore
        // asked again for the next edit.
        const int asked = dialogs.asked;
        EXPECT_FALSE(c.edit());
        EXPECT_EQ(dialogs.asked, asked + 1);
        EXPECT_EQ(edits.GetTypes(), types);
        EXPECT_EQ(edits.GetFunctions(type), functions);
    }

    // Unlocked, the same additions and renames go through.
    dialogs.answer.choice = SReadOnlyChecklistAnswer::Choice::ClearSecurity;
    EXPECT_TRUE(edits.AddFunction(type, u"Safe torque off"_s));
    // Depends on the line before, since the function being renamed is the one just added.
    EXPECT_TRUE(edits.RenameFunction(type, u"Safe torque off"_s, u"STO"_s));
    EXPECT_TRUE(edits.GetFunctions(type).contains(u"STO"_s));
}

TEST_F(SafetyFunctionEdits, TakenNamesAreRefusedWithTheirMessage)
{
    LoadProtectedChecklist();
    CScriptedChecklistDialogs dialogs;
    dialogs.answer.choice = SReadOnlyChecklistAnswer::Choice::ClearSecurity;
    CSafetyFunctionEdits edits(GetActiveChecklist());
    const QString type = edits.GetTypes().first();
    const QString function = edits.GetFunctions(type).first();

    // The upper-case spelling must still count as taken, so names are compared without regard to
    // case. The message then quotes the spelling passed in.
    EXPECT_FALSE(edits.AddFunction(type, function.toUpper()));
    EXPECT_FALSE(edits.AddType(type));
    // Guards the indexing below; the messages are expected in the order of the two refused edits.
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_EQ(m_prompt->GetShown()[0].text, u"The '%1' safety function already exists."_s.arg(function.toUpper()));
    EXPECT_EQ(m_prompt->GetShown()[1].text, u"The '%1' category already exists."_s.arg(type));
    // Nobody was asked to unlock for an edit that could not happen.
    EXPECT_EQ(dialogs.asked, 0);

    // A change of letter case alone renames the type itself.
    EXPECT_TRUE(edits.RenameType(type, type.toUpper()));
    // The renamed type also keeps its place at the head of the list. From here on it is looked up
    // by its upper-case name.
    EXPECT_EQ(edits.GetTypes().first(), type.toUpper());
    // The last safety function deleted leaves its type.
    for (const QString &name : edits.GetFunctions(type.toUpper()))
        EXPECT_TRUE(edits.DeleteFunction(type.toUpper(), name));
    EXPECT_TRUE(edits.GetFunctions(type.toUpper()).isEmpty());
    EXPECT_EQ(edits.GetTypes().first(), type.toUpper());
}
