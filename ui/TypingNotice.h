#pragma once

#include <QString>

#include <optional>

class QWidget;

// What a field left out of what the user typed or pasted into it.
struct STypingRefusal
{
    QString refused; // characters the file cannot store (as CharactersOutsideCodePage names them)
    std::optional<int> cutTo; // a paste was cut to the field's limit of this many characters
    bool hidden = false; // the field hides its text (a password): the characters are not shown
};

// Tells the user beside field, in a balloon that leaves the focus where it is, so that the keys typed
// after it go on into the field. While the balloon is up for the same field, what is refused next joins
// it, and it names everything refused since it opened.
void TellTypingRefusal(QWidget *field, const STypingRefusal &refusal);
