#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "core/services/MemoryChecklist.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportHeaderFooter.h"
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
#include "tests/support/ModalDriver.h"
#include "tests/support/NoIconTheme.h"
#include "tests/support/QtPrinters.h"
#include "ui/CheckCombo.h"
#include "ui/PageProgress.h"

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

// The Reports dialog's view of the analysis open.
SReportsContext ContextOf(CReportTestAnalysis &analysis)
{
    SReportsContext context;
    context.analysis = analysis.root.get();
    context.riskModel = &analysis.model;
    return context;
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
    const SReportsContext context = ContextOf(analysis);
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

// A header written with CR LF line breaks: shown, visited and closed without typing, it is stored as it
// was.
TEST_F(ReportWindowsTest, AnUntouchedHeaderIsStoredAsItWas)
{
    const QString text = u"Press shop\r\n&[Page]"_s;
    CReportHeaderFooter stored;
    stored.ResetHeader();
    stored.ResetFooter();
    stored.sections[CReportHeaderFooter::HEADER_LEFT] = text;
    stored.Save();
    {
        CReportsDlg dialog(SReportsContext{}, -1);
        dialog.EnsureInitialized();
        FindControl<QPlainTextEdit>(&dialog, CReportsDlg::IDC_HEADER_LEFT)->setFocus();
        FindControl<QPlainTextEdit>(&dialog, CReportsDlg::IDC_HEADER_MID)->setFocus();
        dialog.reject();
    }
    CReportHeaderFooter loaded;
    loaded.Load();
    EXPECT_EQ(loaded.sections[CReportHeaderFooter::HEADER_LEFT], text);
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

// Several copies with the Copies box emptied: Print prints nothing, as No would.
TEST_F(ReportWindowsTest, AnEmptiedCopiesBoxDeclines)
{
    CPrintCopiesDlg dialog(u"Machine / Sub-process Details Report"_s);
    QTimer::singleShot(0, &dialog, [&dialog] {
        FindControl<QRadioButton>(&dialog, CPrintCopiesDlg::IDC_MULTIPLE)->click();
        auto *copies = FindControl<QSpinBox>(&dialog, CPrintCopiesDlg::IDC_COPIES);
        copies->setFocus();
        QTest::keyClick(copies, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(copies, Qt::Key_Backspace);
        EXPECT_TRUE(copies->cleanText().isEmpty());
        FindControl<QPushButton>(&dialog, CPrintCopiesDlg::IDC_PRINT)->click();
    });
    int copies = 2;
    EXPECT_FALSE(dialog.Ask(copies));
    EXPECT_EQ(copies, 2);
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
    CScopedNoIconTheme noTheme;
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

    // In the dialog's list the mark is drawn centred in its cell.
    catalog.ToggleFavorite(14);
    CReportTestAnalysis analysis(true);
    const SReportsContext context = ContextOf(analysis);
    CReportsDlg dialog(context, -1);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *list = FindControl<QTableView>(&dialog, CReportsDlg::IDC_LIST);
    int row = 0;
    while (row < list->model()->rowCount() && list->model()->index(row, 0).data(Qt::UserRole).toInt() != 14)
        ++row;
    const QModelIndex cell = list->model()->index(row, COLUMN_FAVORITE);
    list->scrollTo(cell);
    const QRect rect = list->visualRect(cell);
    const QImage drawn = list->viewport()->grab(rect).toImage();
    const QRgb background = drawn.pixel(0, 0);
    int left = drawn.width(), right = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left) << "no mark drawn";
    EXPECT_NEAR((left + right) / 2.0, (drawn.width() - 1) / 2.0, 2.0) << left << " to " << right;
    catalog.ToggleFavorite(14);
    dialog.reject();
}

namespace {

// The user's home and configuration folders moved into a folder of the test's own, so that the
// documents folder is its "Documents", when there is one.
class CScopedHome
{
public:
    CScopedHome()
        : m_previousHome(qgetenv("HOME"))
        , m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u"config"_s)));
    }
    ~CScopedHome()
    {
        for (const auto &[name, value] :
            {std::pair{"HOME", m_previousHome}, std::pair{"XDG_CONFIG_HOME", m_previousConfig}})
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    QString Path() const { return m_home.path(); }
    QString FilePath(const QString &name) const { return m_home.filePath(name); }

private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    QByteArray m_previousConfig;
};

// Every text the report engine draws on the pages of the jobs it opens, in the preview and in print.
class CLoggingEngine final : public IReportPrintEngine
{
public:
    std::unique_ptr<IReportPrintJob> OpenJob(const QString &templatePath, QString *reason) override
    {
        std::unique_ptr<IReportPrintJob> job = m_engine.OpenJob(templatePath, reason);
        if (job)
            job->SetDrawnTextLog(
                [this](int, const QRectF &, const QRectF &, const QString &text, bool) { drawn << text; });
        return job;
    }
    QStringList drawn;

private:
    CReportPrintEngine m_engine;
};

// The report engine on the templates of the source tree, with an analysis that has rows to print.
class CScopedReportTemplates
{
public:
    CScopedReportTemplates()
        : m_previousEngine(InstallReportPrintEngine(&engine))
    {
        QFile::link(QDir(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/reports")).absolutePath(),
            m_home.filePath(u"Reports"_s));
        qputenv("QUILLESTRA_HOME", QFile::encodeName(m_home.path()));
        DestroyReportCatalog();
        CQVInfo *task = analysis.Task(*analysis.User(*analysis.SubProcess(u"Press"_s), u"Operator"_s), u"Load"_s);
        analysis.Hazard(*task, u"Mechanical"_s, u"Crushing"_s);
        context = ContextOf(analysis);
    }
    ~CScopedReportTemplates()
    {
        DestroyReportJobCache();
        InstallReportPrintEngine(m_previousEngine);
        qunsetenv("QUILLESTRA_HOME");
    }

    CLoggingEngine engine;
    CReportTestAnalysis analysis{true};
    SReportsContext context;

private:
    QTemporaryDir m_home;
    IReportPrintEngine *m_previousEngine;
};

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

// The PDF printer, and the printer state of the test's own.
class CScopedPdfPrinter
{
public:
    CScopedPdfPrinter()
        : m_previousPrinters(InstallPrinterProvider(&m_printers))
        , m_previousState(InstallPrinterState(&state))
    {
    }
    ~CScopedPdfPrinter()
    {
        InstallPrinterState(m_previousState);
        InstallPrinterProvider(m_previousPrinters);
    }

    CPrinterState state;

private:
    CPdfDefaultPrinter m_printers;
    IPrinterProvider *m_previousPrinters;
    CPrinterState *m_previousState;
};

// The print dialog, accepted as it opens or cancelled; records the file it offers.
class CScriptedPrinterDialog final : public IReportPrinterDialog
{
public:
    explicit CScriptedPrinterDialog(bool accept)
        : m_accept(accept)
        , m_previous(InstallReportPrinterDialog(this))
    {
    }
    ~CScriptedPrinterDialog() override { InstallReportPrinterDialog(m_previous); }
    bool Choose(QWidget *, CPrinterSetup &setup) override
    {
        offered = setup.outputFile;
        return m_accept;
    }
    QString offered;

private:
    bool m_accept;
    IReportPrinterDialog *m_previous;
};

enum class FolderState
{
    Missing,
    Writable,
    ReadOnly
};

// Makes path a folder in that state; false when it cannot be made read-only for the user running the
// test (the superuser writes everywhere).
bool SetFolder(const QString &path, FolderState state)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(path).removeRecursively();
    if (state == FolderState::Missing)
        return true;
    QDir().mkpath(path);
    if (state == FolderState::Writable)
        return true;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return !QFileInfo(path).isWritable();
}

// Presses Escape in a "Please wait..." window as soon as it shows, once, after letting the first skip
// of them run.
class CEscapeWhenWaiting
{
public:
    explicit CEscapeWhenWaiting(int skip = 0)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, skip]() mutable {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == u"ReportProgressDlg"_s && window->isVisible()
                    && !window->property("seen").toBool()) {
                    window->setProperty("seen", true);
                    if (skip-- > 0)
                        continue;
                    m_timer.stop();
                    pressed = true;
                    QTest::keyClick(window, Qt::Key_Escape);
                    return;
                }
            }
        });
        m_timer.start();
    }
    bool pressed = false;

private:
    QTimer m_timer;
};

} // namespace

// Print on the PDF printer offers a file named after the report, and Export opens its file dialog, in
// one folder: the documents folder, else the analysis's folder, else the home folder; a folder that
// is missing or that the user cannot write to is passed over.
TEST_F(ReportWindowsTest, PrintToAFileAndExportOfferAFolderThatCanBeWritten)
{
    CScopedHome home;
    CScopedPdfPrinter printer;
    CScriptedPrinterDialog printDialog(false);
    CScopedReportTemplates reports;
    const QString documents = home.FilePath(u"Documents"_s);
    const QString analyses = home.FilePath(u"analyses"_s);
    const struct
    {
        FolderState documents;
        FolderState analyses;
        bool saved;
        QString expected;
    } cases[] = {
        {FolderState::Missing, FolderState::Writable, true, analyses},
        {FolderState::Writable, FolderState::Writable, true, documents},
        {FolderState::Missing, FolderState::Missing, true, home.Path()},
        {FolderState::Missing, FolderState::Writable, false, home.Path()},
        {FolderState::ReadOnly, FolderState::Writable, true, analyses},
        {FolderState::ReadOnly, FolderState::ReadOnly, true, home.Path()},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.expected.toStdString());
        if (!SetFolder(documents, each.documents) || !SetFolder(analyses, each.analyses))
            continue;
        reports.context.documentPath = each.saved ? analyses + u"/press.qlx"_s : QString();
        CReportsDlg dialog(reports.context, -1);
        dialog.EnsureInitialized();
        ASSERT_TRUE(dialog.SelectReport(1));
        printer.state.printer.reset();
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PRINT)->click();
        EXPECT_EQ(printDialog.offered, each.expected + u"/Risk Level Report.pdf"_s);

        QString started;
        QString offered;
        // The report is prepared before the file dialog opens: up to 30 s on a busy machine.
        OnNextModal<QFileDialog>(
            [&started, &offered](QFileDialog *files) {
                started = files->directory().absolutePath();
                offered = files->selectedFiles().value(0);
                files->reject();
            },
            6000);
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_EXPORT)->click();
        EXPECT_EQ(started, each.expected);
        // Named after the report; the type chosen adds its extension.
        EXPECT_EQ(offered, each.expected + u"/Risk Level Report"_s);
    }
    SetFolder(documents, FolderState::Missing);
    SetFolder(analyses, FolderState::Missing);
}

// A print to a file after another offers the report's own name, in the folder the last file went to
// while that folder can still be written to.
TEST_F(ReportWindowsTest, PrintToAFileOffersTheReportsNameWhereTheLastFileWent)
{
    CScopedHome home;
    CScopedPdfPrinter printer;
    CScriptedPrinterDialog printDialog(false);
    CReportTestAnalysis analysis(true);
    const SReportsContext context = ContextOf(analysis);
    const QString last = home.FilePath(u"customers/mine.pdf"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(last).path()));
    CReportsDlg dialog(context, -1);
    dialog.EnsureInitialized();
    ASSERT_TRUE(dialog.SelectReport(14));
    for (const QString &expected :
        {home.FilePath(u"customers/User Report.pdf"_s), home.FilePath(u"User Report.pdf"_s)}) {
        printer.state.printer = *CPdfDefaultPrinter().GetDefaultPrinter();
        printer.state.printer->outputFile = last;
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PRINT)->click();
        EXPECT_EQ(printDialog.offered, expected);
        QDir(QFileInfo(last).path()).removeRecursively();
    }
}

// Escape in the "Please wait..." window stops a print to a file, a preview, an export and the follow-up
// report quietly: no file, no preview, no export file dialog, and no error, not even one an earlier
// failed preparation left.
namespace {

constexpr int SETTING_DETAILS_REPORT = 113;

// The Reports dialog on the Risk Level Report of an analysis with rows, printing to the PDF printer's
// file "Risk Level Report.pdf" in a folder of the test's own; the print dialog is accepted as it opens.
class ReportPrintTest : public ReportWindowsTest
{
protected:
    ReportPrintTest()
    {
        pdf.outputFile = folder.filePath(u"Risk Level Report.pdf"_s);
        printer.state.printer = pdf;
        dialog.EnsureInitialized();
    }
    void SetUp() override { ASSERT_TRUE(dialog.SelectReport(1)); }
    void Click(int button) { FindControl<QPushButton>(&dialog, button)->click(); }

    CScopedScriptedPrompt prompt;
    CScopedReportTemplates reports;
    CScopedPdfPrinter printer;
    CScriptedPrinterDialog printDialog{true};
    QTemporaryDir folder;
    CPrinterSetup pdf = *CPdfDefaultPrinter().GetDefaultPrinter();
    CReportsDlg dialog{reports.context, -1};
};

} // namespace

TEST_F(ReportPrintTest, EscapeWhilePreparingStopsQuietly)
{

    // A preparation that failed: the printer has gone.
    printer.state.printer->name = u"Gone"_s;
    IPrinterProvider *pdfPrinters = InstallPrinterProvider(nullptr);
    Click(CReportsDlg::IDC_PRINT);
    InstallPrinterProvider(pdfPrinters);
    ASSERT_EQ(prompt->GetShown().size(), 1);
    prompt->ClearShown();

    for (int button : {CReportsDlg::IDC_PRINT, CReportsDlg::IDC_PREVIEW, CReportsDlg::IDC_EXPORT}) {
        SCOPED_TRACE(button);
        printer.state.printer = pdf;
        // A preview or a file dialog that opens all the same is closed, so that the test goes on.
        bool opened = false;
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&opened] {
            QWidget *modal = QApplication::activeModalWidget();
            if (qobject_cast<CReportPreviewDlg *>(modal) || qobject_cast<QFileDialog *>(modal)) {
                opened = true;
                static_cast<QDialog *>(modal)->reject();
            }
        });
        closer.start();
        CEscapeWhenWaiting escape;
        Click(button);
        EXPECT_TRUE(escape.pressed);
        EXPECT_FALSE(opened);
        EXPECT_FALSE(QFile::exists(pdf.outputFile));
        EXPECT_TRUE(prompt->GetShown().isEmpty()) << qPrintable(prompt->GetShown().value(0).text);
    }

    // The follow-up report of a process analysis stopped: the report printed is kept.
    const int alwaysOnce = 0;
    GetSettingsStore().SetValue(SETTING_DETAILS_REPORT, &alwaysOnce, nullptr);
    printer.state.printer = pdf;
    CEscapeWhenWaiting escape(1);
    Click(CReportsDlg::IDC_PRINT);
    EXPECT_TRUE(escape.pressed);
    EXPECT_TRUE(QFile::exists(pdf.outputFile));
    EXPECT_TRUE(prompt->GetShown().isEmpty()) << qPrintable(prompt->GetShown().value(0).text);
}

namespace {

// The text of a PDF as pdftotext reads it, every run of white space made one space; empty when there
// is none.
QString PdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

} // namespace

// Printed to a PDF file, the follow-up report goes to a file of its own beside the report's, which
// keeps the report printed.
TEST_F(ReportPrintTest, PrintToAFileKeepsTheReportAndPutsTheFollowUpBesideIt)
{
    const int alwaysOnce = 0;
    GetSettingsStore().SetValue(SETTING_DETAILS_REPORT, &alwaysOnce, nullptr);
    Click(CReportsDlg::IDC_PRINT);

    EXPECT_TRUE(prompt->GetShown().isEmpty()) << qPrintable(prompt->GetShown().value(0).text);
    const QString report = PdfText(pdf.outputFile);
    const QString followUp = PdfText(folder.filePath(u"Machine Sub-process Details Report.pdf"_s));
    EXPECT_TRUE(report.contains(u"Report: Risk Level Report"_s)) << qPrintable(report);
    EXPECT_FALSE(followUp.isEmpty());
    EXPECT_FALSE(followUp.contains(u"Risk Level Report"_s)) << qPrintable(followUp);
    EXPECT_EQ(printer.state.printer->outputFile, pdf.outputFile);
}

// "&[Time]" in a header and a footer section shows the time in the system's own form on the pages
// of the preview and of the print.
TEST_F(ReportPrintTest, TimeInTheHeaderAndFooterFollowsTheSystemsTimeFormat)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FindControl<QPlainTextEdit>(&dialog, CReportsDlg::IDC_HEADER_RIGHT)->setPlainText(u"Header &[Time]"_s);
    FindControl<QPlainTextEdit>(&dialog, CReportsDlg::IDC_FOOTER_LEFT)->setPlainText(u"Footer &[Time]"_s);
    // The page on the screen, drawn however soon the preview is closed.
    OnNextModal<CReportPreviewDlg>(
        [](CReportPreviewDlg *preview) {
            preview->GetPreview()->grab();
            preview->reject();
        },
        6000);
    Click(CReportsDlg::IDC_PREVIEW);
    const QStringList previewed = reports.engine.drawn;
    reports.engine.drawn.clear();
    Click(CReportsDlg::IDC_PRINT);
    QLocale::setDefault(previous);
    EXPECT_TRUE(QFile::exists(pdf.outputFile));
    // Some locale data put a narrow no-break space before "AM".
    static const QRegularExpression time(u"^(Header|Footer) \\d{1,2}:\\d\\d[ \\x{202F}][AP]M$"_s);
    for (const QStringList &drawn : {previewed, reports.engine.drawn}) {
        EXPECT_TRUE(drawn.filter(time).filter(u"Header"_s).size() >= 1) << qPrintable(drawn.join(u" | "_s));
        EXPECT_TRUE(drawn.filter(time).filter(u"Footer"_s).size() >= 1) << qPrintable(drawn.join(u" | "_s));
    }
}

namespace {

// Presses Cancel in the progress window of a print or export once it shows a page after the first,
// or with atLastPage once it shows the last page (while that page's step lets the windows work);
// keeps what it showed then, and whether the "Please wait..." window of the preparation was still
// on the screen.
class CCancelHalfWay
{
public:
    explicit CCancelHalfWay(bool atLastPage = false)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, atLastPage] {
            QWidget *progress = nullptr;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1StringView(CPageProgress::OBJECT_NAME) && window->isVisible())
                    progress = window;
            }
            if (!progress)
                return;
            // The pages are laid out first; the count is known from the first page output on.
            const QString message = FindControl<QLabel>(progress, 1151)->text();
            if (message.startsWith(u"Laying out page "_s))
                laidOut = true;
            static const QRegularExpression page(u"^Page (\\d+) of (\\d+)$"_s);
            const QRegularExpressionMatch match = page.match(message);
            if (!match.hasMatch())
                return;
            const bool last = match.captured(1) == match.captured(2);
            if (atLastPage ? !last : match.captured(1) == u"1"_s)
                return;
            shown = message;
            for (QWidget *window : QApplication::topLevelWidgets())
                waitShown = waitShown || (window->objectName() == u"ReportProgressDlg"_s && window->isVisible());
            m_timer.stop();
            FindControl<QPushButton>(progress, 1014)->click();
        });
        m_timer.start();
    }
    QString shown;
    bool laidOut = false;
    bool waitShown = false;

private:
    QTimer m_timer;
};

class CPdfExportTo final : public IReportExportChooser
{
public:
    explicit CPdfExportTo(const QString &path)
        : m_path(path)
        , m_previous(InstallReportExportChooser(this))
    {
    }
    ~CPdfExportTo() override { InstallReportExportChooser(m_previous); }
    std::optional<SReportExportChoice> ChooseExport() override
    {
        return SReportExportChoice{ReportExportFormat::Pdf, m_path};
    }

private:
    QString m_path;
    IReportExportChooser *m_previous;
};

} // namespace

// A report of many pages printed to a PDF file or exported, cancelled from the progress window
// half-way: the output stops quietly and the file that was there is left as it was, with no other
// file beside it; the window showed the pages, and the "Please wait..." window was gone.
TEST_F(ReportPrintTest, CancelHalfWayLeavesTheOldFile)
{
    CReportTestAnalysis &analysis = reports.analysis;
    CQVInfo *task = analysis.Task(*analysis.User(*analysis.SubProcess(u"Cell"_s), u"Setter"_s), u"Change tools"_s);
    for (int i = 0; i < 1500; ++i)
        analysis.Hazard(*task, u"Mechanical"_s, u"Drawing-in at roller %1"_s.arg(i));
    CPdfExportTo exportTo(pdf.outputFile);
    for (int button : {CReportsDlg::IDC_PRINT, CReportsDlg::IDC_EXPORT}) {
        SCOPED_TRACE(button);
        QFile old(pdf.outputFile);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        CCancelHalfWay cancel;
        Click(button);
        static const QRegularExpression pages(u"^Page (\\d+) of (\\d+)$"_s);
        const QRegularExpressionMatch match = pages.match(cancel.shown);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(cancel.shown);
        EXPECT_LT(match.captured(1).toInt(), match.captured(2).toInt());
        // The export goes on from the pages the print laid out.
        EXPECT_EQ(cancel.laidOut, button == CReportsDlg::IDC_PRINT);
        EXPECT_FALSE(cancel.waitShown);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old");
        old.close();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Risk Level Report.pdf"_s});
        EXPECT_TRUE(prompt->GetShown().isEmpty()) << qPrintable(prompt->GetShown().value(0).text);
    }
}

// A Cancel pressed while the last page is output still stops the output: the file that was there
// stays as it was.
TEST_F(ReportPrintTest, CancelAtTheLastPageLeavesTheOldFile)
{
    CPdfExportTo exportTo(pdf.outputFile);
    for (int button : {CReportsDlg::IDC_PRINT, CReportsDlg::IDC_EXPORT}) {
        SCOPED_TRACE(button);
        QFile old(pdf.outputFile);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        CCancelHalfWay cancel(true);
        Click(button);
        ASSERT_TRUE(cancel.shown.startsWith(u"Page "_s)) << qPrintable(cancel.shown);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_TRUE(old.readAll() == "old") << "the output was written";
        old.close();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Risk Level Report.pdf"_s});
    }
}

// A print or an export started from the keyboard gives the keys back to the Reports dialog when its
// progress window goes: the dialog is the active window, the control that had the keys has them
// again with its focus frame, and Tab goes on from it.
TEST_F(ReportPrintTest, TheKeysComeBackAfterAPrintOrAnExport)
{
    const QString exported = folder.filePath(u"Exported.pdf"_s);
    CPdfExportTo exportTo(exported);
    // As the program runs it: modal over the main window.
    QMainWindow main;
    main.resize(800, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    dialog.setParent(&main, dialog.windowFlags());
    const auto unparent = qScopeGuard([this] { dialog.setParent(nullptr); });
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // A keyboard user's way in: the focus frame shows from the first Tab on.
    QTest::keyClick(&dialog, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return dialog.isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    const auto progressShown = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
            return window->objectName() == QLatin1StringView(CPageProgress::OBJECT_NAME) && window->isVisible();
        });
    };
    for (const auto &[letter, button, file] : {std::tuple{Qt::Key_P, CReportsDlg::IDC_PRINT, pdf.outputFile},
             std::tuple{Qt::Key_X, CReportsDlg::IDC_EXPORT, exported}}) {
        SCOPED_TRACE(button);
        QWidget *from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(from, letter, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file) && !progressShown(); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &dialog; }, 5000))
            << "active: "
            << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none");
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && dialog.isAncestorOf(focus))
            << "focus on " << (focus ? focus->metaObject()->className() : "nothing");
        EXPECT_TRUE(focus->hasFocus());
        EXPECT_TRUE(dialog.testAttribute(Qt::WA_KeyboardFocusChange)) << "no focus frame shows";
        QTest::keyClick(focus, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), focus);
        EXPECT_TRUE(dialog.isAncestorOf(QApplication::focusWidget()));
        EXPECT_TRUE(prompt->GetShown().isEmpty()) << qPrintable(prompt->GetShown().value(0).text);
    }
}

// The filter fields show {All} from the start and take no typing: what the report holds is chosen in
// their lists, and the field shows that choice.
TEST_F(ReportWindowsTest, FilterFieldsShowAllAndTakeNoTyping)
{
    CReportTestAnalysis analysis(true);
    CQVInfo *task = analysis.Task(*analysis.User(*analysis.SubProcess(u"Press"_s), u"Operator"_s), u"Load"_s);
    analysis.Hazard(*task, u"Mechanical"_s, u"Crushing"_s);
    const SReportsContext context = ContextOf(analysis);
    CReportsDlg dialog(context, -1);
    dialog.show();
    ASSERT_TRUE(dialog.SelectReport(1));
    const QList<CCheckCombo *> fields = dialog.findChildren<CCheckCombo *>();
    ASSERT_FALSE(fields.isEmpty());
    for (CCheckCombo *field : fields)
        EXPECT_EQ(field->GetText(), u"{All}"_s);
    // "Selected" opens the user field.
    auto *users = dialog.findChild<QComboBox *>(u"choice1"_s);
    ASSERT_NE(users, nullptr);
    users->setCurrentIndex(1);
    const auto open = std::find_if(fields.begin(), fields.end(), [](CCheckCombo *field) { return field->isEnabled(); });
    ASSERT_NE(open, fields.end());
    CCheckCombo *field = *open;
    EXPECT_TRUE(field->GetEdit()->isReadOnly());
    field->GetEdit()->setFocus();
    QTest::keyClicks(field->GetEdit(), u"Nobody"_s);
    EXPECT_EQ(field->GetText(), u"{All}"_s);
    field->GetList()->SetItemChecked(0, true);
    EXPECT_EQ(field->GetText(), u"{%1}"_s.arg(field->GetList()->GetItemText(0)));
}
