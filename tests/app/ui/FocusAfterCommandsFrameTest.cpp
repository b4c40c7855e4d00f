// Where the keys are after a command that changes what the main window shows: a keyboard user goes on
// from there without the mouse, and sees where that is.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/document/QuillestraDoc.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/ModalDriver.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Describe(const QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName() : u"nothing"_s;
}

class FocusAfterCommandsFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        Frame()->resize(1200, 800);
        Frame()->show();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    CAnalysisPropertyPage &Identify() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet().GetAnalysisPage();
    }

    // The analysis tree has the keys, on its selected item, once the main window is active again after
    // the dialog the command showed (offscreen nothing activates it by itself).
    void ExpectKeysInTheTree() const
    {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        const CObjectTreeCtrl &tree = Identify().GetTree();
        EXPECT_TRUE(QTest::qWaitFor([&tree] { return QApplication::focusWidget() == &tree; }, 2000))
            << "focus on " << qPrintable(Describe(QApplication::focusWidget()));
        EXPECT_TRUE(tree.hasFocus());
        EXPECT_TRUE(tree.selectionModel()->isSelected(tree.currentIndex()));
    }
};

} // namespace

// File > Open and a recent file of the File menu each show the analysis with the keys in its tree, on
// the item selected.
TEST_F(FocusAfterCommandsFrameTest, OpenAndARecentFileLeaveTheKeysInTheTree)
{
    const QString first = WriteProductAnalysis();
    const QString second = m_folder.filePath(u"cell.qlx"_s);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(WriteProcessAnalysis(second, u"Assembly cell"_s));
    for (const QString &path : {first, second}) {
        OnNextModal<QFileDialog>([path](QFileDialog *dialog) {
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        QAction *open = OpenMenuCommand(*Frame(), FrameCommands::OPEN);
        ASSERT_NE(open, nullptr);
        open->trigger();
        ASSERT_NE(m_services->GetDocuments().GetDocument(), nullptr);
        EXPECT_EQ(m_services->GetDocuments().GetDocument()->GetPathName(), path);
        ExpectKeysInTheTree();
    }

    // The first file again, from the second place of the recent files, with the keys elsewhere.
    Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet().tabBar()->setFocus();
    QAction *recent = OpenMenuCommand(*Frame(), FrameCommands::MRU_FIRST + 1);
    ASSERT_TRUE(recent && recent->isEnabled());
    recent->trigger();
    EXPECT_EQ(m_services->GetDocuments().GetDocument()->GetPathName(), first);
    ExpectKeysInTheTree();
}
