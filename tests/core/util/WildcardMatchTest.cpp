#include "core/util/WildcardMatch.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(WildcardMatch, AllCases)
{
    struct Case
    {
        const char *label;
        QString text, pattern;
        bool caseSensitive, matches;
    } const cases[] = {
        {"case kept", u"Report.RPT"_s, u"*.rpt"_s, true, false},
        {"case ignored", u"Report.RPT"_s, u"*.rpt"_s, false, true},
        {"star between", u"abc"_s, u"a*c"_s, true, true},
        {"question between", u"abc"_s, u"a?c"_s, true, true},
        {"question needs a character", u"ab"_s, u"a?c"_s, true, false},
        {"star alone", u"anything at all"_s, u"*"_s, true, true},
        {"star matches empty", u"ab"_s, u"a*b"_s, true, true},
        {"question after star consumes", u"a"_s, u"a*?"_s, true, false},
        {"backtracks to a later occurrence", u"a.b.rmd"_s, u"*.rmd"_s, true, true},
        {"question in text matches", u"a?c"_s, u"abc"_s, true, true},
        {"prefix too long", u"ab"_s, u"abc*"_s, true, false},
        {"several stars", u"LibConfig.dat"_s, u"*con*.d?t"_s, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(WildcardMatch(c.text, c.pattern, c.caseSensitive), c.matches);
    }
}
