/*
 * Checks, over a table of texts, which absolute paths PathsOutside reports as lying outside a
 * given home folder.
 */
#include <gtest/gtest.h>

#include "videos/ShownPaths.h"

using namespace Qt::Literals::StringLiterals;

TEST(ShownPathsTest, FindsEveryPathOutsideTheHomeAndNoWordWithASlash)
{
    const QString home = u"/home/alex"_s;
    struct Case
    {
        QString text;
        QStringList outside;
    };
    const Case cases[] = {
        {u"&1 /home/alex/Documents/Hydraulic press.qlx"_s, {}},
        {u"/home/alex"_s, {}},
        {u"Hydraulic press - quillestra"_s, {}},
        {u"Cause/Failure Mode, Header/Footer, 1/2, a / b, <a href=\"#more\">More</a>"_s, {}},
        {u"&1 /work/videos/build/help-videos/3/sample.qlx"_s, {u"/work/videos/build/help-videos/3/sample.qlx"_s}},
        // A user whose name starts with the tutorial's is another user.
        {u"/home/alexandra/Documents/x.qlx"_s, {u"/home/alexandra/Documents/x.qlx"_s}},
        {u"Location: /tmp/qt-offscreen\nname"_s, {u"/tmp/qt-offscreen"_s}},
        {u"file:///usr/share/quillestra/Help/Flowchart.html"_s, {u"/usr/share/quillestra/Help/Flowchart.html"_s}},
        {u"file:///home/alex/Documents/page.html"_s, {}},
        {u"\"/home/alex/a.qlx\" and (/opt/q/b.qlx)"_s, {u"/opt/q/b.qlx)"_s}},
        {u"/home/alex/(old)/x.qlx"_s, {}},
    };
    for (const Case &test : cases) {
        // The cases share the expectations below, so a failure is told apart by its text.
        SCOPED_TRACE(test.text.toStdString());
        EXPECT_EQ(PathsOutside(test.text, home), test.outside);
        // A folder given with its closing slash is the same folder.
        EXPECT_EQ(PathsOutside(test.text, home + u'/'), test.outside);
    }
}
