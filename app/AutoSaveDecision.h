#pragma once

#include <QString>

#include <functional>

// The main window's auto-save rules, apart from its timers and windows.

// The document timers; the checklist timer is separate.
namespace AutoSaveTimers {
constexpr int PERIODIC = 1; // every "AutoSaveFileMinutes"
constexpr int CHECKLIST = 2; // every "AutoSaveDictMinutes"
constexpr int RETRY = 3; // "AutoSaveTimeoutSeconds" after saving was not possible
constexpr int SNOOZE = 4; // "AutoSaveWaitSeconds" after the prompt's Wait
} // namespace AutoSaveTimers

struct SAutoSaveState
{
    bool analysisOpen = false; // no placeholder shown
    bool modified = false; // the content checksum differs from the saved one
    bool active = false; // one of the program's windows is active
    bool inFront = false; // ... and it is the main window, with no modal dialog over it
    bool editFocused = false; // the focus is in a text or number field
    bool promptOn = false; // setting "AutoSaveFilePrompt"
};

enum class AutoSaveAction
{
    Nothing, // nothing to save: the timer that fired keeps running
    Save, // save at once
    Prompt, // ask first
    Retry, // not now: try again after the retry delay
};

// What a document timer (1, 3 or 4) does when it fires. For every action but Nothing, the timer that
// fired is stopped first.
AutoSaveAction DecideAutoSave(const SAutoSaveState &state);

// A checklist auto-save that fails is told once, not at every tick; a save that works again re-arms
// the message.
class CChecklistAutoSaveReport
{
public:
    // Returns true when this failure is to be shown.
    bool OnFailed();
    void OnSaved() { m_reported = false; }

private:
    bool m_reported = false;
};

// At exit, the active checklist's pending changes are saved; while that fails, askRetry is given the
// reason and answers whether to try again. False when the changes were discarded.
bool ShutdownChecklistOrDiscard(const std::function<bool(QString *reason)> &save,
    const std::function<bool(const QString &reason)> &askRetry,
    const std::function<void()> &discard);
