/*
 * Carries one report from the user's choices to printed or exported output. Prepare hands a mask
 * of steps to a CReportStepRunner; the steps fill the data tables, open a print job on the
 * report's template and bind the tables to it, and Print and Export then work on that open job.
 * The built, open and attached flags make a repeated step return at once. The printer set-up is
 * shared by the whole application, so the job keeps its own copy to notice changes. A failing step
 * leaves an error code that GetErrorMessage turns into text.
 */
#include "reports/ReportJob.h"

#include "core/records/AnalysisInfo.h"
#include "core/records/CurrentAnalysis.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ChecklistService.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportChecklist.h"
#include "reports/ReportContext.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportEngine.h"
#include "reports/ReportProgress.h"
#include "reports/ReportTables.h"

namespace {

constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;
constexpr unsigned IDS_NO_RECORDS = 284;
constexpr unsigned IDS_NO_PRINTER = 285;
constexpr unsigned IDS_DATA_OBJECT = 286;
constexpr unsigned IDS_OPEN_TEMPLATE = 287;
constexpr unsigned IDS_ATTACH = 288;

// The List reports read the checklist's own lists; the Machine / Sub-process Report is one of them.
constexpr unsigned CATEGORY_LIST = 3;
constexpr int REPORT_MACHINE_LIST = 13;

// Fills the tables of one table-flag group into objects appended to tables; false: no records.
bool BuildGroup(const SReportContext &context, unsigned flag, std::vector<std::unique_ptr<CReportDataObject>> &tables)
{
    const int count = TableCountOfFlag(flag);
    std::vector<CReportDataObject *> objects;
    // The objects are owned through unique_ptr, so these raw pointers stay valid when the vector
    // grows. They are appended before the builder runs, so a failed group leaves its objects
    // behind for BuildTables to clear.
    for (int i = 0; i < count; ++i)
        objects.push_back(tables.emplace_back(std::make_unique<CReportDataObject>()).get());
    CReportDataObject *const *o = objects.data();
    switch (flag) {
    case CReportCatalog::TABLE_INFO:
        return BuildInfoTable(context, *o[0], context.tableFlags & CReportCatalog::TABLE_CSA);
    case CReportCatalog::TABLE_LEAN_SUMMARY:
        return BuildLeanSummaryTable(context, *o[0]);
    case CReportCatalog::TABLE_RISK_MODELS:
        // The risk system tables are not attempted when the first table fails.
        return BuildRiskModelsTable(context, *o[0]) && BuildRiskSystemTables(context, *o[1], *o[2]);
    case CReportCatalog::TABLE_CATEGORY_LIST:
        return BuildCategoryTable(context, *o[0]);
    case CReportCatalog::TABLE_HAZARD_LIST:
        return BuildHazardListTables(context, *o[0], *o[1]);
    case CReportCatalog::TABLE_SUB_PROCESSES:
        return BuildSubProcessTable(context, *o[0]);
    case CReportCatalog::TABLE_USER_LIST:
        return BuildUserListTables(context, *o[0], *o[1]);
    case CReportCatalog::TABLE_TASK_LIST:
        return BuildTaskListTables(context, o);
    case CReportCatalog::TABLE_SOLUTION_LIST:
        return BuildSolutionListTables(context, *o[0], *o[1]);
    case CReportCatalog::TABLE_ASSESSMENT:
        return BuildAssessmentTables(context, o);
    case CReportCatalog::TABLE_SUMMARY:
        return BuildSummaryTables(context, o);
    case CReportCatalog::TABLE_CSA:
        return BuildCSATable(context, *o[0]);
    case CReportCatalog::TABLE_ALT_METHOD:
        return BuildAltMethodTable(context, *o[0]);
    case CReportCatalog::TABLE_ALT_METHOD_TASKS:
        return BuildAltMethodTasksTable(context, *o[0]);
    default:
        return true;
    }
}

} // namespace

// Each count must cover the highest object index BuildGroup uses for that flag, or the builder
// would get a pointer past the array. It also shifts the binding number of every table that
// follows.
int TableCountOfFlag(unsigned flag)
{
    switch (flag) {
    case CReportCatalog::TABLE_HAZARD_LIST:
    case CReportCatalog::TABLE_USER_LIST:
    case CReportCatalog::TABLE_SOLUTION_LIST:
        return 2;
    case CReportCatalog::TABLE_SUMMARY:
    case CReportCatalog::TABLE_RISK_MODELS:
        return 3;
    case CReportCatalog::TABLE_TASK_LIST:
        return 4;
    case CReportCatalog::TABLE_ASSESSMENT:
        return 7;
    default:
        return 1;
    }
}

CReportJob::CReportJob(int reportId,
    std::unique_ptr<CReportFilter> filter,
    std::unique_ptr<CReportSettings> settings,
    std::unique_ptr<CReportOptions> options,
    quint32 dataStamp)
    : m_reportId(reportId)
    , m_dataStamp(dataStamp)
    , m_settings(std::move(settings))
    , m_filter(std::move(filter))
    , m_options(std::move(options))
{
}

CReportJob::~CReportJob() = default;

bool CReportJob::Matches(int reportId,
    const CReportFilter &filter,
    const CReportSettings &settings,
    const CReportOptions &options,
    quint32 dataStamp) const
{
    // The cheap number comparisons come first. The job's own filter, settings and options must not
    // be null, as they are dereferenced here.
    return m_reportId == reportId && m_dataStamp == dataStamp && *m_options == options && *m_filter == filter
        && *m_settings == settings;
}

// Returns false in every case, so a step can record its code and fail in one statement.
bool CReportJob::Fail(int code)
{
    m_errorCode = code;
    return false;
}

bool CReportJob::Prepare(unsigned mask, IReportProgressView *view)
{
    // Formatting is dropped from the mask when the printer set-up still equals the job's copy. The
    // margins are applied before that test, so new margins reach an open print job even when the
    // step is dropped; with no open job the call does nothing and its result does not matter.
    if (mask & STEP_FORMAT) {
        ApplyMargins();
        if (!PrinterChanged())
            mask &= ~STEP_FORMAT;
        if (mask == 0)
            return true;
    }
    CReportStepRunner runner(*this, mask, view);
    return runner.Run();
}

bool CReportJob::CheckPrinter()
{
    CPrinterState &state = GetPrinterState();
    IPrinterProvider &printers = GetPrinterProvider();
    // A printer the user chose stays while it is installed, default printer or not.
    if (state.printer && !printers.PrinterExists(state.printer->name))
        state.printer.reset();
    // Also replaces a chosen printer that was just reset because it is gone; the step fails only
    // when there is no default printer either.
    if (!state.printer)
        state.printer = printers.GetDefaultPrinter();
    return state.printer ? true : Fail(ERROR_NO_PRINTER);
}

bool CReportJob::BuildTables()
{
    // A failed build leaves this flag clear and the list empty, so a later call starts afresh.
    if (m_tablesBuilt)
        return true;
    SReportContext context;
    context.reportId = m_reportId;
    const CReportCatalog &catalog = GetReportCatalog();
    catalog.GetCategory(m_reportId, context.category);
    catalog.GetTableFlags(m_reportId, context.tableFlags);
    context.settings = m_settings.get();
    context.filter = m_filter.get();
    // Null when there is no root or it is of another type; later code takes that as no open
    // analysis.
    context.analysis = dynamic_cast<const CAnalysisInfo *>(GetCurrentAnalysis().GetAnalysisRoot());
    context.riskModel = GetCurrentRiskModel();
    context.checklist = &GetDynamicChecklist();
    // The Machine / Sub-process Report reads a checklist loaded with all lists without changing how
    // the active one is loaded; the other List reports reload the active one when it may be stale.
    std::unique_ptr<IDynamicChecklist> fullCopy;
    // fullCopy is declared outside this block because the context only points to it and the
    // builders still need it below. If no copy can be loaded, the active checklist stays in use.
    if (context.category == CATEGORY_LIST) {
        IReportChecklistLoader &loader = GetReportChecklistLoader();
        if (m_reportId == REPORT_MACHINE_LIST) {
            fullCopy = loader.LoadFullCopy();
            if (fullCopy)
                context.checklist = fullCopy.get();
        } else {
            loader.ReloadActive(context.analysis != nullptr);
        }
    }
    context.showPostAssessment = GetSettingsStore().GetNumber(SETTING_SHOW_POST_ASSESSMENT) != 0;

    // This order fixes each table's position in m_tables, and that position is the number
    // AttachTables binds it under.
    for (unsigned flag : kTableFlagOrder) {
        if (!(context.tableFlags & flag))
            continue;
        if (!BuildGroup(context, flag, m_tables)) {
            // One group without records fails the whole report. The groups already filled are
            // dropped too, or a second attempt would append behind them and shift the numbering.
            m_tables.clear();
            return Fail(ERROR_NO_RECORDS);
        }
    }
    m_tablesBuilt = true;
    return true;
}

int CReportJob::ReportOrientation(int printerOrientation) const
{
    unsigned orientation = 0;
    // The report's own orientation wins only when the option is on and the catalog has one;
    // otherwise the printer's passes through unchanged.
    if (m_options->m_useDefaultOrientation && GetReportCatalog().GetOrientation(m_reportId, orientation))
        return int(orientation);
    return printerOrientation;
}

bool CReportJob::OpenPrintJob()
{
    if (m_jobOpen)
        return true;
    // An export does not ask for the printer check, so there may be no printer here; orientation
    // and paper size then go in as 0. SelectPrinter uses the same orientation rule, which keeps
    // the template and the printer set-up in agreement.
    const std::optional<CPrinterSetup> &printer = GetPrinterState().printer;
    const int orientation = ReportOrientation(printer ? printer->orientation : 0);
    const int paperSize = printer ? printer->paperSize : 0;
    QString path;
    GetReportCatalog().GetTemplatePath(m_reportId, m_settings->m_analysisType, orientation, paperSize, path);
    QString reason;
    m_printJob = GetReportPrintEngine().OpenJob(path, &reason);
    if (!m_printJob) {
        m_engineError = reason;
        return Fail(ERROR_OPEN_TEMPLATE);
    }
    m_jobOpen = true;
    return true;
}

bool CReportJob::AttachTables()
{
    if (m_tablesAttached)
        return true;
    // OpenPrintJob has to succeed first, as the tables are bound to the job it opens.
    if (!m_printJob)
        return Fail(ERROR_ATTACH);
    // The position is the binding number: a hazard list group built first takes 0 and 1, and the
    // next group starts at 2.
    for (size_t i = 0; i < m_tables.size(); ++i) {
        if (!m_printJob->BindTable(int(i), *m_tables[i]))
            return Fail(ERROR_ATTACH);
    }
    if (!m_printJob->CheckBindings())
        return Fail(ERROR_ATTACH);
    // Set only after every table is bound and checked, so a failed attempt is repeated in full.
    m_tablesAttached = true;
    return true;
}

bool CReportJob::SelectPrinter()
{
    std::optional<CPrinterSetup> &printer = GetPrinterState().printer;
    // A missing printer is no error in this step; CheckPrinter is the one that reports it.
    if (!printer)
        return true;
    // Choosing the report's own orientation changes the application's printer set-up.
    printer->orientation = ReportOrientation(printer->orientation);
    // Copied after the orientation is settled, because PrinterChanged settles it the same way
    // before comparing. An earlier copy could differ although the user changed nothing.
    m_printerCopy = printer;
    if (m_printJob)
        m_printJob->SelectPrinter(*printer);
    return true;
}

bool CReportJob::ApplyMargins()
{
    if (!m_printJob)
        return false;
    const std::array<int, 4> &m = GetPrinterState().margins;
    // Multiplies before dividing, as dividing first would turn any margin below 1000 into 0. 250
    // becomes 360, and 333 becomes 479 because the fraction is cut off.
    auto twips = [](int thousandths) { return thousandths * 1440 / 1000; };
    // The second and third stored margins change places in this call.
    m_printJob->SetMargins(twips(m[0]), twips(m[2]), twips(m[1]), twips(m[3]));
    return true;
}

bool CReportJob::PrinterChanged()
{
    // With no copy yet, SelectPrinter has not run with a printer, so the formatting step must
    // stay.
    if (!m_printerCopy)
        return true;
    std::optional<CPrinterSetup> &printer = GetPrinterState().printer;
    if (!printer)
        return false;
    // This check writes to the shared set-up: another report may have left its own orientation
    // there, which would otherwise count as a change.
    printer->orientation = ReportOrientation(printer->orientation);
    return !(*printer == *m_printerCopy);
}

namespace {

// The progress an output is told, noting whether it stopped the output.
ReportOutputProgress Watched(const ReportOutputProgress &progress, bool &stopped)
{
    // Holds references to both arguments, so they must outlive the output call. With no progress
    // function the output simply runs to its end.
    return [&progress, &stopped](int done, int total) {
        if (!progress || progress(done, total))
            return true;
        stopped = true;
        return false;
    };
}

} // namespace

bool CReportJob::OutputFailed(bool stopped)
{
    // A stop asked for by the progress function is not an error. The caller gets false, but
    // GetErrorMessage then returns false as well, so there is no message to show.
    if (stopped) {
        m_errorCode = 0;
        m_engineError.clear();
        return false;
    }
    // Callers have already made sure that the print job exists.
    m_engineError = m_printJob->GetErrorText();
    return Fail(ERROR_OUTPUT);
}

bool CReportJob::Print(int copies, const ReportOutputProgress &progress)
{
    if (copies < 1)
        return false;
    if (!m_printJob) {
        // Drops the engine's text from an earlier failure, which would not explain this one.
        m_engineError.clear();
        return Fail(ERROR_OUTPUT);
    }
    const std::optional<CPrinterSetup> &printer = GetPrinterState().printer;
    bool stopped = false;
    if (!m_printJob->Print(copies, printer && printer->collate, Watched(progress, stopped)))
        return OutputFailed(stopped);
    return true;
}

bool CReportJob::Export(IReportExportChooser &chooser, const ReportOutputProgress &progress)
{
    if (!m_printJob) {
        m_engineError.clear();
        return Fail(ERROR_OUTPUT);
    }
    const std::optional<SReportExportChoice> choice = chooser.ChooseExport();
    // Leaving the chooser without a choice counts as success and sets no error.
    if (!choice)
        return true;
    bool stopped = false;
    if (!m_printJob->Export(*choice, Watched(progress, stopped)))
        return OutputFailed(stopped);
    return true;
}

bool CReportJob::GetErrorMessage(QString &text) const
{
    switch (m_errorCode) {
    case 0:
        return false;
    case ERROR_NO_PRINTER:
        text = LoadResString(IDS_NO_PRINTER);
        break;
    case ERROR_DATA_OBJECT:
        text = LoadResString(IDS_DATA_OBJECT);
        break;
    case ERROR_NO_RECORDS:
        text = LoadResString(IDS_NO_RECORDS);
        break;
    case ERROR_OPEN_TEMPLATE:
        text = LoadResString(IDS_OPEN_TEMPLATE);
        break;
    case ERROR_ATTACH:
        text = LoadResString(IDS_ATTACH);
        break;
    default:
        // ERROR_OUTPUT ends here with the engine's own words, which are empty when output was
        // requested without an open print job.
        text = m_engineError;
        break;
    }
    return true;
}

unsigned GetPrepareMask(const CReportJob &job, ReportOutput output)
{
    unsigned mask = 0;
    // The three steps are requested together even if just one is outstanding; those already done
    // return at once through their flags.
    if (!job.AreTablesBuilt() || !job.IsJobOpen() || !job.AreTablesAttached())
        mask |= CReportJob::STEP_BUILD_TABLES | CReportJob::STEP_OPEN_JOB | CReportJob::STEP_ATTACH_TABLES;
    // An export asks for neither formatting nor a printer, so a fully prepared job gives it a mask
    // of 0.
    if (output != ReportOutput::Export)
        mask |= CReportJob::STEP_FORMAT;
    if (output == ReportOutput::Print)
        mask |= CReportJob::STEP_CHECK_PRINTER;
    return mask;
}
