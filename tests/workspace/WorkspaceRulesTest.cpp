#include <gtest/gtest.h>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/TaskInfo.h"
#include "library/DynamicChecklist.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/ItemOrder.h"
#include "workspace/ItemPath.h"
#include "workspace/PairCount.h"
#include "workspace/TreeExpansion.h"

using namespace Qt::Literals::StringLiterals;

using ItemPath = WorkspaceTest;

TEST_F(ItemPath, NamesLeadDownFromTheRoot)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    ArrangeAnalysisItems(*root, Checklist());
    CQVInfo *press = root->FindChildByName(u"Press"_s);
    CQVInfo *load = press->FindChildByName(u"Operator"_s)->FindChildByName(u"Load parts"_s);

    const QStringList path = BuildItemPath(*load);
    EXPECT_EQ(path, (QStringList{u"Press"_s, u"Operator"_s, u"Load parts"_s}));
    EXPECT_EQ(FindItemByPath(*root, path, false), load);
    EXPECT_EQ(
        FindItemByPath(*root, {u"line"_s, u"PRESS"_s, u"operator"_s}, true), press->FindChildByName(u"Operator"_s));
    // A name that matches nothing ends the walk where it is; a wrong root name finds nothing.
    EXPECT_EQ(FindItemByPath(*root, {u"Press"_s, u"Welder"_s, u"Load parts"_s}, false), press);
    EXPECT_EQ(FindItemByPath(*root, {u"Plant"_s, u"Press"_s}, true), nullptr);
    // The root's name is one text however its letters were typed.
    root->SetName(u"Caf\u00e9"_s);
    EXPECT_EQ(FindItemByPath(*root, {u"CAFE\u0301"_s, u"Press"_s}, true), press);
    EXPECT_TRUE(BuildItemPath(*root).isEmpty());
}

TEST(TreeExpansion, ButtonsExpandAndCollapseByLevel)
{
    struct SCase
    {
        const char *label;
        int expandLevel, collapseLevel;
        // Per level -1, 0, 1, 3: the step for an expanded item, then for a collapsed one.
        ExpandStep expanded[4], collapsed[4];
    };
    using enum ExpandStep;
    const SCase cases[] = {
        {"expand all", -1, -2, {Keep, Keep, Keep, Keep}, {Expand, Expand, Expand, Expand}},
        {"collapse all", -2, -1, {Collapse, Collapse, Collapse, Collapse}, {Keep, Keep, Keep, Keep}},
        {"to users", -1, 0, {Keep, Collapse, Keep, Keep}, {Expand, Keep, Expand, Expand}},
    };
    const int levels[] = {-1, 0, 1, 3};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(levels[k]);
            EXPECT_EQ(GetExpandStep(levels[k], true, c.expandLevel, c.collapseLevel), c.expanded[k]);
            EXPECT_EQ(GetExpandStep(levels[k], false, c.expandLevel, c.collapseLevel), c.collapsed[k]);
        }
    }
}

using PairCount = WorkspaceTest;

TEST_F(PairCount, CautionShowsWhenTheCountReachesTheThresholdWithSeveralChildren)
{
    const int ten = 10;
    m_settings.Store().SetValue(53, &ten, nullptr);
    m_settings.Store().SetValue(55, &ten, nullptr);
    const SAnalysisLimits limits = LoadAnalysisLimits();
    EXPECT_EQ(limits.overAnalysisAt, 11);

    // A task with nine hazards: nine pairs.
    CTaskInfo root(u"Root"_s, 0);
    CQVInfo *task = AddStored(root, std::make_unique<CTaskInfo>(u"Load"_s, 0));
    for (int k = 0; k < 9; ++k)
        AddStored(*task, std::make_unique<CHazardInfo>(QString::number(k), QString(), u"Mechanical"_s, 0));
    CPairCount count;
    EXPECT_EQ(count.Get(root, *task), 9);

    AddStored(*task, std::make_unique<CHazardInfo>(u"9"_s, QString(), u"Mechanical"_s, 0));
    SAnalysisAlerts alerts = count.Add(root, *task, 1, limits);
    EXPECT_FALSE(alerts.overAnalysis);
    AddStored(*task, std::make_unique<CHazardInfo>(u"10"_s, QString(), u"Mechanical"_s, 0));
    alerts = count.Add(root, *task, 1, limits);
    // Both thresholds are equal: both show, the caution first.
    EXPECT_TRUE(alerts.overAnalysis);
    EXPECT_TRUE(alerts.speeding);
    // Passed: the next addition shows nothing.
    alerts = count.Add(root, *task, 1, limits);
    EXPECT_FALSE(alerts.overAnalysis || alerts.speeding);

    // The first hazard of a task reaches a threshold of 1, but the task has one child only.
    CTaskInfo lone(u"Lone"_s, 0);
    CPairCount single;
    EXPECT_EQ(single.Get(lone, lone), 0);
    AddStored(lone, std::make_unique<CHazardInfo>(u"x"_s, QString(), u"Mechanical"_s, 0));
    alerts = single.Add(lone, lone, 1, SAnalysisLimits{true, 1, true, 1});
    EXPECT_FALSE(alerts.overAnalysis || alerts.speeding);

    // Switched off: never.
    const int off = 0;
    m_settings.Store().SetValue(52, &off, nullptr);
    EXPECT_FALSE(LoadAnalysisLimits().overAnalysisOn);
}
