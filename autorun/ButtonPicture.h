#pragma once

#include <QChar>

// Which of its pictures an owner-drawn picture button shows.

enum class ButtonPicture
{
    Up,
    Down,
    Focused,
    Disabled,
    Checked
};

struct SButtonDrawState
{
    bool pressed = false; // held down by the mouse or the keyboard
    bool checked = false; // a toggle button that is on
    bool disabled = false;
    bool focused = false;
};

// A checked toggle without the focus shows its checked picture; otherwise pressed or checked shows the
// down picture, then disabled, focused and up in that order.
ButtonPicture ChooseButtonPicture(const SButtonDrawState &state);

// The letter after the button's name that names the picture's resource: U, D, F, X or C.
QChar ButtonPictureLetter(ButtonPicture picture);
