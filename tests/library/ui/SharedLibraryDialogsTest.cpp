/*
 * Drives the shared library's dialogs and wizard the way a user would, against temporary folders,
 * and checks what they show, store and copy. A modal dialog blocks the call that opens it, so a
 * test first arms a handler with OnNextModal or queues a prompt answer, then makes the click that
 * opens the window; handlers for deeper dialogs are armed inside the outer ones. Status checks run
 * on worker threads, so results are awaited with QTest::qWaitFor, and CBlockedSharedFolder holds a
 * check open until Release to fix the order of events. The fixture supplies the home, the shared
 * folder and the clean-up that joins the workers.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "library/LibraryConfig.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryRequest.h"
#include "library/SharedLibraryResetCode.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/LibraryMgmtDlg.h"
#include "library/ui/LibraryTransferDlg.h"
#include "library/ui/SharedLibraryConfigDlg.h"
#include "library/ui/SharedLibraryDlgs.h"
#include "library/ui/SharedLibraryDoneDlg.h"
#include "library/ui/SharedLibraryOpsDlg.h"
#include "library/ui/SharedLibraryPasswordDlgs.h"
#include "library/ui/SharedLibraryPromptDlgs.h"
#include "library/ui/SharedLibraryWizard.h"
#include "library/ui/SharedLibraryWizardPanes.h"
#include "library/ui/SharedLibraryWizardService.h"
#include "platform/profile/Profile.h"
#include "tests/library/SharedLibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/HyperLink.h"
#include "ui/MaskedEdit.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Nonzero makes the configuration dialog offer the wizard when it opens; 0 keeps it quiet.
constexpr int SETTING_WIZARD_ALERT = 80;
// Becomes 0 when the user clears the box in the mark alert, after which no alert is shown.
constexpr int SETTING_MARK_ALERT = 79;
constexpr int IDC_UPLOAD = 1158;

// A home of its own (LibraryTest's library and settings) with the shared library's real windows.
class SharedLibraryDialogs : public LibraryTest
{
protected:
    // Switches the wizard offer off for every test, since an unexpected start dialog would take
    // the place of the modal a test is waiting for. FirstOpeningOffersTheWizardOnce turns it on
    // again for itself.
    SharedLibraryDialogs()
    {
        const int offered = 0;
        m_settings.Store().SetValue(SETTING_WIZARD_ALERT, &offered, nullptr);
    }
    ~SharedLibraryDialogs() override
    {
        // Runs before the members and the base class are destroyed, so no worker is still reading
        // m_shared when its folder is deleted. The password cache outlives a test and is cleared
        // so that one test's password can't answer for the next.
        JoinSharedLibWorkers();
        ResetSharedLibPasswordCache();
    }

    // The shared folder as another installation made it: marked, with one checklist.
    void MakeSharedLibraryElsewhere()
    {
        // Uses an object of its own and releases it before the test goes on, so what the test
        // later sees comes from the files in the folder. The helper returns void because gtest's
        // ASSERT macros need that; a failed one leaves only this helper.
        CSharedLibrary *admin = CreateSharedLibrary();
        admin->SetPathOverride(m_shared.path());
        ASSERT_TRUE(admin->WriteConfigFile(false, QString()));
        ASSERT_TRUE(admin->WriteLastUpdate(u"Presses added"_s));
        ReleaseSharedLibrary(admin);
        QFile checklist(m_shared.filePath(u"Presses.qvd"_s));
        ASSERT_TRUE(checklist.open(QIODevice::WriteOnly));
        // The QFile closes as the function ends, which flushes these lines to disk before any
        // dialog looks for the checklist.
        checklist.write("[General]\r\nDescription=Press shop\r\n");
    }

    QTemporaryDir m_shared;
    // Declared after m_shared and therefore destroyed before it.
    CScopedSharedLibraryDialogs m_dialogs;
};

// Compares the whole text, mnemonic included, so a caller asks for "&Yes" and not "Yes". Gives
// null when no button matches.
QPushButton *ButtonWithText(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// A missing control reads as an empty string, so comparing the result with a non-empty text also
// fails when the control isn't there.
QString FieldText(QWidget *dialog, int id)
{
    auto *edit = FindControl<QLineEdit>(dialog, id);
    return edit ? edit->text() : QString();
}

// Goes from the wizard's first pane to the association pane and checks folder there.
bool AssociateWith(CSharedLibWizard *wizard, const QString &folder)
{
    // No task is chosen first: the route relies on the wizard's initial choice leading to the
    // association pane.
    FindControl<QPushButton>(wizard, IDC_WIZARD_NEXT)->click();
    auto *association = qobject_cast<CSharedLibPaneAssoc *>(wizard->GetActivePage());
    if (!association) {
        // Records the failure without leaving the test. The false result lets the caller reject
        // the wizard, which would otherwise stay open and block.
        ADD_FAILURE() << "no association pane";
        return false;
    }
    association->SetFolder(folder);
    return true;
}

// Answers the next administrative password dialog through its lost-password link, with the response
// technical support gives for the dialog's code.
void ResetThroughTechnicalSupport()
{
    // Only arms the handlers and returns; the dialogs appear later, when the caller makes the move
    // that asks for a password.
    OnNextModal<CSharedLibPwdDlg>([](CSharedLibPwdDlg *ask) {
        // Has to be armed before the link is emitted below, because that signal opens the reset
        // dialog.
        OnNextModal<CPasswordResetDlg>([](CPasswordResetDlg *reset) {
            auto *response = FindControl<CMaskedEdit>(reset, CPasswordResetDlg::IDC_RESPONSE);
            response->SelectField(0);
            // The response is computed from the code this very dialog shows, so it can't be fixed
            // in advance. It is typed key by key without its hyphens.
            QTest::keyClicks(response, ResetResponseFor(reset->GetChallenge()).remove(u'-'));
            reset->accept();
        });
        Q_EMIT FindControl<CHyperLink>(ask, CSharedLibPwdDlg::IDC_LOST)->linkClicked();
        // If the reset did not close the password dialog, it is closed here so that the caller's
        // modal loop ends.
        if (ask->isVisible())
            ask->reject();
    });
}

QString StoredPassword(const QString &folder)
{
    // Reads the stored value straight from the folder's file, past any library object and its
    // cached state. A missing entry and an empty one both give an empty string.
    return ReadProfileString(folder + u"/qvslib.cfg"_s, u"Settings"_s, u"Password"_s, QString(), 255);
}

} // namespace

// The whole visit happens inside one call of ConfigureSharedLibrary: the handlers choose the
// folder, accept the offered download and close its report, and the checks after the call look at
// the files and settings left behind.
TEST_F(SharedLibraryDialogs, SecondHomeJoinsAnExistingLibraryAndDownloadsItsChecklist)
{
    MakeSharedLibraryElsewhere();
    m_prompt->QueueAnswer(PromptButtons::IDYES); // "Would you like to check for library updates now?"
    QStringList doneLines;

    OnNextModal<CSharedLibConfigDlg>([&](CSharedLibConfigDlg *config) {
        EXPECT_EQ(FieldText(config, CSharedLibConfigDlg::IDC_STATUS), u"No Shared Library is selected"_s);
        QTest::mouseClick(FindControl<QRadioButton>(config, CSharedLibConfigDlg::IDC_SYNCHRONIZE), Qt::LeftButton);
        // Armed before the click on Browse, which does not return until the file dialog is closed.
        OnNextModal<QFileDialog>([&](QFileDialog *files) {
            EXPECT_EQ(files->windowTitle(), LoadResString(893));
            files->selectFile(m_shared.filePath(u"qvslib.cfg"_s));
            // QFileDialog declares accept as protected, so it can't be called directly. Invoking
            // it through QDialog still reaches the file dialog's override.
            QMetaObject::invokeMethod(files, &QDialog::accept);
        });
        QTest::mouseClick(FindControl<QPushButton>(config, CSharedLibConfigDlg::IDC_BROWSE), Qt::LeftButton);
        // The folder is read by a worker; the wait keeps handling events so that its result can
        // reach the dialog.
        EXPECT_TRUE(QTest::qWaitFor(
            [config] { return FieldText(config, CSharedLibConfigDlg::IDC_STATUS) == u"Online / Accessible"_s; }, 5000));
        // The line names whoever last marked the library. MakeSharedLibraryElsewhere ran in this
        // same process, so that is the current user and computer.
        EXPECT_TRUE(
            FieldText(config, CSharedLibConfigDlg::IDC_AVAILABLE).endsWith(u" by "_s + GetUserAndComputerName()));
        EXPECT_EQ(FieldText(config, CSharedLibConfigDlg::IDC_INSTALLED), u"None"_s);

        // The download offer comes out of accepting the configuration dialog, so its handler and
        // the one for the report must be in place before config->accept().
        OnNextModal<CSharedLibInfoDlg>([&](CSharedLibInfoDlg *offer) {
            EXPECT_EQ(offer->GetTemplateId(), CSharedLibInfoDlg::IDD_AVAILABLE);
            auto *comments = offer->findChild<QPlainTextEdit *>();
            EXPECT_TRUE(comments && comments->toPlainText() == u"Presses added"_s);
            OnNextModal<CSharedLibDoneDlg>(
                [&](CSharedLibDoneDlg *done) {
                    // The texts are copied now because the report dialog is gone by the time they
                    // are checked.
                    for (QLabel *line : done->findChildren<QLabel *>())
                        doneLines.append(line->text());
                    done->reject();
                },
                2000);
            offer->done(PromptButtons::IDYES);
        });
        config->accept();
    });
    ConfigureSharedLibrary(nullptr, [] { return true; });

    // The shared folder held one checklist and this home did not have it, hence 1 found, 1 updated
    // and 0 skipped in the report.
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Presses.qvd"_s)));
    EXPECT_TRUE(doneLines.contains(u"Operation Completed Successfully"_s)) << doneLines.join(u'|').toStdString();
    EXPECT_TRUE(doneLines.contains(
        u"1 dynamic checklist was found that required update. 1 was updated successfully. 0 were skipped."_s))
        << doneLines.join(u'|').toStdString();
    EXPECT_TRUE(IsSharedLibraryEnabled());
    EXPECT_EQ(GetSharedLibraryStoredPath(), m_shared.path());
    // The time stamp stays 0 until a download is done, so a nonzero value shows that this one was
    // recorded.
    EXPECT_NE(GetSharedLibraryTimeStamp(), 0u);
}

// Has no expectation after the dialog is gone: it passes by getting through the last two calls
// without a crash.
TEST_F(SharedLibraryDialogs, DialogClosedDuringItsStatusCheckLeavesTheWorkerHarmless)
{
    CBlockedSharedFolder blocked;
    ASSERT_TRUE(StoreSharedLibraryPath(blocked.Path(), QString()));
    {
        // The inner scope destroys the dialog while the blocked folder still holds its check,
        // which is the situation under test.
        CSharedLibConfigDlg config;
        config.show();
        EXPECT_TRUE(config.IsBusy());
        EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_STATUS), u"Please wait. Accessing Shared Library..."_s);
        EXPECT_FALSE(FindControl<QPushButton>(&config, CSharedLibConfigDlg::IDC_BROWSE)->isEnabled());
    }
    // The worker reads on and finishes after the dialog and its object are gone.
    blocked.Release();
    // The order matters: first the worker has to finish, then the events it may have queued are
    // handled, with the dialog they were meant for already destroyed.
    JoinSharedLibWorkers();
    QCoreApplication::processEvents();
}

// A library made with the wizard while the check of the stored one still runs is checked once that
// check ends: the dialog never shows the stored library's status for the new folder.
TEST_F(SharedLibraryDialogs, AFolderChosenDuringAStatusCheckIsCheckedItself)
{
    // Gives the home a checklist and a risk scoring system, the two kinds of file the wizard's
    // panes go through on the way to creating a library.
    WriteFile(u"Press.qvd"_s, Crlf("[General]\nDescription=Presses\n"));
    WriteFile(u"Two Factor.rmd"_s,
        Crlf("[General]\nDescription=Two factors\n[Details]\nFactors=1\n[Factor1]\nLevels=2\n[Risk]\nLevels=2\n"));
    // The wizard is given m_shared itself and makes the library in a subfolder, so the folder
    // expected in the dialog is the chosen path plus "qvSharedLib".
    const QString made = m_shared.filePath(u"qvSharedLib"_s);
    CBlockedSharedFolder blocked;
    // Stored before the dialog is built, because the dialog starts checking the stored folder when
    // it opens.
    ASSERT_TRUE(StoreSharedLibraryPath(blocked.Path(), QString()));
    CSharedLibConfigDlg config;
    config.show();
    ASSERT_TRUE(config.IsBusy());
    OnNextModal<CSharedLibWizard>([this](CSharedLibWizard *wizard) {
        const auto next = [wizard] { FindControl<QPushButton>(wizard, IDC_WIZARD_NEXT)->click(); };
        FindControl<QRadioButton>(wizard, CSharedLibPaneTask::IDC_CREATE)->click();
        next();
        next();
        auto *location = qobject_cast<CSharedLibPaneLocation *>(wizard->GetActivePage());
        if (!location) {
            ADD_FAILURE() << "no location pane";
            // Leaving without closing the wizard would keep the click that opened it from ever
            // returning.
            return wizard->reject();
        }
        location->SetChosenFolder(m_shared.path());
        next(); // checklists
        next(); // risk scoring systems
        next(); // password
        FindControl<QRadioButton>(wizard, CSharedLibPanePwd::IDC_NO_PASSWORD)->click();
        next(); // completing
        next(); // creation
        // Creation goes on after the click has returned; Finish is pressed only once the last pane
        // is up.
        EXPECT_TRUE(QTest::qWaitFor(
            [wizard] { return wizard->GetActivePage()->GetTemplateId() == CSharedLibPaneDone::IDD; }, 5000));
        FindControl<QPushButton>(wizard, IDC_WIZARD_FINISH)->click();
    });
    // Returns after the wizard has closed. The blocked folder has not been released yet, so the
    // stored library's check is still running at the expectations that follow.
    FindControl<QPushButton>(&config, CSharedLibConfigDlg::IDC_WIZARD)->click();
    ASSERT_TRUE(QFileInfo::exists(made + u"/qvslib.cfg"_s));
    // The new folder is shown at once, but its status has to wait: the dialog stays busy, with
    // Browse disabled, until the old check ends and the new folder has been checked.
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_FOLDER), made);
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_STATUS), u"Please wait. Accessing Shared Library..."_s);
    EXPECT_TRUE(config.IsBusy());
    EXPECT_FALSE(FindControl<QPushButton>(&config, CSharedLibConfigDlg::IDC_BROWSE)->isEnabled());

    blocked.Release();
    EXPECT_TRUE(QTest::qWaitFor([&config] { return !config.IsBusy(); }, 5000));
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_STATUS), u"Online / Accessible"_s);
    // Tells the two libraries apart. Both read "Online / Accessible", but only the one just made
    // carries the name of the current user.
    EXPECT_TRUE(FieldText(&config, CSharedLibConfigDlg::IDC_AVAILABLE).endsWith(u" by "_s + GetUserAndComputerName()))
        << FieldText(&config, CSharedLibConfigDlg::IDC_AVAILABLE).toStdString();
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_FOLDER), made);
    config.reject();
}

// The dialog's check of the stored folder ending while the wizard looks at another folder: the dialog
// goes on showing the stored folder, and the wizard's folder is not taken for it. The wizard's own check
// waits for the dialog's and then reads its folder.
TEST_F(SharedLibraryDialogs, AStatusCheckEndingDuringTheWizardKeepsTheStoredFolder)
{
    MakeSharedLibraryElsewhere();
    CBlockedSharedFolder blocked;
    ASSERT_TRUE(StoreSharedLibraryPath(blocked.Path(), QString()));
    ASSERT_TRUE(SetSharedLibraryEnabled(true));
    CSharedLibConfigDlg config;
    config.show();
    ASSERT_TRUE(config.IsBusy());
    // Runs inside the dialog's click on the wizard button, with the stored folder's check held
    // open, so two checks are now pending: the dialog's and, once a folder is set, the wizard's.
    OnNextModal<CSharedLibWizard>([this, &blocked, &config](CSharedLibWizard *wizard) {
        if (AssociateWith(wizard, m_shared.path())) {
            auto *status = FindControl<QLineEdit>(wizard, CSharedLibPaneAssoc::IDC_STATUS);
            QCoreApplication::processEvents();
            EXPECT_EQ(status->text(), u"Please wait. Accessing Shared Library..."_s);
            EXPECT_FALSE(FindControl<QPushButton>(wizard, IDC_WIZARD_NEXT)->isEnabled());
            // Released while the wizard is still open, so that the dialog's check ends during the
            // wizard and not after it.
            blocked.Release();
            EXPECT_TRUE(QTest::qWaitFor([status] { return status->text() == u"Online / Accessible"_s; }, 5000));
            // The wizard's own status does not prove that the dialog has taken its result, so that
            // is awaited separately before the wizard closes.
            EXPECT_TRUE(QTest::qWaitFor([&config] { return !config.IsBusy(); }, 5000));
        }
        wizard->reject();
    });
    FindControl<QPushButton>(&config, CSharedLibConfigDlg::IDC_WIZARD)->click();
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_FOLDER), blocked.Path());
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_STATUS), u"Online / Accessible"_s);
    // OK stores the folder shown. Had the dialog taken over the wizard's folder, the stored path
    // would now be m_shared.
    config.accept();
    EXPECT_EQ(GetSharedLibraryStoredPath(), blocked.Path());
}

// A chosen folder's check ending after the wizard looked into a shared library it may replace: the
// dialog goes on showing the chosen folder, which OK then stores.
TEST_F(SharedLibraryDialogs, AChosenFolderStaysWhenTheWizardLookedElsewhereMeanwhile)
{
    MakeSharedLibraryElsewhere();
    ASSERT_TRUE(StoreSharedLibraryPath(m_shared.path(), QString()));
    ASSERT_TRUE(SetSharedLibraryEnabled(true));
    // Three folders are in play: m_shared is stored, blocked is chosen in the dialog, and this one
    // is looked at by the wizard. The chosen one must win.
    QTemporaryDir replaced;
    {
        CSharedLibrary *admin = CreateSharedLibrary();
        admin->SetPathOverride(replaced.path());
        // The configuration file makes the folder a shared library, which is what leads the wizard
        // to ask before replacing it.
        ASSERT_TRUE(admin->WriteConfigFile(false, QString()));
        ReleaseSharedLibrary(admin);
    }
    CBlockedSharedFolder blocked;
    CSharedLibConfigDlg config;
    config.show();
    // The check of the stored folder must be over first, so that the busy state after SetFolder
    // belongs to the chosen folder's check.
    ASSERT_TRUE(QTest::qWaitFor([&config] { return !config.IsBusy(); }, 5000));
    config.SetFolder(blocked.Path());
    ASSERT_TRUE(config.IsBusy());
    OnNextModal<CSharedLibWizard>([this, &blocked, &config, &replaced](CSharedLibWizard *wizard) {
        FindControl<QRadioButton>(wizard, CSharedLibPaneTask::IDC_CREATE)->click();
        FindControl<QPushButton>(wizard, IDC_WIZARD_NEXT)->click();
        FindControl<QPushButton>(wizard, IDC_WIZARD_NEXT)->click();
        if (auto *location = qobject_cast<CSharedLibPaneLocation *>(wizard->GetActivePage())) {
            location->SetChosenFolder(replaced.path());
            FindControl<QRadioButton>(wizard, CSharedLibPaneLocation::IDC_USE_FOLDER)->click();
            m_prompt->QueueAnswer(PromptButtons::IDYES); // replace the shared library found there
            FindControl<QPushButton>(wizard, IDC_WIZARD_NEXT)->click();
            // Reaching this pane means the wizard has already looked into the folder to be
            // replaced; only then is the chosen folder's check allowed to end.
            EXPECT_EQ(wizard->GetActivePage()->GetTemplateId(), CSharedLibPaneDict::IDD);
            blocked.Release();
            EXPECT_TRUE(QTest::qWaitFor([&config] { return !config.IsBusy(); }, 5000));
        } else {
            ADD_FAILURE() << "no location pane";
        }
        wizard->reject();
    });
    FindControl<QPushButton>(&config, CSharedLibConfigDlg::IDC_WIZARD)->click();
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_FOLDER), blocked.Path());
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_STATUS), u"Online / Accessible"_s);
    config.accept();
    EXPECT_EQ(GetSharedLibraryStoredPath(), blocked.Path());
}

// The wizard took the dialog's object for a check of its own after the dialog's check ended and before
// the dialog read it: the dialog checks its folder again rather than show what the object holds.
TEST_F(SharedLibraryDialogs, AStatusTheWizardOvertookIsCheckedAgain)
{
    MakeSharedLibraryElsewhere();
    CBlockedSharedFolder blocked;
    ASSERT_TRUE(StoreSharedLibraryPath(blocked.Path(), QString()));
    CSharedLibConfigDlg config;
    config.show();
    ASSERT_TRUE(config.IsBusy());
    // The object the dialog works with. The wizard service below is built on the same one, so both
    // compete for it.
    CSharedLibrary *library = GetCurrentSharedLibrary();
    ASSERT_TRUE(library);
    blocked.Release();
    // Joins without running the event loop: the check is finished, but the dialog has not been
    // told.
    JoinSharedLibWorkers();
    // No event has been handled since: the dialog has not read its check yet.
    CSharedLibWizardService service(*library);
    std::optional<SSharedLibStatus> wizardStatus;
    // Takes the shared object to another folder in exactly that gap. Handling events any earlier
    // would let the dialog read its result and the case would be lost.
    service.CheckStatus(m_shared.path(), [&wizardStatus](const SSharedLibStatus &status) { wizardStatus = status; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return wizardStatus && !config.IsBusy(); }, 5000));
    // value_or keeps this line valid when the wait above timed out and no status arrived.
    EXPECT_GT(wizardStatus.value_or(SSharedLibStatus()).result, 0);
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_STATUS), u"Online / Accessible"_s);
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_FOLDER), blocked.Path());
    // The library in m_shared was marked by this process and would show " by " and a name; the
    // blocked folder's line has no such part.
    EXPECT_FALSE(FieldText(&config, CSharedLibConfigDlg::IDC_AVAILABLE).contains(u" by "_s))
        << "the wizard's library is shown";
    config.reject();
}

// The update offered at start-up, dismissed with Escape or from its caption, copies nothing and is
// not offered again: only OK with the first choice copies.
TEST_F(SharedLibraryDialogs, AStartUpOfferDismissedCopiesNothing)
{
    MakeSharedLibraryElsewhere();
    ASSERT_TRUE(StoreSharedLibraryPath(m_shared.path(), QString()));
    ASSERT_TRUE(SetSharedLibraryEnabled(true));
    // Each way of dismissing is a labelled step, so a failure names the one that went wrong.
    const std::pair<const char *, std::function<void(CSharedLibUpdateDlg *)>> dismissals[] = {
        {"escape", [](CSharedLibUpdateDlg *offer) { QTest::keyClick(offer, Qt::Key_Escape); }},
        {"close_box", [](CSharedLibUpdateDlg *offer) { offer->close(); }},
    };
    // A download's report, should one come, is closed and counted.
    int reports = 0;
    // A report would open in a modal loop of its own and stop the test. The timer still fires
    // inside such a loop, so it can close the report and count it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&reports] {
        if (auto *done = qobject_cast<CSharedLibDoneDlg *>(QApplication::activeModalWidget())) {
            ++reports;
            done->reject();
        }
    });
    closer.start(5);
    for (const auto &[label, dismiss] : dismissals) {
        SCOPED_TRACE(label);
        // A passed offer leaves a nonzero stamp behind. Without this reset the second dismissal
        // would find nothing offered.
        ASSERT_TRUE(SetSharedLibraryNotifyTimeStamp(0));
        bool offered = false;
        // The function is copied into the handler under its own name instead of capturing the
        // loop's structured binding.
        OnNextModal<CSharedLibUpdateDlg>([&offered, dismiss = dismiss](CSharedLibUpdateDlg *offer) {
            offered = true;
            dismiss(offer);
            // Ends the modal loop when the dismissal left the dialog open. OK is the answer that
            // copies, so the checks below would then fail.
            if (offer->isVisible())
                offer->done(PromptButtons::IDOK);
        });
        CheckSharedLibraryAtStartup();
        EXPECT_TRUE(offered);
        EXPECT_FALSE(QFileInfo::exists(LibraryFile(u"Presses.qvd"_s)));
        // 0 here and nonzero on the next line are the two halves of a dismissal: nothing was
        // downloaded, yet the update counts as announced.
        EXPECT_EQ(GetSharedLibraryTimeStamp(), 0u);
        EXPECT_NE(GetSharedLibraryNotifyTimeStamp(), 0u) << "the update is offered again at the next start";
    }
    EXPECT_EQ(reports, 0);
}

TEST_F(SharedLibraryDialogs, FirstOpeningOffersTheWizardOnce)
{
    const int notOffered = 1;
    // Undoes the 0 that the fixture's constructor stored.
    m_settings.Store().SetValue(SETTING_WIZARD_ALERT, &notOffered, nullptr);
    bool offered = false;
    OnNextModal<CSharedLibConfigDlg>([&](CSharedLibConfigDlg *config) {
        OnNextModal<CSharedLibStartDlg>(
            [&offered, config](CSharedLibStartDlg *start) {
                offered = true;
                start->done(PromptButtons::IDNO);
                // Deferred until the start dialog's handler has returned, so the inner dialog
                // closes before the outer one. Using config as context drops the call if that
                // dialog is destroyed first.
                QTimer::singleShot(0, config, &QDialog::reject);
            },
            200);
    });
    CSharedLibConfigDlg first;
    first.exec();
    EXPECT_TRUE(offered);
    // Opening the dialog clears the setting itself, and this 0 is what keeps later openings from
    // offering the wizard.
    EXPECT_EQ(m_settings.Store().GetNumber(SETTING_WIZARD_ALERT), 0);
}

TEST_F(SharedLibraryDialogs, WizardButtonOpensTheSharedLibraryWizard)
{
    QString caption;
    OnNextModal<CSharedLibConfigDlg>([&caption](CSharedLibConfigDlg *config) {
        OnNextModal<CSharedLibWizard>([&caption, config](CSharedLibWizard *wizard) {
            // Copied while the wizard exists; the expectation is checked after both dialogs are
            // closed.
            caption = wizard->windowTitle();
            wizard->reject();
            // Lets the wizard finish closing before the dialog that opened it is rejected.
            QTimer::singleShot(0, config, &QDialog::reject);
        });
        FindControl<QPushButton>(config, CSharedLibConfigDlg::IDC_WIZARD)->click();
    });
    CSharedLibConfigDlg config;
    config.exec();
    EXPECT_TRUE(caption.startsWith(u"Shared Library Wizard"_s)) << qPrintable(caption);
}

// The wizard looks at other libraries through the dialog's own object: cancelled after that, it leaves
// the dialog's commands on the library the dialog shows.
TEST_F(SharedLibraryDialogs, ManageAfterACancelledWizardWorksOnTheLibraryShown)
{
    MakeSharedLibraryElsewhere();
    ASSERT_TRUE(StoreSharedLibraryPath(m_shared.path(), QString()));
    ASSERT_TRUE(SetSharedLibraryEnabled(true));
    QTemporaryDir other;
    {
        CSharedLibrary *admin = CreateSharedLibrary();
        admin->SetPathOverride(other.path());
        // The other library has a password and the shown one has none, so the window that Manage
        // opens reveals which library it is working on.
        ASSERT_TRUE(admin->WriteConfigFile(true, u"BRAVO"_s));
        ReleaseSharedLibrary(admin);
    }
    CSharedLibConfigDlg config;
    config.show();
    const auto status = [&config] { return FieldText(&config, CSharedLibConfigDlg::IDC_STATUS); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == u"Online / Accessible"_s; }, 5000));

    OnNextModal<CSharedLibWizard>([&other](CSharedLibWizard *wizard) {
        if (!AssociateWith(wizard, other.path()))
            return wizard->reject();
        auto *checked = FindControl<QLineEdit>(wizard, CSharedLibPaneAssoc::IDC_STATUS);
        // The wizard's check must be complete, so that the shared object has really been on the
        // other library before the cancel.
        EXPECT_TRUE(QTest::qWaitFor([checked] { return checked->text() == u"Online / Accessible"_s; }, 5000));
        wizard->reject();
    });
    FindControl<QPushButton>(&config, CSharedLibConfigDlg::IDC_WIZARD)->click();
    EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_FOLDER), m_shared.path());

    // The library shown has no administrative password: Manage opens its operations at once.
    QString opened;
    // Polls instead of using OnNextModal, because either of two dialogs may come up. It looks
    // again every 5 ms for up to 1000 tries, about 5 seconds. The function refers to itself, so it
    // must outlive its pending timers.
    std::function<void(int)> closeNext = [&opened, &closeNext](int tries) {
        QWidget *modal = QApplication::activeModalWidget();
        if (qobject_cast<CSharedLibOpsDlg *>(modal) || qobject_cast<CSharedLibPwdDlg *>(modal)) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            // The label adds a second proof: "Add Password" is offered for a library without a
            // password.
            if (auto *ops = qobject_cast<CSharedLibOpsDlg *>(modal))
                opened += u' ' + FindControl<QLabel>(ops, CSharedLibOpsDlg::IDC_CHANGE_PASSWORD)->text();
            qobject_cast<QDialog *>(modal)->reject();
        } else if (tries > 0) {
            QTimer::singleShot(5, [&closeNext, tries] { closeNext(tries - 1); });
        }
    };
    // Fires first inside the modal loop that the click below starts.
    QTimer::singleShot(0, [&closeNext] { closeNext(1000); });
    FindControl<QPushButton>(&config, CSharedLibConfigDlg::IDC_MANAGE)->click();
    EXPECT_EQ(opened, u"CSharedLibOpsDlg Add Password"_s);
    config.reject();
}

// The password of a shared library about to be replaced is reset in that library, never in the one
// the installation is associated with.
TEST_F(SharedLibraryDialogs, ALostPasswordIsResetInTheLibraryBeingReplaced)
{
    QTemporaryDir target;
    // Two libraries with different passwords, so that a reset landing in the wrong folder can be
    // seen in its file.
    for (const auto &[folder, password] :
        {std::pair{m_shared.path(), u"ALPHA"_s}, std::pair{target.path(), u"BRAVO"_s}}) {
        CSharedLibrary *admin = CreateSharedLibrary();
        admin->SetPathOverride(folder);
        ASSERT_TRUE(admin->WriteConfigFile(true, password));
        ReleaseSharedLibrary(admin);
    }
    ASSERT_TRUE(StoreSharedLibraryPath(m_shared.path(), QString()));
    const QString associated = StoredPassword(m_shared.path());
    // Makes the last comparison meaningful: without it, two empty strings would count as an
    // unchanged password.
    ASSERT_FALSE(associated.isEmpty());

    // The inner scope destroys the wizard and its service, which work on this object by reference,
    // before the object is released.
    CSharedLibrary *library = CreateSharedLibrary();
    {
        CSharedLibWizardService service(*library);
        CSharedLibWizard wizard(service);
        // Shown without exec, so the clicks run straight from the test body; only the prompt and
        // the password dialogs are modal.
        wizard.show();
        FindControl<QRadioButton>(&wizard, CSharedLibPaneTask::IDC_CREATE)->click();
        FindControl<QPushButton>(&wizard, IDC_WIZARD_NEXT)->click();
        FindControl<QPushButton>(&wizard, IDC_WIZARD_NEXT)->click();
        auto *location = qobject_cast<CSharedLibPaneLocation *>(wizard.GetActivePage());
        ASSERT_TRUE(location);
        location->SetChosenFolder(target.path());
        FindControl<QRadioButton>(&wizard, CSharedLibPaneLocation::IDC_USE_FOLDER)->click();
        m_prompt->QueueAnswer(PromptButtons::IDYES); // "Are you sure you want to delete this existing Shared Library?"
        // Armed together with the queued answer, because one click on Next brings both the
        // question and the password dialog.
        ResetThroughTechnicalSupport();
        FindControl<QPushButton>(&wizard, IDC_WIZARD_NEXT)->click();
        EXPECT_EQ(wizard.GetActivePage()->GetTemplateId(), CSharedLibPaneDict::IDD);
        wizard.reject();
    }
    ReleaseSharedLibrary(library);
    // The reset leaves the replaced library with an empty password, while the associated library's
    // stored value stays as it was read at the start.
    EXPECT_EQ(StoredPassword(target.path()), QString());
    EXPECT_EQ(StoredPassword(m_shared.path()), associated);
}

// A reset whose write failed and was given up leaves the object with the password the file still
// holds: the next operation asks for it again.
TEST_F(SharedLibraryDialogs, AResetThatWasNotWrittenStillGuardsTheLibrary)
{
    CSharedLibrary *library = CreateSharedLibrary();
    library->SetPathOverride(m_shared.path());
    ASSERT_TRUE(library->WriteConfigFile(true, u"ALPHA"_s));
    // Loads the password into the object while the file is still readable; the damage below comes
    // only afterwards.
    ASSERT_TRUE(library->Access(CSharedLibrary::MODE_WRITE, true, false, false));
    // Meanwhile the file grew past what the program reads and writes: the reset cannot be stored.
    {
        QFile config(m_shared.filePath(u"qvslib.cfg"_s));
        ASSERT_TRUE(config.open(QIODevice::Append));
        // Adds 300 * 1024 = 307,200 bytes to the file.
        config.write(QByteArray(300 * 1024, ';'));
    }
    m_prompt->QueueAnswer(PromptButtons::IDCANCEL); // the reset's write failed: Retry or Cancel
    ResetThroughTechnicalSupport();
    QString caller = SharedLibPasswordPlaceholder();
    EXPECT_FALSE(library->CheckAdminPassword(3, caller, false));
    // Only the first 40 characters are compared, not the whole message. value(0) gives an empty
    // entry, and so a plain failure, when no prompt was shown.
    EXPECT_EQ(m_prompt->GetShown().value(0).text.left(40), LoadResString(889).left(40));

    bool asked = false;
    OnNextModal<CSharedLibPwdDlg>([&asked](CSharedLibPwdDlg *ask) {
        asked = true;
        ask->reject();
    });
    // The same question a second time. Had the object kept the unwritten reset, it would hold no
    // password and this call would not ask.
    EXPECT_FALSE(library->CheckAdminPassword(3, caller, false));
    EXPECT_TRUE(asked);
    ReleaseSharedLibrary(library);
}

TEST_F(SharedLibraryDialogs, PasswordDialogAcceptsOnlyTheExpectedPassword)
{
    CSharedLibrary *library = CreateSharedLibrary();
    CSharedLibPwdDlg dialog(*library, LoadResString(882), u"SECRET"_s);
    // Shown without exec, so accept can be called repeatedly and its result read after each
    // attempt.
    dialog.show();
    auto *edit = FindControl<QLineEdit>(&dialog, SharedLibPasswordIds::IDC_PASSWORD);
    ASSERT_TRUE(edit);
    EXPECT_FALSE(FindControl<QWidget>(&dialog, CSharedLibPwdDlg::IDC_LOST)->isVisible()) << "Shift was not held";
    QTest::keyClicks(edit, u"wrong"_s);
    // A wrong password leaves the dialog unaccepted and brings up one message.
    dialog.accept();
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(886));
    // The expected password is "SECRET", so this also shows that case is ignored.
    edit->setText(u"secret"_s);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ReleaseSharedLibrary(library);
}

TEST_F(SharedLibraryDialogs, UploadFromTheChecklistsDialogOffersToMarkTheSharedLibrary)
{
    MakeSharedLibraryElsewhere();
    ASSERT_TRUE(StoreSharedLibraryPath(m_shared.path(), QString()));
    ASSERT_TRUE(SetSharedLibraryEnabled(true));
    WriteFile(u"Saws.qvd"_s, "[General]\r\nDescription=Saw shop\r\n");
    CSharedLibrary *before = CreateSharedLibrary();
    ASSERT_TRUE(before->Access(CSharedLibrary::MODE_CHECK, false, false, false));
    // Read through a separate object before the upload, to be compared with the stamp found in the
    // folder afterwards.
    const quint32 stampBefore = before->GetLastUpdateStamp();
    ReleaseSharedLibrary(before);
    CDynamicChecklistsDlg checklists;
    checklists.EnsureInitialized();
    m_prompt->QueueAnswer(PromptButtons::IDYES); // "... will now be uploaded ... Proceed?"
    bool alerted = false;

    // Four dialogs follow one another: the choice, the transfer, the alert and the mark. Each
    // handler arms the next before the step that opens it.
    OnNextModal<CLibraryMgmtDlg>([&](CLibraryMgmtDlg *choice) {
        EXPECT_EQ(choice->GetTemplateId(), CLibraryMgmtDlg::IDD_SHARED);
        FindControl<QRadioButton>(choice, IDC_UPLOAD)->click();
        OnNextModal<CLibraryTransferDlg>([&](CLibraryTransferDlg *transfer) {
            auto *list = FindControl<CEmptyTextListCtrl>(transfer, CLibraryTransferDlg::IDC_CHECKLISTS);
            // The list is filled after the dialog has opened. A failing ASSERT here leaves only
            // this handler, not the test.
            ASSERT_TRUE(QTest::qWaitFor([list] { return list->GetItemCount() > 0; }, 2000));
            // Sets each row explicitly, so that Saws alone is uploaded whatever was ticked to
            // begin with.
            for (int row = 0; row < list->GetItemCount(); ++row)
                list->SetCheck(row, list->GetItemText(row, 0) == u"Saws"_s ? CHECK_CHECKED : CHECK_UNCHECKED);
            FindControl<QPushButton>(transfer, CLibraryTransferDlg::IDC_RUN)->click();
            // Armed after the run and before the transfer dialog is rejected, since the alert is
            // expected once that dialog closes.
            OnNextModal<CSharedLibMarkUpdateDlg>([&](CSharedLibMarkUpdateDlg *alert) {
                alerted = true;
                EXPECT_TRUE(FindControl<QCheckBox>(alert, CSharedLibMarkUpdateDlg::IDC_ALWAYS)->isChecked());
                OnNextModal<CSharedLibMarkDlg>([](CSharedLibMarkDlg *mark) {
                    FindControl<QPlainTextEdit>(mark, CSharedLibMarkDlg::IDC_COMMENTS)->setPlainText(u"Saws"_s);
                    mark->accept();
                });
                ButtonWithText(alert, u"&Yes"_s)->click();
            });
            transfer->reject();
        });
        FindControl<QPushButton>(choice, CLibraryMgmtDlg::IDC_CONTINUE)->click();
    });
    FindControl<QPushButton>(&checklists, CDynamicChecklistsDlg::IDC_SHARING)->click();

    EXPECT_TRUE(alerted);
    EXPECT_TRUE(QFileInfo::exists(m_shared.filePath(u"Saws.qvd"_s)));
    QStringList texts;
    for (const auto &shown : m_prompt->GetShown())
        texts.append(shown.text);
    // Compares the complete list, so an extra, missing or reordered prompt fails the test.
    EXPECT_EQ(texts, (QStringList{LoadResString(911), LoadResString(789), LoadResString(887)}));
    CSharedLibrary *after = CreateSharedLibrary();
    ASSERT_TRUE(after->Access(CSharedLibrary::MODE_CHECK, false, false, false));
    // The comments were "Presses added" before, so the new text proves that the mark was written.
    EXPECT_EQ(after->GetComments(), u"Saws"_s);
    // Not strictly greater, because both marks may fall within the same stamp value.
    EXPECT_GE(after->GetLastUpdateStamp(), stampBefore);
    ReleaseSharedLibrary(after);
}

TEST_F(SharedLibraryDialogs, ClearingTheAlertsBoxStopsTheAlert)
{
    MakeSharedLibraryElsewhere();
    ASSERT_TRUE(StoreSharedLibraryPath(m_shared.path(), QString()));
    CSharedLibrary *library = CreateSharedLibrary();
    QString password;
    int shown = 0;
    OnNextModal<CSharedLibMarkUpdateDlg>([&shown](CSharedLibMarkUpdateDlg *alert) {
        ++shown;
        // The box starts out ticked, so one click clears it.
        QTest::mouseClick(FindControl<QCheckBox>(alert, CSharedLibMarkUpdateDlg::IDC_ALWAYS), Qt::LeftButton);
        ButtonWithText(alert, u"&No"_s)->click();
    });
    OfferSharedLibraryMark(nullptr, *library, password);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_settings.Store().GetNumber(SETTING_MARK_ALERT), 0);

    // Off: the next change to the shared library asks nothing (an alert shown anyway is counted and closed).
    bool looked = false;
    // Runs in whichever event loop comes first: the alert's, if one is shown after all, or the
    // wait below. Either way the test can't hang on an unexpected alert.
    QTimer::singleShot(0, [&] {
        if (auto *alert = qobject_cast<CSharedLibMarkUpdateDlg *>(QApplication::activeModalWidget())) {
            ++shown;
            alert->done(PromptButtons::IDNO);
        }
        looked = true;
    });
    OfferSharedLibraryMark(nullptr, *library, password);
    // Also makes sure the timer's function has run while the local variables it refers to still
    // exist.
    EXPECT_TRUE(QTest::qWaitFor([&looked] { return looked; }, 2000));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << "No marks nothing";
    ReleaseSharedLibrary(library);
}
