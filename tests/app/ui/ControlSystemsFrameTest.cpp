#include <QAction>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessmentPage.h"
#include "controlsystems/ui/CSADlg.h"
#include "controlsystems/ui/CSAForm.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class ControlSystemsFrameTest : public ProgramTestBase
{
protected:
    void OpenSample()
    {
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
        Frame()->resize(1200, 800);
    }

    CQuillestraPropertySheet &Sheet() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    }
};

} // namespace

// Tools > Control System Assessment opens the dialog on the open analysis; the link of a control
// system closes it and leaves the assessment page showing only that control system's hazards.
TEST_F(ControlSystemsFrameTest, ToolsControlSystemAssessmentShowsAControlSystemsHazards)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    auto *page = dynamic_cast<CAssessmentPage *>(Sheet().GetSheetPage(1));
    ASSERT_NE(page, nullptr);
    Sheet().setCurrentIndex(1);
    CQuillestraDoc *document = m_services->GetDocuments().GetDocument();
    ASSERT_NE(document, nullptr);
    CAnalysisInfo *analysis = document->GetAnalysisInfo();
    ASSERT_NE(analysis, nullptr);
    CCSAInfo *system = analysis->GetControlSystems().AddNew(nullptr);
    system->SetName(u"Light curtain"_s);
    QList<CHazardInfo *> hazards;
    ForEachHazard(*analysis, [&hazards](CHazardInfo &hazard) { hazards << &hazard; });
    ASSERT_GE(hazards.size(), 2);
    for (CHazardInfo *hazard : hazards) {
        hazard->m_controlSystems.RemoveAll();
        hazard->m_assignedCSAId = 0;
    }
    hazards[0]->m_controlSystems.AddCopy(*system, false);

    QString menu;
    QAction *command = OpenMenuCommand(*Frame(), FrameCommands::CONTROL_SYSTEM_ASSESSMENT, &menu);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(menu, u"T&ools"_s);
    ASSERT_TRUE(command->isEnabled());
    bool shown = false;
    OnNextModal<CCSADlg>([&shown](CCSADlg *dialog) {
        shown = true;
        QWidget *link = FindControl<QWidget>(dialog, CCSAForm::IDC_DIRECT_LINK);
        ASSERT_NE(link, nullptr);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    });
    command->trigger();
    ASSERT_TRUE(shown);
    ASSERT_EQ(Sheet().currentIndex(), 1);
    const CGridCore &grid = page->GridView().Grid();
    int shownRows = 0;
    for (int row = 1; row <= grid.GetRowCount(); ++row) {
        const AssessRowRecord *record = page->Core().GetRowRecord(row);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(grid.IsRowHidden(row), record->hazard != hazards[0]) << row;
        shownRows += grid.IsRowHidden(row) ? 0 : 1;
    }
    EXPECT_EQ(shownRows, 1);
}
