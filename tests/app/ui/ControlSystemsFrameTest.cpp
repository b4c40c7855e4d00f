/*
 * Opens the Control System Assessment dialog from the Tools menu over a copy of the sample
 * analysis and checks what it leaves behind. Each test first puts a control system record into the
 * open document, then registers a handler for the modal dialog and triggers the command, which
 * returns once the handler has closed the dialog. One test follows a link from the dialog to the
 * filtered assessment grid; the other compares a record's method, factors and result before and
 * after.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessmentPage.h"
#include "controlsystems/CSAMethods.h"
#include "controlsystems/ui/CSADlg.h"
#include "controlsystems/ui/CSAForm.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMethodType.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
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
    // A fatal failure leaves only the function it occurs in, so the steps here, and the calls to
    // this helper, are wrapped to stop the test as well.
    void OpenSample()
    {
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
        Frame()->resize(1200, 800);
    }

    // Needs an open analysis view, since the result of findChild is used without a check.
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
    // The assessment page is made current before the dialog opens, and the test expects it to be
    // current again afterwards.
    Sheet().setCurrentIndex(1);
    CQuillestraDoc *document = m_services->GetDocuments().GetDocument();
    ASSERT_NE(document, nullptr);
    CAnalysisInfo *analysis = document->GetAnalysisInfo();
    ASSERT_NE(analysis, nullptr);
    CCSAInfo *system = analysis->GetControlSystems().AddNew(nullptr);
    system->SetName(u"Light curtain"_s);
    QList<CHazardInfo *> hazards;
    ForEachHazard(*analysis, [&hazards](CHazardInfo &hazard) { hazards << &hazard; });
    // With a single hazard there would be nothing for the filter to hide.
    ASSERT_GE(hazards.size(), 2);
    // Control systems that came with the sample are taken off every hazard, so that hazards[0] is
    // the only one linked to the new system.
    for (CHazardInfo *hazard : hazards) {
        hazard->m_controlSystems.RemoveAll();
        hazard->m_assignedCSAId = 0;
    }
    // The hazard receives a copy, so the system is given its name before this.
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
        // Clicks two pixels in from the left edge, halfway down. The link also has to close the
        // dialog, or trigger() below would not return.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    });
    command->trigger();
    ASSERT_TRUE(shown);
    ASSERT_EQ(Sheet().currentIndex(), 1);
    const CGridCore &grid = page->GridView().Grid();
    int shownRows = 0;
    // Records are looked up from row 1 up to and including the row count; row 0 is left out.
    for (int row = 1; row <= grid.GetRowCount(); ++row) {
        const AssessRowRecord *record = page->Core().GetRowRecord(row);
        ASSERT_NE(record, nullptr);
        // Checks both directions: a row of hazards[0] must be visible and a row of any other
        // hazard must be hidden.
        EXPECT_EQ(grid.IsRowHidden(row), record->hazard != hazards[0]) << row;
        shownRows += grid.IsRowHidden(row) ? 0 : 1;
    }
    // Exactly one visible row is required, so a grid without rows, which would pass the loop
    // untested, fails here.
    EXPECT_EQ(shownRows, 1);
}

// An analysis scored with IEC 62061, which the Tools dialog does not offer: opened and closed with
// Escape, the dialog shows the method by its name, says why it offers no factors, and leaves the method,
// the factors and the result as they were.
TEST_F(ControlSystemsFrameTest, ToolsControlSystemAssessmentKeepsAnIec62061Assessment)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    CAnalysisInfo *analysis = m_services->GetDocuments().GetDocument()->GetAnalysisInfo();
    ASSERT_NE(analysis, nullptr);
    const int sil = CSAMethodType::SAFETY_INTEGRITY_LEVELS;
    analysis->SetControlSystemMethod(sil);
    // As the program's CSALibrary folder gives it.
    const CRiskModelBase *system = GetBuiltInSafetyRiskModel(sil, true);
    ASSERT_TRUE(system && system->IsLoaded());
    CCSAInfo *record = analysis->GetControlSystems().AddNew(nullptr);
    record->SetName(u"Press brake guard"_s);
    record->m_methodType = sil;
    // LevelOfPosition turns a position in a factor's list into the level the record stores. Factor
    // 3 takes position 2 and the others position 0.
    record->m_factor1 = CSAMethods::LevelOfPosition(system, sil, 1, 0);
    record->m_factor2 = CSAMethods::LevelOfPosition(system, sil, 2, 0);
    record->m_factor3 = CSAMethods::LevelOfPosition(system, sil, 3, 2);
    record->m_factor4 = CSAMethods::LevelOfPosition(system, sil, 4, 0);
    // A copy of the values, taken before the dialog can touch the record. The check for -1 makes
    // sure every position gave a level.
    const QList<qint32> factors{record->m_factor1, record->m_factor2, record->m_factor3, record->m_factor4};
    ASSERT_FALSE(factors.contains(-1));
    const QString result = CSAMethods::DesignSpecification(system, sil, *record);
    // An empty result would make the comparisons below pass without proving anything.
    ASSERT_FALSE(result.isEmpty());

    QAction *command = OpenMenuCommand(*Frame(), FrameCommands::CONTROL_SYSTEM_ASSESSMENT);
    ASSERT_NE(command, nullptr);
    bool shown = false;
    // Capturing by reference works because the handler runs inside trigger(), while these locals
    // still exist.
    OnNextModal<CCSADlg>([&](CCSADlg *dialog) {
        shown = true;
        auto *methods = FindControl<QComboBox>(dialog, CCSAForm::IDC_METHOD);
        auto *note = FindControl<QLabel>(dialog, CCSAForm::IDC_KEPT_METHOD_NOTE);
        auto *resultField = FindControl<QLineEdit>(dialog, CCSAForm::IDC_RESULT);
        EXPECT_TRUE(methods && note && resultField);
        // A missing control is reported above and skipped here, so the handler can still go on to
        // close the dialog.
        if (methods && note && resultField) {
            // A combo box shows its placeholder only while no item is current, so index -1 and the
            // placeholder text together show a method that is not in the list.
            EXPECT_EQ(methods->currentIndex(), -1);
            EXPECT_EQ(methods->placeholderText(), u"Safety Integrity Levels (IEC 62061)"_s);
            EXPECT_TRUE(note->isVisible());
            EXPECT_TRUE(note->text().contains(u"Safety Integrity Levels (IEC 62061)"_s)) << note->text().toStdString();
            // Compares pointers: the editor must be on this very record, not on one that looks
            // like it.
            EXPECT_EQ(dialog->Editor().GetCurrent(), record);
            EXPECT_EQ(resultField->text(), result);
        }
        for (const int id : {CCSAForm::IDC_FACTOR_1, CCSAForm::IDC_FACTOR_2, CCSAForm::IDC_FACTOR_3}) {
            auto *factor = FindControl<QComboBox>(dialog, id);
            ASSERT_NE(factor, nullptr) << id;
            EXPECT_FALSE(factor->isEnabled()) << id;
        }
        // Clear empties the texts; the factors this dialog does not score stay.
        QTest::mouseClick(FindControl<QPushButton>(dialog, CCSAForm::IDC_CLEAR), Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    command->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(analysis->GetControlSystemMethod(), sil);
    EXPECT_EQ(record->m_methodType, sil);
    // Listed in the same order as the copy above, so a changed or swapped factor shows up.
    EXPECT_EQ(QList<qint32>({record->m_factor1, record->m_factor2, record->m_factor3, record->m_factor4}), factors);
    // Worked out again from the record, so it also covers what the result depends on beyond the
    // four factors.
    EXPECT_EQ(CSAMethods::DesignSpecification(system, sil, *record), result);
}
