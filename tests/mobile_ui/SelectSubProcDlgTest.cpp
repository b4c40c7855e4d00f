#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "mobile/ui/SelectSubProcDlg.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class SelectSubProcDlgTest : public testing::Test
{
protected:
    SelectSubProcDlgTest()
    {
        for (const QString &name : {u"Mixer"_s, u"Press"_s})
            m_analysis.AddChild(std::make_unique<CSubProcessInfo>(name, 0), false);
    }

    CProcessAnalysisInfo m_analysis;
};

// The first sub-process is chosen at the start; Select stays off on the root node, and the keyboard
// picks another one.
TEST_F(SelectSubProcDlgTest, SelectTakesTheChosenSubProcessOnly)
{
    CSelectSubProcDlg dialog(m_analysis);
    QTimer::singleShot(0, &dialog, [&dialog, this] {
        auto *tree = FindControl<QTreeWidget>(&dialog, CSelectSubProcDlg::IDC_TREE);
        auto *select = FindControl<QPushButton>(&dialog, 1);
        if (!tree || !select) {
            ADD_FAILURE() << "controls missing";
            return dialog.reject();
        }
        EXPECT_EQ(tree->currentItem()->text(0), u"Mixer"_s);
        EXPECT_TRUE(select->isEnabled());
        tree->setCurrentItem(tree->topLevelItem(0));
        EXPECT_FALSE(select->isEnabled());
        EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_TRUE(select->isEnabled());
        QTest::keyClick(tree, Qt::Key_Return);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_NE(dialog.GetSubProcess(), nullptr);
    EXPECT_EQ(dialog.GetSubProcess()->GetName(), u"Press"_s);
}

TEST_F(SelectSubProcDlgTest, CancelChoosesNothing)
{
    CSelectSubProcDlg dialog(m_analysis);
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetSubProcess(), nullptr);
}

} // namespace
