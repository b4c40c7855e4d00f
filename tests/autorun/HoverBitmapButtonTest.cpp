/*
 * Sends simulated mouse events to the launcher dialog and checks how its picture buttons respond,
 * from hovering through press to release. The fixture shows the dialog over the test bed's
 * doubles, waits until it is active and parks the mouse on the background, because hovering only
 * takes effect in the active window. Results are read from the buttons themselves and from the
 * doubles that record prompts, opened pages and click sounds. The last two tests need no launcher:
 * they build a button and a dialog directly to see what missing pictures do.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "autorun/AutoRunDlg.h"
#include "autorun/BitmapDialog.h"
#include "autorun/DIBmpBtn.h"
#include "autorun/HoverBitmapButton.h"
#include "autorun/LauncherButtons.h"
#include "base/Exceptions.h"
#include "core/services/StringTable.h"
#include "tests/autorun/LauncherTestBed.h"
#include "tests/support/FindControl.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The test bed is a base class, so its actions are constructed before m_dialog, which is built on
// them, and destroyed after it.
class HoverBitmapButton : public testing::Test, protected SLauncherTestBed
{
protected:
    void SetUp() override
    {
        m_dialog.show();
        m_dialog.activateWindow();
        // Activation is asynchronous. A fatal failure here keeps the test body from running
        // against an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        // Every test starts with the mouse on the background.
        QTest::mouseMove(&m_dialog, Background());
    }
    void TearDown() override
    {
        // The mouse grab is shared by the whole application, so a button still holding it would
        // disturb the next test.
        if (QWidget *grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    }

    CHoverBitmapButton *Button(int id) { return FindControl<CHoverBitmapButton>(&m_dialog, id); }
    // A point on the background, left of the buttons.
    static QPoint Background() { return {100, 240}; }

    CAutoRunDlg m_dialog{actions};
};

} // namespace

TEST_F(HoverBitmapButton, TheButtonUnderTheMouseTakesMouseFocusAndHandUntilTheMouseLeaves)
{
    CHoverBitmapButton *help = Button(IDC_VIEWHELP);
    QTest::mouseMove(help, QPoint(40, 10));
    EXPECT_TRUE(help->HoldsMouse());
    EXPECT_TRUE(help->hasFocus());
    EXPECT_EQ(help->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(help->GetShownPicture(), ButtonPicture::Focused);

    QTest::mouseMove(&m_dialog, Background());
    EXPECT_FALSE(help->HoldsMouse());
    EXPECT_EQ(help->cursor().shape(), Qt::ArrowCursor);
    // The focus stays where the mouse left it, so Enter still acts on it.
    EXPECT_TRUE(help->hasFocus());

    // From one button straight onto the next: the next takes over.
    CHoverBitmapButton *tutorial = Button(IDC_VIEWTUTORIAL);
    QTest::mouseMove(help, QPoint(40, 10));
    QTest::mouseMove(tutorial, QPoint(40, 10));
    // A second move, one pixel on, gives the next button another event of its own, so the handover
    // need not finish within a single move.
    QTest::mouseMove(tutorial, QPoint(41, 10));
    EXPECT_FALSE(help->HoldsMouse());
    EXPECT_TRUE(tutorial->HoldsMouse());
    EXPECT_TRUE(tutorial->hasFocus());
}

TEST_F(HoverBitmapButton, APressedButtonClicksShowsItsDownPictureAndActsWhenReleased)
{
    CHoverBitmapButton *help = Button(IDC_VIEWHELP);
    QTest::mouseMove(help, QPoint(40, 10));
    QTest::mousePress(help, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_EQ(help->GetShownPicture(), ButtonPicture::Down);
    EXPECT_EQ(click.GetPlayedCount(), 1) << "the press clicks";
    // The message about the missing page must wait for the release; the press alone only clicks
    // and changes the picture.
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    QTest::mouseRelease(help, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_EQ(help->GetShownPicture(), ButtonPicture::Focused);
    // The medium has no help pages.
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown().first().text, LoadResString(LauncherStrings::IDS_MISSING_COMPONENTS));
}

TEST_F(HoverBitmapButton, ADisabledButtonShowsItsDisabledPictureAndIgnoresTheMouse)
{
    CHoverBitmapButton *run = Button(IDC_RUN);
    // Nothing has been installed for this test, so Run starts disabled. The assertion guards that
    // precondition.
    ASSERT_FALSE(run->isEnabled());
    QTest::mouseMove(run, QPoint(40, 10));
    EXPECT_FALSE(run->HoldsMouse());
    EXPECT_FALSE(run->hasFocus());
    EXPECT_EQ(run->GetShownPicture(), ButtonPicture::Disabled);
}

TEST_F(HoverBitmapButton, WithAnotherWindowInFrontNeitherCursorNorFocusChange)
{
    CHoverBitmapButton *help = Button(IDC_VIEWHELP);
    CHoverBitmapButton *install = Button(IDC_INSTALL);
    install->setFocus();
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    QTest::mouseMove(help, QPoint(40, 10));
    EXPECT_FALSE(help->HoldsMouse());
    EXPECT_FALSE(help->hasFocus());
    EXPECT_NE(help->cursor().shape(), Qt::PointingHandCursor);

    // A click on the inactive launcher only brings it forward.
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    EXPECT_TRUE(opener->GetOpened().isEmpty());
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    // Neither the sound, which belongs to the press, nor the action, which belongs to the release,
    // may come from the activating click.
    EXPECT_EQ(click.GetPlayedCount(), 0);
}

TEST_F(HoverBitmapButton, LosingTheWindowsActivationGivesTheMouseBack)
{
    CHoverBitmapButton *help = Button(IDC_VIEWHELP);
    QTest::mouseMove(help, QPoint(40, 10));
    // Without this the last check would pass even if the button had never taken the mouse.
    ASSERT_TRUE(help->HoldsMouse());
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(help->HoldsMouse());
}

TEST_F(HoverBitmapButton, DraggingTheBackgroundMovesTheWindow)
{
    const QPoint before = m_dialog.pos();
    QTest::mousePress(&m_dialog, Qt::LeftButton, Qt::NoModifier, Background());
    QTest::mouseMove(&m_dialog, Background() + QPoint(30, 20));
    // The window system may carry out the move later, so the position is polled for up to a
    // second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog.pos() == before + QPoint(30, 20); }, 1000));
    QTest::mouseRelease(&m_dialog, Qt::LeftButton, Qt::NoModifier, Background() + QPoint(30, 20));
    // Released: moving on leaves the window where it is.
    QTest::mouseMove(&m_dialog, Background());
    EXPECT_EQ(m_dialog.pos(), before + QPoint(30, 20));
}

TEST(DIBmpBtn, WithoutItsPicturesKeepsItsSizeAndDrawsNothing)
{
    QWidget parent;
    CDIBmpBtn button(77, u"NoSuchPicture"_s, &parent);
    button.resize(40, 20);
    EXPECT_FALSE(button.LoadPictures(true));
    EXPECT_FALSE(button.HasPictures());
    // A failed load must leave the size alone, while a successful one, as for the plain button
    // below, resizes the button to its picture.
    EXPECT_EQ(button.size(), QSize(40, 20));

    // The launcher's pictures, but a toggle button also needs its checked picture, which they lack.
    CDIBmpBtn toggle(78, u"ViewHelp"_s, &parent);
    // This has to precede loading, since it decides which pictures are required: the same name
    // loads for the plain button.
    toggle.setCheckable(true);
    toggle.resize(40, 20);
    EXPECT_FALSE(toggle.LoadPictures(true));
    EXPECT_EQ(toggle.size(), QSize(40, 20));

    CDIBmpBtn plain(79, u"ViewHelp"_s, &parent);
    EXPECT_TRUE(plain.LoadPictures(true));
    EXPECT_EQ(plain.size(), QSize(291, 30));
}

TEST(BitmapDialog, WithoutItsBackgroundPictureCannotBeMade)
{
    EXPECT_THROW(CBitmapDialog(102, u"NOSUCHBMP"_s), CResourceException);
}
