#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTimer>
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
#include "tests/support/RecordingHelp.h"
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

// Opens menu and then each of its submenus, as a user does (a menu updates its items as it opens), and
// adds what items of one of them share to found.
void CheckOpenedMenu(QMenu &menu, QSet<QString> &found)
{
    menu.popup(QPoint());
    QApplication::processEvents();
    for (const QString &finding : SharedMenuMnemonics(menu))
        found.insert(finding);
    const QList<QAction *> actions = menu.actions();
    menu.hide();
    for (QAction *action : actions) {
        if (action->menu() && action->isVisible())
            CheckOpenedMenu(*action->menu(), found);
    }
}

} // namespace

// No two items of one menu share a letter, on any page: the menu bar, every menu and submenu as it
// opens there, and the assessment grid's context menu opened from the keyboard.
TEST_F(MenuMnemonicsFrameTest, NoTwoItemsOfAMenuShareALetter)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    QSet<QString> found;
    for (int index = 0; index < CQuillestraPropertySheet::PAGE_COUNT; ++index) {
        Sheet().ShowPage(index);
        QApplication::processEvents();
        for (const QString &finding : SharedMenuMnemonics(*Frame()->menuBar()))
            found.insert(finding);
        for (QAction *title : Frame()->menuBar()->actions()) {
            if (title->menu() && title->isVisible())
                CheckOpenedMenu(*title->menu(), found);
        }
    }

    Sheet().ShowPage(1);
    auto *grid = Frame()->findChild<QWidget *>(u"AssessmentGrid"_s);
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        shown = menu != nullptr;
        if (!menu)
            return;
        for (const QString &finding : SharedMenuMnemonics(*menu))
            found.insert(finding);
        menu->close();
    });
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(shown) << "Shift+F10 showed no context menu on the grid";
    EXPECT_TRUE(found.isEmpty()) << QStringList(found.begin(), found.end()).join(u'\n').toStdString();
}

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

// Every item of Help > Help Videos is chosen by its own key, the tenth too: the Help menu opened by its
// letter, Help Videos by its letter, then the item's number.
TEST_F(MenuMnemonicsFrameTest, EachHelpVideoIsChosenByItsOwnKey)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    CRecordingHelp help;
    const auto submenu = [](const QList<QAction *> &actions, const QString &title) -> QMenu * {
        for (QAction *action : actions) {
            if (action->menu() && action->text() == title)
                return action->menu();
        }
        return nullptr;
    };
    QMenu *helpMenu = submenu(Frame()->menuBar()->actions(), u"&Help"_s);
    ASSERT_NE(helpMenu, nullptr);
    QMenu *videos = submenu(helpMenu->actions(), u"Help &Videos"_s);
    ASSERT_NE(videos, nullptr);
    const QList<QAction *> items = videos->actions();
    ASSERT_EQ(items.size(), 10);

    QAction *chosen = nullptr;
    QObject::connect(videos, &QMenu::triggered, videos, [&chosen](QAction *action) { chosen = action; });
    for (QAction *item : items) {
        SCOPED_TRACE(item->text().toStdString());
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        ASSERT_FALSE(key.isEmpty());
        chosen = nullptr;
        QTest::keyClick(
            QApplication::focusWidget() ? QApplication::focusWidget() : Frame(), Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([helpMenu] { return helpMenu->isVisible(); }, 1000)) << "Alt+H opened no Help menu";
        QTest::keyClick(helpMenu, Qt::Key_V);
        ASSERT_TRUE(QTest::qWaitFor([videos] { return videos->isVisible(); }, 1000)) << "V opened no Help Videos";
        QTest::keyClick(videos, Qt::Key(key[0].key()));
        EXPECT_EQ(chosen, item) << "chose " << (chosen ? chosen->text().toStdString() : std::string("nothing"));
        // A key that matched more than one item left the menus open.
        videos->close();
        helpMenu->close();
        Frame()->menuBar()->setActiveAction(nullptr);
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    // Each item plays its own video.
    EXPECT_EQ(help.calls,
        QStringList({u"play 1"_s,
            u"play 7"_s,
            u"play 3"_s,
            u"play 9"_s,
            u"play 2"_s,
            u"play 10"_s,
            u"play 6"_s,
            u"play 8"_s,
            u"play 5"_s,
            u"play 4"_s}));
}
