#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/services/LocaleService.h"
#include "tests/support/EditRoutes.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int IDC_TIME = 1001;
constexpr int IDC_OTHER = 1002;

// A shown dialog with a masked edit and a plain edit after it, the masked one focused.
class MaskedEditDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_dialog);
        auto *edit = new CMaskedEdit(&m_dialog);
        edit->setProperty("id", IDC_TIME);
        layout->addWidget(edit);
        auto *other = new QLineEdit(&m_dialog);
        other->setProperty("id", IDC_OTHER);
        layout->addWidget(other);
        m_dialog.show();
        m_dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    CMaskedEdit *Edit() { return FindControl<CMaskedEdit>(&m_dialog, IDC_TIME); }

    QDialog m_dialog;
};

} // namespace

TEST_F(MaskedEditDialog, TypingOverwritesAndSkipsTheColon)
{
    CMaskedEdit *edit = Edit();
    ASSERT_TRUE(edit);
    edit->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
    FindControl<QLineEdit>(&m_dialog, IDC_OTHER)->setFocus();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
    EXPECT_EQ(edit->text(), u"__:__"_s);
    EXPECT_EQ(edit->selectedText(), u"__"_s); // the first field is selected on focus

    QTest::keyClicks(edit, u"1x2"_s);
    EXPECT_EQ(edit->text(), u"12:__"_s);
    EXPECT_EQ(edit->selectionStart(), 3);
    QTest::keyClicks(edit, u"34"_s);
    EXPECT_EQ(edit->text(), u"12:34"_s);
    EXPECT_EQ(edit->GetText(), u"1234"_s);

    // Backspace after the colon empties the digit before it.
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), u"1_:34"_s);
    EXPECT_EQ(edit->cursorPosition(), 1);

    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), u"1_:34"_s);
    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_EQ(edit->selectionStart(), 3);
    EXPECT_EQ(edit->selectedText(), u"34"_s);
}

// Only typing writes the fixed text: the keys of copy, cut and paste, the middle button and drops do
// nothing, and no context menu opens.
TEST_F(MaskedEditDialog, OnlyTypingWrites)
{
    CMaskedEdit *edit = Edit();
    ASSERT_TRUE(edit);
    edit->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
    QTest::keyClicks(edit, u"12"_s);
    EditRoutes::ExpectOnlyTypingWrites(edit, [edit] { edit->SelectField(0); });
    EXPECT_EQ(edit->text(), u"12:__"_s);
    // An input method's committed text is typed.
    edit->SelectField(3);
    QInputMethodEvent commit;
    commit.setCommitString(u"5x6"_s);
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), u"12:56"_s);
}

// A click on the empty right part of the field, past the last input position, still lets typing write:
// into the first empty position, or over the last field when every position is filled.
TEST_F(MaskedEditDialog, TypingAfterAClickRightOfTheTextFillsTheFirstEmptyPosition)
{
    CMaskedEdit *edit = Edit();
    ASSERT_TRUE(edit);
    edit->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
    QTest::keyClicks(edit, u"1"_s);
    const QPoint right(edit->width() - 4, edit->height() / 2);
    ASSERT_GT(right.x(), edit->fontMetrics().horizontalAdvance(edit->text()) + 20); // well clear of the text
    QTest::mouseClick(edit, Qt::LeftButton, {}, right);
    QTest::keyClicks(edit, u"23"_s);
    EXPECT_EQ(edit->text(), u"12:3_"_s);
    QTest::keyClicks(edit, u"4"_s);
    QTest::mouseClick(edit, Qt::LeftButton, {}, right);
    QTest::keyClicks(edit, u"9"_s);
    EXPECT_EQ(edit->text(), u"12:94"_s);
}

// One Enter from the first of two fields selects the second, which ends the mask: the focus moves on
// and the dialog's default button is not pressed. The only control of its window keeps the focus.
TEST_F(MaskedEditDialog, EnterLeavesWhenTheFieldItSelectsEndsTheMask)
{
    CMaskedEdit *edit = Edit();
    ASSERT_TRUE(edit);
    edit->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
    auto *ok = new QPushButton(u"OK"_s, &m_dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &m_dialog, &QDialog::accept);
    ok->show();

    QTest::keyClick(edit, Qt::Key_Return);
    auto *other = FindControl<QLineEdit>(&m_dialog, IDC_OTHER);
    EXPECT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 1000));
    EXPECT_TRUE(m_dialog.isVisible()); // Enter never reached the dialog

    // From the last field Enter wraps to the first and stays.
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
    edit->SelectField(3);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectionStart(), 0);

    QWidget alone;
    auto *only = new CMaskedEdit(&alone);
    only->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
    alone.show();
    alone.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&alone));
    only->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return only->hasFocus(); }, 1000));
    QTest::keyClick(only, Qt::Key_Return);
    EXPECT_TRUE(only->hasFocus());
    EXPECT_EQ(only->selectionStart(), 0);
    EXPECT_EQ(only->selectedText(), u"__"_s);
}

TEST_F(MaskedEditDialog, NumberModeStartsWithZeroAndTakesOneSeparator)
{
    CScopedLocaleService locale; // decimal separator ","
    auto *edit = new CMaskedEdit(&m_dialog);
    edit->SetSeparatorMode(1);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, u",a5,:7"_s);
    EXPECT_EQ(edit->text(), u"0,57"_s);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), u"0,5"_s);
}
