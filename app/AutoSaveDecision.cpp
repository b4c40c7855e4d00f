/*
 * Decides what a timed auto-save does, reports only the first of several failures in a row, and
 * repeats the exit save until it works or is given up.
 */
#include "app/AutoSaveDecision.h"

AutoSaveAction DecideAutoSave(const SAutoSaveState &state)
{
    if (!state.analysisOpen || !state.modified)
        return AutoSaveAction::Nothing;
    if (state.active && state.inFront && !state.editFocused)
        return state.promptOn ? AutoSaveAction::Prompt : AutoSaveAction::Save;
    // Saving while the user works in another program disturbs nobody, unless a prompt would appear.
    if (!state.active && !state.promptOn)
        return AutoSaveAction::Save;
    // Left over: active but typing or not in front, or inactive with the prompt on.
    return AutoSaveAction::Retry;
}

bool CChecklistAutoSaveReport::OnFailed()
{
    if (m_reported)
        return false;
    m_reported = true;
    return true;
}

bool ShutdownChecklistOrDiscard(const std::function<bool(QString *reason)> &save,
    const std::function<bool(const QString &reason)> &askRetry,
    const std::function<void()> &discard)
{
    for (;;) {
        // Starts empty on each try, so askRetry gets no text from an earlier failure.
        QString reason;
        if (save(&reason))
            return true;
        if (!askRetry(reason)) {
            discard();
            return false;
        }
    }
}
