/*
 * Runs the Library > Risk Scoring Systems command on a started main frame and checks which dialogs
 * come before the systems dialog. The tests register their modal handlers before calling Trigger,
 * because the dialogs open and close while the action is being triggered. The stored number under
 * SETTING_RISK_MODEL_WARNING decides whether the alert comes first, and m_systemsDialogs counts
 * how often the systems dialog was reached.
 */
#include "app/ui/MainFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/QuillestraApp.h"
#include "riskscoring/ui/RSSAlertDlg.h"
#include "riskscoring/ui/RSSInfoDlg.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");
constexpr int RISK_SCORING_SYSTEMS = 32879;
constexpr int SETTING_RISK_MODEL_WARNING = 13;

class RiskSystemsFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    }

    // Library > Risk Scoring Systems, from its menu.
    void Trigger()
    {
        QString menu;
        // OpenMenuCommand also reports the title of the menu that holds the command, so a command
        // moved to another menu fails the next check.
        QAction *action = OpenMenuCommand(*Frame(), RISK_SCORING_SYSTEMS, &menu);
        ASSERT_TRUE(action);
        EXPECT_EQ(menu, u"&Library"_s);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // Closes the systems dialog once it shows, counting it.
    void ExpectSystemsDialog()
    {
        OnNextModal<CRiskModelsDlg>([this](CRiskModelsDlg *dialog) {
            ++m_systemsDialogs;
            FindControl<QPushButton>(dialog, CRiskModelsDlg::IDC_CLOSE)->click();
        });
    }

    // Starts at 0 for each test, since the test framework builds a new fixture object every time.
    int m_systemsDialogs = 0;
};

TEST_F(RiskSystemsFrameTest, LibraryMenuOpensTheDialogAfterTheAlert)
{
    bool alerted = false;
    OnNextModal<CRSSAlertDlg>([&alerted](CRSSAlertDlg *alert) {
        alerted = true;
        FindControl<QCheckBox>(alert, CRSSAlertDlg::IDC_ALWAYS_SHOW)->setChecked(false);
        FindControl<QPushButton>(alert, CRSSAlertDlg::IDC_CONTINUE)->click();
    });
    // Both handlers must be waiting before the trigger: the alert and the systems dialog follow
    // each other within one call.
    ExpectSystemsDialog();
    Trigger();
    EXPECT_TRUE(alerted);
    EXPECT_EQ(m_systemsDialogs, 1);
    // The cleared box turns the alert off: the next time the dialog comes at once.
    EXPECT_EQ(m_settings.Store().GetNumber(SETTING_RISK_MODEL_WARNING), 0);
    ExpectSystemsDialog();
    Trigger();
    EXPECT_EQ(m_systemsDialogs, 2);
}

TEST_F(RiskSystemsFrameTest, AnOpenAnalysisIsClosedFirstOrKeptWithoutTheDialog)
{
    const int off = 0;
    // With the alert off, the first modal dialog in this test is the question about the open
    // analysis.
    m_settings.Store().SetValue(SETTING_RISK_MODEL_WARNING, &off, nullptr);
    const QString sample = m_folder.filePath(u"press.qlx"_s);
    ASSERT_TRUE(QFile::copy(kSample, sample));
    // QFile::copy carries the source's permissions over, so a read-only sample would give a copy
    // that cannot be written.
    QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(m_app->OpenDocumentFile(sample));
    ASSERT_FALSE(Frame()->IsPlaceholderShown());

    // Rejecting keeps the analysis open. No handler for the systems dialog is registered here, and
    // the count must stay 0.
    OnNextModal<CRSSInfoDlg>([](CRSSInfoDlg *info) { info->reject(); });
    Trigger();
    EXPECT_FALSE(Frame()->IsPlaceholderShown());
    EXPECT_EQ(m_systemsDialogs, 0);

    // Yes closes the analysis, so the placeholder comes back and the count goes from 0 to 1.
    OnNextModal<CRSSInfoDlg>([](CRSSInfoDlg *info) { FindControl<QPushButton>(info, CRSSInfoDlg::IDC_YES)->click(); });
    ExpectSystemsDialog();
    Trigger();
    EXPECT_TRUE(Frame()->IsPlaceholderShown());
    EXPECT_EQ(m_systemsDialogs, 1);
}

} // namespace
