/*
 * Turns a button's state flags into the picture to show and that picture into its resource letter.
 */
#include "autorun/ButtonPicture.h"

ButtonPicture ChooseButtonPicture(const SButtonDrawState &state)
{
    // Tested before disabled, so a disabled toggle that is on still shows Checked; with the focus
    // it shows Down.
    if (state.checked && !state.focused)
        return ButtonPicture::Checked;
    if (state.pressed || state.checked)
        return ButtonPicture::Down;
    if (state.disabled)
        return ButtonPicture::Disabled;
    if (state.focused)
        return ButtonPicture::Focused;
    return ButtonPicture::Up;
}

QChar ButtonPictureLetter(ButtonPicture picture)
{
    switch (picture) {
    case ButtonPicture::Down:
        return u'D';
    case ButtonPicture::Focused:
        return u'F';
    case ButtonPicture::Disabled:
        return u'X';
    case ButtonPicture::Checked:
        return u'C';
    case ButtonPicture::Up:
        break;
    }
    return u'U';
}
