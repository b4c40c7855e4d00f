/*
 * Runs report jobs through the job cache against a fake print engine, fake printers and a fake
 * checklist loader, so that step order, caching, error codes and printer handling can be checked
 * without a real printer. A test asks the fixture for a job, which the cache makes or finds again,
 * then prepares, prints or exports it and compares what the fakes recorded with what it expects.
 * The fakes are installed process-wide for the length of one test and taken out again afterwards.
 * The last tests call the request functions directly, for data stamps, availability, settings and
 * options.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/records/TaskInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/MemoryChecklist.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportChecklist.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportEngine.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportProgress.h"
#include "reports/ReportRequest.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What the fake engine was asked, shared by its jobs.
struct SEngineLog
{
    // File names without their folder, so that expectations do not depend on where the templates
    // are.
    QStringList opened;
    // Raised by the destructor of a print job, so it shows when the cache has dropped a job that
    // had its template open.
    int closed = 0;
    int selected = 0;
    int bound = 0;
    QList<CPrinterSetup> printers;
    // Both switches are read at the moment of the call, so a test can turn them on and off for a
    // job that is already open.
    bool failPrint = false;
    bool failBind = false;
    int exported = 0;
};

// Stands in for an opened template and counts calls in the shared log. Binding and printing fail
// on request and the other calls succeed, so an expected failure has a single source.
class CFakePrintJob final : public IReportPrintJob
{
public:
    explicit CFakePrintJob(SEngineLog &log)
        : m_log(log)
    {
    }
    ~CFakePrintJob() override { ++m_log.closed; }
    bool BindTable(int, const CReportDataObject &) override
    {
        // Counted before the answer is chosen, so a refused table counts as well.
        ++m_log.bound;
        return !m_log.failBind;
    }
    bool CheckBindings() override { return true; }
    void SelectPrinter(const CPrinterSetup &setup) override
    {
        ++m_log.selected;
        m_log.printers.append(setup);
    }
    void SetMargins(int, int, int, int) override { }
    int GetPageCount() override { return 1; }
    void PaintPage(QPainter &, int) override { }
    bool Print(int, bool, const ReportOutputProgress &) override { return !m_log.failPrint; }
    bool Export(const SReportExportChoice &, const ReportOutputProgress &) override
    {
        // A count still at 0 after an export shows that the job stopped before it reached the
        // engine.
        ++m_log.exported;
        return true;
    }
    // A fixed text that OutputFailuresAndQuietCancels expects to get back from the report job word
    // for word.
    QString GetErrorText() const override { return u"/tmp/out.pdf: No space left on device"_s; }

private:
    // Belongs to the engine, which therefore has to outlive its print jobs; the destructor above
    // still writes to it.
    SEngineLog &m_log;
};

// Opens any path without looking at the disk and leaves the error string alone. A template that
// cannot be opened is played by installing no engine at all, as in TemplateAndAttachFailures.
class CFakeEngine final : public IReportPrintEngine
{
public:
    std::unique_ptr<IReportPrintJob> OpenJob(const QString &path, QString *) override
    {
        log.opened.append(QFileInfo(path).fileName());
        return std::make_unique<CFakePrintJob>(log);
    }
    SEngineLog log;
};

// The default printer and the installed names are set independently, so a test can have a chosen
// printer that exists while there is no default.
class CFakePrinters final : public IPrinterProvider
{
public:
    std::optional<CPrinterSetup> GetDefaultPrinter() override { return defaultPrinter; }
    bool PrinterExists(const QString &name) override { return installed.contains(name); }
    std::optional<CPrinterSetup> defaultPrinter;
    QStringList installed;
};

class CCancelChooser final : public IReportExportChooser
{
public:
    std::optional<SReportExportChoice> ChooseExport() override { return std::nullopt; }
};

class CRecordingView final : public IReportProgressView
{
public:
    void ShowStep(const QString &text) override { steps.append(text); }
    // The cancel function is dropped, so no run is cancelled through this view.
    void SetCancel(std::function<void()>) override { }
    QStringList steps;
};

// Records what the list reports asked of the checklist; its full copy, when asked to give one, holds
// the one sub-process named.
class CFakeChecklistLoader final : public IReportChecklistLoader
{
public:
    // Keeps the argument of each call, so the list tells both how often a reload was asked for and
    // whether an analysis was reported open.
    void ReloadActive(bool analysisOpen) override { reloads.append(analysisOpen); }
    std::unique_ptr<IDynamicChecklist> LoadFullCopy() override
    {
        // Counted before the empty check, so an attempt that yields no copy is counted too.
        ++copies;
        if (copySubProcess.isEmpty())
            return nullptr;
        auto copy = std::make_unique<CMemoryChecklist>();
        // The list has to be there before its sub-item can be added under it.
        copy->AddItem(ChecklistLists::SUB_PROCESSES, QString(), false);
        copy->AddSubItem(ChecklistLists::SUB_PROCESSES, QString(), copySubProcess, false);
        return copy;
    }
    QList<bool> reloads;
    int copies = 0;
    QString copySubProcess;
};

// Gives each test a process analysis with one hazard, two installed printers and the fakes in
// place of the process-wide engine, printer provider and printer state. The previous ones are kept
// and put back, so tests do not affect each other.
class ReportJobTest : public testing::Test
{
protected:
    ReportJobTest()
        : analysis(true)
        , m_previousEngine(InstallReportPrintEngine(&engine))
        , m_previousPrinters(InstallPrinterProvider(&printers))
        , m_previousState(InstallPrinterState(&state))
    {
        CQVInfo *user = analysis.User(*analysis.SubProcess(u"Press"_s), u"Operator"_s);
        analysis.Hazard(*analysis.Task(*user, u"Run"_s), u"Mechanical"_s, u"Crushing"_s);
        // The three numbers are all 1, so a different value found later in the application's
        // printer must have been written by the code under test.
        printers.defaultPrinter = CPrinterSetup{u"Office"_s, 1, 1, 1, false};
        printers.installed = {u"Office"_s, u"Plotter"_s};
    }
    ~ReportJobTest() override
    {
        // The cache goes first: its jobs own print jobs that write to engine.log when they are
        // destroyed, and engine is a member that dies only after this body.
        DestroyReportJobCache();
        DestroyReportCatalog();
        InstallPrinterState(m_previousState);
        InstallPrinterProvider(m_previousPrinters);
        InstallReportPrintEngine(m_previousEngine);
    }

    // Asks the cache for a job with fresh copies of the filter and the settings. Calls with the
    // same arguments describe the same request and give the same job back; another stamp, such as
    // 8 for 7, stands for changed data and gives a new one.
    CReportJob *Get(int reportId, CReportFilter filter = {}, quint32 stamp = 7, bool useDefault = true)
    {
        return GetReportJobCache().GetJob(reportId,
            std::make_unique<CReportFilter>(filter),
            std::make_unique<CReportSettings>(analysis.reportSettings),
            BuildOptions(reportId, useDefault, 1),
            stamp);
    }

    // These members are declared before the saved pointers because members are built in
    // declaration order: the addresses passed to the install functions then belong to finished
    // objects.
    CReportTestAnalysis analysis;
    CFakeEngine engine;
    CFakePrinters printers;
    CPrinterState state;

private:
    IReportPrintEngine *m_previousEngine;
    IPrinterProvider *m_previousPrinters;
    CPrinterState *m_previousState;
};

} // namespace

TEST_F(ReportJobTest, PreparesInOrderAndReusesTheCachedJob)
{
    CRecordingView view;
    CReportJob *job = Get(0);
    // 0x1F asks for all five steps. Bit 0x10, the printer check, runs first although it is the
    // highest; 0x07 covers the tables and the template, and 0x08 formats for the printer.
    ASSERT_TRUE(job->Prepare(0x1F, &view));
    EXPECT_EQ(view.steps,
        QStringList({u"Checking Printer Setup..."_s,
            u"Building Tables..."_s,
            u"Preparing Report..."_s,
            u"Attaching Tables..."_s,
            u"Formatting For Selected Printer..."_s}));
    EXPECT_EQ(engine.log.opened, QStringList{u"quillls.RPT"_s});
    // One binding for each of the eight tables the job holds.
    EXPECT_EQ(engine.log.bound, 8);
    ASSERT_EQ(job->GetTables().size(), 8u);
    EXPECT_EQ(job->GetTables()[1]->GetLabel(), u"AssMain"_s);
    // The report's own orientation was written into the application's printer.
    EXPECT_EQ(state.printer->orientation, 2);

    // Unchanged: only the printer check runs again, no formatting.
    CReportJob *again = Get(0);
    EXPECT_EQ(again, job);
    view.steps.clear();
    // 0x18 leaves out the table and template steps, already done for this job. The printer is
    // found as it was, so formatting is skipped and the engine's selection count stays at 1.
    ASSERT_TRUE(again->Prepare(0x18, &view));
    EXPECT_EQ(view.steps, QStringList{u"Checking Printer Setup..."_s});
    EXPECT_EQ(engine.log.selected, 1);

    // A changed printer setting makes only the formatting run again: the selection count goes from
    // 1 to 2, while the template stays opened once.
    state.printer->paperSize = 9;
    view.steps.clear();
    ASSERT_TRUE(again->Prepare(0x18, &view));
    EXPECT_EQ(view.steps, QStringList({u"Checking Printer Setup..."_s, u"Formatting For Selected Printer..."_s}));
    EXPECT_EQ(engine.log.selected, 2);
    EXPECT_EQ(engine.log.opened.size(), 1);
}

TEST_F(ReportJobTest, ChangedRequestsGiveNewJobsAndTheSixthEvictsTheFirst)
{
    CReportJob *first = Get(0);
    // Preparing opens a template for this job alone, so the closed count can later tell that it
    // was this one that was evicted.
    ASSERT_TRUE(first->Prepare(0x07));
    EXPECT_NE(Get(0, {}, 8), first);
    CReportFilter filter;
    filter.m_flags = CReportFilter::USERS;
    filter.m_users = {u"Operator"_s};
    EXPECT_NE(Get(0, filter), first);
    // Three requests for report 0 so far: stamp 7, stamp 8, and stamp 7 with a user filter.
    EXPECT_EQ(GetReportJobCache().GetCount(), 3);
    Get(1);
    Get(8);
    EXPECT_EQ(GetReportJobCache().GetCount(), 5);
    EXPECT_EQ(engine.log.closed, 0);
    // The sixth request: the count stays at 5, and the one closed template belongs to the first
    // job.
    Get(9);
    EXPECT_EQ(GetReportJobCache().GetCount(), 5);
    EXPECT_EQ(engine.log.closed, 1);
    CReportJob *rebuilt = Get(0);
    // Checked by its state and not by its address, since a new job may be given the memory of the
    // evicted one.
    EXPECT_FALSE(rebuilt->AreTablesBuilt());
}

TEST_F(ReportJobTest, NoRecordsFailsAtBuildingTablesAndLeavesTheEngineAlone)
{
    CReportFilter filter;
    filter.m_flags = CReportFilter::USERS;
    // No user of the analysis has this name, so the filter leaves no rows.
    filter.m_users = {u"Nobody"_s};
    CReportJob *job = Get(0, filter);
    CRecordingView view;
    CReportStepRunner runner(*job, 0x1F, &view);
    EXPECT_FALSE(runner.Run());
    // The run ends at the failing step, and the later bits of 0x1F are not reported as remaining.
    EXPECT_EQ(runner.GetRemainingMask(), 0x01u);
    EXPECT_EQ(view.steps.last(), u"Building Tables..."_s);
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_NO_RECORDS);
    QString message;
    ASSERT_TRUE(job->GetErrorMessage(message));
    EXPECT_TRUE(message.startsWith(u"The resulting data set for the selected report has no records."_s));
    EXPECT_TRUE(engine.log.opened.isEmpty());
    EXPECT_TRUE(job->GetTables().empty());
    // A failed job stays in the cache, so its error can still be read by asking for the same
    // request.
    EXPECT_EQ(Get(0, filter), job);
}

TEST_F(ReportJobTest, CoverStepAloneEndsWell)
{
    int printed = 0;
    // The replacement captures a local variable by reference, so the previous cover printer has to
    // be put back before the test returns.
    const auto previous = CReportStepRunner::InstallCoverPrinter([&printed](int copies, const QString &printer) {
        printed += copies;
        EXPECT_TRUE(printer.isEmpty());
    });
    // The job has not been prepared; the cover step does not need it to be.
    CReportStepRunner runner(*Get(0), CReportJob::STEP_COVER_PAGE, nullptr);
    EXPECT_TRUE(runner.Run());
    EXPECT_EQ(printed, 1);
    CReportStepRunner::InstallCoverPrinter(previous);
}

TEST_F(ReportJobTest, PrinterCheckKeepsAChosenPrinterAndFailsOnlyWithoutAny)
{
    // With no default to fall back on, the check can pass only because the chosen printer is
    // installed.
    printers.defaultPrinter.reset();
    state.printer = CPrinterSetup{u"Plotter"_s, 2, 5, 1, false};
    CReportJob *job = Get(14);
    EXPECT_TRUE(job->CheckPrinter());
    EXPECT_EQ(state.printer->name, u"Plotter"_s);

    // Now the chosen printer is gone as well. The check fails and also clears the application's
    // printer, so no stale name is left behind.
    printers.installed.clear();
    EXPECT_FALSE(job->CheckPrinter());
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_NO_PRINTER);
    EXPECT_FALSE(state.printer.has_value());
    QString message;
    ASSERT_TRUE(job->GetErrorMessage(message));
    EXPECT_TRUE(message.startsWith(u"There is no default printer.\n"_s));
}

TEST_F(ReportJobTest, WithoutAnyPrinterOnlyPrintingFails)
{
    printers.defaultPrinter.reset();
    printers.installed.clear();
    CReportJob *job = Get(0);
    // Only printing carries 0x10, the step that fails without a printer. Preview adds 0x08 to the
    // 0x07 that export needs.
    EXPECT_EQ(GetPrepareMask(*job, ReportOutput::Preview), 0x0Fu);
    EXPECT_EQ(GetPrepareMask(*job, ReportOutput::Print), 0x1Fu);
    EXPECT_EQ(GetPrepareMask(*job, ReportOutput::Export), 0x07u);
    ASSERT_TRUE(job->Prepare(GetPrepareMask(*job, ReportOutput::Preview)));
    EXPECT_EQ(engine.log.selected, 0);
    // Bit 0x08 remains because no printer was selected, so preview asks for it again, while export
    // has nothing left to prepare.
    EXPECT_EQ(GetPrepareMask(*job, ReportOutput::Preview), 0x08u);
    EXPECT_EQ(GetPrepareMask(*job, ReportOutput::Export), 0u);

    EXPECT_FALSE(job->Prepare(GetPrepareMask(*job, ReportOutput::Print)));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_NO_PRINTER);
    printers.defaultPrinter = CPrinterSetup{u"Office"_s, 1, 1, 1, false};
    printers.installed = {u"Office"_s};
    // The same job recovers once a printer exists; the earlier failure does not stick.
    EXPECT_TRUE(job->Prepare(GetPrepareMask(*job, ReportOutput::Print)));
    EXPECT_EQ(engine.log.selected, 1);
}

TEST_F(ReportJobTest, OutputFailuresAndQuietCancels)
{
    CReportJob *job = Get(0);
    ASSERT_TRUE(job->Prepare(0x1F));
    // Zero copies print nothing, and the false result comes without an error code, so there is
    // nothing to report to the user.
    EXPECT_FALSE(job->Print(0));
    EXPECT_EQ(job->GetErrorCode(), 0);

    CCancelChooser cancel;
    // A cancelled choice counts as success, so a caller does not show an error for it.
    EXPECT_TRUE(job->Export(cancel));
    EXPECT_EQ(engine.log.exported, 0);
    EXPECT_EQ(job->GetErrorCode(), 0);

    engine.log.failPrint = true;
    EXPECT_FALSE(job->Print(2));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_OUTPUT);
    QString message;
    ASSERT_TRUE(job->GetErrorMessage(message));
    EXPECT_EQ(message, u"/tmp/out.pdf: No space left on device"_s);
}

TEST_F(ReportJobTest, TemplateAndAttachFailures)
{
    InstallReportPrintEngine(nullptr);
    CReportJob *job = Get(0);
    EXPECT_FALSE(job->Prepare(0x07));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_OPEN_TEMPLATE);
    // The tables are built before the template is opened and survive that failure, so a retry can
    // start from them.
    EXPECT_TRUE(job->AreTablesBuilt());
    InstallReportPrintEngine(&engine);

    engine.log.failBind = true;
    EXPECT_FALSE(job->Prepare(0x07));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_ATTACH);
    engine.log.failBind = false;
    // The retry goes through on the same job, as the switch is read again on each binding.
    EXPECT_TRUE(job->Prepare(0x07));
    EXPECT_TRUE(job->AreTablesAttached());
}

TEST_F(ReportJobTest, ListReportsMakeTheChecklistReadyFirst)
{
    CScopedMemoryChecklist active;
    active->AddItem(ChecklistLists::USERS, QString(), false);
    active->AddSubItem(ChecklistLists::USERS, QString(), u"Operator"_s, false);
    active->AddItem(ChecklistLists::SUB_PROCESSES, QString(), false);
    active->AddSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Press"_s, false);
    CFakeChecklistLoader loader;
    IReportChecklistLoader *previous = InstallReportChecklistLoader(&loader);

    ASSERT_TRUE(Get(14)->BuildTables());
    // One reload, told that an analysis is open. Report 0, built next, adds none because it does
    // not print the checklist's lists.
    EXPECT_EQ(loader.reloads, QList<bool>{true});
    ASSERT_TRUE(Get(0)->BuildTables());
    EXPECT_EQ(loader.reloads.size(), 1);
    EXPECT_EQ(loader.copies, 0);

    // The Machine / Sub-process Report reads the active checklist when it holds every list, else a
    // full copy, and never reloads the active one.
    auto subProcesses = [](CReportJob *job) {
        EXPECT_TRUE(job->BuildTables());
        const CReportDataObject &table = *job->GetTables().back();
        EXPECT_EQ(table.GetLabel(), u"SubProcs"_s);
        return table.GetRowCount() == 1 ? table.GetCell(0, 1).toString() : QString();
    };
    // copySubProcess is still empty, so the loader gives no copy and the name comes from the
    // active checklist.
    EXPECT_EQ(subProcesses(Get(13)), u"Press"_s);
    loader.copySubProcess = u"Lathe"_s;
    // Stamp 8 asks for a new job; with the default 7 the cache would return the one already built
    // with Press.
    EXPECT_EQ(subProcesses(Get(13, {}, 8)), u"Lathe"_s);
    EXPECT_EQ(loader.copies, 2);
    EXPECT_EQ(loader.reloads.size(), 1);
    // The copy was read on its own: its sub-process has not found its way into the active
    // checklist.
    EXPECT_EQ(active->FindSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Lathe"_s), -1);
    InstallReportChecklistLoader(previous);
}

TEST_F(ReportJobTest, DataStampFollowsEverythingThatChangesTheTables)
{
    SDataStampInputs inputs;
    inputs.documentChecksum = 1234;
    inputs.checklistChangeCode = 17;
    inputs.activeChecklistName = u"Machinery"_s;
    const quint32 stamp = GetDataStamp(0, inputs);
    EXPECT_EQ(GetDataStamp(0, inputs), stamp);

    SDataStampInputs other = inputs;
    other.documentChecksum = 1235;
    EXPECT_NE(GetDataStamp(0, other), stamp);
    // A list report follows the checklist, not the document.
    EXPECT_EQ(GetDataStamp(14, other), GetDataStamp(14, inputs));
    other = inputs;
    other.activeChecklistName = u"Robots"_s;
    EXPECT_NE(GetDataStamp(14, other), GetDataStamp(14, inputs));

    const quint32 listStamp = GetDataStamp(14, inputs);
    // Unlike the fields above, the generation is not part of the inputs: the stamp picks it up by
    // itself, for list reports and analysis reports alike.
    BumpChecklistGeneration();
    EXPECT_NE(GetDataStamp(14, inputs), listStamp);
    EXPECT_NE(GetDataStamp(0, inputs), stamp);

    const quint32 before = GetDataStamp(0, inputs);
    int off = 0;
    // The settings store is likewise read outside the inputs, so the stamp changes although they
    // are the same.
    analysis.settings.Store().SetValue(23, &off, nullptr);
    EXPECT_NE(GetDataStamp(0, inputs), before);
}

TEST_F(ReportJobTest, AvailabilityAndProcessOnlyReports)
{
    EXPECT_TRUE(IsReportAvailable(14, false));
    EXPECT_FALSE(IsReportAvailable(0, false));
    EXPECT_TRUE(IsReportAvailable(0, true));
    // Report 3 is refused even with an analysis open, so an open analysis is not enough for every
    // id.
    EXPECT_FALSE(IsReportAvailable(3, true));

    EXPECT_EQ(CheckProcessOnlyReport(0, nullptr), 0);
    // A process-only report needs an analysis to judge: none gives -1, a process analysis 0, and a
    // product analysis a code that depends on the report, 873 for 20 and 874 for 7.
    EXPECT_EQ(CheckProcessOnlyReport(20, nullptr), -1);
    EXPECT_EQ(CheckProcessOnlyReport(20, analysis.root.get()), 0);
    CReportTestAnalysis product(false);
    EXPECT_EQ(CheckProcessOnlyReport(20, product.root.get()), 873);
    EXPECT_EQ(CheckProcessOnlyReport(7, product.root.get()), 874);
}

TEST_F(ReportJobTest, SettingsFromTheAnalysis)
{
    analysis.root->GetAnalysts() = QStringList{u"Ann"_s, u"Bob"_s};
    analysis.root->SetAssessmentFlag(CAnalysisInfo::TARGETED, 1);
    const auto settings = BuildSettings(1, analysis.root.get(), {}, true);
    EXPECT_EQ(settings->m_name, u"Press line"_s);
    EXPECT_EQ(settings->m_analystNames, u"Ann, Bob"_s);
    EXPECT_EQ(settings->m_analysisType, 3);
    EXPECT_EQ(settings->m_reportName, u"Risk Level Report"_s);
    EXPECT_EQ(settings->m_unspecifiedItemText, u"<None>"_s);
    EXPECT_EQ(settings->m_sortMode, 1);
    EXPECT_EQ(settings->m_targeted, 1);
    EXPECT_EQ(settings->m_colorOption, 1);
    // With the defaults asked for, the report's own orientation wins over the 2 passed in; without
    // them the passed value is used.
    EXPECT_EQ(BuildOptions(24, true, 2)->m_orientation, 1);
    EXPECT_EQ(BuildOptions(24, false, 2)->m_orientation, 2);
}
