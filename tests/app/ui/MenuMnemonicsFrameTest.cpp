#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "altmethod/ui/AltMethodPropertyPage.h"
#include "app/AnalysisDocuments.h"
#include "app/ui/MainFrame.h"
#include "controlsystems/ui/CSAForm.h"
#include "controlsystems/ui/CSAPropertyPage.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "scenes/WindowConventions.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/QtPrinters.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class MenuMnemonicsFrameTest : public ProgramTestBase
{
protected:
    void OpenSample()
    {
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
        Frame()->resize(1280, 940);
        Frame()->show();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    CQuillestraPropertySheet &Sheet() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    }

    // Presses Alt with each title's letter where the keyboard focus is, and returns the titles whose
    // menu did not open, each with the widget that had the focus afterwards.
    QStringList MenusNotOpenedByTheirLetters()
    {
        QStringList missed;
        for (QAction *title : Frame()->menuBar()->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
            if (mnemonic.isEmpty() || !title->menu())
                continue;
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : Frame();
            QTest::keyClick(target, Qt::Key(mnemonic[0].key()), Qt::AltModifier);
            const bool opened = QTest::qWaitFor([title] { return title->menu()->isVisible(); }, 1000);
            if (!opened) {
                const QWidget *focus = QApplication::focusWidget();
                missed << title->text() + u" (focus on "_s
                        + (focus ? QString::fromLatin1(focus->metaObject()->className()) + u' ' + focus->objectName()
                                 : u"nothing"_s)
                        + u')';
            }
            title->menu()->close();
            Frame()->menuBar()->setActiveAction(nullptr);
            EXPECT_TRUE(QTest::qWaitFor([title] { return !title->menu()->isVisible(); }, 1000));
            // Offscreen, the closed popup stays the active window: the frame takes the keys again.
            Frame()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
            if (target != Frame())
                target->setFocus();
        }
        return missed;
    }
};

// Makes each item of tree the current one in turn, depth first, so that the page shows the pane of
// every kind of item; after each, what MenuMnemonicsTaken finds in frame joins found.
void VisitEveryItem(QTreeView &tree, const QWidget &frame, QSet<QString> &found)
{
    QList<QModelIndex> pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        tree.expand(parent);
        for (int row = tree.model()->rowCount(parent) - 1; row >= 0; --row)
            pending << tree.model()->index(row, 0, parent);
        if (!parent.isValid())
            continue;
        tree.setCurrentIndex(parent);
        QApplication::processEvents();
        for (const QString &finding : MenuMnemonicsTaken(frame))
            found.insert(finding.section(u" at "_s, 0, 0));
    }
}

} // namespace

// Every page of the analysis leaves the menu bar's letters to the menus: Alt with a menu's letter opens
// that menu whichever page is shown, the control-system page with a control system to edit on either
// of its tabs included.
TEST_F(MenuMnemonicsFrameTest, EveryMenuOpensByItsLetterOnEveryPage)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    CAnalysisInfo *analysis = m_services->GetDocuments().GetDocument()->GetAnalysisInfo();
    ASSERT_NE(analysis, nullptr);
    analysis->GetControlSystems().AddNew(nullptr)->SetName(u"Light curtain"_s);

    for (int index = 0; index < CQuillestraPropertySheet::PAGE_COUNT; ++index) {
        Sheet().ShowPage(index);
        ASSERT_EQ(Sheet().GetCurrentPageIndex(), index);
        auto *csa = dynamic_cast<CCSAPropertyPage *>(Sheet().GetSheetPage(index));
        const QList<int> tabs = csa ? QList<int>{CCSAForm::GENERAL_TAB, CCSAForm::ASSESSMENT_TAB} : QList<int>{-1};
        for (const int tab : tabs) {
            if (csa) {
                csa->Form().Refresh(u"Light curtain"_s);
                csa->Form().ShowTab(tab);
            }
            QApplication::processEvents();
            const QStringList missed = MenusNotOpenedByTheirLetters();
            EXPECT_TRUE(missed.isEmpty())
                << "page " << index << " tab " << tab << ": " << missed.join(u", "_s).toStdString();
        }
    }
}

// The panes that the identify and alternative-method pages show for their items, made one after the
// other by choosing every item of a product and of a process analysis, leave the menus' letters free
// as well.
TEST_F(MenuMnemonicsFrameTest, NoPaneOfAnyItemTakesAMenusLetter)
{
    const QString process = m_folder.filePath(u"cell.qlx"_s);
    ASSERT_TRUE(WriteProcessAnalysis(process, u"Assembly cell"_s));
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    QSet<QString> found;
    const auto visitPages = [this, &found] {
        Sheet().ShowPage(0);
        auto *identify = dynamic_cast<CAnalysisPropertyPage *>(Sheet().GetSheetPage(0));
        ASSERT_NE(identify, nullptr);
        VisitEveryItem(identify->GetTree(), *Frame(), found);
        Sheet().ShowPage(3);
        auto *alternative = dynamic_cast<CAltMethodPropertyPage *>(Sheet().GetSheetPage(3));
        ASSERT_NE(alternative, nullptr);
        VisitEveryItem(alternative->GetTree(), *Frame(), found);
    };
    ASSERT_NO_FATAL_FAILURE(visitPages());
    ASSERT_TRUE(m_app->OpenDocumentFile(process));
    ASSERT_TRUE(m_services->GetDocuments().GetDocument()->GetAnalysisInfo()->IsProcess());
    ASSERT_NO_FATAL_FAILURE(visitPages());
    EXPECT_TRUE(found.isEmpty()) << QStringList(found.begin(), found.end()).join(u'\n').toStdString();
}
