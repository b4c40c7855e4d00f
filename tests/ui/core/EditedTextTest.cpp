#include "ui/core/EditedText.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SEditCase
{
    const char *what;
    QString original;
    QString shown;
    QString now;
    QString stored;
};

} // namespace

TEST(EditedText, KeepsTheTextUntilEditedAndThenItsLineBreaks)
{
    const SEditCase cases[] = {
        {"untouched CR LF", u"a\r\nb\r\n"_s, u"a\nb\n"_s, u"a\nb\n"_s, u"a\r\nb\r\n"_s},
        {"untouched lone CR and no-break space", u"a\rb\u00A0c"_s, u"a\nb c"_s, u"a\nb c"_s, u"a\rb\u00A0c"_s},
        {"letter typed into a CR LF text", u"one\r\ntwo"_s, u"one\ntwo"_s, u"one\ntwo!"_s, u"one\r\ntwo!"_s},
        {"line added to a CR LF text", u"one\r\ntwo"_s, u"one\ntwo"_s, u"one\ntwo\nthree"_s, u"one\r\ntwo\r\nthree"_s},
        {"empty line removed", u"a\r\n\r\nb"_s, u"a\n\nb"_s, u"a\nb"_s, u"a\r\nb"_s},
        {"break typed before a CR LF", u"ab\r\nc"_s, u"ab\nc"_s, u"a\nb\nc"_s, u"a\r\nb\r\nc"_s},
        {"LF text stays LF", u"one\ntwo"_s, u"one\ntwo"_s, u"one\ntwo\nthree"_s, u"one\ntwo\nthree"_s},
        {"text without breaks gets LF", u"one"_s, u"one"_s, u"one\ntwo"_s, u"one\ntwo"_s},
        {"mixed text keeps each untouched break",
            u"a\r\nb\nc\r\nd"_s,
            u"a\nb\nc\nd"_s,
            u"a\nb\nc\nd\ne"_s,
            u"a\r\nb\nc\r\nd\r\ne"_s},
        {"untouched characters around the change stay",
            u"x\u00A0y\r\nz"_s,
            u"x y\nz"_s,
            u"x y\nzz"_s,
            u"x\u00A0y\r\nzz"_s},
        {"everything deleted", u"a\r\nb"_s, u"a\nb"_s, QString(), QString()},
        {"text typed into an empty editor", QString(), QString(), u"new\ntext"_s, u"new\ntext"_s},
        {"changed back to what it showed", u"a\r\nb"_s, u"a\nb"_s, u"a\nb"_s, u"a\r\nb"_s},
        // An editor whose form of the text does not match the text: its line breaks are still kept.
        {"unforeseen form", u"a\r\nbc"_s, u"a\nb"_s, u"a\nbd\ne"_s, u"a\r\nbd\r\ne"_s},
    };
    for (const SEditCase &edit : cases)
        EXPECT_EQ(EditedText(edit.original, edit.shown, edit.now), edit.stored) << edit.what;
}
