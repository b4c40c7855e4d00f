/*
 * Drives the auto-save, disclaimer, About and splash windows as a user would and checks what they
 * show and return. A modal dialog blocks its caller, so the action on it is queued before the call
 * that opens it and runs inside the dialog's own event loop. The outcome is then compared after
 * that call has returned. Time limits are not waited for: the dialog's timer is looked up by
 * object name and its timeout signal invoked by hand.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/AutoSaveDlg.h"
#include "app/dialogs/DisclaimerDlg.h"
#include "app/dialogs/SplashWnd.h"
#include "core/records/AppInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "update/ui/UpdateHistoryDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The key guard's timer fired by hand, as if its time were up.
void ElapseKeyGuard(CAutoSaveDlg &dialog)
{
    auto *timer = dialog.findChild<QTimer *>(u"keyGuardTimer"_s);
    // A failed assertion leaves only this helper, so the caller carries on with the guard still
    // up.
    ASSERT_NE(timer, nullptr);
    QMetaObject::invokeMethod(timer, "timeout");
}

TEST(AutoSaveDlg, KeysDoNothingUntilTheGuardElapses)
{
    CAutoSaveDlg dialog;
    dialog.SetMessage(u"Save <b>now</b>?"_s);
    dialog.SetWaitSeconds(30);
    // Starts false, so the test also fails if the callback never runs.
    bool openAfterEarlyKeys = false;
    QTimer::singleShot(0, &dialog, [&] {
        auto *save = FindControl<QPushButton>(&dialog, CAutoSaveDlg::IDC_SAVE);
        // The Return sent here must be ignored, while the same key after the guard has elapsed
        // gives Save. Only the guard differs between the two.
        QTest::keyClick(save, Qt::Key_Return);
        QTest::keyClick(save, Qt::Key_Space);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_K, Qt::AltModifier);
        openAfterEarlyKeys = dialog.isVisible() && !dialog.AcceptsKeys();
        ElapseKeyGuard(dialog);
        QTest::keyClick(save, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Run(), CAutoSaveDlg::Choice::Save);
    EXPECT_TRUE(openAfterEarlyKeys);
    // Plain text keeps the <b> of the message as typed characters instead of turning it into bold.
    EXPECT_EQ(FindControl<QLabel>(&dialog, CAutoSaveDlg::IDC_MESSAGE)->textFormat(), Qt::PlainText);
    auto *wait = FindControl<QPushButton>(&dialog, CAutoSaveDlg::IDC_WAIT);
    EXPECT_EQ(wait->text(), u"&Wait 30 Seconds"_s);
    // The dialog is closed by now, so isVisible would be false for every control. isHidden tells
    // whether the button itself was hidden.
    EXPECT_TRUE(wait->isHidden());
}

TEST(AutoSaveDlg, SkipAndEscape)
{
    CAutoSaveDlg skipped;
    // A click is no key, so Skip answers without the guard elapsing; the Escape further down has
    // to wait for it.
    QTimer::singleShot(
        0, &skipped, [&skipped] { FindControl<QPushButton>(&skipped, CAutoSaveDlg::IDC_SKIP)->click(); });
    EXPECT_EQ(skipped.Run(), CAutoSaveDlg::Choice::Skip);

    CAutoSaveDlg escaped;
    QTimer::singleShot(0, &escaped, [&escaped] {
        ElapseKeyGuard(escaped);
        QTest::keyClick(&escaped, Qt::Key_Escape);
    });
    EXPECT_EQ(escaped.Run(), CAutoSaveDlg::Choice::Cancel);
}

TEST(DisclaimerDlg, AgreeOrClose)
{
    QString text;
    // Run creates the dialog itself, so the callback can reach it only as the active modal widget.
    QTimer::singleShot(0, [&text] {
        auto *dialog = qobject_cast<CDisclaimerDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return ADD_FAILURE() << "no disclaimer";
        text = FindControl<QTextBrowser>(dialog, CDisclaimerDlg::IDC_TEXT)->toPlainText();
        FindControl<QPushButton>(dialog, CDisclaimerDlg::IDC_AGREE)->click();
    });
    EXPECT_EQ(CDisclaimerDlg::Run(nullptr), DisclaimerResult::Agreed);
    EXPECT_TRUE(text.contains(u"You remain responsible for the assessment."_s));

    QTimer::singleShot(0, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(CDisclaimerDlg::Run(nullptr), DisclaimerResult::Closed);
}

TEST(AboutDlg, VersionLineWithAndWithoutShift)
{
    QString stored, tag, stamp;
    int major = 0, minor = 0, build = 0;
    // The expected texts are built from the version information in use, so a new version number
    // needs no change here.
    GetAppInfo().GetVersionInfo(&stored, &major, &minor, &build, nullptr, &tag, &stamp);
    // The About box spells the program's name as titles do, whatever analyses store.
    const QString name = u"Quillestra"_s;
    const QString plain = u"%1 %2.%3.%4 "_s.arg(name).arg(major).arg(minor).arg(build);

    CAboutDlg without(nullptr, Qt::NoModifier);
    EXPECT_EQ(FindControl<QLabel>(&without, CAboutDlg::IDC_VERSION)->text(), plain);
    EXPECT_EQ(without.windowTitle(), u"About %1 %2.%3 "_s.arg(name).arg(major).arg(minor));

    CAboutDlg with(nullptr, Qt::ShiftModifier);
    // The plain line already ends in a space and another is added: version 1.2.3 with tag T and
    // stamp S reads "Quillestra 1.2.3", two spaces, then "T [ S ]".
    EXPECT_EQ(
        FindControl<QLabel>(&with, CAboutDlg::IDC_VERSION)->text(), plain + u' ' + tag + u" [ "_s + stamp + u" ]"_s);
}

// History opens the product update history over the About box.
TEST(AboutDlg, HistoryShowsTheProductUpdateHistory)
{
    const CScopedSettingsStore settings;
    CAboutDlg about(nullptr, Qt::NoModifier);
    auto *history = FindControl<QPushButton>(&about, CAboutDlg::IDC_HISTORY);
    ASSERT_TRUE(history->isEnabled());
    QWidget *shownParent = nullptr;
    // Registered before the click, because the click does not return until the history dialog is
    // closed, which the callback does.
    OnNextModal<CUpdateHistoryDlg>([&shownParent](CUpdateHistoryDlg *dialog) {
        shownParent = dialog->parentWidget();
        dialog->reject();
    });
    history->click();
    EXPECT_EQ(shownParent, &about);
}

TEST(SplashWnd, ShowsOnTopAndFinishesWhenItsTimeIsUp)
{
    // Made with new and never deleted here, since the splash deletes itself when finished. The
    // long time keeps it from ending before its timer is fired by hand.
    auto *splash = new CSplashWnd(60'000);
    QPointer<CSplashWnd> alive(splash);
    QSignalSpy finished(splash, &CSplashWnd::Finished);
    ASSERT_TRUE(splash->Show());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(400, 255));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));

    // A click changes nothing.
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(finished.count(), 0);

    QMetaObject::invokeMethod(splash->findChild<QTimer *>(u"splashTimer"_s), "timeout");
    EXPECT_EQ(finished.count(), 1);
    // The QPointer turns null when the splash is destroyed. That may come after the signal, so
    // events are processed for up to a second until it does.
    EXPECT_TRUE(QTest::qWaitFor([&alive] { return alive.isNull(); }, 1000));
}

} // namespace
