/*
 * Pins down what auto-save does in a given application state, when a failed checklist save is
 * reported, and how exit deals with a checklist that cannot be saved. The first is a table of
 * states and actions. The other two drive a report object that remembers an earlier failure, and a
 * shutdown function that is handed callbacks for saving, asking and discarding.
 */
#include "app/AutoSaveDecision.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(AutoSaveDecision, AllCases)
{
    // The flags fill SAutoSaveState by position, so their order must follow its fields. With
    // unsaved changes, a focused edit gives Retry whatever the prompt flag says; an inactive
    // program saves if no prompt is wanted and otherwise gives Retry, not Prompt.
    struct SCase
    {
        const char *label;
        SAutoSaveState state;
        AutoSaveAction action;
    } cases[] = {
        // open, modified, active, in front, edit focused, prompt
        {"no_analysis", {false, true, true, true, false, false}, AutoSaveAction::Nothing},
        {"unchanged", {true, false, true, true, false, false}, AutoSaveAction::Nothing},
        {"in_front_no_prompt", {true, true, true, true, false, false}, AutoSaveAction::Save},
        {"in_front_prompt", {true, true, true, true, false, true}, AutoSaveAction::Prompt},
        {"edit_focused", {true, true, true, true, true, true}, AutoSaveAction::Retry},
        {"edit_focused_no_prompt", {true, true, true, true, true, false}, AutoSaveAction::Retry},
        {"modal_dialog_in_front", {true, true, true, false, false, true}, AutoSaveAction::Retry},
        {"inactive_no_prompt", {true, true, false, false, false, false}, AutoSaveAction::Save},
        {"inactive_prompt", {true, true, false, false, false, true}, AutoSaveAction::Retry},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DecideAutoSave(c.state), c.action);
    }
}

TEST(AutoSaveDecision, ChecklistFailureIsToldOnceUntilASaveWorks)
{
    CChecklistAutoSaveReport report;
    EXPECT_TRUE(report.OnFailed());
    EXPECT_FALSE(report.OnFailed());
    report.OnSaved();
    EXPECT_TRUE(report.OnFailed());
}

TEST(AutoSaveDecision, ExitRetriesTheChecklistSaveUntilDiscarded)
{
    int saves = 0;
    QStringList asked;
    bool discarded = false;
    // Calls 1 and 2 raise the counter to 1 and 2 and fail; call 3 succeeds, so the question is
    // asked exactly twice.
    auto failingTwice = [&saves](QString *reason) {
        *reason = u"disk full"_s;
        return ++saves > 2;
    };
    auto retry = [&asked](const QString &reason) {
        asked << reason;
        return true;
    };
    EXPECT_TRUE(ShutdownChecklistOrDiscard(failingTwice, retry, [&discarded] { discarded = true; }));
    EXPECT_EQ(asked, QStringList({u"disk full"_s, u"disk full"_s}));
    EXPECT_FALSE(discarded);

    // Starting from -100, the save would first succeed on call 103, so it is the refused retry
    // that ends the attempts.
    saves = -100;
    asked.clear();
    EXPECT_FALSE(ShutdownChecklistOrDiscard(
        failingTwice,
        [&asked](const QString &reason) { return asked << reason, false; },
        [&discarded] { discarded = true; }));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(discarded);
}
