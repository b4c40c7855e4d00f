#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "library/LibraryConfig.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryRequest.h"
#include "library/ui/SharedLibraryConfigDlg.h"
#include "library/ui/SharedLibraryDlgs.h"
#include "library/ui/SharedLibraryDoneDlg.h"
#include "library/ui/SharedLibraryPasswordDlgs.h"
#include "library/ui/SharedLibraryPromptDlgs.h"
#include "library/ui/SharedLibraryWizard.h"
#include "tests/library/SharedLibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_WIZARD_ALERT = 80;

// A home of its own (LibraryTest's library and settings) with the shared library's real windows.
class SharedLibraryDialogs : public LibraryTest
{
protected:
    SharedLibraryDialogs()
    {
        const int offered = 0;
        m_settings.Store().SetValue(SETTING_WIZARD_ALERT, &offered, nullptr);
    }
    ~SharedLibraryDialogs() override
    {
        JoinSharedLibWorkers();
        ResetSharedLibPasswordCache();
    }

    // The shared folder as another installation made it: marked, with one checklist.
    void MakeSharedLibraryElsewhere()
    {
        CSharedLibrary *admin = CreateSharedLibrary();
        admin->SetPathOverride(m_shared.path());
        ASSERT_TRUE(admin->WriteConfigFile(false, QString()));
        ASSERT_TRUE(admin->WriteLastUpdate(u"Presses added"_s));
        ReleaseSharedLibrary(admin);
        QFile checklist(m_shared.filePath(u"Presses.qvd"_s));
        ASSERT_TRUE(checklist.open(QIODevice::WriteOnly));
        checklist.write("[General]\r\nDescription=Press shop\r\n");
    }

    QTemporaryDir m_shared;
    CScopedSharedLibraryDialogs m_dialogs;
};

QString FieldText(QWidget *dialog, int id)
{
    auto *edit = FindControl<QLineEdit>(dialog, id);
    return edit ? edit->text() : QString();
}

} // namespace

TEST_F(SharedLibraryDialogs, SecondHomeJoinsAnExistingLibraryAndDownloadsItsChecklist)
{
    MakeSharedLibraryElsewhere();
    m_prompt->QueueAnswer(PromptButtons::IDYES); // "Would you like to check for library updates now?"
    QStringList doneLines;

    OnNextModal<CSharedLibConfigDlg>([&](CSharedLibConfigDlg *config) {
        EXPECT_EQ(FieldText(config, CSharedLibConfigDlg::IDC_STATUS), u"No Shared Library is selected"_s);
        QTest::mouseClick(FindControl<QRadioButton>(config, CSharedLibConfigDlg::IDC_SYNCHRONIZE), Qt::LeftButton);
        OnNextModal<QFileDialog>([&](QFileDialog *files) {
            EXPECT_EQ(files->windowTitle(), LoadResString(893));
            files->selectFile(m_shared.filePath(u"qvslib.cfg"_s));
            QMetaObject::invokeMethod(files, &QDialog::accept);
        });
        QTest::mouseClick(FindControl<QPushButton>(config, CSharedLibConfigDlg::IDC_BROWSE), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(
            [config] { return FieldText(config, CSharedLibConfigDlg::IDC_STATUS) == u"Online / Accessible"_s; }, 5000));
        EXPECT_TRUE(
            FieldText(config, CSharedLibConfigDlg::IDC_AVAILABLE).endsWith(u" by "_s + GetUserAndComputerName()));
        EXPECT_EQ(FieldText(config, CSharedLibConfigDlg::IDC_INSTALLED), u"None"_s);

        OnNextModal<CSharedLibInfoDlg>([&](CSharedLibInfoDlg *offer) {
            EXPECT_EQ(offer->GetTemplateId(), CSharedLibInfoDlg::IDD_AVAILABLE);
            auto *comments = offer->findChild<QPlainTextEdit *>();
            EXPECT_TRUE(comments && comments->toPlainText() == u"Presses added"_s);
            OnNextModal<CSharedLibDoneDlg>(
                [&](CSharedLibDoneDlg *done) {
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

    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Presses.qvd"_s)));
    EXPECT_TRUE(doneLines.contains(u"Operation Completed Successfully"_s)) << doneLines.join(u'|').toStdString();
    EXPECT_TRUE(doneLines.contains(
        u"1 dynamic checklist was found that required update. 1 was updated successfully. 0 were skipped."_s))
        << doneLines.join(u'|').toStdString();
    EXPECT_TRUE(IsSharedLibraryEnabled());
    EXPECT_EQ(GetSharedLibraryStoredPath(), m_shared.path());
    EXPECT_NE(GetSharedLibraryTimeStamp(), 0u);
}

TEST_F(SharedLibraryDialogs, DialogClosedDuringItsStatusCheckLeavesTheWorkerHarmless)
{
    CBlockedSharedFolder blocked;
    ASSERT_TRUE(StoreSharedLibraryPath(blocked.Path(), QString()));
    {
        CSharedLibConfigDlg config;
        config.show();
        EXPECT_TRUE(config.IsBusy());
        EXPECT_EQ(FieldText(&config, CSharedLibConfigDlg::IDC_STATUS), u"Please wait. Accessing Shared Library..."_s);
        EXPECT_FALSE(FindControl<QPushButton>(&config, CSharedLibConfigDlg::IDC_BROWSE)->isEnabled());
    }
    // The worker reads on and finishes after the dialog and its object are gone.
    blocked.Release();
    JoinSharedLibWorkers();
    QCoreApplication::processEvents();
}

TEST_F(SharedLibraryDialogs, FirstOpeningOffersTheWizardOnce)
{
    const int notOffered = 1;
    m_settings.Store().SetValue(SETTING_WIZARD_ALERT, &notOffered, nullptr);
    bool offered = false;
    OnNextModal<CSharedLibConfigDlg>([&](CSharedLibConfigDlg *config) {
        OnNextModal<CSharedLibStartDlg>(
            [&offered, config](CSharedLibStartDlg *start) {
                offered = true;
                start->done(PromptButtons::IDNO);
                QTimer::singleShot(0, config, &QDialog::reject);
            },
            200);
    });
    CSharedLibConfigDlg first;
    first.exec();
    EXPECT_TRUE(offered);
    EXPECT_EQ(m_settings.Store().GetNumber(SETTING_WIZARD_ALERT), 0);
}

TEST_F(SharedLibraryDialogs, WizardButtonOpensTheSharedLibraryWizard)
{
    QString caption;
    OnNextModal<CSharedLibConfigDlg>([&caption](CSharedLibConfigDlg *config) {
        OnNextModal<CSharedLibWizard>([&caption, config](CSharedLibWizard *wizard) {
            caption = wizard->windowTitle();
            wizard->reject();
            QTimer::singleShot(0, config, &QDialog::reject);
        });
        FindControl<QPushButton>(config, CSharedLibConfigDlg::IDC_WIZARD)->click();
    });
    CSharedLibConfigDlg config;
    config.exec();
    EXPECT_TRUE(caption.startsWith(u"Shared Library Wizard"_s)) << qPrintable(caption);
}

TEST_F(SharedLibraryDialogs, PasswordDialogAcceptsOnlyTheExpectedPassword)
{
    CSharedLibrary *library = CreateSharedLibrary();
    CSharedLibPwdDlg dialog(*library, LoadResString(882), u"SECRET"_s);
    dialog.show();
    auto *edit = FindControl<QLineEdit>(&dialog, SharedLibPasswordIds::IDC_PASSWORD);
    ASSERT_TRUE(edit);
    EXPECT_FALSE(FindControl<QWidget>(&dialog, CSharedLibPwdDlg::IDC_LOST)->isVisible()) << "Shift was not held";
    QTest::keyClicks(edit, u"wrong"_s);
    dialog.accept();
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(886));
    edit->setText(u"secret"_s);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ReleaseSharedLibrary(library);
}
