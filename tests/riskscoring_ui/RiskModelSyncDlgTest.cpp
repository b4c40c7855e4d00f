/*
 * Drives the dialog that compares an analysis's risk scoring system with the library's copy, and
 * the previous-versions notice, by reading and pressing their real controls. The fixture builds
 * two copies that differ in description and modification stamp. The first test reads the controls
 * without running the dialog. The other two call code that blocks in a modal loop, so they queue a
 * zero timer first, and its callback presses a button from inside that loop.
 */
#include "riskscoring/ui/RiskModelSyncDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "riskscoring/ui/RSSPrevVersionsDlg.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SYNC_CHECK = 14;
constexpr int INFO_DESCRIPTION = 3;

// The analysis's copy of the base system, and the library's copy with another description, modified
// later.
class RiskModelSyncDlgTest : public testing::Test
{
protected:
    RiskModelSyncDlgTest()
    {
        EXPECT_TRUE(LoadRiskModelResource(m_analysis, 374, u"Plant"_s));
        // The copy comes first, so both systems start out equal and the two changes below are what
        // sets them apart.
        m_library.Copy(m_analysis);
        const QString description = u"Changed in the library"_s;
        m_library.SetInfo(INFO_DESCRIPTION, 0, 0, &description, 0);
        m_library.SetLastModified(m_analysis.GetLastModified() + 10000000);
    }

    CScopedSettingsStore m_settings;
    CRiskModel m_analysis;
    CRiskModel m_library;
};

TEST_F(RiskModelSyncDlgTest, ShowsBothCopiesAndTheirDifferences)
{
    CRiskModelSyncDlg dialog(m_analysis, m_library);
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.GetDifferenceTexts(), (QStringList{LoadResString(457), LoadResString(455)}));
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, CRiskModelSyncDlg::IDC_DOCUMENT_NAME)->text(), u"Plant"_s);
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, CRiskModelSyncDlg::IDC_LIBRARY_DESCRIPTION)->text(),
        u"Changed in the library"_s);
    EXPECT_TRUE(FindControl<QLineEdit>(&dialog, CRiskModelSyncDlg::IDC_LIBRARY_NAME)->isReadOnly());
    EXPECT_TRUE(FindControl<QCheckBox>(&dialog, CRiskModelSyncDlg::IDC_ALWAYS_CHECK)->isChecked());
}

TEST_F(RiskModelSyncDlgTest, PropertiesWithTheBoxClearedTurnsTheCheckOffAndAsksForThePage)
{
    CRiskModelSyncPrompt prompt;
    // Run blocks until the dialog closes, so the callback has to be queued beforehand. The box is
    // cleared before the click because the click ends the dialog.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<CRiskModelSyncDlg *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no synchronisation dialog";
            return;
        }
        FindControl<QCheckBox>(dialog, CRiskModelSyncDlg::IDC_ALWAYS_CHECK)->setChecked(false);
        FindControl<QPushButton>(dialog, CRiskModelSyncDlg::IDC_PROPERTIES)->click();
    });
    EXPECT_EQ(prompt.Run(m_analysis, m_library), CRiskModelSyncDlg::IDC_PROPERTIES);
    EXPECT_EQ(m_settings.Store().GetNumber(SETTING_SYNC_CHECK), 0);
}

TEST_F(RiskModelSyncDlgTest, PreviousVersionsNoticeAsksForThePageThroughProperties)
{
    CRiskModelSyncPrompt prompt;
    CRiskModelList list;
    CRiskModel empty;
    list.SetCurrent(&empty, true, 1);
    // Both passes below start from a flag of 1, so the test stops here if SetCurrent did not
    // produce it.
    ASSERT_EQ(list.GetLegacyFlag(), 1);
    // One list serves both passes, so the notice has to come up again after it was answered with
    // OK. OK makes ShowOpeningNotice return false, the properties button true.
    for (const int button : {CRSSPrevVersionsDlg::IDC_OK, CRSSPrevVersionsDlg::IDC_PROPERTIES}) {
        QTimer::singleShot(0, [button] {
            auto *dialog = qobject_cast<CRSSPrevVersionsDlg *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no previous-versions dialog";
                return;
            }
            FindControl<QPushButton>(dialog, button)->click();
        });
        EXPECT_EQ(list.ShowOpeningNotice(), button == CRSSPrevVersionsDlg::IDC_PROPERTIES);
    }
}

} // namespace
