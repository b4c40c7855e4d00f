#include <gtest/gtest.h>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/UserInfo.h"
#include "library/DynamicChecklist.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/ItemOrder.h"
#include "workspace/ItemRename.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class ItemRename : public WorkspaceTest
{
protected:
    ItemRename()
        : root(MachineryAnalysis())
    {
        // A second sub-process with its own "Operator".
        CQVInfo *conveyor = root->FindChildByName(u"Conveyor"_s);
        AddStored(*conveyor, std::make_unique<CUserInfo>(u"Operator"_s, 0));
        ArrangeAnalysisItems(*root, Checklist());
        press = root->FindChildByName(u"Press"_s);
        operatorUser = press->FindChildByName(u"Operator"_s);
    }

    std::unique_ptr<CAnalysisInfo> root;
    CQVInfo *press = nullptr;
    CQVInfo *operatorUser = nullptr;
};

} // namespace

TEST_F(ItemRename, RenamesAUserEverywhereWithItsTaskList)
{
    EXPECT_TRUE(ApplyLabelEdit(*root, Checklist(), *operatorUser, u"Setter"_s));

    EXPECT_EQ(operatorUser->GetName(), u"Setter"_s);
    EXPECT_EQ(root->FindChildByName(u"Conveyor"_s)->GetChildren().GetAt(0)->GetName(), u"Setter"_s);
    const QString section = u"\\"_s + Checklist().GetTaskSectionName();
    EXPECT_GE(Checklist().FindSubItem(0, QString(), u"Setter"_s), 0);
    EXPECT_LT(Checklist().FindSubItem(0, QString(), u"Operator"_s), 0);
    EXPECT_GE(Checklist().FindSubItem(1, u"Setter"_s + section, u"Load parts"_s), 0);
    EXPECT_LT(Checklist().FindItem(1, u"Operator"_s + section), 0);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ItemRename, ANameThatExistsIsRefusedWithTheLevelsMessage)
{
    CQVInfo *load = operatorUser->FindChildByName(u"Load parts"_s);
    EXPECT_FALSE(ApplyLabelEdit(*root, Checklist(), *load, u"start UP"_s));
    EXPECT_EQ(load->GetName(), u"Load parts"_s);
    EXPECT_FALSE(ApplyLabelEdit(*root, Checklist(), *press, u"Conveyor"_s));
    EXPECT_EQ(Shown(),
        (QStringList{u"The 'start UP' task already exists."_s, u"The 'Conveyor' sub-process already exists."_s}));
    EXPECT_GE(Checklist().FindSubItem(3, QString(), u"Press"_s), 0);
}

TEST_F(ItemRename, AChangeOfCaseAloneIsNoConflict)
{
    CQVInfo *load = operatorUser->FindChildByName(u"Load parts"_s);
    EXPECT_TRUE(ApplyLabelEdit(*root, Checklist(), *load, u"Load Parts"_s));
    EXPECT_EQ(load->GetName(), u"Load Parts"_s);
    EXPECT_TRUE(Shown().isEmpty());
    const QString group = u"Operator\\"_s + Checklist().GetTaskSectionName();
    const CChecklistItem *tasks = Checklist().GetItemAt(1, Checklist().FindItem(1, group));
    ASSERT_NE(tasks, nullptr);
    QString name;
    int position = -1;
    QStringList names;
    while (Checklist().GetNext(1, position, group, name, nullptr, 0, 0, nullptr))
        names << name;
    EXPECT_TRUE(names.contains(u"Load Parts"_s)) << names.join(u',').toStdString();
}

// Each refusal names its reason: an empty name, or the limit a longer one passes.
TEST_F(ItemRename, AnEmptyOrOverlongLabelIsRefusedWithItsReasonAndTheNameKept)
{
    const struct
    {
        int length;
        QString message;
    } cases[] = {
        {0, u"The item name must have at least one character."_s},
        {251, u"Please enter no more than 250 characters."_s},
        {294, u"Please enter no more than 250 characters."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const QString text(c.length, u'x');
        m_prompt->ClearShown();
        EXPECT_FALSE(ApplyLabelEdit(*root, Checklist(), *press, text));
        EXPECT_FALSE(ApplyLabelEdit(*root, Checklist(), *root, text));
        EXPECT_EQ(press->GetName(), u"Press"_s);
        EXPECT_EQ(root->GetName(), u"Line"_s);
        EXPECT_EQ(Shown(), QStringList(2, c.message));
    }
    // 250 characters are still a name.
    EXPECT_TRUE(ApplyLabelEdit(*root, Checklist(), *press, QString(250, u'x')));
}

TEST_F(ItemRename, TheRootTakesItsNameWithoutTheChecklist)
{
    EXPECT_TRUE(ApplyLabelEdit(*root, Checklist(), *root, u"Press"_s));
    EXPECT_EQ(root->GetName(), u"Press"_s);
    EXPECT_GE(Checklist().FindSubItem(3, QString(), u"Press"_s), 0);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ItemRename, ACategoryIsRenamedForEveryHazard)
{
    EXPECT_FALSE(RenameCategory(*root, Checklist(), u"Electrical"_s, u"mechanical"_s, false));
    EXPECT_EQ(Shown(), QStringList{u"The 'mechanical' category already exists."_s});
    EXPECT_TRUE(RenameCategory(*root, Checklist(), u"Electrical"_s, u"Energy"_s, false));
    const CQVInfo *load = operatorUser->FindChildByName(u"Load parts"_s);
    EXPECT_EQ(static_cast<const CHazardInfo *>(load->GetChildren().GetAt(0))->GetTypeLabel(), u"Energy"_s);
    EXPECT_GE(Checklist().FindItem(2, u"Energy"_s), 0);
}

// Names equal but for case are one name: a change of case alone renames the records and the checklist
// entry alike, a category as a user with its task list.
TEST_F(ItemRename, AChangeOfCaseAloneRenamesTheChecklistEntryToo)
{
    const auto itemNames = [this](int list) {
        QStringList names;
        int index = -1;
        QString name;
        while (Checklist().NextItemByMask(list, index, name, nullptr, 0, 0, nullptr))
            names << name;
        return names;
    };
    EXPECT_TRUE(RenameCategory(*root, Checklist(), u"Electrical"_s, u"ELECTRICAL"_s, false));
    const CQVInfo *load = operatorUser->FindChildByName(u"Load parts"_s);
    EXPECT_EQ(load->GetChildren().GetAt(0)->GetTypeLabel(), u"ELECTRICAL"_s);
    EXPECT_TRUE(itemNames(2).contains(u"ELECTRICAL"_s)) << itemNames(2).join(u',').toStdString();

    EXPECT_TRUE(ApplyLabelEdit(*root, Checklist(), *operatorUser, u"OPERATOR"_s));
    EXPECT_EQ(operatorUser->GetName(), u"OPERATOR"_s);
    EXPECT_TRUE(itemNames(1).contains(u"OPERATOR\\"_s + Checklist().GetTaskSectionName()))
        << itemNames(1).join(u',').toStdString();
    EXPECT_TRUE(Shown().isEmpty());
}
