#include "ui/AltLetterKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// An Alt+letter that nothing answers types nothing, in a text field or a list; an access key still
// presses its button, and Ctrl+Alt (AltGr on some keyboards) still types its letter.
TEST(AltLetterKeys, AnUnansweredAltLetterReachesNoControl)
{
    KeepUnansweredAltLettersOutOfControls();
    KeepUnansweredAltLettersOutOfControls(); // a second call adds nothing
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    layout->addWidget(field);
    auto *list = new QComboBox;
    list->addItems({u"Daily"_s, u"Weekly"_s});
    layout->addWidget(list);
    auto *button = new QPushButton(u"&Go"_s);
    layout->addWidget(button);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    QTest::keyClicks(field, u"abc"_s);
    QTest::keyClick(field, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(field->text(), u"abc"_s);
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(field->text(), u"abck"_s);
    QTest::keyClick(field, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&pressed] { return pressed == 1; }, 1000));

    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }));
    QTest::keyClick(list, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(list->currentIndex(), 0);
    QTest::keyClick(list, Qt::Key_W);
    EXPECT_EQ(list->currentIndex(), 1);
}
