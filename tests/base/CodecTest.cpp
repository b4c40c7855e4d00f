#include "base/Codec.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(Codec, RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(EncodeAnsi(DecodeAnsi(all)), all);
}

TEST(Codec, MapsTheHighControlRangeAndUnmappableCharacters)
{
    struct Case
    {
        const char *label;
        QString text;
        QByteArray bytes;
    } const cases[] = {
        {"euro", u"\u20AC"_s, "\x80"},
        {"curly quotes", u"\u201Cx\u201D"_s, "\x93x\x94"},
        {"latin1 range", u"\u00E9\u00FF"_s, "\xE9\xFF"},
        {"cyrillic", u"\u0416"_s, "?"},
        {"surrogate pair is one character", u"a\U0001F600b"_s, "a?b"},
        {"lone high surrogate at the end", u"ab"_s + QChar(0xD800), "ab?"},
        {"ascii around others",
            u"Gr\u00FC\u00DFe \u2013 ok"_s,
            "Gr\xFC\xDF"
            "e \x96 ok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(EncodeAnsi(c.text), c.bytes);
    }
    EXPECT_EQ(DecodeAnsi(QByteArray("\x80\x8A\x9F")), u"\u20AC\u0160\u0178"_s);
}
