#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "library/DynamicChecklist.h"
#include "library/ui/ConfirmDeleteCategoryDlg.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "ui/CheckListCtrl.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The hazards pane of task "Load parts" on a checklist of four categories: Mechanical (Crushing, A|B),
// Electrical (Shock), Thermal (Burn) and Noise (Hearing loss). Each command is run the way a user
// runs it, on what the lists show selected, and one after the other.
class HazardsPaneCommands : public WorkspaceTest
{
protected:
    HazardsPaneCommands()
    {
        Checklist().AddItem(ChecklistLists::HAZARDS, u"Thermal"_s, false);
        Checklist().AddSubItem(ChecklistLists::HAZARDS, u"Thermal"_s, u"Burn"_s, false);
        Checklist().AddItem(ChecklistLists::HAZARDS, u"Noise"_s, false);
        Checklist().AddSubItem(ChecklistLists::HAZARDS, u"Noise"_s, u"Hearing loss"_s, false);
        window.resize(900, 600);
        view = new CQuillestraView(&document, Checklist(), &window);
        window.setCentralWidget(view);
        window.show();
        std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
        task = root->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s)->FindChildByName(u"Load parts"_s);
        document.SetAnalysisInfo(std::move(root));
        view->OnDocumentChanged(&document);
        CAnalysisPropertyPage &page = view->GetSheet().GetAnalysisPage();
        page.GetTree().setCurrentIndex(page.GetModel().IndexOf(task));
        pane = dynamic_cast<CHazardsPane *>(page.GetDetailsPane());
        EXPECT_NE(pane, nullptr);
        categories = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES);
        hazards = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
    }

    void ClickCategory(const QString &name)
    {
        const int row = CChecklistPane::FindRow(categories, name);
        ASSERT_GT(row, 0) << name.toStdString();
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, Qt::NoModifier, categories->GetRowRect(row).center());
    }
    void Press(int button) { FindControl<QPushButton>(pane, button)->click(); }
    bool Enabled(int button) { return FindControl<QPushButton>(pane, button)->isEnabled(); }
    // The category rows as shown, the selected one in brackets.
    QStringList CategoryRows() const
    {
        QStringList rows;
        for (int row = 1; row < categories->GetItemCount(); ++row) {
            const QString text = categories->GetItemText(row, 0);
            rows << (categories->GetItemState(row, LVIS_SELECTED) ? u'[' + text + u']' : text);
        }
        return rows;
    }
    QStringList HazardRows() const
    {
        QStringList rows;
        for (int row = 0; row < hazards->GetItemCount(); ++row)
            rows << hazards->GetItemText(row, 0);
        return rows;
    }
    // The categories in the checklist's order, hidden ones too unless visibleOnly.
    QStringList ChecklistCategories(bool visibleOnly = false)
    {
        QStringList names;
        int index = -1;
        QString name;
        quint8 temporary = 0;
        quint8 hidden = 0;
        while (Checklist().NextItemByMask(
            ChecklistLists::HAZARDS, index, name, &temporary, visibleOnly ? -3 : 0, visibleOnly ? 2 : 0, &hidden))
            names << name;
        return names;
    }
    QStringList VisibleChecklistHazards(const QString &category)
    {
        QStringList names;
        int index = -1;
        QString name;
        while (Checklist().GetNext(ChecklistLists::HAZARDS, index, category, name, nullptr, -3, 2, nullptr))
            names << name;
        return names;
    }
    void DeleteSelectedCategoryFromAnalysis()
    {
        OnNextModal<CConfirmDeleteCategoryDlg>([](CConfirmDeleteCategoryDlg *dialog) {
            FindControl<QRadioButton>(dialog, CConfirmDeleteBase::IDC_ANALYSIS_ONLY)->click();
            dialog->accept();
        });
        Press(CHazardsPane::IDC_DELETE_CATEGORY);
    }

    CQuillestraDoc document;
    QMainWindow window;
    CQuillestraView *view = nullptr;
    CQVInfo *task = nullptr;
    CHazardsPane *pane = nullptr;
    CListCtrlOD *categories = nullptr;
    CCheckListCtrl *hazards = nullptr;
};

// A deleted category's neighbour is selected and its hazards are what the list shows, so that a tick
// records a hazard of a category that is still there; the last category deleted leaves the one before.
TEST_F(HazardsPaneCommands, AfterADeleteTheNeighbourIsSelectedWithItsHazards)
{
    ClickCategory(u"Electrical"_s);
    DeleteSelectedCategoryFromAnalysis();
    EXPECT_EQ(CategoryRows(), (QStringList{u"Mechanical"_s, u"[Thermal]"_s, u"Noise"_s}));
    EXPECT_EQ(HazardRows(), QStringList{u"Burn"_s});
    EXPECT_EQ(task->FindChildByName(u"Shock"_s), nullptr);

    hazards->setFocus();
    QTest::keyClick(hazards, Qt::Key_Space);
    CQVInfo *burn = task->FindChildByName(u"Burn"_s);
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->GetTypeLabel(), u"Thermal"_s);

    ClickCategory(u"Noise"_s);
    DeleteSelectedCategoryFromAnalysis();
    EXPECT_EQ(CategoryRows(), (QStringList{u"Mechanical"_s, u"[Thermal]"_s}));
    EXPECT_EQ(HazardRows(), QStringList{u"Burn"_s});
    EXPECT_FALSE(Enabled(CHazardsPane::IDC_CATEGORY_DOWN));
    EXPECT_TRUE(Enabled(CHazardsPane::IDC_CATEGORY_UP));
}

// A moved category stays selected, so that Move down again moves it on and Move up brings it back; the
// checklist holds the order the list shows.
TEST_F(HazardsPaneCommands, MovesActOnTheMovedCategoryAgain)
{
    ClickCategory(u"Electrical"_s);
    Press(CHazardsPane::IDC_CATEGORY_DOWN);
    EXPECT_EQ(CategoryRows(), (QStringList{u"Mechanical"_s, u"Thermal"_s, u"[Electrical]"_s, u"Noise"_s}));
    EXPECT_TRUE(Enabled(CHazardsPane::IDC_CATEGORY_UP));
    Press(CHazardsPane::IDC_CATEGORY_DOWN);
    EXPECT_EQ(CategoryRows(), (QStringList{u"Mechanical"_s, u"Thermal"_s, u"Noise"_s, u"[Electrical]"_s}));
    EXPECT_FALSE(Enabled(CHazardsPane::IDC_CATEGORY_DOWN));
    EXPECT_EQ(ChecklistCategories(), (QStringList{u"Mechanical"_s, u"Thermal"_s, u"Noise"_s, u"Electrical"_s}));
    EXPECT_EQ(HazardRows(), QStringList{u"Shock"_s});

    Press(CHazardsPane::IDC_CATEGORY_UP);
    Press(CHazardsPane::IDC_CATEGORY_UP);
    Press(CHazardsPane::IDC_CATEGORY_UP);
    EXPECT_EQ(CategoryRows(), (QStringList{u"[Electrical]"_s, u"Mechanical"_s, u"Thermal"_s, u"Noise"_s}));
    EXPECT_FALSE(Enabled(CHazardsPane::IDC_CATEGORY_UP));
    EXPECT_EQ(ChecklistCategories(), (QStringList{u"Electrical"_s, u"Mechanical"_s, u"Thermal"_s, u"Noise"_s}));
    EXPECT_EQ(HazardRows(), QStringList{u"Shock"_s});
}

// With hidden items not shown, a move passes the hidden entries the list leaves out: the checklist then
// holds the order the list shows, which a refill shows again.
TEST_F(HazardsPaneCommands, AMovePassesTheHiddenEntriesTheListLeavesOut)
{
    Checklist().SetItemMarkFlag(ChecklistLists::HAZARDS, u"Thermal"_s, true);
    Checklist().AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Pinch"_s, false);
    Checklist().SetMarkFlag(ChecklistLists::HAZARDS, u"Mechanical"_s, u"A|B"_s, true);
    pane->Refresh(-1);
    ClickCategory(u"Noise"_s);
    Press(CHazardsPane::IDC_CATEGORY_UP);
    EXPECT_EQ(CategoryRows(), (QStringList{u"Mechanical"_s, u"[Noise]"_s, u"Electrical"_s}));
    EXPECT_EQ(ChecklistCategories(true), (QStringList{u"Mechanical"_s, u"Noise"_s, u"Electrical"_s}));

    ClickCategory(u"Mechanical"_s);
    ASSERT_EQ(HazardRows(), (QStringList{u"Crushing"_s, u"Pinch"_s}));
    CChecklistPane::SelectRow(hazards, 1);
    Press(CHazardsPane::IDC_HAZARD_UP);
    EXPECT_EQ(HazardRows(), (QStringList{u"Pinch"_s, u"Crushing"_s}));
    EXPECT_EQ(VisibleChecklistHazards(u"Mechanical"_s), (QStringList{u"Pinch"_s, u"Crushing"_s}));
    pane->Refresh(-1);
    EXPECT_EQ(CategoryRows(), (QStringList{u"[Mechanical]"_s, u"Noise"_s, u"Electrical"_s}));
    EXPECT_EQ(HazardRows(), (QStringList{u"Pinch"_s, u"Crushing"_s}));
}

} // namespace
