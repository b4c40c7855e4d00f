#include "ui/CheckCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/core/CheckComboRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int IDC_FILTER = 1200;

// A shown dialog with a check combo of A, B and C, its field focused.
class CheckComboDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_dialog);
        auto *combo = new CCheckCombo(&m_dialog, 0x3);
        combo->setProperty("id", IDC_FILTER);
        layout->addWidget(combo);
        layout->addWidget(new QLineEdit(&m_dialog));
        for (const QString &text : {u"A"_s, u"B"_s, u"C"_s})
            combo->GetList()->AddItem(text);
        combo->GetList()->ClearAll(-1);
        m_dialog.show();
        QApplication::setActiveWindow(&m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        combo->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Edit()->hasFocus(); }));
    }

    CCheckCombo *Combo() { return FindControl<CCheckCombo>(&m_dialog, IDC_FILTER); }
    CCheckComboList *List() { return Combo()->GetList(); }
    QLineEdit *Edit() { return Combo()->GetEdit(); }
    QWidget *Control(int id) { return FindControl<QWidget>(List(), id); }

    void Drop()
    {
        QTest::keyClick(Edit(), Qt::Key_F4);
        ASSERT_TRUE(Combo()->IsDroppedDown());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(List()));
    }

    QDialog m_dialog;
};

} // namespace

TEST_F(CheckComboDialog, TheFieldShowsTheCheckedChoicesInListOrder)
{
    EXPECT_EQ(Edit()->text(), u"{All}"_s);
    EXPECT_TRUE(Edit()->isReadOnly());
    Drop();
    QSignalSpy notified(Combo(), &CDropButtonEdit::notify);
    // On the check boxes themselves.
    QTest::mouseClick(Control(1002), Qt::LeftButton, {}, QPoint(6, Control(1002)->height() / 2));
    QTest::mouseClick(Control(1001), Qt::LeftButton, {}, QPoint(6, Control(1001)->height() / 2));
    EXPECT_EQ(Edit()->text(), u"{A,B}"_s);
    EXPECT_EQ(notified.count(), 2);
    EXPECT_EQ(notified.last().at(0).toInt(), CDropButtonEdit::NOTIFY_EDIT_CHANGE);
    EXPECT_EQ(List()->GetCheckedCount(), 2);
    EXPECT_EQ(List()->GetCheckedItems(1), QList<int>({0}));
    EXPECT_EQ(List()->GetCheckedItems(10), QList<int>({0, 1}));

    QTest::mouseClick(static_cast<QPushButton *>(Control(SELECT_ALL_ID)), Qt::LeftButton);
    EXPECT_EQ(Edit()->text(), u"{A,B,C}"_s);
    QTest::mouseClick(static_cast<QPushButton *>(Control(CLEAR_ID)), Qt::LeftButton);
    EXPECT_EQ(Edit()->text(), u"{All}"_s);
    EXPECT_EQ(List()->GetCheckedCount(), 0);
}

TEST_F(CheckComboDialog, UpDownAndSpaceWorkTheListAndEscapeReturnsToTheField)
{
    Drop();
    Control(1001)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Control(1001)->hasFocus(); }));
    QTest::keyClick(Control(1001), Qt::Key_Down);
    EXPECT_TRUE(Control(1002)->hasFocus());
    QTest::keyClick(Control(1002), Qt::Key_Space);
    EXPECT_EQ(Edit()->text(), u"{B}"_s);
    QTest::keyClick(Control(1002), Qt::Key_Tab);
    EXPECT_TRUE(Control(1002)->hasFocus());
    QTest::keyClick(Control(1002), Qt::Key_Down);
    QTest::keyClick(Control(1003), Qt::Key_Down);
    EXPECT_TRUE(Control(SELECT_ALL_ID)->hasFocus());
    QTest::keyClick(Control(SELECT_ALL_ID), Qt::Key_Down);
    EXPECT_TRUE(Control(1001)->hasFocus());
    // Neither neighbour of "Clear" is an item.
    Control(CLEAR_ID)->setFocus();
    QTest::keyClick(Control(CLEAR_ID), Qt::Key_Up);
    EXPECT_TRUE(Control(SELECT_ALL_ID)->hasFocus());

    QSignalSpy notified(Combo(), &CDropButtonEdit::notify);
    QTest::keyClick(Control(SELECT_ALL_ID), Qt::Key_Escape);
    EXPECT_FALSE(Combo()->IsDroppedDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit()->hasFocus(); }));
    ASSERT_FALSE(notified.isEmpty());
    EXPECT_TRUE(notified.contains(QList<QVariant>{CDropButtonEdit::NOTIFY_CLOSE_UP}));
    EXPECT_EQ(Edit()->text(), u"{B}"_s);
}

TEST_F(CheckComboDialog, AnEmptyListShowsOnlyItsButtons)
{
    CCheckCombo combo;
    combo.GetList()->ClearAll(-1);
    EXPECT_EQ(combo.GetText(), u"{All}"_s);
    combo.resize(200, 24);
    combo.show();
    QTest::keyClick(combo.GetEdit(), Qt::Key_F4);
    ASSERT_TRUE(combo.IsDroppedDown());
    const auto boxes = combo.GetList()->findChildren<QCheckBox *>();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(FindControl<QPushButton>(combo.GetList(), SELECT_ALL_ID)->isVisible());
    EXPECT_TRUE(FindControl<QPushButton>(combo.GetList(), CLEAR_ID)->isVisible());
}
