/*
 * Drives the dialog for creating a risk scoring system over a temporary library and checks its
 * template choice, name checks and returned values. The fixture points the library settings and
 * the shared catalog at that folder, and Run performs a test's actions inside the modal loop.
 * Inputs such as the proposed template go into the dialog's members before Run, and the results
 * are read from them afterwards.
 */
#include "riskscoring/ui/CreateRSSDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "tests/analysisinfo/RiskSystemFiles.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// "Create New Risk Scoring System" over a library of two systems, "Two" the default.
class CreateRSSDlgTest : public testing::Test
{
protected:
    // The files and the path setting must be in place before the folder is reloaded, and the
    // catalog is marked stale so that it does not keep systems from an earlier test.
    CreateRSSDlgTest()
    {
        m_library.Write(u"Two"_s, {3, 4});
        m_library.Write(u"Three"_s, {3, 4, 5});
        const QString folder = m_library.Folder();
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
        ReloadLibraryFolder();
        GetLibraryCatalog().SetFolder(folder);
        GetLibraryCatalog().SetRiskSystemsStale();
        const QString defaultSystem = u"Two.rmd"_s;
        m_settings.Store().SetValue(104, nullptr, &defaultSystem);
    }
    // Removes the path and reloads while the scoped settings still exist, so the shared folder
    // state no longer points at this test's library.
    ~CreateRSSDlgTest() override
    {
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr);
        ReloadLibraryFolder();
    }

    // Runs the dialog; act is called once it shows.
    int Run(CCreateRSSDlg &dialog, const std::function<void(CCreateRSSDlg &)> &act)
    {
        // The zero timer fires once exec() runs its event loop. Capturing act by reference works
        // because exec() does not return before the dialog is finished. A dialog that act leaves
        // open is rejected, or the test would hang; one already accepted keeps its result.
        QTimer::singleShot(0, &dialog, [&dialog, &act] {
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.exec();
    }

    CRiskSystemFiles m_library;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
};

} // namespace

TEST_F(CreateRSSDlgTest, ProposedTemplateIsSelectedAndOkWaitsForAName)
{
    CCreateRSSDlg dialog;
    dialog.m_templateName = u"Thr"_s;
    dialog.m_disableMakeDefault = true;
    Run(dialog, [](CCreateRSSDlg &d) {
        auto *templates = FindControl<QComboBox>(&d, CCreateRSSDlg::IDC_TEMPLATE);
        EXPECT_EQ(templates->count(), 2);
        EXPECT_EQ(templates->currentText(), u"Three"_s) << "the first whose name begins with the proposal";
        EXPECT_FALSE(FindControl<QCheckBox>(&d, CCreateRSSDlg::IDC_MAKE_DEFAULT)->isEnabled());
        auto *ok = FindControl<QAbstractButton>(&d, 1);
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(FindControl<QLineEdit>(&d, CCreateRSSDlg::IDC_NAME), u"P"_s);
        // One character in the name is enough to enable OK.
        EXPECT_TRUE(ok->isEnabled());
    });
}

TEST_F(CreateRSSDlgTest, CharactersAFileNameCannotHoldAreTakenBack)
{
    CCreateRSSDlg dialog;
    Run(dialog, [](CCreateRSSDlg &d) {
        auto *name = FindControl<QLineEdit>(&d, CCreateRSSDlg::IDC_NAME);
        QTest::keyClicks(name, u"Line"_s);
        for (const QChar c : u"\\/:*?\"<>|"_s) {
            // Typing in the middle of the text shows that the cursor is put back too; simply
            // setting the text again would move it to the end.
            name->setCursorPosition(2);
            QTest::keyClicks(name, QString(c));
            EXPECT_EQ(name->text(), u"Line"_s) << int(c.unicode());
            EXPECT_EQ(name->cursorPosition(), 2) << int(c.unicode());
        }
    });
}

TEST_F(CreateRSSDlgTest, ANameTakenInTheLibraryIsRefusedOtherwiseTheValuesAreKept)
{
    CCreateRSSDlg dialog;
    const int result = Run(dialog, [this](CCreateRSSDlg &d) {
        auto *name = FindControl<QLineEdit>(&d, CCreateRSSDlg::IDC_NAME);
        // Differs from the existing Three just in case, and still counts as taken: a message
        // appears and the dialog stays open.
        QTest::keyClicks(name, u"three"_s);
        FindControl<QAbstractButton>(&d, 1)->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_prompt->GetShown().size(), 1);
        name->clear();
        QTest::keyClicks(name, u"Press line"_s);
        QTest::keyClicks(FindControl<QLineEdit>(&d, CCreateRSSDlg::IDC_DESCRIPTION), u"For the presses"_s);
        // The list shows Three before Two, so index 1 picks Two.
        FindControl<QComboBox>(&d, CCreateRSSDlg::IDC_TEMPLATE)->setCurrentIndex(1);
        FindControl<QAbstractButton>(&d, CCreateRSSDlg::IDC_MAKE_DEFAULT)->click();
        FindControl<QAbstractButton>(&d, 1)->click();
    });
    // Still one message, so the second OK went through without a complaint.
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, LoadResString(CCreateRSSDlg::IDS_NAME_EXISTS));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.m_name, u"Press line"_s);
    EXPECT_EQ(dialog.m_description, u"For the presses"_s);
    EXPECT_EQ(dialog.m_templateName, u"Two"_s);
    EXPECT_TRUE(dialog.m_makeDefault);
}
