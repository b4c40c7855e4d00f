#include <QBuffer>

#include <gtest/gtest.h>

#include "core/records/AnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/UserInfo.h"
#include "library/DynamicChecklist.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/ItemOrder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using ItemOrder = WorkspaceTest;

CQVInfo *Child(const CQVInfo &item, int k)
{
    return item.GetChildren().GetAt(k);
}

QByteArray Outline(const CQVInfo &root)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    root.WriteOutline(buffer, false);
    return buffer.data();
}

} // namespace

TEST_F(ItemOrder, ShowsItemsInChecklistOrderWhileTheStoredOrderStays)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    ArrangeAnalysisItems(*root, Checklist());

    EXPECT_EQ(DisplayedNames(*root), ArrangedMachineryNames());
    // The file keeps the order the children were stored in.
    EXPECT_EQ(root->GetChildren().GetAtPhysical(0)->GetName(), u"Mixer"_s);
    const CQVInfo *press = Child(*root, 0);
    EXPECT_EQ(press->GetChildren().GetAtPhysical(0)->GetName(), u"Maintenance|Technician"_s);

    // Numbers follow the displayed order.
    CQVInfo::SetNumberingEnabled(true);
    EXPECT_EQ(Child(*Child(*press, 0), 1)->GetLabel(), u"[1-1-2] Load parts"_s);
    EXPECT_EQ(Child(*root, 2)->GetLabel(), u"[3] Mixer"_s);
    CQVInfo::SetNumberingEnabled(false);

    // So does the outline, with the Details of the checklist entry made for the sub-process it lacked.
    const QByteArray outline = Outline(*root);
    EXPECT_LT(outline.indexOf("   Press\n"), outline.indexOf("   Conveyor\n"));
    EXPECT_LT(outline.indexOf("      Operator\n"), outline.indexOf("      Maintenance|Technician\n"));
    EXPECT_LT(outline.indexOf("         Start up\n"), outline.indexOf("         Load parts\n"));
    EXPECT_TRUE(outline.contains("   Mixer\n   Type: Other\n   Details: Tank 3\n")) << outline.toStdString();
}

TEST_F(ItemOrder, MissingEntriesBecomeTemporaryAndItemsTakeTheirFlags)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    CQVInfo *press = Child(*root, 2);
    AddStored(*press, std::make_unique<CUserInfo>(u"Cleaner"_s, 0));
    ArrangeAnalysisItems(*root, Checklist());

    CDynamicChecklist &checklist = Checklist();
    quint8 temporary = 9;
    EXPECT_GE(checklist.GetSubItemFlags(3, QString(), u"Mixer"_s, &temporary, nullptr), 0);
    EXPECT_EQ(temporary, 1);
    QString text;
    EXPECT_TRUE(checklist.GetSubItemAttribute(3, QString(), u"Mixer"_s, u"Type"_s, text));
    EXPECT_EQ(text, u"0"_s);
    EXPECT_EQ(root->FindChildByName(u"Mixer"_s)->GetState(), 1);
    EXPECT_EQ(root->FindChildByName(u"Press"_s)->GetState(), 0);

    // A user new to the checklist gets the default tasks as its own list, for this analysis only.
    const QString tasks = u"Cleaner\\"_s + checklist.GetTaskSectionName();
    ASSERT_GE(checklist.FindItem(1, tasks), 0);
    EXPECT_GE(checklist.FindSubItem(1, tasks, u"Clean"_s), 0);
    quint8 itemTemporary = 0;
    checklist.GetItemFlags(1, tasks, &itemTemporary, nullptr);
    EXPECT_EQ(itemTemporary, 1);
}

TEST_F(ItemOrder, FollowsAMoveInTheChecklist)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    ArrangeAnalysisItems(*root, Checklist());
    struct SObserver
    {
        CQVInfo *root;
        static void OnChange(int kind, int list, void *context)
        {
            ResortAfterChecklistChange(*static_cast<SObserver *>(context)->root, kind, list);
        }
    } observer{root.get()};
    Checklist().AddObserver(&SObserver::OnChange, &observer);

    Checklist().MoveSubItemUp(0, QString(), u"Maintenance|Technician"_s);
    Checklist().MoveSubItemDown(3, QString(), u"Press"_s);
    Checklist().RemoveObserver(&SObserver::OnChange, &observer);

    const CQVInfo *press = root->FindChildByName(u"Press"_s);
    EXPECT_EQ(Child(*press, 0)->GetName(), u"Maintenance|Technician"_s);
    EXPECT_EQ(Child(*root, 0)->GetName(), u"Conveyor"_s);
    EXPECT_EQ(Child(*root, 1)->GetName(), u"Press"_s);
    EXPECT_EQ(press->GetIndex(), 1);
}
