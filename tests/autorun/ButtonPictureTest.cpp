/*
 * Checks, without a window, which picture a launcher button shows for its pressed, checked,
 * disabled and focused flags, and which letter stands for each picture.
 */
#include <gtest/gtest.h>

#include "autorun/ButtonPicture.h"

// Unchecked, pressed wins over disabled and disabled over focused. Checked, only the focus decides
// in these cases: Down with it, Checked without it, even when pressed or disabled.
TEST(ButtonPicture, ChoosesByStateCheckedAndFocus)
{
    using P = ButtonPicture;
    const struct
    {
        const char *label;
        SButtonDrawState state;
        ButtonPicture picture;
    } cases[] = {
        {"up", {false, false, false, false}, P::Up},
        {"focused", {false, false, false, true}, P::Focused},
        {"disabled", {false, false, true, false}, P::Disabled},
        {"disabled_wins_over_focus", {false, false, true, true}, P::Disabled},
        {"pressed", {true, false, false, true}, P::Down},
        {"pressed_wins_over_disabled", {true, false, true, false}, P::Down},
        {"checked_without_focus", {false, true, false, false}, P::Checked},
        {"checked_disabled_without_focus", {false, true, true, false}, P::Checked},
        {"checked_with_focus_shows_down", {false, true, false, true}, P::Down},
        {"checked_pressed_with_focus", {true, true, false, true}, P::Down},
        {"checked_pressed_without_focus", {true, true, false, false}, P::Checked},
    };
    for (const auto &c : cases) {
        // Names the failing row, since all rows share one EXPECT.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ChooseButtonPicture(c.state), c.picture);
    }
}

TEST(ButtonPicture, LettersNameTheResources)
{
    EXPECT_EQ(ButtonPictureLetter(ButtonPicture::Up), u'U');
    EXPECT_EQ(ButtonPictureLetter(ButtonPicture::Down), u'D');
    EXPECT_EQ(ButtonPictureLetter(ButtonPicture::Focused), u'F');
    // Disabled has X, as D already belongs to Down.
    EXPECT_EQ(ButtonPictureLetter(ButtonPicture::Disabled), u'X');
    EXPECT_EQ(ButtonPictureLetter(ButtonPicture::Checked), u'C');
}
