#include "ui/ReadOnlyLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(ReadOnlyLook, EveryKindOfEditIsReadOnlyOnTheWindowColourAndOffTheTabChain)
{
    struct SCase
    {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        std::function<bool(QWidget *)> readOnly;
    };
    const SCase cases[] = {
        {"line edit",
            [](QWidget *parent) {
                auto *edit = new QLineEdit(u"text"_s, parent);
                SetReadOnlyLook(edit);
                return edit;
            },
            [](QWidget *edit) { return static_cast<QLineEdit *>(edit)->isReadOnly(); }},
        {"plain text edit",
            [](QWidget *parent) {
                auto *edit = new QPlainTextEdit(u"text"_s, parent);
                SetReadOnlyLook(edit);
                return edit;
            },
            [](QWidget *edit) { return static_cast<QPlainTextEdit *>(edit)->isReadOnly(); }},
        {"text edit",
            [](QWidget *parent) {
                auto *edit = new QTextEdit(parent);
                edit->setPlainText(u"text"_s);
                SetReadOnlyLook(edit);
                return edit;
            },
            [](QWidget *edit) { return static_cast<QTextEdit *>(edit)->isReadOnly(); }},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QPushButton(u"Before"_s, &window);
        layout->addWidget(before);
        QWidget *edit = c.make(&window);
        layout->addWidget(edit);
        auto *after = new QPushButton(u"After"_s, &window);
        layout->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        EXPECT_TRUE(c.readOnly(edit));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(edit->palette().color(group, QPalette::Base), window.palette().color(group, QPalette::Window))
                << group;
        EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus) << "a click still selects the text for copying";

        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after) << "Tab goes past the field";
        QTest::keyClick(after, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), before) << "and so does Shift+Tab";
    }
}
