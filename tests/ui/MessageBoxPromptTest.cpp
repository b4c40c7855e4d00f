#include "ui/MessageBoxPrompt.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace PromptButtons;
using namespace Qt::Literals::StringLiterals;

TEST(MessageBoxPrompt, ReturnsTheButtonClicked)
{
    CMessageBoxPrompt prompt;
    QString shownText;
    QTimer::singleShot(0, [&shownText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        shownText = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(prompt.MessageBox(u"Save changes?"_s, MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(shownText, u"Save changes?"_s);
}

TEST(MessageBoxPrompt, ShowsMarkupAsPlainText)
{
    CMessageBoxPrompt prompt;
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
    EXPECT_FALSE(prompt.HasVisibleMainWindow());
    QMainWindow window;
    window.show();
    EXPECT_TRUE(prompt.HasVisibleMainWindow());
}
