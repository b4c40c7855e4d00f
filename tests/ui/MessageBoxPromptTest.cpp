/*
 * Checks the prompt that shows QMessageBox dialogs and returns the answer as a button id. Showing
 * a box blocks, so each test that opens one first queues a zero timer, which finds the active
 * modal box, copies what it needs and clicks a button to let the call return.
 */
#include "ui/MessageBoxPrompt.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace PromptButtons;
using namespace Qt::Literals::StringLiterals;

TEST(MessageBoxPrompt, ReturnsTheButtonClickedUnderTheProgramsNameOrItsOwnCaption)
{
    CMessageBoxPrompt prompt;
    // The empty caption takes the MessageBox() route with the default title, the other one
    // TitledMessageBox().
    for (const QString &caption : {QString(), u"Spell Check Complete"_s}) {
        QString shownText, shownTitle;
        QTimer::singleShot(0, [&shownText, &shownTitle] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box";
                return;
            }
            // Copied before the click, because the box is closed by it.
            shownText = box->text();
            shownTitle = box->windowTitle();
            box->button(QMessageBox::No)->click();
        });
        const unsigned type = MB_YESNOCANCEL | MB_ICONQUESTION;
        const int answer = caption.isEmpty() ? prompt.MessageBox(u"Save changes?"_s, type)
                                             : prompt.TitledMessageBox(u"Save changes?"_s, caption, type);
        EXPECT_EQ(answer, IDNO);
        EXPECT_EQ(shownText, u"Save changes?"_s);
        EXPECT_EQ(shownTitle, caption.isEmpty() ? u"Quillestra"_s : caption);
    }
}

TEST(MessageBoxPrompt, ShowsMarkupAsPlainText)
{
    CMessageBoxPrompt prompt;
    // Starts with a value other than the expected one, so the test cannot pass unless the box was
    // read.
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, [&format] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    prompt.MessageBox(u"<b>Press</b> could not be read."_s, MB_OK);
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(MessageBoxPrompt, SeesAVisibleMainWindow)
{
    CMessageBoxPrompt prompt;
    // Holds as long as no other main window is visible in the test process.
    EXPECT_FALSE(prompt.HasVisibleMainWindow());
    QMainWindow window;
    window.show();
    EXPECT_TRUE(prompt.HasVisibleMainWindow());
}
