#include "ui/core/MaskedText.h"

#include <gtest/gtest.h>

#include "core/services/LocaleService.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString TIME_MASK = u"[0-9][0-9]:[0-9][0-9]"_s;

std::pair<int, int> Sel(const CMaskedText &text)
{
    return {text.GetSelStart(), text.GetSelEnd()};
}

CMaskedText TimeMask()
{
    CMaskedText text;
    text.SetMask(TIME_MASK);
    text.SelectField(0);
    return text;
}

} // namespace

TEST(MaskedText, TypingFillsTheFieldsAndSkipsTheLiteral)
{
    CMaskedText text = TimeMask();
    EXPECT_EQ(text.GetDisplayText(), u"__:__"_s);
    // After each digit: the display and the selection that the next digit overwrites.
    const struct
    {
        QChar typed;
        const char16_t *display;
        std::pair<int, int> selection;
    } steps[] = {
        {u'1', u"1_:__", {1, 2}},
        {u'2', u"12:__", {3, 5}},
        {u'3', u"12:3_", {4, 5}},
        {u'4', u"12:34", {0, 2}}, // the last field filled: back to the first
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(QString(step.typed).toStdString());
        EXPECT_TRUE(text.TypeChar(step.typed));
        EXPECT_EQ(text.GetDisplayText(), QString::fromUtf16(step.display));
        EXPECT_EQ(Sel(text), step.selection);
    }
}

TEST(MaskedText, CharacterOutsideTheSetWritesNothing)
{
    CMaskedText text = TimeMask();
    text.SetSelection(3, 5);
    EXPECT_FALSE(text.TypeChar(u'x'));
    EXPECT_FALSE(text.TypeChar(u':'));
    EXPECT_EQ(text.GetDisplayText(), u"__:__"_s);
    EXPECT_EQ(Sel(text), std::make_pair(3, 5));
}

TEST(MaskedText, SetTextSkipsWhatFitsNoPosition)
{
    for (const QString &input : {u"1234"_s, u"12:34"_s, u"1a2 3:4"_s}) {
        SCOPED_TRACE(input.toStdString());
        CMaskedText text = TimeMask();
        text.SetSelection(4, 4);
        text.SetText(input);
        EXPECT_EQ(text.GetDisplayText(), u"12:34"_s);
        EXPECT_EQ(text.GetText(), u"1234"_s);
        EXPECT_EQ(Sel(text), std::make_pair(4, 4)); // the selection is kept
    }
}

TEST(MaskedText, LiteralsFlagChoosesWhatGetTextReturns)
{
    CMaskedText text = TimeMask();
    text.SetText(u"12"_s);
    text.SetSelection(4, 4);
    text.ReplaceSel(u"4"_s);
    EXPECT_EQ(text.GetText(), u"124"_s);
    text.SetLiteralsInText(true);
    EXPECT_EQ(text.GetText(), u"12:_4"_s);
    EXPECT_EQ(text.GetMaskedText(1, 3), u"2:_"_s);
    EXPECT_EQ(text.GetMaskedText(9, -1), u"12:_4"_s); // outside the mask: from the start
    EXPECT_EQ(text.GetMaskedText(3, 99), u"_4"_s);
}

TEST(MaskedText, ParsesSetsRangesAndEscapes)
{
    const struct
    {
        const char *label;
        QString mask;
        QString display; // with an empty input shown as '_'
        QStringList inputSets; // the sets of the input positions, in order
    } cases[] = {
        {"escaped_bracket_is_literal", u"\\[[0-9]"_s, u"[_"_s, {u"0123456789"_s}},
        {"escaped_close_inside_set", u"[\\]a]"_s, u"_"_s, {u"]a"_s}},
        {"range_and_single", u"[a-cX]"_s, u"_"_s, {u"abcX"_s}},
        {"backward_range_is_empty", u"[c-a]"_s, u"_"_s, {u""_s}},
        {"lone_backslash_is_literal", u"\\x[0]"_s, u"\\x_"_s, {u"0"_s}},
        {"hyphen_before_close", u"[a-]"_s, u"_"_s, {u"a-"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CMaskedText text;
        text.SetMask(c.mask);
        EXPECT_EQ(text.GetDisplayText(), c.display);
        QStringList sets;
        for (const CMaskElement &element : text.GetElements())
            if (element.input)
                sets.append(element.set);
        EXPECT_EQ(sets, c.inputSets);
    }
    CMaskedText text;
    text.SetMask(u"[\\]a]"_s);
    text.SetText(u"\\"_s);
    EXPECT_EQ(text.GetDisplayText(), u"_"_s);
    text.SetText(u"]"_s);
    EXPECT_EQ(text.GetDisplayText(), u"]"_s);
}

TEST(MaskedText, BackspaceAndDelete)
{
    const struct
    {
        const char *label;
        CMaskedText::Key key;
        std::pair<int, int> before;
        QString display;
        int caret;
    } cases[] = {
        {"backspace_after_literal", CMaskedText::Key::Backspace, {3, 3}, u"1_:34"_s, 1},
        {"backspace_in_field", CMaskedText::Key::Backspace, {5, 5}, u"12:3_"_s, 4},
        {"backspace_at_start", CMaskedText::Key::Backspace, {0, 0}, u"12:34"_s, 0},
        {"backspace_selection", CMaskedText::Key::Backspace, {1, 4}, u"1_:_4"_s, 1},
        {"delete_on_input", CMaskedText::Key::Delete, {3, 3}, u"12:_4"_s, 3},
        {"delete_on_literal", CMaskedText::Key::Delete, {2, 2}, u"12:34"_s, 2},
        {"delete_at_end", CMaskedText::Key::Delete, {5, 5}, u"12:34"_s, 5},
        {"delete_selection", CMaskedText::Key::Delete, {0, 5}, u"__:__"_s, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CMaskedText text = TimeMask();
        text.SetText(u"1234"_s);
        text.SetSelection(c.before.first, c.before.second);
        EXPECT_TRUE(text.KeyDown(c.key, false, false));
        EXPECT_EQ(text.GetDisplayText(), c.display);
        EXPECT_EQ(Sel(text), std::make_pair(c.caret, c.caret));
    }
}

TEST(MaskedText, NavigationKeysMoveBetweenFields)
{
    using Key = CMaskedText::Key;
    const QString mask = u"([0-9][0-9])-[A-Z]/[a-z][a-z][a-z]"_s; // fields at 1-2, 5 and 7-9
    const struct
    {
        const char *label;
        Key key;
        bool shift, ctrl;
        std::pair<int, int> before, after;
    } cases[] = {
        {"home", Key::Home, false, false, {7, 7}, {1, 3}},
        {"end", Key::End, false, false, {1, 1}, {7, 10}},
        {"page_down", Key::PageDown, false, false, {1, 3}, {5, 6}},
        {"page_down_wraps", Key::PageDown, false, false, {8, 8}, {1, 3}},
        {"page_up", Key::PageUp, false, false, {5, 6}, {1, 3}},
        {"page_up_wraps", Key::PageUp, false, false, {1, 1}, {7, 10}},
        {"ctrl_right", Key::Right, false, true, {5, 5}, {7, 10}},
        {"ctrl_up", Key::Up, false, true, {7, 7}, {5, 6}},
        {"right_skips_literals", Key::Right, false, false, {2, 2}, {5, 5}},
        {"right_at_last_input", Key::Right, false, false, {9, 9}, {10, 10}},
        {"left_skips_literal", Key::Left, false, false, {7, 7}, {5, 5}},
        {"left_at_first_input", Key::Left, false, false, {1, 1}, {1, 1}},
        {"down_collapses_selection", Key::Down, false, false, {7, 10}, {7, 7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CMaskedText text;
        text.SetMask(mask);
        text.SetSelection(c.before.first, c.before.second);
        EXPECT_TRUE(text.KeyDown(c.key, c.shift, c.ctrl));
        EXPECT_EQ(Sel(text), c.after);
    }
    CMaskedText text;
    text.SetMask(mask);
    for (Key key : {Key::Home, Key::End, Key::Left, Key::Right})
        EXPECT_FALSE(text.KeyDown(key, true, false)) << "Shift selects as the edit does";
}

// Enter selects the field after the caret's; the edit leaves once that field ends the mask.
TEST(MaskedText, EnterSelectsTheNextFieldAndLeavesAtTheLast)
{
    const struct
    {
        const char *label;
        QString mask;
        int caret;
        std::pair<int, int> selected;
        bool leaves;
    } cases[] = {
        {"first_of_two", TIME_MASK, 1, {3, 5}, true},
        {"last_wraps_to_first", TIME_MASK, 4, {0, 2}, false},
        {"first_of_three", u"[0-9]-[0-9]-[0-9]"_s, 0, {2, 3}, false},
        {"second_of_three", u"[0-9]-[0-9]-[0-9]"_s, 2, {4, 5}, true},
        {"single_field", u"[0-9][0-9]"_s, 1, {0, 2}, true},
        {"trailing_literal", u"[0-9][0-9]h"_s, 0, {0, 2}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CMaskedText text;
        text.SetMask(c.mask);
        text.SetSelection(c.caret, c.caret);
        EXPECT_EQ(text.Enter(), c.leaves);
        EXPECT_EQ(Sel(text), c.selected);
    }
}

TEST(MaskedText, SnapsTheCaretOffLiterals)
{
    CMaskedText text = TimeMask();
    text.FindEditablePos(2, 2);
    EXPECT_EQ(Sel(text), std::make_pair(3, 3));
    text.FindEditablePos(2, 0); // backwards: to the input position before
    EXPECT_EQ(Sel(text), std::make_pair(1, 1));
    text.FindEditablePos(1, 4);
    EXPECT_EQ(Sel(text), std::make_pair(1, 4));
}

// A click lands on the input position at or after it; past the last one, typing must still reach the
// text: the caret goes to the first empty position, or the last field when all are filled.
TEST(MaskedText, AClickPastTheLastInputPositionGoesWhereTypingWrites)
{
    struct Case
    {
        QString mask, text;
        int click;
        std::pair<int, int> selected;
    };
    const Case cases[] = {
        {TIME_MASK, {}, 2, {3, 3}},
        {TIME_MASK, {}, 5, {0, 0}},
        {TIME_MASK, u"12"_s, 5, {3, 3}},
        {TIME_MASK, u"134"_s, 5, {4, 4}},
        {TIME_MASK, u"1234"_s, 5, {3, 5}},
        {u"[0-9][0-9] h"_s, u"1"_s, 3, {1, 1}},
        {u"[0-9][0-9] h"_s, u"12"_s, 2, {0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.mask + u' ' + c.text).toStdString());
        CMaskedText text;
        text.SetMask(c.mask);
        text.SetText(c.text);
        text.PlaceClick(c.click);
        EXPECT_EQ(Sel(text), c.selected);
    }
}

TEST(MaskedText, ClearInputEmptiesAndSelectsTheFirstField)
{
    CMaskedText text = TimeMask();
    text.SetText(u"1234"_s);
    text.SetSelection(4, 4);
    text.ClearInput();
    EXPECT_EQ(text.GetDisplayText(), u"__:__"_s);
    EXPECT_EQ(Sel(text), std::make_pair(0, 2));
}

TEST(MaskedText, NumberModeTakesDigitsAndTheLocaleSeparators)
{
    CScopedLocaleService locale; // decimal ",", time ":"
    using N = CMaskedText::NumberChar;
    const struct
    {
        const char *label;
        int mode;
        QChar typed;
        QString text;
        bool wholeSelected;
        N expected;
    } cases[] = {
        {"comma_into_empty", 1, u',', u""_s, false, N::StartWithZero},
        {"comma_over_selection", 1, u',', u"12,5"_s, true, N::StartWithZero},
        {"second_comma", 1, u',', u"0,"_s, false, N::Discard},
        {"comma_after_digits", 1, u',', u"12"_s, false, N::Pass},
        {"point_is_no_separator", 1, u'.', u"12"_s, false, N::Discard},
        {"letter", 1, u'a', u""_s, false, N::Discard},
        {"digit", 1, u'7', u"0,"_s, false, N::Pass},
        {"backspace", 1, u'\b', u"0,"_s, false, N::Pass},
        {"time_separator_in_mode_1", 1, u':', u"12"_s, false, N::Discard},
        {"time_separator_in_mode_2", 2, u':', u"12"_s, false, N::Pass},
        {"plain_edit", 0, u'a', u""_s, false, N::Pass},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CMaskedText text;
        text.SetSeparatorMode(c.mode);
        EXPECT_EQ(text.ClassifyNumberChar(c.typed, c.text, c.wholeSelected), c.expected);
    }
}
