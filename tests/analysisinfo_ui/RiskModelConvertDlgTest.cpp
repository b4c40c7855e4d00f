/*
 * Runs the conversion dialog without a user and checks its starting choices and the mapping it
 * returns. Each case builds a source and a target system, queues a callback on a zero timer and
 * calls Run; the callback inspects the combo boxes and accepts, after which the mapping is
 * compared. A separate test rejects instead and expects the mapping to stay empty.
 */
#include "riskscoring/ui/RiskModelConvertDlg.h"

#include <QComboBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/settings/ScopedSettingsStore.h"
#include "tests/analysisinfo/RiskSystemFiles.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SConvertCase
{
    const char *label;
    QList<int> sourceLevels;
    QStringList sourceTitles;
    QList<int> targetLevels;
    QStringList targetTitles;
    // One entry per target factor, in target order: 0 for None, else the 1-based source factor.
    // Targets Avoidance, Severity against sources Severity, Exposure, Avoidance give {3, 1}.
    QList<quint32> mapping; // what OK returns with the starting choices
    // A row offers None plus the sources with the same level count: target levels {5, 3} against
    // source levels {3} give {1, 2}.
    QList<int> offered; // items per row, "None" included
};

void PrintTo(const SConvertCase &c, std::ostream *os)
{
    *os << c.label;
}

const SConvertCase kConvertCases[] = {
    // Both rows could take only source factor 2, by position alone: neither starts at it.
    {"two_rows_without_title_match_on_one_source_start_at_none",
        {3, 4},
        {u"Severity"_s, u"Exposure"_s},
        {4, 4},
        {u"Frequency"_s, u"Duration"_s},
        {0, 0},
        {2, 2}},
    {"same_title_maps_whatever_its_position",
        {3, 4, 4},
        {u"Severity"_s, u"Exposure"_s, u"Avoidance"_s},
        {4, 3},
        {u"Avoidance"_s, u"Severity"_s},
        {3, 1},
        {3, 2}},
    {"a_one_factor_system_maps_one_entry", {3, 4}, {u"S"_s, u"E"_s}, {3}, {u"S"_s}, {1}, {2, 0, 0}},
    {"no_source_with_the_level_count_can_only_clear", {3}, {u"S"_s}, {5, 3}, {u"S"_s, u"X"_s}, {0, 1}, {1, 2}},
};

class RiskModelConvertDlgTest : public testing::TestWithParam<SConvertCase>
{
protected:
    CScopedSettingsStore m_settings;
    CRiskSystemFiles m_files;
};

} // namespace

TEST_P(RiskModelConvertDlgTest, StartingChoicesAndTheMapping)
{
    const SConvertCase &c = GetParam();
    CRiskModel source;
    CRiskModel target;
    m_files.Load(source, u"Source"_s, c.sourceLevels, {}, c.sourceTitles);
    m_files.Load(target, u"Target"_s, c.targetLevels, {}, c.targetTitles);
    CRiskModelConvertDlg dialog;
    // Queued before Run, which returns only after the dialog is closed, so the checks have to fire
    // inside it.
    QTimer::singleShot(0, &dialog, [&dialog, &c] {
        for (int k = 0; k < CRiskModelConvertDlg::ROWS; ++k) {
            auto *combo = FindControl<QComboBox>(&dialog, CRiskModelConvertDlg::IDC_SOURCE_FIRST + k);
            // value(k) gives 0 past the end of the list, so {2, 2} expects a later row to hold no
            // items, not even None.
            EXPECT_EQ(combo->count(), c.offered.value(k)) << "row " << k;
            EXPECT_EQ(combo->isEnabled(), k < c.targetLevels.size()) << "row " << k;
        }
        dialog.accept();
    });
    QList<quint32> mapping;
    EXPECT_EQ(dialog.Run(source, target, mapping), 1);
    EXPECT_EQ(mapping, c.mapping);
    EXPECT_EQ(target.GetName(), u"Target"_s) << "neither system changes";
}

// Labels become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RiskModelConvertDlgTest, testing::ValuesIn(kConvertCases), [](const auto &info) {
    return std::string(info.param.label);
});

TEST(RiskModelConvertDlgCancelTest, CancelLeavesTheMappingEmpty)
{
    CScopedSettingsStore settings;
    CRiskSystemFiles files;
    CRiskModel system;
    files.Load(system, u"Same"_s, {3, 4});
    CRiskModelConvertDlg dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    QList<quint32> mapping;
    // Cancel is 2 here, unlike QDialog::Rejected, which is 0.
    EXPECT_EQ(dialog.Run(system, system, mapping), 2);
    EXPECT_TRUE(mapping.isEmpty());
}
