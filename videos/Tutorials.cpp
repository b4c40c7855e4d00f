/*
 * Builds the scripts of the help videos: for each video id, a list of steps that pair a caption
 * with something done to the running program. Small factory functions wrap calls of
 * CTutorialDriver in closures, and the script functions string these together with Step and Over.
 * Building a list touches no window; the closures run later, one at a time, when the driver begins
 * their step. The order within a script matters, because each step starts from the menus, dialogs,
 * tab and selection that the steps before it left behind. Texts given to the actions must match
 * what the program shows, or the driver fails the tutorial.
 */
#include "videos/Tutorials.h"

#include <QKeySequence>

using namespace Qt::Literals::StringLiterals;

namespace {

using Action = std::function<void(CTutorialDriver &)>;

// Without an action the step just holds the picture that the previous step left, and the driver
// skips its check that something changed. With one, the program's windows must look different
// before the step's last frame, or the tutorial fails.
STutorialStep Step(const QString &caption, Action action = {}, int seconds = 4)
{
    // The empty last field is the window title, which lets the frames show any window; Over fills
    // it in.
    return {caption, std::move(action), seconds, {}};
}

// A step whose caption speaks of the window titled window, which its frames must show.
STutorialStep Over(const QString &window, STutorialStep step)
{
    // The driver compares this title exactly with that of the active window at every frame of the
    // step, the first one included. The window must therefore be open already or be opened by the
    // step's own action.
    step.window = window;
    return step;
}

// The menus stay open after the action, so that the frames can show them. Until something closes
// them the popup counts as the active window, and a search for a tab, button or list item would
// look inside it.
Action Menu(const QStringList &path)
{
    // The path is captured by value, because the closure runs long after the caller's list is
    // gone.
    return [path](CTutorialDriver &driver) { driver.OpenMenu(path); };
}

// The driver closes the open menus before it triggers the command, so this can directly follow a
// Menu step with the same path. A missing or disabled command fails the tutorial.
Action Choose(const QStringList &path)
{
    return [path](CTutorialDriver &driver) { driver.Choose(path); };
}

// The whole tab text has to match, apart from "&" and outer spaces: "Assessment" does not find
// "Control System Assessment".
Action Tab(const QString &text)
{
    return [text](CTutorialDriver &driver) { driver.ShowTab(text); };
}

// Here a part of the item's text is enough, and the first match in the active window's views is
// taken. Selecting the item that is already both selected and current fails the tutorial, so a
// script must move to another item in between.
Action Select(const QString &text)
{
    return [text](CTutorialDriver &driver) { driver.SelectItem(text); };
}

// The text has to match in full, so "Next >" and "Next >>" name different buttons. A disabled
// button fails the tutorial, and so does a radio button that is already checked.
Action Click(const QString &text)
{
    return [text](CTutorialDriver &driver) { driver.ClickButton(text); };
}

// Acts on the active modal window only: a dialog is rejected, as Escape does, and another window
// is closed. With dialogs on top of each other, one call removes the top one and the next needs a
// step of its own.
Action Close()
{
    return [](CTutorialDriver &driver) { driver.CloseDialog(); };
}

// Only the first combination of the sequence is sent, so a shortcut made of several strokes would
// not work here.
Action Key(const QKeySequence &key)
{
    return [key](CTutorialDriver &driver) { driver.Press(key); };
}

// Replaces what the focused field holds with text, as a user selecting all and typing does.
Action Retype(const QString &text)
{
    return [text](CTutorialDriver &driver) {
        // Selecting everything first makes the typed text replace the old one; without it the new
        // text would be inserted at the cursor.
        driver.Press(QKeySequence(Qt::CTRL | Qt::Key_A));
        driver.Type(text);
    };
}

// Leaves the context menu open with highlight marked, ready for a ChooseInPopup step. Unlike
// Select, it accepts an item that is selected already.
Action ContextMenu(const QString &item, const QString &highlight)
{
    return [item, highlight](CTutorialDriver &driver) { driver.OpenContextMenu(item, highlight); };
}

// Needs a popup menu still open from the step before, and clicks the item there so that the menu
// returns it to the code that opened it. With no open menu, or a disabled item, the tutorial
// fails.
Action ChooseInPopup(const QString &text)
{
    return [text](CTutorialDriver &driver) { driver.ChooseInPopup(text); };
}

// Tours the menus first and the tabs second. The steps last 49 seconds in all: 5 for the opening,
// five menus at 4, four tabs at 5, and 4 for the return to the first tab.
std::vector<STutorialStep> Overview()
{
    return {
        Step(u"An analysis open in the main window: the sample hydraulic press. The tree on the left holds its "
             "users and their tasks; beside it, the hazards of the selected task."_s,
            Select(u"Load parts"_s),
            5),
        Step(u"The menu bar holds every command: File opens, saves and prints analyses."_s, Menu({u"File"_s})),
        Step(u"Reports builds the reports of the open analysis."_s, Menu({u"Reports"_s})),
        Step(u"Library holds the dynamic checklists and the risk scoring systems that analyses draw on."_s,
            Menu({u"Library"_s})),
        Step(u"Tools holds the flowcharts, the control system assessment, photos, version comparison and the "
             "options."_s,
            Menu({u"Tools"_s})),
        Step(u"Help holds the help topics and these videos."_s, Menu({u"Help"_s, u"Help Videos"_s})),
        Step(
            u"The work goes from tab to tab. Identify Hazards: who uses the machine, their tasks, the hazards "
            "of each task."_s,
            [](CTutorialDriver &driver) {
                // An empty path only closes the Help menu left open by the step before. While it
                // is open it is the active window, and ShowTab would find no tab in it.
                driver.Choose({});
                driver.ShowTab(u"Identify Hazards"_s);
                // This must be another item than "Load parts", which the first step selected:
                // SelectItem fails on an item that is selected and current.
                driver.SelectItem(u"Operator"_s);
            },
            5),
        Step(u"Assess and Reduce Risk: each hazard is scored, reduced and scored again."_s,
            Tab(u"Assess and Reduce Risk"_s),
            5),
        Step(u"Control System Assessment: the control systems that reduce risk, and the category each needs."_s,
            Tab(u"Control System Assessment"_s),
            5),
        Step(u"Alternative Method: a safe way to do a task that cannot be done with the energy locked out."_s,
            Tab(u"Alternative Method"_s),
            5),
        Step(u"Back to Identify Hazards. The other videos of Help > Help Videos show each part in turn."_s,
            Tab(u"Identify Hazards"_s),
            4),
    };
}

// Walks through the wizard, each click leading to the page or dialog that the next step needs. The
// welcome step has no action: the Choose before it has opened the window, and Over only checks
// that it is still in front. The assessment's name is typed without FocusField, so it goes to
// whichever control has the focus when the page opens.
std::vector<STutorialStep> GuideMe()
{
    return {
        Step(u"A new analysis starts from File > New."_s, Menu({u"File"_s, u"New"_s})),
        Step(u"File > New closes the open analysis and offers to create a new one or open another."_s,
            Choose({u"File"_s, u"New"_s}),
            5),
        Over(u"Welcome to Quillestra"_s, Step(u"Create a New Analysis, then OK."_s, {}, 4)),
        Step(u"Before each new analysis, a notice says what the program does and does not do. I Agree goes on."_s,
            Click(u"OK"_s),
            5),
        Step(u"The Information Wizard asks for the assessment's name and its application."_s, Click(u"I Agree"_s), 5),
        Step(u"Type the assessment's name."_s, [](CTutorialDriver &driver) { driver.Type(u"Packaging cell"_s); }),
        Step(u"Not sure how to set it up? Choose Guide Me."_s, Click(u"Guide Me"_s), 5),
        Step(u"Next goes on to the templates: Guide Me structures the analysis with the one closest to the "
             "machine or process, here Packaging line."_s,
            Click(u"Next >"_s),
            8),
        Step(u"Finish >> makes the analysis from the template, already structured."_s, Click(u"Finish >>"_s), 7),
        Step(u"OK closes the notice: the analysis holds the template's machines."_s, Click(u"OK"_s), 4),
        Step(u"Each machine comes with its users and their tasks, ready to review and complete."_s,
            Select(u"Operator"_s),
            7),
    };
}

// Adds a control system to the open analysis, fills in its fields and then shows the same
// assessment in its own window. The name is typed right after Create New, without a click into a
// field, so it depends on where that button leaves the focus.
std::vector<STutorialStep> ControlSystems()
{
    return {
        Step(u"Where a hazard's risk is reduced by a control system, that control system is assessed too."_s,
            Tab(u"Assess and Reduce Risk"_s),
            5),
        Step(u"The Control System Assessment tab lists the analysis's control systems; the chart beside them "
             "shows the category each risk needs."_s,
            Tab(u"Control System Assessment"_s),
            7),
        Step(u"Create New adds a control system..."_s, Click(u"Create New"_s), 4),
        Step(
            u"...give it a name..."_s, [](CTutorialDriver &driver) { driver.Type(u"Two-hand control"_s); }, 4),
        Step(
            u"...and describe its safety function."_s,
            [](CTutorialDriver &driver) {
                // Moves the focus away from the name typed in the previous step; otherwise the
                // description would be added to that text. The field is found through the visible
                // label whose buddy it is, and the label must match in full, colon included.
                driver.FocusField(u"Description of the safety function:"_s);
                driver.Type(u"Both hands on the buttons while the ram closes"_s);
            },
            5),
        Step(u"The Assessment tab rates it: severity, exposure and avoidance, who is responsible, the results "
             "achieved and its status."_s,
            Tab(u"Assessment"_s),
            7),
        Step(u"Tools > Control System Assessment opens the same assessment in a window of its own, from any "
             "tab."_s,
            Menu({u"Tools"_s, u"Control System Assessment..."_s}),
            5),
        Step(u"The assessment window."_s, Choose({u"Tools"_s, u"Control System Assessment..."_s}), 5),
        Step(u"Close returns to the analysis."_s, Close(), 3),
    };
}

// Goes through the wizard by hand up to the choice of approach. Here the step wrapped in Over
// opens the welcome window itself, so its caption plays over that window from the first frame. The
// task-based step has no action on purpose: its caption calls the option chosen already, and a
// click on a checked radio button would fail the tutorial.
std::vector<STutorialStep> TaskOrHazardBased()
{
    return {
        Step(u"Each analysis is either task based or hazard based. The sample is task based: each user's tasks, "
             "and the hazards of each task under it."_s,
            Select(u"Load parts"_s),
            7),
        Step(u"The approach is chosen when the analysis is made: File > New."_s, Menu({u"File"_s, u"New"_s}), 4),
        Over(u"Welcome to Quillestra"_s, Step(u"Create a New Analysis, then OK."_s, Choose({u"File"_s, u"New"_s}), 4)),
        Step(u"Before each new analysis, a notice says what the program does and does not do. I Agree goes on."_s,
            Click(u"OK"_s),
            5),
        Step(u"The Information Wizard asks for the assessment's name and its application."_s, Click(u"I Agree"_s), 4),
        Step(
            u"Type the name..."_s, [](CTutorialDriver &driver) { driver.Type(u"Robot cell"_s); }, 3),
        Step(u"...leave Product chosen, or choose Process..."_s, {}, 3),
        Step(u"...then Next: the wizard asks how to approach the assessment."_s, Click(u"Next >"_s), 5),
        Step(u"Task based, chosen already: each user's tasks are listed first, and the hazards of each task under "
             "it."_s,
            {},
            6),
        Step(u"Hazard based: the hazards are identified directly, under one common task for all users."_s,
            Click(u"Hazard-based"_s),
            6),
        Step(u"Finish >> makes the analysis: All Users, with the Common Tasks that they share."_s,
            Click(u"Finish >>"_s),
            6),
        Step(u"The hazards of the Common Tasks are picked directly, category by category of the checklist."_s,
            Select(u"Electrical"_s),
            7),
    };
}

// Shows the keys beside their menu commands first, then uses some of them. The later steps hand
// over through the keyboard focus: Ctrl+F opens the search, the next step types into it, and
// Escape closes it before the tabs are used again.
std::vector<STutorialStep> Shortcuts()
{
    return {
        Step(u"Most commands have a shortcut key, shown beside the command in its menu."_s, Menu({u"Edit"_s}), 6),
        Step(u"File: Ctrl+N new, Ctrl+O open, Ctrl+S save."_s, Menu({u"File"_s}), 5),
        Step(u"Reports: Ctrl+P opens the list of reports."_s, Menu({u"Reports"_s}), 4),
        Step(
            u"Ctrl+F finds a text in the assessment..."_s,
            [](CTutorialDriver &driver) {
                // Closes the Reports menu of the step before, which would otherwise hide the tabs
                // from ShowTab and take the key press.
                driver.Choose({});
                driver.ShowTab(u"Assess and Reduce Risk"_s);
                // Comes last in the action: if the key opens a modal dialog that runs its own
                // loop, this call returns only once the dialog closes. Typing into the dialog is
                // therefore left to the next step.
                driver.Press(QKeySequence(Qt::CTRL | Qt::Key_F));
            },
            4),
        Step(
            u"...type it and press Enter: the grid goes to the cell that holds it."_s,
            [](CTutorialDriver &driver) {
                // Goes to the control that has the focus, so the search opened by the previous
                // step must have put it in its text field.
                driver.Type(u"Replace"_s);
                driver.Press(QKeySequence(Qt::Key_Return));
            },
            6),
        Step(u"Escape closes a dialog without changing anything."_s, Key(QKeySequence(Qt::Key_Escape)), 4),
        Step(
            u"In Identify Hazards, select an item..."_s,
            [](CTutorialDriver &driver) {
                // Works only after Escape has closed the search: a modal dialog still open would
                // be the window searched for tabs.
                driver.ShowTab(u"Identify Hazards"_s);
                // Gives Ctrl+L in the next step an item to locate. No earlier step of this script
                // selects "Load parts", and none should, because selecting it twice in a row
                // fails.
                driver.SelectItem(u"Load parts"_s);
            },
            4),
        Step(u"...and Ctrl+L locates it in the assessment."_s, Key(QKeySequence(Qt::CTRL | Qt::Key_L)), 6),
        Step(u"The shortcuts keep your hands on the keyboard while you work through an analysis."_s, {}, 4),
    };
}

// Opens a document in another program and returns. The driver compares only this program's own
// windows, so the step that chooses the document passes its check because the menu closes.
// ShowProgram exempts its step from the check, since what it changes may be only the windows of
// other programs.
std::vector<STutorialStep> Resources()
{
    return {
        Step(u"The Resources menu holds documents that help with an assessment, in groups."_s,
            Menu({u"Resources"_s}),
            5),
        Step(u"Choosing a document opens it with the desktop's viewer..."_s,
            Menu({u"Resources"_s, u"Reference"_s, u"Risk assessment steps"_s}),
            4),
        Step(u"...here the reference page Risk assessment steps, in the web browser."_s,
            Choose({u"Resources"_s, u"Reference"_s, u"Risk assessment steps"_s}),
            7),
        Step(
            u"The program stays open beside it: a click on the program brings it back to the front."_s,
            [](CTutorialDriver &driver) { driver.ShowProgram(); },
            4),
        Step(u"Customize adds your own documents and groups."_s, Menu({u"Resources"_s, u"Customize..."_s}), 5),
        Step(u"The list of groups and their documents."_s, Choose({u"Resources"_s, u"Customize..."_s}), 7),
        Step(u"Cancel leaves the menu as it was."_s, Click(u"Cancel"_s), 4),
    };
}

// Goes through the list of reports, its preview and its export. The dialogs nest, so the first
// Close removes the preview and the last one the list itself. The second export comes after the
// first has been saved, because its caption points to the file that the first one wrote.
std::vector<STutorialStep> Reports()
{
    return {
        Step(u"Reports show the analysis on paper: the Reports menu lists them."_s, Menu({u"Reports"_s}), 5),
        Step(u"Reports... opens the list of every report."_s, Menu({u"Reports"_s, u"Reports..."_s}), 3),
        Step(u"Pick a report. The star marks your favourites, which the Reports menu lists first."_s,
            Choose({u"Reports"_s, u"Reports..."_s}),
            6),
        Step(u"Filters choose which hazards a report holds."_s, Tab(u"Filters"_s), 5),
        Step(u"Header/Footer and Settings shape its pages."_s, Tab(u"Header/Footer"_s), 5),
        Step(
            u"Preview shows the report's pages as they will print..."_s,
            [](CTutorialDriver &driver) {
                // Returns from the Header/Footer tab of the step before, since ClickButton
                // considers only visible buttons. The click comes second because a modal preview
                // may keep it from returning until it is closed.
                driver.ShowTab(u"Report"_s);
                driver.ClickButton(u"Preview..."_s);
            },
            8),
        Step(u"...and Close returns to the list."_s, Close(), 3),
        Step(u"Export writes the report to a file..."_s, Click(u"Export..."_s), 6),
        Step(u"...here a PDF beside the analysis, in Documents."_s, Click(u"Save"_s), 4),
        Step(u"The next export shows it there."_s, Click(u"Export..."_s), 5),
        Step(u"Cancel writes nothing."_s, Click(u"Cancel"_s), 3),
        Step(u"Close returns to the analysis."_s, Close(), 4),
        Step(
            u"Reports use what the tabs hold: keep the analysis complete and the reports follow."_s,
            [](CTutorialDriver &driver) { driver.ShowTab(u"Assess and Reduce Risk"_s); },
            5),
    };
}

// Shows ways to avoid repeated work: duplicating a hazard, locating its rows, and copying one
// row's scores to another. From the locate step on, the steps are chained, as each action triggers
// the command that the one before left highlighted in an open menu.
std::vector<STutorialStep> Redundancy()
{
    return {
        Step(u"Tasks and hazards often repeat from user to user and from task to task. Look for the redundancy "
             "and work it once."_s,
            Select(u"Load parts"_s),
            7),
        Step(u"A hazard alike for another case need not be typed again: select it..."_s, Select(u"Ejected part"_s), 4),
        Step(u"...and Duplicate, below the hazard list, copies it under a new name, ready to rename and tick."_s,
            Click(u"Duplicate"_s),
            6),
        Step(
            u"Edit > Locate Selected Item In Assessment goes from an item to its rows in the assessment..."_s,
            [](CTutorialDriver &driver) {
                // Selects before opening the menu: once the menu is open it is the active window,
                // and the item would be looked for there and not found.
                driver.SelectItem(u"Crushing"_s);
                driver.OpenMenu({u"Edit"_s, u"Locate Selected Item In Assessment"_s});
            },
            5),
        Step(u"...where one hazard covers the others alike, assess it once: do not check several hazards when "
             "one suffices."_s,
            Choose({u"Edit"_s, u"Locate Selected Item In Assessment"_s}),
            7),
        Step(u"Edit > Copy Row copies a row's assessment..."_s, Menu({u"Edit"_s, u"Copy Row"_s}), 4),
        Step(
            u"...then select the row alike, here with the Down key."_s,
            [](CTutorialDriver &driver) {
                // Closes the Edit menu and copies the current row. The copy must come before the
                // Down key, which moves to the row that is to receive the scores.
                driver.Choose({u"Edit"_s, u"Copy Row"_s});
                driver.Press(QKeySequence(Qt::Key_Down));
                // Only highlights Paste Row, so that these frames show the target row still
                // without the copied scores; the next step chooses the command.
                driver.OpenMenu({u"Edit"_s, u"Paste Row"_s});
            },
            5),
        Step(
            u"Paste Row gives it the copied row's scores: further right in its row, the same Severity and "
            "Probability as the row above."_s,
            [](CTutorialDriver &driver) {
                driver.Choose({u"Edit"_s, u"Paste Row"_s});
                // Each press moves the grid's current cell one column to the right, and the view
                // scrolls along until the scores named in the caption come into sight. The count
                // is tied to the order of the grid's columns: when columns are added or moved
                // before the scores, it has to change too.
                for (int column = 0; column < 9; ++column)
                    driver.Press(QKeySequence(Qt::Key_Right));
            },
            7),
        Step(u"Begin with the high risks, and do not over-analyse the low ones."_s, {}, 5),
    };
}

// Follows one cause from the hazard list through its editor to the printed report.
// Click(u"Close"_s) presses the editor's own button, while Close() rejects a dialog as Escape
// does; the two are not interchangeable where the caption says that the typed text is kept. No
// step selects the report named in the caption, so the preview shows the one the list opens on.
// The two Close() steps at the end remove the preview first and the list second.
std::vector<STutorialStep> CauseFailureMode()
{
    return {
        Step(u"A hazard says what can harm; its Cause/Failure Mode says how the harm comes about."_s,
            Select(u"Load parts"_s),
            6),
        Step(u"Here Crushing comes from hands between die and ram, and Ejected part from a part that slips from "
             "the die."_s,
            Select(u"Ejected part"_s),
            7),
        Step(u"To record it, right-click the hazard and choose Edit failure mode..."_s,
            ContextMenu(u"Crushing"_s, u"Edit failure mode..."_s),
            5),
        Step(u"The guide sentence puts the hazard in words: when doing the task, the user could be injured by "
             "the hazard due to its cause."_s,
            ChooseInPopup(u"Edit failure mode..."_s),
            8),
        Step(u"Type only the cause or failure mode."_s,
            Retype(u"hands between die and ram while a part is placed"_s),
            6),
        Step(u"Next >> goes on to the task's next hazard, << Back returns."_s, Click(u"Next >>"_s), 5),
        Step(u"Close keeps what was typed: the list shows each cause beside its hazard."_s, Click(u"Close"_s), 6),
        Step(u"In Assess and Reduce Risk the Cause/Failure Mode stands beside each hazard, so that the risk is "
             "scored and reduced for that cause."_s,
            Tab(u"Assess and Reduce Risk"_s),
            8),
        Step(u"The reports print the Cause/Failure Mode with its hazard: Reports... lists them."_s,
            Menu({u"Reports"_s, u"Reports..."_s}),
            4),
        Step(u"Pick a report, here the quillestra Report, and Preview it..."_s,
            Choose({u"Reports"_s, u"Reports..."_s}),
            4),
        Step(u"...its Cause / Failure Mode column holds each cause beside its hazard."_s, Click(u"Preview..."_s), 8),
        Step(u"Close returns to the list..."_s, Close(), 3),
        Step(u"...and Close to the analysis. One line is enough: the cause tells the reader what the risk "
             "reduction must prevent."_s,
            Close(),
            6),
    };
}

// Moves through the topics and then opens the flowchart. The Menu step shows where the command is,
// and Choose with the same path closes that menu and opens the window that Close ends.
std::vector<STutorialStep> AlternativeMethods()
{
    return {
        Step(u"Some tasks cannot be done with the hazardous energy locked out. An alternative method documents "
             "how to do them safely."_s,
            Tab(u"Alternative Method"_s),
            7),
        Step(u"The topics on the left take you through it in order; Guidance on the right says what each "
             "needs."_s,
            Select(u"Feasibility"_s),
            6),
        Step(u"Next >> and << Back move from topic to topic."_s, Click(u"Next >>"_s), 5),
        Step(u"Tools > Alternative Method Flowchart shows the whole road."_s,
            Menu({u"Tools"_s, u"Alternative Method Flowchart..."_s}),
            4),
        Step(u"The flowchart: from a task that needs the energy on to a written, trained procedure."_s,
            Choose({u"Tools"_s, u"Alternative Method Flowchart..."_s}),
            7),
        Step(u"Close returns to the analysis. Help in the Guidance pane plays this video again."_s, Close(), 5),
    };
}

} // namespace

// Builds a new list at each call, so the caller may move it into a driver.
std::vector<STutorialStep> TutorialSteps(unsigned videoId)
{
    // The ids do not follow the order of the functions above: GuideMe is second there but has id
    // 7. They are the callers' keys to the videos, so a new script takes a new number and the old
    // ones stay as they are.
    switch (videoId) {
    case 1:
        return Overview();
    case 2:
        return ControlSystems();
    case 3:
        return TaskOrHazardBased();
    case 4:
        return Shortcuts();
    case 5:
        return Resources();
    case 6:
        return Reports();
    case 7:
        return GuideMe();
    case 8:
        return Redundancy();
    case 9:
        return CauseFailureMode();
    case 10:
        return AlternativeMethods();
    // An unknown id, 0 included, gives an empty list. The driver then finishes at its first tick
    // without taking a frame: its step index goes from -1 to 0, which already equals the number of
    // steps.
    default:
        return {};
    }
}
