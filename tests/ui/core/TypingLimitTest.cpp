#include "ui/core/TypingLimit.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(TypingLimit, StopsGrowthPastTheLimitButKeepsLongerTexts)
{
    struct Case
    {
        const char *label;
        QString before, after;
        int limit, cursor;
        QString text;
        int keptStart, keptCursor;
    } const cases[] = {
        {"within_limit", u"ab"_s, u"abc"_s, 3, 3, u"abc"_s, 3, 3},
        {"typed_past_limit", u"abc"_s, u"abXc"_s, 3, 3, u"abc"_s, 2, 2},
        {"paste_cut_to_fit", u"ab"_s, u"aXYZb"_s, 4, 4, u"aXYb"_s, 1, 3},
        {"paste_over_a_selection", u"abcd"_s, u"aXYZd"_s, 4, 4, u"aXYd"_s, 1, 3},
        {"long_text_kept_when_shortened", u"abcdef"_s, u"abdef"_s, 3, 2, u"abdef"_s, 2, 2},
        {"long_text_replaced_in_place", u"abcdef"_s, u"abXdef"_s, 3, 3, u"abXdef"_s, 3, 3},
        {"long_text_cannot_grow", u"abcdef"_s, u"abcXdef"_s, 3, 4, u"abcdef"_s, 3, 3},
        {"repeated_characters", u"aaa"_s, u"aaaa"_s, 3, 4, u"aaa"_s, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const STypedText kept = LimitTypedText(c.before, c.after, c.limit, c.cursor);
        EXPECT_EQ(kept.text, c.text);
        EXPECT_EQ(kept.start, c.keptStart);
        EXPECT_EQ(kept.cursor, c.keptCursor);
    }
}
