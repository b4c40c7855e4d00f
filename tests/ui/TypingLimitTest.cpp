#include "ui/TypingLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(TypingLimit, LineEditKeepsALongerTextAndRefusesTypingPastTheLimit)
{
    QLineEdit edit;
    LimitTyping(&edit, 5);
    edit.setText(u"1234567"_s);
    EXPECT_EQ(edit.text(), u"1234567"_s) << "a text the program sets is never cut";
    edit.setSelection(6, 1);
    QTest::keyClicks(&edit, u"xy"_s);
    EXPECT_EQ(edit.text(), u"123456x"_s) << "the user may edit it, but not make it longer";
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, u"z"_s);
    EXPECT_EQ(edit.text(), u"123456"_s) << "a shortened long text cannot grow again";

    edit.setText(u"1234"_s);
    edit.setCursorPosition(4);
    QTest::keyClicks(&edit, u"56"_s);
    EXPECT_EQ(edit.text(), u"12345"_s);
}

TEST(TypingLimit, PlainTextEditKeepsALongerTextAndRefusesTypingPastTheLimit)
{
    QPlainTextEdit edit;
    LimitTyping(&edit, 5);
    edit.setPlainText(u"1234567"_s);
    EXPECT_EQ(edit.toPlainText(), u"1234567"_s);
    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, u"x"_s);
    EXPECT_EQ(edit.toPlainText(), u"1234567"_s);

    edit.setPlainText(u"1234"_s);
    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, u"56"_s);
    EXPECT_EQ(edit.toPlainText(), u"12345"_s);
    edit.insertPlainText(u"abc"_s);
    EXPECT_EQ(edit.toPlainText(), u"12345"_s) << "pasted text is cut to fit";
}

TEST(TypingLimit, APasteCutToTheLimitIsToldWhileTypingIsNot)
{
    CScopedScriptedPrompt prompt;
    QLineEdit line;
    LimitTyping(&line, 5);
    QPlainTextEdit plain;
    LimitTyping(&plain, 5);

    QTest::keyClicks(&line, u"123456"_s);
    plain.insertPlainText(u"1234"_s);
    QTest::keyClicks(&plain, u"56"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompt->GetShown().isEmpty()) << "a key that does not fit is simply refused";

    QApplication::clipboard()->setText(u"abcdefgh"_s);
    line.clear();
    QTest::keyClick(&line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line.text(), u"abcde"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->GetShown().size() == 1; }, 1000));
    EXPECT_TRUE(prompt->GetShown().at(0).text.contains(u"5"_s)) << prompt->GetShown().at(0).text.toStdString();

    plain.clear();
    plain.insertPlainText(u"12"_s);
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plain.toPlainText(), u"12abc"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompt->GetShown().size() == 2; }, 1000));
}
