#include <QComboBox>
#include <QFile>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/QuillestraApp.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/FrameDialogs.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "reports/ReportContext.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_LEVEL_NAME = 8;
constexpr int INFO_COLOR = 14;

// Driven through the program's main window as a user scores a hazard.
class AssessmentEndToEnd : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        m_dialogs.autoSaveAnswer = IFrameDialogs::AutoSaveAnswer::Save;
        Start({});
        if (!HasFatalFailure())
            Frame()->resize(1200, 800);
    }

    // Clicks the sheet's second tab and hands back the page it shows.
    CAssessmentPage &ShowAssessmentPage()
    {
        auto *view = m_ui->GetMainFrame()->findChild<CQuillestraView *>(u"AnalysisView"_s);
        EXPECT_NE(view, nullptr);
        QTabBar *tabs = view->GetSheet().tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        EXPECT_EQ(view->GetSheet().currentIndex(), 1);
        auto *page = qobject_cast<CAssessmentPage *>(view->GetSheet().currentWidget());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page->GridView()));
        return *page;
    }

    CQuillestraDoc *Document() const { return m_services->GetDocuments().GetDocument(); }
};

// The Risk Level cell as the user sees it: its text and its colour.
void ExpectRiskLevelShown(CAssessmentPage &page, int row, const CHazardInfo &hazard, const CRiskModelBase &model)
{
    const int level = ComputeRisk(&model, 1, hazard.m_initialLevels).level;
    ASSERT_GE(level, 0);
    QString name;
    model.GetInfo(INFO_LEVEL_NAME, 1, 0, level, &name);
    quint32 color = 0;
    model.GetInfo(INFO_COLOR, 1, 0, level, nullptr, &color);
    const QModelIndex cell =
        page.GridView().Model().IndexOfCell(row, page.Core().FindColumn(AssessColumn::INITIAL_RISK_LEVEL));
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), name);
    EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(),
        QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)));
}

} // namespace

TEST_F(AssessmentEndToEnd, ScoreSaveReopen)
{
    const QString path = m_folder.filePath(u"press.qlx"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx"), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));

    CAssessmentPage &page = ShowAssessmentPage();
    CGridView &view = page.GridView();
    const CRiskModelBase *model = Document()->GetRiskModel();
    ASSERT_NE(model, nullptr);
    int row = 1;
    while (row <= view.Grid().GetRowCount() && !page.Core().GetRowRecord(row)->hazard)
        ++row;
    ASSERT_LE(row, view.Grid().GetRowCount());
    CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;

    // Each initial factor: a click activates its list cell, a double click drops the list, a choice
    // in it writes the hazard at once.
    std::array<qint32, 3> chosen = hazard->m_initialLevels;
    int factors = 0;
    for (int factor = 1; factor <= 3; ++factor) {
        const int col = page.Core().FindColumn(AssessColumn::INITIAL_FACTOR_1 + factor - 1);
        if (col <= 0)
            continue;
        ++factors;
        const QModelIndex index = view.Model().IndexOfCell(row, col);
        view.scrollTo(index);
        const QPoint center = view.visualRect(index).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, center);
        auto *combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
        ASSERT_NE(combo, nullptr) << factor;
        EXPECT_FALSE(combo->view()->isVisible());
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, center);
        combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
        ASSERT_NE(combo, nullptr) << factor;
        ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); })) << factor;
        const int last = combo->count() - 1;
        const int choice = combo->currentIndex() == last ? 0 : last;
        combo->view()->setCurrentIndex(combo->model()->index(choice, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        chosen[factor - 1] = model->GetLevelIndex(1, factor, choice);
        EXPECT_EQ(hazard->m_initialLevels[factor - 1], chosen[factor - 1]) << factor;
        QTest::keyClick(combo, Qt::Key_Return);
    }
    ASSERT_GT(factors, 0);
    ExpectRiskLevelShown(page, row, *hazard, *model);

    m_ui->GetMainFrame()->UpdateCommands();
    m_ui->GetMainFrame()->GetCommand(FrameCommands::SAVE)->trigger();
    EXPECT_FALSE(Document()->IsModified());
    ASSERT_TRUE(m_app->OnFileClose());
    ASSERT_TRUE(m_app->OpenDocumentFile(path));

    CAssessmentPage &reopened = ShowAssessmentPage();
    CHazardInfo *saved = reopened.Core().GetRowRecord(row)->hazard;
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_initialLevels, chosen);
    ExpectRiskLevelShown(reopened, row, *saved, *Document()->GetRiskModel());
}
