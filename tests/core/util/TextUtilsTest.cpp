#include "core/util/TextUtils.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(TextUtils, TruncateWithEllipsis)
{
    struct Case
    {
        QString text;
        qsizetype n;
        bool ellipsis;
        QString result;
    } const cases[] = {
        {u"abcdefghij"_s, 6, true, u"abc..."_s},
        {u"abcdefghij"_s, 6, false, u"abcdef"_s},
        {u"abcdef"_s, 6, true, u"abcdef"_s},
        {u""_s, 0, true, u""_s},
        {u"abcdef"_s, 2, true, u".."_s},
        {u"abcdef"_s, -1, true, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " to " + std::to_string(c.n));
        QString text = c.text;
        EXPECT_EQ(TruncateWithEllipsis(text, c.n, c.ellipsis), c.result);
        EXPECT_EQ(text, c.result);
    }
}

TEST(TextUtils, SplitString)
{
    struct Case
    {
        QString text, separator;
        QStringList items;
    } const cases[] = {
        {u"a; b ;c"_s, u";"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u"a;;b"_s, u";"_s, {u"a"_s, u";b"_s}},
        {u";a"_s, u";"_s, {u";a"_s}},
        {u"a; ;b"_s, u";"_s, {u"a"_s, u""_s, u"b"_s}},
        {u"a;"_s, u";"_s, {u"a"_s}},
        {u"one, two"_s, u", "_s, {u"one"_s, u"two"_s}},
        {u""_s, u";"_s, {}},
        {u"a;b"_s, u""_s, {u"a;b"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SplitString(c.text, c.separator), c.items);
    }
}

TEST(TextUtils, StringListsEqualIgnoresCaseOnly)
{
    EXPECT_TRUE(StringListsEqual({u"Press"_s, u"saw"_s}, {u"press"_s, u"SAW"_s}));
    EXPECT_FALSE(StringListsEqual({u"Press"_s, u"saw"_s}, {u"saw"_s, u"Press"_s}));
    EXPECT_FALSE(StringListsEqual({u"Press"_s}, {u"Press"_s, u""_s}));
    EXPECT_TRUE(StringListsEqual({}, {}));
}

TEST(TextUtils, GetLastErrorTextGivesTheSystemWording)
{
    EXPECT_EQ(GetLastErrorText(ENOENT), QString::fromLocal8Bit(strerror(ENOENT)));
    errno = EACCES;
    EXPECT_EQ(GetLastErrorText(), QString::fromLocal8Bit(strerror(EACCES)));
    EXPECT_FALSE(GetLastErrorText(99999).isEmpty());
}

TEST(TextUtils, EscapeControlCharacters)
{
    const QString hostile = u"a\x1b]0;title\x07"
                            u"b\nc\r\td\u009be\x7f\u00e9"_s;
    EXPECT_EQ(EscapeControlCharacters(hostile), u"a\\x1b]0;title\\x07b\\x0ac\\x0d\\x09d\\x9be\\x7f\u00e9"_s);
    EXPECT_EQ(EscapeControlCharacters(hostile, true), u"a\\x1b]0;title\\x07b\nc\\x0d\\x09d\\x9be\\x7f\u00e9"_s);
    EXPECT_EQ(EscapeControlCharacters(u"plain text"_s), u"plain text"_s);
}
