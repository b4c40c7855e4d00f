#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/services/MemoryChecklist.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportJobKey.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ui/PrintCopiesDlg.h"
#include "reports/ui/ReportListModel.h"
#include "reports/ui/ReportPageSetupDlg.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewDlg.h"
#include "reports/ui/ReportsDlg.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DIALOG_WIDTH = 115;

// Settings, a checklist and a catalogue of the test's own.
class ReportWindowsTest : public testing::Test
{
protected:
    ReportWindowsTest() { DestroyReportCatalog(); }
    ~ReportWindowsTest() override { DestroyReportCatalog(); }

    CScopedSettingsStore m_settings;
    CScopedMemoryChecklist m_checklist;
};

double Margin(QWidget *dialog, int id)
{
    return FindControl<QDoubleSpinBox>(dialog, id)->value();
}

} // namespace

TEST_F(ReportWindowsTest, ReportListKeepsTheModelContract)
{
    CReportListModel model(GetReportCatalog(), false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.SetIds({0, 13, 7});
    EXPECT_EQ(model.data(model.index(1, 0), Qt::UserRole).toInt(), 13);
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid()) << "an analysis report is grey";
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
    model.SetIds({});
}

TEST_F(ReportWindowsTest, WithoutAnalysisTheFirstListReportIsChosenAndAnalysisReportsCannotRun)
{
    CReportsDlg dialog(SReportsContext{}, -1);
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.GetSelectedReportId(), 13);
    auto *print = FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PRINT);
    auto *exportButton = FindControl<QPushButton>(&dialog, CReportsDlg::IDC_EXPORT);
    EXPECT_TRUE(print->isEnabled());
    ASSERT_TRUE(dialog.SelectReport(0));
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(exportButton->isEnabled());
    EXPECT_EQ(dialog.GetSummaryText(CReportsDlg::SUMMARY_REPORT), LoadResString(267));
    EXPECT_FALSE(dialog.SelectReport(20)) << "the Value Stream Mapping Report needs an analysis";
}

TEST_F(ReportWindowsTest, RawDataReportCanOnlyBeExported)
{
    CReportTestAnalysis analysis(true);
    SReportsContext context;
    context.analysis = analysis.root.get();
    context.riskModel = &analysis.model;
    CReportsDlg dialog(context, -1);
    dialog.EnsureInitialized();
    ASSERT_TRUE(dialog.SelectReport(22));
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PRINT)->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PREVIEW)->isEnabled());
    EXPECT_TRUE(FindControl<QPushButton>(&dialog, CReportsDlg::IDC_EXPORT)->isEnabled());
    EXPECT_EQ(dialog.GetSummaryText(CReportsDlg::SUMMARY_SETUP), u"Default Report Orientation(Landscape)"_s);
}

TEST_F(ReportWindowsTest, HeaderClicksSortAndEditedSectionsMakeACustomHeader)
{
    CReportsDlg dialog(SReportsContext{}, -1);
    dialog.EnsureInitialized();
    auto *list = FindControl<QTableView>(&dialog, CReportsDlg::IDC_LIST);
    list->horizontalHeader()->sectionClicked(0);
    list->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(dialog.GetSortKeys().GetKeys(), (QList<unsigned>{1, 2}));
    EXPECT_EQ(dialog.GetSelectedReportId(), 13) << "the selection follows its report";

    EXPECT_EQ(dialog.GetSummaryText(CReportsDlg::SUMMARY_HEADER_FOOTER), u"Default Header, Default Footer"_s);
    auto *left = FindControl<QPlainTextEdit>(&dialog, CReportsDlg::IDC_HEADER_LEFT);
    left->setFocus();
    FindControl<QToolButton>(&dialog, CReportsDlg::IDC_INSERT_PAGE)->click();
    EXPECT_TRUE(left->toPlainText().contains(u"&[Page]"_s));
    EXPECT_EQ(dialog.GetSummaryText(CReportsDlg::SUMMARY_HEADER_FOOTER), u"Custom Header, Default Footer"_s);
    FindControl<QPushButton>(&dialog, CReportsDlg::IDC_RESET_HEADER)->click();
    EXPECT_EQ(dialog.GetSummaryText(CReportsDlg::SUMMARY_HEADER_FOOTER), u"Default Header, Default Footer"_s);
}

TEST_F(ReportWindowsTest, SizeIsStoredOnlyAfterTheUserResized)
{
    {
        CReportsDlg dialog(SReportsContext{}, -1);
        dialog.show();
        dialog.reject();
    }
    EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_DIALOG_WIDTH), 0);
    int width = 0;
    {
        CReportsDlg dialog(SReportsContext{}, -1);
        dialog.show();
        width = dialog.width() + 40;
        dialog.resize(width, dialog.height());
        dialog.reject();
    }
    EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_DIALOG_WIDTH), width);
}

TEST_F(ReportWindowsTest, PreviewShowsEveryPageOfTheJobAndPagesFromTheKeyboard)
{
    QTemporaryDir home;
    QFile::link(QDir(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/reports")).absolutePath(),
        home.filePath(u"Reports"_s));
    qputenv("QUILLESTRA_HOME", home.path().toLocal8Bit());
    DestroyReportCatalog();
    CReportPrintEngine engine;
    IReportPrintEngine *previousEngine = InstallReportPrintEngine(&engine);
    CReportTestAnalysis analysis(true);
    CQVInfo *user = analysis.User(*analysis.SubProcess(u"Press"_s), u"Operator"_s);
    for (int t = 0; t < 8; ++t) {
        CQVInfo *task = analysis.Task(*user, u"Task %1"_s.arg(t));
        for (int h = 0; h < 8; ++h)
            analysis.Hazard(*task, u"Mechanical"_s, u"Hazard %1-%2"_s.arg(t).arg(h));
    }
    SReportJobInputs inputs;
    inputs.reportId = 0;
    inputs.analysis = analysis.root.get();
    CReportJob *job = TakeReportJob(0, BuildJobKey(inputs));
    ASSERT_TRUE(job->Prepare(GetPrepareMask(*job, ReportOutput::Preview)));
    const int pages = job->GetPrintJob()->GetPageCount();
    ASSERT_GE(pages, 3);
    {
        CReportPreviewDlg preview(*job, {}, nullptr);
        preview.show();
        EXPECT_EQ(preview.GetPageCount(), pages);
        QList<int> visited{preview.GetCurrentPage()};
        for (Qt::Key key :
            {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home}) {
            QTest::keyClick(preview.GetPreview(), key);
            visited << preview.GetCurrentPage();
        }
        EXPECT_EQ(visited, (QList<int>{1, 2, 3, pages, pages, pages - 1, 1}));
        preview.reject();
    }
    DestroyReportJobCache();
    InstallReportPrintEngine(previousEngine);
    qunsetenv("QUILLESTRA_HOME");
}

TEST_F(ReportWindowsTest, CopiesOfferEnablesSeveralCopiesOnlyAfterSeveral)
{
    for (int printed : {1, 2}) {
        SCOPED_TRACE(printed);
        CPrintCopiesDlg dialog(u"Machine / Sub-process Details Report"_s);
        QTimer::singleShot(0, &dialog, [&dialog, printed] {
            auto *multiple = FindControl<QRadioButton>(&dialog, CPrintCopiesDlg::IDC_MULTIPLE);
            auto *copies = FindControl<QSpinBox>(&dialog, CPrintCopiesDlg::IDC_COPIES);
            EXPECT_EQ(multiple->isEnabled(), printed > 1);
            EXPECT_EQ(copies->value(), printed);
            EXPECT_FALSE(copies->isEnabled());
            if (printed > 1) {
                multiple->click();
                EXPECT_TRUE(copies->isEnabled());
            }
            FindControl<QPushButton>(&dialog, CPrintCopiesDlg::IDC_PRINT)->click();
        });
        int copies = printed;
        EXPECT_TRUE(dialog.Ask(copies));
        EXPECT_EQ(copies, printed);
    }
    CPrintCopiesDlg declined(u"Report"_s);
    QTimer::singleShot(
        0, &declined, [&declined] { FindControl<QPushButton>(&declined, CPrintCopiesDlg::IDC_NO)->click(); });
    int copies = 3;
    EXPECT_FALSE(declined.Ask(copies));
    EXPECT_EQ(copies, 3);
}

TEST_F(ReportWindowsTest, PageSetupTurnsMarginsWithThePageAndLocksTheReportsOrientation)
{
    CPrinterSetup printer;
    printer.name = u"Office"_s;
    CReportPageSetupDlg dialog(false, 2, printer, {1000, 750, 1000, 500});
    dialog.show();
    using D = CReportPageSetupDlg;
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, D::IDC_PORTRAIT)->isChecked());
    FindControl<QRadioButton>(&dialog, D::IDC_LANDSCAPE)->click();
    EXPECT_EQ((std::array<double, 4>{Margin(&dialog, D::IDC_LEFT),
                  Margin(&dialog, D::IDC_TOP),
                  Margin(&dialog, D::IDC_RIGHT),
                  Margin(&dialog, D::IDC_BOTTOM)}),
        (std::array<double, 4>{0.75, 1.0, 0.5, 1.0}));
    FindControl<QRadioButton>(&dialog, D::IDC_PORTRAIT)->click();
    FindControl<QCheckBox>(&dialog, D::IDC_USE_DEFAULT)->click();
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, D::IDC_LANDSCAPE)->isChecked());
    EXPECT_FALSE(FindControl<QRadioButton>(&dialog, D::IDC_LANDSCAPE)->isEnabled());
    EXPECT_FALSE(FindControl<QRadioButton>(&dialog, D::IDC_PORTRAIT)->isEnabled());
    dialog.accept();
    EXPECT_TRUE(dialog.GetUseReportDefault());
    EXPECT_EQ(dialog.GetMargins(), (std::array<int, 4>{750, 1000, 500, 1000}));
    ASSERT_TRUE(dialog.GetPrinter().has_value());
    EXPECT_EQ(dialog.GetPrinter()->orientation, 2);
}
