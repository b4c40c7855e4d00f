/*
 * Checks what happens to the risk levels of hazards when the scoring system of an analysis is
 * replaced. ApplyRiskScoringSystem moves the levels over to the factors of an edited copy and
 * makes the document's system equal to that copy. An empty or equal copy changes nothing and
 * returns false. CommitAnalysisProperties combines this with writing back the general information,
 * and a changed system is announced to registered callbacks. Levels count from 0, and -1 means
 * unset.
 */
#include "analysisinfo/HazardRemap.h"
#include "analysisinfo/AnalysisInformation.h"
#include "analysisinfo/AnalysisProperties.h"

#include <gtest/gtest.h>

#include <array>

#include "core/records/HazardInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/analysisinfo/RiskSystemFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Levels = std::array<qint32, 3>;

// A process analysis with one hazard under sub-process, user and task; the hazard is returned.
CHazardInfo *AddHazard(CProcessAnalysisInfo &root, const Levels &before, const Levels &after)
{
    // AddChild takes ownership and returns the added child. Each call of AddHazard builds a branch
    // of its own, so one root can hold several hazards.
    auto *sub = root.AddChild(std::make_unique<CSubProcessInfo>(), false);
    auto *user = sub->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    auto *task = user->AddChild(std::make_unique<CTaskInfo>(u"Clean"_s, 0), false);
    auto *hazard = static_cast<CHazardInfo *>(
        task->AddChild(std::make_unique<CHazardInfo>(u"Cut"_s, QString(), u"Mechanical"_s, 0), false));
    hazard->m_initialLevels = before;
    hazard->m_finalLevels = after;
    return hazard;
}

struct SRemapCase
{
    const char *label;
    // The first list holds the level count of each factor. The post list goes by slot: its first
    // entry names the factor scored in slot 1, and 0 marks an unused slot, so {1, 3, 0} puts
    // factor 3 in slot 2. When empty, each factor has the slot of its own number.
    QList<int> oldLevels, oldPost;
    QList<int> newLevels, newPost;
    // One entry per new factor, naming the old factor, counted from 1, that it takes its level
    // from; 0 takes none. With {2, 1}, B {2, 3, 4} becomes {3, 2, -1}.
    QList<quint32> mapping;
    Levels before, after; // of the hazard afterwards
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SRemapCase.
void PrintTo(const SRemapCase &c, std::ostream *os)
{
    *os << c.label;
}

// The hazard starts at B {2, 3, 4} and A (by after-reduction slot) {1, 2, 3}.
const SRemapCase kRemapCases[] = {
    {"three_to_two_factors", {3, 4, 5}, {}, {3, 4}, {}, {1, 2}, {2, 3, -1}, {1, 2, -1}},
    {"mapping_zero_clears_the_factor", {3, 4, 5}, {}, {3, 4}, {}, {0, 2}, {-1, 3, -1}, {-1, 2, -1}},
    {"factors_swapped", {4, 4, 5}, {}, {4, 4}, {}, {2, 1}, {3, 2, -1}, {2, 1, -1}},
    // The old system does not score factor 2 again: only factors 1 and 3 have slots (1 and 2).
    {"old_slot_zero_leaves_after_unset", {3, 4, 5}, {1, 3, 0}, {3, 4}, {}, {1, 2}, {2, 3, -1}, {1, -1, -1}},
    // The new system scores only its factor 2 again, in slot 1.
    {"new_slot_takes_the_old_slot", {3, 4, 5}, {}, {3, 4}, {2, 0}, {1, 2}, {2, 3, -1}, {2, -1, -1}},
    // A level the new factor cannot hold (past its count) is unset, even when mapped.
    {"level_past_the_count_becomes_unset", {3, 4, 5}, {}, {5, 2}, {}, {3, 2}, {4, -1, -1}, {3, -1, -1}},
};

// The TEST_F tests below share this fixture but have no parameter, so they must not call
// GetParam().
class HazardRemapTest : public testing::TestWithParam<SRemapCase>
{
protected:
    CScopedSettingsStore m_settings;
    CRiskSystemFiles m_files;
};

} // namespace

TEST_P(HazardRemapTest, MapsLevelsFactorByFactor)
{
    const SRemapCase &c = GetParam();
    CRiskModel documentSystem;
    m_files.Load(documentSystem, u"Old"_s, c.oldLevels, c.oldPost);
    CRiskModel workingCopy;
    m_files.Load(workingCopy, u"New"_s, c.newLevels, c.newPost);
    CProcessAnalysisInfo root;
    CHazardInfo *hazard = AddHazard(root, {2, 3, 4}, {1, 2, 3});

    EXPECT_TRUE(ApplyRiskScoringSystem(root, documentSystem, workingCopy, c.mapping));
    EXPECT_EQ(documentSystem.Compare(workingCopy, 0xFFFFFF), 0);
    EXPECT_EQ(hazard->m_initialLevels, c.before);
    EXPECT_EQ(hazard->m_finalLevels, c.after);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HazardRemapTest, testing::ValuesIn(kRemapCases), [](const auto &info) {
    return std::string(info.param.label);
});

TEST_F(HazardRemapTest, WithoutMappingOnlyLevelsTheSystemCannotHoldAreUnset)
{
    CRiskModel documentSystem;
    m_files.Load(documentSystem, u"Old"_s, {3, 4, 5});
    // An edit of the same system: factor 3 now has two levels, factor 2 four as before.
    CRiskModel edited;
    m_files.Load(edited, u"Old"_s, {3, 4, 2});
    CProcessAnalysisInfo root;
    CHazardInfo *kept = AddHazard(root, {2, 3, 1}, {0, 3, 1});
    // Factor 3 keeps only levels 0 and 1, so the 1s of the hazard above stay, while this 4 and 3
    // become -1.
    CHazardInfo *cut = AddHazard(root, {2, 3, 4}, {1, 2, 3});

    EXPECT_TRUE(ApplyRiskScoringSystem(root, documentSystem, edited, {}));
    EXPECT_EQ(kept->m_initialLevels, (Levels{2, 3, 1}));
    EXPECT_EQ(kept->m_finalLevels, (Levels{0, 3, 1}));
    EXPECT_EQ(cut->m_initialLevels, (Levels{2, 3, -1}));
    EXPECT_EQ(cut->m_finalLevels, (Levels{1, 2, -1}));

    // A system with fewer factors, as a template's system replaced without conversion.
    CRiskModel twoFactors;
    m_files.Load(twoFactors, u"Two"_s, {3, 4});
    // The result counts levels, not hazards: kept loses its factor 3 level both before and after
    // reduction, while cut has none set there any more.
    EXPECT_EQ(ClearLevelsBeyondSystem(root, twoFactors), 2);
    EXPECT_EQ(kept->m_initialLevels, (Levels{2, 3, -1}));
    EXPECT_EQ(kept->m_finalLevels, (Levels{0, 3, -1}));
}

TEST_F(HazardRemapTest, AnEmptyOrUnchangedCopyChangesNothing)
{
    CRiskModel documentSystem;
    m_files.Load(documentSystem, u"Old"_s, {3, 4, 5});
    CProcessAnalysisInfo root;
    CHazardInfo *hazard = AddHazard(root, {2, 3, 4}, {1, 2, 3});

    CRiskModel same;
    same.Copy(documentSystem);
    // An equal copy is no change, so the mapping, which would leave out factor 3, is not applied.
    EXPECT_FALSE(ApplyRiskScoringSystem(root, documentSystem, same, {1, 2}));
    CRiskModel neverShown;
    EXPECT_FALSE(ApplyRiskScoringSystem(root, documentSystem, neverShown, {}));
    EXPECT_EQ(hazard->m_initialLevels, (Levels{2, 3, 4}));
    EXPECT_EQ(hazard->m_finalLevels, (Levels{1, 2, 3}));
    EXPECT_EQ(documentSystem.GetInfo(1, 1, 0, 0, nullptr), 3);
}

TEST_F(HazardRemapTest, OkAnnouncesAChangedSystemOnce)
{
    CRiskModel documentSystem;
    m_files.Load(documentSystem, u"Old"_s, {3, 4, 5});
    CProcessAnalysisInfo root;
    root.SetName(u"Line"_s);
    AddHazard(root, {2, 3, 4}, {1, 2, 3});
    QList<unsigned> masks;
    const ChangeCallback record = [](unsigned mask, void *context) {
        static_cast<QList<unsigned> *>(context)->append(mask);
    };
    // The callback writes to the local masks, so it has to be unregistered before the test ends.
    // The checks in between use EXPECT, which does not return early on failure.
    RegisterChangeCallback(ChangeKinds::ALL, record, &masks);

    SAnalysisInformation info = SAnalysisInformation::FromAnalysis(root);
    info.name = u"LINE"_s;
    CRiskModel neverShown;
    CommitAnalysisProperties(root, info, documentSystem, neverShown, {});
    EXPECT_TRUE(masks.isEmpty()) << "the tab was never shown: the system stays";
    EXPECT_EQ(root.GetName(), u"LINE"_s);

    CRiskModel twoFactors;
    m_files.Load(twoFactors, u"Two"_s, {3, 4});
    // The name is already "LINE", so the new system is what changes here. It gives a single
    // notice, although the hazard's factor 3 levels have to go as well.
    CommitAnalysisProperties(root, info, documentSystem, twoFactors, {1, 2});
    EXPECT_EQ(masks, QList<unsigned>{ChangeKinds::ANALYSIS_INFO});
    UnregisterChangeCallback(ChangeKinds::ALL, record, &masks);
}
