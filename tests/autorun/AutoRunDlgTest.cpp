/*
 * Drives the launcher window by keys, clicks and waiting, over the test bed's doubles for the
 * installed package, the system, the opener and the prompt. A test sets the state of the doubles,
 * shows the dialog, acts on it and reads back what was asked, opened or started. The buttons take
 * their enabled state from the package state when the dialog opens; a later change reaches them
 * through an idle check or the refresh timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "autorun/AutoRunDlg.h"
#include "autorun/DIBmpBtn.h"
#include "autorun/LauncherButtons.h"
#include "core/services/StringTable.h"
#include "tests/autorun/LauncherTestBed.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/ProgressDlg.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

// The launcher over doubles, shown and active, on a medium in a temporary folder.
class AutoRunDlg : public testing::Test, protected SLauncherTestBed
{
protected:
    CAutoRunDlg &Show()
    {
        m_dialog = std::make_unique<CAutoRunDlg>(actions);
        m_dialog->show();
        m_dialog->activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the key tests send
        // their keys there. EXPECT and not ASSERT, because ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        return *m_dialog;
    }

    CDIBmpBtn *Button(int id) const { return FindControl<CDIBmpBtn>(m_dialog.get(), id); }

    // A member of the derived fixture, so it is destroyed before the test bed whose actions it was
    // made with.
    std::unique_ptr<CAutoRunDlg> m_dialog;
};

} // namespace

TEST_F(AutoRunDlg, WindowIsThePictureWithTheButtonsInTheirPlaces)
{
    CAutoRunDlg &dialog = Show();
    EXPECT_EQ(dialog.size(), QSize(632, 480));
    EXPECT_EQ(dialog.windowTitle(), u"Quillestra 9 Autorun"_s);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    for (const SLauncherButton &described : GetLauncherButtons()) {
        SCOPED_TRACE(described.id);
        CDIBmpBtn *button = Button(described.id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->HasPictures());
        // Left edge and width are common to the column; only top and height differ from button to
        // button.
        EXPECT_EQ(button->geometry(), QRect(254, described.top, 291, described.height));
        EXPECT_GE(button->height(), 26);
        EXPECT_LE(button->height(), 50);
        // Each stands clear of the next.
        const auto buttons = GetLauncherButtons();
        // The last button has no next one. Taking the next by address relies on the descriptions
        // lying side by side in one array.
        if (&described != &buttons.back()) {
            EXPECT_LE(described.top + described.height, (&described + 1)->top);
        }
    }
    // This control exists in the dialog but is not shown and has no pictures.
    CDIBmpBtn *hidden = Button(IDC_VIEWDOC3);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->HasPictures());
}

// Install is the opposite of Run and Uninstall: it is enabled only while nothing is installed,
// they only while something is.
TEST_F(AutoRunDlg, OpensWithTheButtonsOfTheInstallation)
{
    Show();
    EXPECT_TRUE(Button(IDC_INSTALL)->isEnabled());
    EXPECT_FALSE(Button(IDC_RUN)->isEnabled());
    EXPECT_FALSE(Button(IDC_UNINSTALL)->isEnabled());
    EXPECT_EQ(Button(IDC_RUN)->GetShownPicture(), ButtonPicture::Disabled);

    // The first dialog goes before the state changes, so the second shows what opening does and
    // not what a refresh does.
    m_dialog.reset();
    packages.SetState({true, u"9.0.0"_s, u"/usr/bin"_s});
    Show();
    EXPECT_FALSE(Button(IDC_INSTALL)->isEnabled());
    EXPECT_TRUE(Button(IDC_RUN)->isEnabled());
    EXPECT_TRUE(Button(IDC_UNINSTALL)->isEnabled());
}

TEST_F(AutoRunDlg, InstallingOrRemovingMeanwhileSwitchesTheButtonsWithinThreeSeconds)
{
    Show();
    packages.SetState({true, u"9.0.0"_s, u"/usr/bin"_s});
    // One timer interval of 3000 ms and half a second to spare.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Button(IDC_RUN)->isEnabled(); }, 3500));
    EXPECT_TRUE(Button(IDC_UNINSTALL)->isEnabled());
    EXPECT_FALSE(Button(IDC_INSTALL)->isEnabled());

    // A default state means not installed.
    packages.SetState({});
    EXPECT_TRUE(QTest::qWaitFor([this] { return Button(IDC_INSTALL)->isEnabled(); }, 3500));
    EXPECT_FALSE(Button(IDC_RUN)->isEnabled());
    EXPECT_FALSE(Button(IDC_UNINSTALL)->isEnabled());
}

TEST_F(AutoRunDlg, TheTimerChecksEveryThreeSecondsWithoutIdleTime)
{
    CAutoRunDlg &dialog = Show();
    auto *timer = dialog.findChild<QTimer *>(u"refreshTimer"_s);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3000);
    const int before = packages.GetQueryCount();
    packages.SetState({true, u"9.0.0"_s, u"/usr/bin"_s});
    // Raises the timer's signal directly, so the check has run when the call returns, with no
    // event loop in between that could fall idle. The query count must therefore grow by exactly
    // one.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(packages.GetQueryCount(), before + 1);
    EXPECT_TRUE(Button(IDC_RUN)->isEnabled());
}

TEST_F(AutoRunDlg, AnIdleMomentChecksTheInstallationBeforeTheTimer)
{
    Show();
    packages.SetState({true, u"9.0.0"_s, u"/usr/bin"_s});
    // An event loop that has nothing to do waits: the launcher is idle.
    QEventLoop loop;
    // 100 ms is far short of the timer's three seconds, so the idle check is what switches the
    // buttons.
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(Button(IDC_RUN)->isEnabled());
    EXPECT_FALSE(Button(IDC_INSTALL)->isEnabled());
}

TEST_F(AutoRunDlg, EnterActsOnTheFocusedButton)
{
    const QString page = Put(u"Help/index.html"_s);
    Show();
    Button(IDC_VIEWHELP)->setFocus();
    // Sent to the focus widget, as real keys are, so this also shows that the button accepted the
    // focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(opener->GetOpened(), QStringList{page});

    // Enter on Install, with no package on the medium: message 4.
    Button(IDC_INSTALL)->setFocus();
    // The keypad's Enter is a different key code from Return and must act the same.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown().first().text, LoadResString(LauncherStrings::IDS_MISSING_COMPONENTS));
}

TEST_F(AutoRunDlg, EnterOnExitAsksMessage1AndOnlyYesEnds)
{
    CAutoRunDlg &dialog = Show();
    Button(IDC_EXIT)->setFocus();
    // Answers are queued before the key, because the question is asked and answered while the key
    // is handled.
    prompt->QueueAnswer(IDNO);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown().first().text, u"Are you sure you want to exit?"_s);
    EXPECT_EQ(prompt->GetShown().first().type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(dialog.isVisible());

    prompt->QueueAnswer(IDYES);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    // Leaving through Exit ends the dialog as rejected, not accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(AutoRunDlg, EscapeAndClosingAskMessage1Too)
{
    CAutoRunDlg &dialog = Show();
    prompt->QueueAnswer(IDNO);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    prompt->QueueAnswer(IDNO);
    dialog.close();
    // One question for each attempt: neither way out may skip it or ask twice.
    EXPECT_EQ(prompt->GetShown().size(), 2);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(AutoRunDlg, ClickingRunStartsTheInstalledProgram)
{
    packages.SetState({true, u"9.0.0"_s, u"/opt/q/bin"_s});
    Show();
    QTest::mouseClick(Button(IDC_RUN), Qt::LeftButton);
    ASSERT_EQ(system.GetStarted().size(), 1);
    // The program path is the folder from the package state with the program's name added.
    EXPECT_EQ(system.GetStarted().first().program, u"/opt/q/bin/quillestra"_s);
}

TEST_F(AutoRunDlg, ArrowsMoveAlongTheColumn)
{
    Show();
    Button(IDC_VIEWHELP)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(Button(IDC_VIEWTUTORIAL)->hasFocus());
    // The first Up goes back from the tutorial to the help button; the second passes over the two
    // disabled buttons to Install.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // Run and Uninstall are off before the product is installed.
    EXPECT_TRUE(Button(IDC_INSTALL)->hasFocus());
}

TEST_F(AutoRunDlg, DocumentWithoutReaderOffersTheReadersPageBehindTheWaitWindow)
{
    // Notes which wait window was up when the page was asked for.
    class CWaitWatchingOpener final : public IShellOpener
    {
    public:
        // The wait window is up only while the page is being asked for, so it has to be looked for
        // in here; after the click it is gone.
        bool Open(const QString &target, const ShellConfirm &) override
        {
            opened.append(target);
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *wait = qobject_cast<CProgressDlg *>(window); wait && wait->isVisible())
                    waitTexts.append(wait->GetTitle() + u'|' + wait->GetText());
            }
            return true;
        }
        QStringList opened, waitTexts;
    } opener;
    // Takes the place of the test bed's opener. The previous one is put back before this local
    // object goes out of scope, so the installed pointer never outlives it.
    IShellOpener *previous = InstallShellOpener(&opener);

    Put(u"Documents/RA Executive Summaries.pdf"_s);
    // With no program for any kind of file, the document cannot be opened and the launcher asks
    // about the reader.
    system.SetProgramForEverything(false);
    Show();
    prompt->QueueAnswer(IDYES);
    QTest::mouseClick(Button(IDC_VIEWDOC2), Qt::LeftButton);
    InstallShellOpener(previous);

    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown().first().text,
        u"You must install the Adobe Acrobat Reader in order to view this document.  Do you want to do this now?"_s);
    EXPECT_EQ(opener.opened, QStringList{u"https://get.adobe.com/reader/"_s});
    EXPECT_EQ(opener.waitTexts, QStringList{u"Please wait. Connecting to Adobe Reader website...|www.adobe.com"_s});
    // The wait window goes once the page is asked for.
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<CProgressDlg *>(window) && window->isVisible());
}
