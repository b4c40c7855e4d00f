#include "ui/EditorText.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Texts a stored record may hold that a plain-text editor shows in a form of its own.
const QString kStoredTexts[] = {
    u"Guard open\r\nValve stuck\r\n"_s,
    u"Old\rMac breaks"_s,
    u"Line\u2028separator and\u2029paragraph"_s,
    u"10\u00A0kN\tpress\n"_s,
    u"\r\n\r\n"_s,
};

void TypeAtEnd(QPlainTextEdit &edit, const QString &keys, Qt::Key last = Qt::Key_unknown)
{
    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, keys);
    if (last != Qt::Key_unknown)
        QTest::keyClick(&edit, last);
}

} // namespace

// Shown and given back untouched, a text keeps its bytes; a letter typed after it changes nothing
// before it; a change undone gives the text back as it was.
TEST(EditorText, AnUntouchedTextComesBackAsGivenAndAnEditKeepsTheRest)
{
    for (const QString &stored : kStoredTexts) {
        SCOPED_TRACE(stored.toStdString());
        QPlainTextEdit edit;
        SetEditorText(&edit, stored);
        ASSERT_NE(edit.toPlainText(), stored) << "the editor shows this text in a form of its own";
        EXPECT_EQ(EditorText(&edit), stored);

        TypeAtEnd(edit, u"!"_s);
        EXPECT_EQ(EditorText(&edit), stored + u"!"_s);
        edit.undo();
        EXPECT_EQ(EditorText(&edit), stored);
    }
}

// A line typed into a text with CR LF breaks ends in CR LF; an LF text keeps LF.
TEST(EditorText, ATypedLineBreakTakesTheTextsOwn)
{
    QPlainTextEdit crlf;
    SetEditorText(&crlf, u"Guard open\r\nValve stuck"_s);
    TypeAtEnd(crlf, QString(), Qt::Key_Return);
    QTest::keyClicks(&crlf, u"Cable cut"_s);
    EXPECT_EQ(EditorText(&crlf), u"Guard open\r\nValve stuck\r\nCable cut"_s);

    QPlainTextEdit lf;
    SetEditorText(&lf, u"Guard open\nValve stuck"_s);
    TypeAtEnd(lf, QString(), Qt::Key_Return);
    EXPECT_EQ(EditorText(&lf), u"Guard open\nValve stuck\n"_s);

    // An editor never given a text by SetEditorText gives its own.
    QPlainTextEdit plain;
    plain.setPlainText(u"a\r\nb"_s);
    EXPECT_EQ(EditorText(&plain), u"a\nb"_s);
}
