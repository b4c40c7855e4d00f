#pragma once

// An Alt+letter that no access key of the window and no menu answers still reaches the focused control
// as a key press, and a text field or a list would take the letter as typed: "abc" and Alt+K would be
// stored as "abck". Such a key means a command, never text, so it goes no further. Installed once for
// the whole application; later calls do nothing.
void KeepUnansweredAltLettersOutOfControls();
