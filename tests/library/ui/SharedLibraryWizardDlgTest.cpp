/*
 * Drives the shared library wizard through its own buttons against folders on disk: creating a
 * shared library, joining an existing one, retrying a failed creation and joining a folder that
 * cannot be reached. The fixture gives the local library two files; each test wraps a shared
 * library object in a service, hands that to a wizard and clicks from pane to pane, checking the
 * active pane's template id on the way. Messages collect in m_prompt, so their count tells whether
 * a step complained. Results that may arrive late are polled with qWaitFor for up to 5 seconds.
 * The chosen folder comes out through Choices().
 */
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryConfig.h"
#include "library/LibraryPaths.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryConfig.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/LibraryMgmtDlg.h"
#include "library/ui/LibraryTransferDlg.h"
#include "library/ui/SharedLibraryWizard.h"
#include "library/ui/SharedLibraryWizardPanes.h"
#include "library/ui/SharedLibraryWizardService.h"
#include "tests/library/SharedLibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/EmptyTextListCtrl.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class SharedLibraryWizardDlg : public SharedLibraryTest
{
protected:
    SharedLibraryWizardDlg()
    {
        // Both files are written before the catalog is pointed at the folder, so that they are
        // there for whatever it reads. The tests look for these names again in the shared folder.
        WriteLibraryFile(Library(), u"Press.qvd"_s, Crlf("[General]\nDescription=Presses\n[Users]\nUser1=Setter\n"));
        WriteLibraryFile(Library(), u"Two Factor.rmd"_s, RiskSystemContent("Two factors"));
        GetLibraryCatalog().SetFolder(Library());
    }

    static unsigned Pane(const CSharedLibWizard &wizard) { return wizard.GetActivePage()->GetTemplateId(); }
    // A click on a disabled button does nothing in Qt, so a refused press shows up only in the
    // pane check that follows it.
    static void Press(CSharedLibWizard &wizard, int id) { FindControl<QPushButton>(&wizard, id)->click(); }
};

TEST_F(SharedLibraryWizardDlg, CreatesALibraryThatASecondHomeJoinsAndDownloadsFrom)
{
    // The folder the wizard is expected to derive in sub-directory mode: Shared() is chosen, and
    // "/qvSharedLib" is appended to it.
    const QString folder = Shared() + u"/qvSharedLib"_s;
    {
        // The wizard refers to the service, so the service is declared first and destroyed last.
        // The block ends both before the settings switch to the second home.
        CSharedLibWizardService service(*m_library);
        CSharedLibWizard wizard(service);
        wizard.show();
        FindControl<QRadioButton>(&wizard, CSharedLibPaneTask::IDC_CREATE)->click();
        Press(wizard, IDC_WIZARD_NEXT);
        EXPECT_EQ(Pane(wizard), CSharedLibPaneCreate::IDD);
        Press(wizard, IDC_WIZARD_NEXT);
        ASSERT_EQ(Pane(wizard), CSharedLibPaneLocation::IDD);

        // The library itself is no place for a shared library: the creation would delete its files.
        auto *location = qobject_cast<CSharedLibPaneLocation *>(wizard.GetActivePage());
        location->SetChosenFolder(Library());
        FindControl<QRadioButton>(&wizard, CSharedLibPaneLocation::IDC_USE_FOLDER)->click();
        Press(wizard, IDC_WIZARD_NEXT);
        EXPECT_EQ(Pane(wizard), CSharedLibPaneLocation::IDD);
        // ASSERT rather than EXPECT, because the next line indexes the first message.
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(63741));

        location->SetChosenFolder(Shared());
        FindControl<QRadioButton>(&wizard, CSharedLibPaneLocation::IDC_SUB_DIRECTORY_MODE)->click();
        EXPECT_EQ(FindControl<QLineEdit>(location, CSharedLibPaneLocation::IDC_FOLDER)->text(), folder);
        Press(wizard, IDC_WIZARD_NEXT);
        EXPECT_EQ(Pane(wizard), CSharedLibPaneDict::IDD);
        Press(wizard, IDC_WIZARD_NEXT);
        EXPECT_EQ(Pane(wizard), CSharedLibPaneRSS::IDD);
        Press(wizard, IDC_WIZARD_NEXT);
        ASSERT_EQ(Pane(wizard), CSharedLibPanePwd::IDD);
        // The two entries differ only in case, and the wizard is still expected to move on to the
        // finish pane.
        QTest::keyClicks(FindControl<QLineEdit>(&wizard, CSharedLibPanePwd::IDC_PASSWORD), u"secret"_s);
        QTest::keyClicks(FindControl<QLineEdit>(&wizard, CSharedLibPanePwd::IDC_CONFIRM), u"SECRET"_s);
        Press(wizard, IDC_WIZARD_NEXT);
        EXPECT_EQ(Pane(wizard), CSharedLibPaneFinish::IDD);
        Press(wizard, IDC_WIZARD_NEXT);
        // Next on the finish pane starts the creation. The done pane may come later, and qWaitFor
        // keeps the event loop running meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&wizard] { return Pane(wizard) == CSharedLibPaneDone::IDD; }, 5000));
        EXPECT_FALSE(FindControl<QPushButton>(&wizard, IDC_SHEET_CANCEL)->isEnabled());
        Press(wizard, IDC_WIZARD_FINISH);
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
    }
    for (const QString &file : {u"qvslib.cfg"_s, u"Press.qvd"_s, u"Two Factor.rmd"_s})
        EXPECT_TRUE(QFileInfo::exists(folder + u'/' + file)) << file.toStdString();

    // A second home, with an empty library, associates with it.
    QTemporaryDir home;
    const QString homeLibrary = home.path();
    // The setting is stored before the reload, so that the reload can pick up the new path.
    // SetValue takes a pointer, hence the named string.
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &homeLibrary);
    ReloadLibraryFolder();
    GetLibraryCatalog().SetFolder(homeLibrary);
    // A separate object from m_library, standing for the second home. It is released below, once
    // the wizard and service that use it are gone.
    CSharedLibrary *second = CreateSharedLibrary();
    {
        CSharedLibWizardService service(*second);
        CSharedLibWizard wizard(service);
        wizard.show();
        // No task is clicked here: the preselected one leads to the association pane.
        Press(wizard, IDC_WIZARD_NEXT);
        ASSERT_EQ(Pane(wizard), CSharedLibPaneAssoc::IDD);
        qobject_cast<CSharedLibPaneAssoc *>(wizard.GetActivePage())->SetFolder(folder);
        auto *status = FindControl<QLineEdit>(&wizard, CSharedLibPaneAssoc::IDC_STATUS);
        EXPECT_TRUE(QTest::qWaitFor([status] { return status->text() == u"Online / Accessible"_s; }, 5000));
        Press(wizard, IDC_WIZARD_NEXT);
        EXPECT_EQ(Pane(wizard), CSharedLibPaneDone2::IDD);
        Press(wizard, IDC_WIZARD_FINISH);
        EXPECT_EQ(wizard.Choices().folder, folder);
        // What the configuration dialog does with the wizard's folder at OK.
        second->SetPath(wizard.Choices().folder, false);
        ASSERT_TRUE(SetSharedLibraryEnabled(true));
    }
    ReleaseSharedLibrary(second);

    // It downloads the checklist from the dynamic checklists dialog's Sharing button.
    CDynamicChecklistsDlg checklists;
    // The dialog is never shown, so it is initialized explicitly before its controls are looked
    // up.
    checklists.EnsureInitialized();
    ASSERT_TRUE(FindControl<QPushButton>(&checklists, CDynamicChecklistsDlg::IDC_SHARING)->isEnabled());
    // The handlers are registered before the click that opens each dialog, since a modal dialog
    // holds up that click until it closes. The inner one is therefore set just before Continue is
    // pressed.
    OnNextModal<CLibraryMgmtDlg>([](CLibraryMgmtDlg *choice) {
        EXPECT_TRUE(FindControl<QRadioButton>(choice, 1157)->isChecked());
        OnNextModal<CLibraryTransferDlg>([](CLibraryTransferDlg *transfer) {
            auto *list = FindControl<CEmptyTextListCtrl>(transfer, CLibraryTransferDlg::IDC_CHECKLISTS);
            // One row is expected although two data files were shared: only the checklist is
            // listed, not the risk system.
            EXPECT_TRUE(QTest::qWaitFor([list] { return list->GetItemCount() == 1; }, 5000));
            list->SetCheck(0, CHECK_CHECKED);
            FindControl<QPushButton>(transfer, CLibraryTransferDlg::IDC_RUN)->click();
            // Closes the transfer dialog so that the nested clicks can return and the checks below
            // can run.
            transfer->reject();
        });
        FindControl<QPushButton>(choice, CLibraryMgmtDlg::IDC_CONTINUE)->click();
    });
    FindControl<QPushButton>(&checklists, CDynamicChecklistsDlg::IDC_SHARING)->click();

    EXPECT_TRUE(QFileInfo::exists(homeLibrary + u"/Press.qvd"_s));
    EXPECT_TRUE(checklists.IsLibraryChanged());
}

// A creation that fails says why and leads to the error pane; Back there returns to the password pane,
// from where Next runs a new attempt with the same choices.
TEST_F(SharedLibraryWizardDlg, AFailedCreationIsTriedAgainFromThePasswordPane)
{
    // This folder is not created yet. The location pane accepts it all the same, so the failure
    // comes only with the creation itself.
    const QString folder = Shared() + u"/not yet"_s;
    CSharedLibWizardService service(*m_library);
    CSharedLibWizard wizard(service);
    wizard.show();
    FindControl<QRadioButton>(&wizard, CSharedLibPaneTask::IDC_CREATE)->click();
    Press(wizard, IDC_WIZARD_NEXT);
    Press(wizard, IDC_WIZARD_NEXT);
    ASSERT_EQ(Pane(wizard), CSharedLibPaneLocation::IDD);
    qobject_cast<CSharedLibPaneLocation *>(wizard.GetActivePage())->SetChosenFolder(folder);
    FindControl<QRadioButton>(&wizard, CSharedLibPaneLocation::IDC_USE_FOLDER)->click();
    for (unsigned pane : {CSharedLibPaneDict::IDD, CSharedLibPaneRSS::IDD, CSharedLibPanePwd::IDD}) {
        Press(wizard, IDC_WIZARD_NEXT);
        ASSERT_EQ(Pane(wizard), pane);
    }
    FindControl<QRadioButton>(&wizard, CSharedLibPanePwd::IDC_NO_PASSWORD)->click();
    Press(wizard, IDC_WIZARD_NEXT);
    ASSERT_EQ(Pane(wizard), CSharedLibPaneFinish::IDD);

    // The chosen folder is gone: the configuration file cannot be written there.
    Press(wizard, IDC_WIZARD_NEXT);
    ASSERT_TRUE(QTest::qWaitFor([&wizard] { return Pane(wizard) == CSharedLibPaneError::IDD; }, 5000));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    // section() keeps the text before the first "%s", the fixed start of the message.
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(LoadResString(920).section(u"%s"_s, 0, 0)))
        << m_prompt->GetShown()[0].text.toStdString();
    // With a single "%s", the text outgrows the template only if the inserted reason has at least
    // three characters, as the placeholder itself counts for two.
    EXPECT_GT(m_prompt->GetShown()[0].text.size(), LoadResString(920).size()) << "no reason given";
    EXPECT_TRUE(FindControl<QPushButton>(&wizard, IDC_SHEET_CANCEL)->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(folder + u"/qvslib.cfg"_s));

    // Removes the cause of the failure, so the second attempt can succeed with the same choices.
    ASSERT_TRUE(QDir().mkpath(folder));
    Press(wizard, IDC_WIZARD_BACK);
    ASSERT_EQ(Pane(wizard), CSharedLibPanePwd::IDD);
    Press(wizard, IDC_WIZARD_NEXT);
    ASSERT_EQ(Pane(wizard), CSharedLibPaneFinish::IDD);
    Press(wizard, IDC_WIZARD_NEXT);
    ASSERT_TRUE(QTest::qWaitFor([&wizard] { return Pane(wizard) == CSharedLibPaneDone::IDD; }, 5000));
    // The count is cumulative: still one means that the second attempt added no message.
    EXPECT_EQ(m_prompt->GetShown().size(), 1);
    for (const QString &file : {u"qvslib.cfg"_s, u"Press.qvd"_s, u"Two Factor.rmd"_s})
        EXPECT_TRUE(QFileInfo::exists(folder + u'/' + file)) << file.toStdString();
    Press(wizard, IDC_WIZARD_FINISH);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.Choices().folder, folder);
}

TEST_F(SharedLibraryWizardDlg, AnOfflineLibraryIsAssociatedAllTheSame)
{
    CSharedLibWizardService service(*m_library);
    CSharedLibWizard wizard(service);
    wizard.show();
    Press(wizard, IDC_WIZARD_NEXT);
    ASSERT_EQ(Pane(wizard), CSharedLibPaneAssoc::IDD);
    // No folder yet: Next is refused with the request to locate the configuration file.
    EXPECT_FALSE(FindControl<QPushButton>(&wizard, IDC_WIZARD_NEXT)->isEnabled());
    // Clicking the disabled button would do nothing, so the handler is called directly; -1 keeps
    // the wizard on this pane.
    EXPECT_EQ(wizard.GetActivePage()->OnWizardNext(), -1);
    // value(0) yields an empty entry when nothing was shown, so the check fails instead of
    // indexing out of range.
    EXPECT_EQ(m_prompt->GetShown().value(0).text, LoadResString(908));

    const QString gone = Shared() + u"/gone"_s;
    qobject_cast<CSharedLibPaneAssoc *>(wizard.GetActivePage())->SetFolder(gone);
    auto *status = FindControl<QLineEdit>(&wizard, CSharedLibPaneAssoc::IDC_STATUS);
    // The offline status is awaited first, to show that Next works in spite of it.
    EXPECT_TRUE(QTest::qWaitFor([status] { return status->text() == u"Offline / Unable to access"_s; }, 5000));
    Press(wizard, IDC_WIZARD_NEXT);
    EXPECT_EQ(Pane(wizard), CSharedLibPaneDone2::IDD);
    Press(wizard, IDC_WIZARD_FINISH);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.Choices().folder, gone);
}

} // namespace
