#include <gtest/gtest.h>

#include <map>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/SubProcessInfo.h"
#include "library/DynamicChecklist.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/ItemOrder.h"
#include "workspace/ItemSpellWalker.h"
#include "workspace/SheetSpellCycle.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The machinery analysis with a misspelt user, hazard category and sub-process details.
class ItemSpellWalker : public WorkspaceTest
{
protected:
    ItemSpellWalker()
        : root(MachineryAnalysis())
    {
        press = root->FindChildByName(u"Press"_s);
        mixer = static_cast<CSubProcessInfo *>(root->FindChildByName(u"Mixer"_s));
        mixer->GetData().SetValue(u"Details"_s, u"Tnak 3"_s);
        operatorUser = press->FindChildByName(u"Operator"_s);
        load = operatorUser->FindChildByName(u"Load parts"_s);
        shock = load->FindChildByName(u"Shock"_s);
        shock->SetTypeLabel(u"Hydrolic"_s);
        operatorUser->SetName(u"Inspecter"_s);
        ArrangeAnalysisItems(*root, Checklist());
    }

    // Each text read, in order, as "name" or "name: field text".
    static QStringList Texts(const std::vector<SItemSpellText> &order)
    {
        QStringList texts;
        for (const SItemSpellText &text : order) {
            texts << (text.field == ItemSpellField::Name ? text.item->GetName()
                                                         : text.item->GetName() + u": "_s + GetItemSpellText(text));
        }
        return texts;
    }

    std::unique_ptr<CAnalysisInfo> root;
    CQVInfo *press = nullptr;
    CSubProcessInfo *mixer = nullptr;
    CQVInfo *operatorUser = nullptr;
    CQVInfo *load = nullptr;
    CQVInfo *shock = nullptr;
};

// Corrects the words of its table as the check dialog would, asks about each of them (showProblem), and
// stands for a cancelled dialog at "Conveyor" when told to.
struct SFakeEngine
{
    std::map<QString, QString> corrections{
        {u"Inspecter"_s, u"Inspector"_s}, {u"Hydrolic"_s, u"Hydraulic"_s}, {u"Tnak"_s, u"Tank"_s}};
    bool cancelAtConveyor = false;
    QStringList seen;

    bool operator()(QString &text, const std::function<void()> &showProblem)
    {
        seen << text;
        if (cancelAtConveyor && text == u"Conveyor"_s) {
            showProblem();
            return false;
        }
        for (const auto &[wrong, right] : corrections) {
            if (text.contains(wrong)) {
                showProblem();
                text.replace(wrong, right);
            }
        }
        return true;
    }
};

ItemSpellCheck Use(SFakeEngine &engine)
{
    return [&engine](QString &text, const std::function<void()> &show) { return engine(text, show); };
}

} // namespace

TEST_F(ItemSpellWalker, NamesChildrenWithTheirCategoryOrDetailsBeforeDescendingAndWrapsFromTheStart)
{
    const QStringList all{u"Line"_s,
        u"Press"_s,
        u"Press: "_s,
        u"Conveyor"_s,
        u"Conveyor: "_s,
        u"Mixer"_s,
        u"Mixer: Tnak 3"_s,
        u"Maintenance|Technician"_s,
        u"Inspecter"_s,
        u"Start up"_s,
        u"Load parts"_s,
        u"Shock"_s,
        u"Shock: Hydrolic"_s,
        u"Crushing"_s,
        u"Crushing: Mechanical"_s};
    EXPECT_EQ(Texts(ItemSpellOrder(*root, nullptr)), all);
    // From a selected item the walk begins with its first text and wraps around to just before it.
    EXPECT_EQ(Texts(ItemSpellOrder(*root, mixer)), all.mid(5) + all.mid(0, 5));
    const int at = int(all.indexOf(u"Shock"_s));
    EXPECT_EQ(Texts(ItemSpellOrder(*root, shock)), all.mid(at) + all.mid(0, at));
}

TEST_F(ItemSpellWalker, CorrectsANameACategoryAndDetailsAsThePagesEditsDo)
{
    SFakeEngine engine;
    CItemSpellWalker walker(*root, Checklist(), Use(engine));
    QStringList shownItems, applied;
    walker.SetShowText([&](const SItemSpellText &text) { shownItems << GetItemSpellText(text); });
    walker.SetApplied([&](const SItemSpellText &text) { applied << GetItemSpellText(text); });

    EXPECT_TRUE(walker.Run(nullptr));

    EXPECT_EQ(shownItems, (QStringList{u"Tnak 3"_s, u"Inspecter"_s, u"Hydrolic"_s}));
    EXPECT_EQ(applied, (QStringList{u"Tank 3"_s, u"Inspector"_s, u"Hydraulic"_s}));
    EXPECT_EQ(walker.GetProblems(), 3);
    EXPECT_EQ(walker.GetChanged(), 3);
    EXPECT_EQ(operatorUser->GetName(), u"Inspector"_s);
    EXPECT_GE(Checklist().FindSubItem(0, QString(), u"Inspector"_s), 0);
    EXPECT_EQ(shock->GetTypeLabel(), u"Hydraulic"_s);
    EXPECT_GE(Checklist().FindItem(2, u"Hydraulic"_s), 0);
    EXPECT_EQ(mixer->GetData().GetValue(u"Details"_s), u"Tank 3"_s);
    QString details;
    EXPECT_TRUE(Checklist().GetSubItemAttribute(3, QString(), u"Mixer"_s, u"Details"_s, details));
    EXPECT_EQ(details, u"Tank 3"_s);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ItemSpellWalker, ARefusedCorrectionIsToldKeepsTheOldTextAndIsAskedAgain)
{
    // The first answer for the task names another task of the same user, the second leaves the name;
    // the category's first answer is empty, the second corrects it.
    QMap<QString, QStringList> answers{
        {u"Start up"_s, {u"load PARTS"_s, u"Start up"_s}}, {u"Hydrolic"_s, {QString(), u"Hydraulic"_s}}};
    QStringList seen;
    CItemSpellWalker walker(*root, Checklist(), [&](QString &text, const std::function<void()> &showProblem) {
        seen << text;
        QStringList &left = answers[text];
        if (!left.isEmpty()) {
            showProblem();
            text = left.takeFirst();
        }
        return true;
    });

    EXPECT_TRUE(walker.Run(nullptr));

    EXPECT_EQ(seen.count(u"Start up"_s), 2);
    EXPECT_EQ(seen.count(u"Hydrolic"_s), 2);
    EXPECT_EQ(load->GetName(), u"Load parts"_s);
    EXPECT_TRUE(operatorUser->FindChildByName(u"Start up"_s));
    EXPECT_EQ(shock->GetTypeLabel(), u"Hydraulic"_s);
    EXPECT_EQ(walker.GetChanged(), 1);
    EXPECT_EQ(Shown(),
        (QStringList{
            u"The 'load PARTS' task already exists."_s, u"The item name must have at least one character."_s}));
}

TEST_F(ItemSpellWalker, ACancelEndsTheWalkThere)
{
    SFakeEngine engine;
    engine.cancelAtConveyor = true;
    CItemSpellWalker walker(*root, Checklist(), Use(engine));

    EXPECT_FALSE(walker.Run(press));

    EXPECT_EQ(engine.seen, (QStringList{u"Press"_s, u"Conveyor"_s}));
    EXPECT_EQ(walker.GetProblems(), 1);
    EXPECT_EQ(walker.GetChanged(), 0);
}

TEST(SheetSpellCycle, EachPageOnceFromTheOriginThenTheNoticeOnTheLastPageIfItAskedElseOnTheOrigin)
{
    using Kind = SSheetSpellStep::Kind;
    const auto all = [](int) { return true; };
    const auto identifyAndGrid = [](int page) { return page < 2; };
    struct SCase
    {
        const char *label;
        int page, origin;
        SPageSpellEnd end;
        bool laterPages;
        SSheetSpellStep step;
    };
    const SCase cases[] = {
        {"from page 2: 3 next", 2, 2, {}, true, {Kind::CheckPage, 3}},
        {"from page 2: 0 after 3", 3, 2, {}, true, {Kind::CheckPage, 0}},
        {"from page 2: 1 after 0", 0, 2, {false, true}, true, {Kind::CheckPage, 1}},
        {"page 1 ends with its own notice", 1, 2, {false, true}, true, {Kind::Finish, 1}},
        {"page 1 with nothing asked names page 2", 1, 2, {}, true, {Kind::Finish, 2}},
        {"page 3 names the origin", 3, 0, {false, true}, true, {Kind::Finish, 0}},
        {"a cancel ends the check", 0, 2, {true, true}, true, {Kind::End, 0}},
        {"from page 0: the grid next", 0, 0, {}, false, {Kind::CheckPage, 1}},
        {"pages without texts are passed over", 1, 0, {false, true}, false, {Kind::Finish, 0}},
        {"from page 1: page 0 after the passed-over pages", 1, 1, {}, false, {Kind::CheckPage, 0}},
        {"page 0 ends with its own notice", 0, 1, {false, true}, false, {Kind::Finish, 0}},
        {"page 0 with nothing asked names the origin", 0, 1, {}, false, {Kind::Finish, 1}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        const SSheetSpellStep step = c.laterPages ? NextSheetSpellStep(c.page, c.origin, c.end, all)
                                                  : NextSheetSpellStep(c.page, c.origin, c.end, identifyAndGrid);
        EXPECT_EQ(step.kind, c.step.kind);
        EXPECT_EQ(step.page, c.step.page);
    }
}
