#include <QAbstractItemModelTester>
#include <QApplication>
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
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportJobKey.h"
#include "reports/ReportListRules.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportProgress.h"
#include "reports/ReportRequest.h"
#include "reports/ui/PrintCopiesDlg.h"
#include "reports/ui/ReportListModel.h"
#include "reports/ui/ReportPageSetupDlg.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewDlg.h"
#include "reports/ui/ReportPrinterDialog.h"
#include "reports/ui/ReportProgressDlg.h"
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

// Escape in the "Please wait..." window stops the preparation: the steps after the one running are
// left, none fails.
TEST_F(ReportWindowsTest, EscapeInThePleaseWaitWindowCancelsTheStepsLeft)
{
    CReportTestAnalysis analysis(true);
    CReportJob *job = GetReportJobCache().GetJob(0,
        std::make_unique<CReportFilter>(),
        std::make_unique<CReportSettings>(analysis.reportSettings),
        BuildOptions(0, true, 1),
        0);
    CReportProgressDlg progress(nullptr);
    const auto previous = CReportStepRunner::InstallCoverPrinter(
        [&progress](int, const QString &) { QTest::keyClick(&progress, Qt::Key_Escape); });
    const unsigned mask = CReportJob::STEP_COVER_PAGE | CReportJob::STEP_CHECK_PRINTER | CReportJob::STEP_BUILD_TABLES;
    CReportStepRunner runner(*job, mask, &progress);
    EXPECT_FALSE(runner.Run());
    CReportStepRunner::InstallCoverPrinter(previous);
    EXPECT_EQ(runner.GetRemainingMask(), CReportJob::STEP_CHECK_PRINTER | CReportJob::STEP_BUILD_TABLES);
    EXPECT_EQ(job->GetErrorCode(), 0);
    DestroyReportJobCache();
}

// The favourite mark is the program's own where the desktop theme has no "starred" icon.
TEST_F(ReportWindowsTest, FavouritesAreMarkedWithoutADesktopTheme)
{
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    QTemporaryDir empty;
    QIcon::setThemeSearchPaths({empty.path()});
    QIcon::setThemeName(u"none"_s);
    CReportCatalog &catalog = GetReportCatalog();
    if (!catalog.IsFavorite(14))
        catalog.ToggleFavorite(14);
    CReportListModel model(catalog, false);
    model.SetIds({14});
    const QModelIndex favourite = model.index(0, COLUMN_FAVORITE);
    const QIcon mark = model.data(favourite, Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(mark.pixmap(16, 16).isNull());
    catalog.ToggleFavorite(14);
    EXPECT_FALSE(model.data(favourite, Qt::DecorationRole).isValid());
    model.SetIds({});
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
}

namespace {

class CPdfDefaultPrinter final : public IPrinterProvider
{
public:
    std::optional<CPrinterSetup> GetDefaultPrinter() override
    {
        CPrinterSetup setup;
        setup.name = QString::fromUtf16(PDF_PRINTER_NAME);
        return setup;
    }
    bool PrinterExists(const QString &name) override { return name == QStringView(PDF_PRINTER_NAME); }
};

// The PDF printer, whose check during a print's preparation presses Escape in the "Please wait..."
// window.
class CEscapingPrinter final : public IPrinterProvider
{
public:
    std::optional<CPrinterSetup> GetDefaultPrinter() override { return m_pdf.GetDefaultPrinter(); }
    bool PrinterExists(const QString &name) override
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"ReportProgressDlg"_s && window->isVisible())
                QTest::keyClick(window, Qt::Key_Escape);
        }
        return m_pdf.PrinterExists(name);
    }

private:
    CPdfDefaultPrinter m_pdf;
};

class CAcceptingPrinterDialog final : public IReportPrinterDialog
{
public:
    bool Choose(QWidget *, CPrinterSetup &) override { return true; }
};

// The print dialog as the user meets it: records the file it offers and is cancelled.
class CRecordingPrinterDialog final : public IReportPrinterDialog
{
public:
    bool Choose(QWidget *, CPrinterSetup &setup) override
    {
        offered = setup.outputFile;
        return false;
    }
    QString offered;
};

} // namespace

// Print on the PDF printer offers a file named after the report in the documents folder, or in the
// analysis's folder when the user has no documents folder.
TEST_F(ReportWindowsTest, PrintToAFileOffersAFolderThatExists)
{
    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
    CPdfDefaultPrinter printers;
    IPrinterProvider *previousPrinters = InstallPrinterProvider(&printers);
    CPrinterState state;
    CPrinterState *previousState = InstallPrinterState(&state);
    CRecordingPrinterDialog chooser;
    InstallReportPrinterDialog(&chooser);

    CReportTestAnalysis analysis(true);
    SReportsContext context;
    context.analysis = analysis.root.get();
    context.riskModel = &analysis.model;
    context.documentPath = home.filePath(u"analyses/press.qlx"_s);
    for (bool documents : {false, true}) {
        if (documents)
            ASSERT_TRUE(QDir(home.path()).mkpath(u"Documents"_s));
        CReportsDlg dialog(context, -1);
        dialog.EnsureInitialized();
        ASSERT_TRUE(dialog.SelectReport(1));
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PRINT)->click();
        EXPECT_EQ(
            chooser.offered, home.filePath((documents ? u"Documents"_s : u"analyses"_s) + u"/Risk Level Report.pdf"_s));
    }

    InstallReportPrinterDialog(nullptr);
    InstallPrinterState(previousState);
    InstallPrinterProvider(previousPrinters);
    for (const auto &[name, value] : {std::pair{"HOME", previousHome}, std::pair{"XDG_CONFIG_HOME", previousConfig}})
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
}

// A print the user stops with Escape while it is prepared ends quietly: no error message.
TEST_F(ReportWindowsTest, EscapeWhilePreparingAPrintShowsNoError)
{
    CScopedScriptedPrompt prompt;
    CEscapingPrinter printers;
    IPrinterProvider *previousPrinters = InstallPrinterProvider(&printers);
    CPrinterState state;
    CPrinterState *previousState = InstallPrinterState(&state);
    CAcceptingPrinterDialog chooser;
    InstallReportPrinterDialog(&chooser);
    CReportTestAnalysis analysis(true);
    SReportsContext context;
    context.analysis = analysis.root.get();
    context.riskModel = &analysis.model;
    {
        CReportsDlg dialog(context, -1);
        dialog.EnsureInitialized();
        ASSERT_TRUE(dialog.SelectReport(1));
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PRINT)->click();
    }
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    InstallReportPrinterDialog(nullptr);
    InstallPrinterState(previousState);
    InstallPrinterProvider(previousPrinters);
    DestroyReportJobCache();
}
