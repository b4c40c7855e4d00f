/*
 * Runs a report job's preparation steps one at a time from a local event loop. Run queues the
 * first step, and each successful step queues the next, so control returns to the loop in between
 * and the view can repaint or cancel. The mask holds the work still to do, while Finish records
 * the result and ends the loop. A runner serves one Run, since its done flag is not reset.
 */
#include "reports/ReportProgress.h"

#include <QEventLoop>
#include <QTimer>

#include "core/services/StringTable.h"
#include "reports/ReportJob.h"

namespace {

constexpr unsigned IDS_STEP_COVER_PAGE = 62940;
constexpr unsigned IDS_STEP_CHECK_PRINTER = 62941;
constexpr unsigned IDS_STEP_BUILD_TABLES = 62942;
constexpr unsigned IDS_STEP_OPEN_JOB = 62943;
constexpr unsigned IDS_STEP_ATTACH_TABLES = 62944;
constexpr unsigned IDS_STEP_FORMAT = 62945;

// The order of this array, not the bit values, decides what runs first: tables are built and the
// template opened before they are attached, and formatting comes last.
constexpr unsigned kStepOrder[] = {CReportJob::STEP_COVER_PAGE,
    CReportJob::STEP_CHECK_PRINTER,
    CReportJob::STEP_BUILD_TABLES,
    CReportJob::STEP_OPEN_JOB,
    CReportJob::STEP_ATTACH_TABLES,
    CReportJob::STEP_FORMAT};

// Shared by all runners, so an installed cover printer applies to every later run.
CReportStepRunner::CoverPrinter &CoverPrinterSlot()
{
    static CReportStepRunner::CoverPrinter printer;
    return printer;
}

} // namespace

CReportStepRunner::CReportStepRunner(CReportJob &job, unsigned mask, IReportProgressView *view)
    : m_job(job)
    , m_mask(mask)
    , m_view(view)
{
}

QString CReportStepRunner::StepText(unsigned step)
{
    switch (step) {
    case CReportJob::STEP_COVER_PAGE:
        return LoadResString(IDS_STEP_COVER_PAGE);
    case CReportJob::STEP_CHECK_PRINTER:
        return LoadResString(IDS_STEP_CHECK_PRINTER);
    case CReportJob::STEP_BUILD_TABLES:
        return LoadResString(IDS_STEP_BUILD_TABLES);
    case CReportJob::STEP_OPEN_JOB:
        return LoadResString(IDS_STEP_OPEN_JOB);
    case CReportJob::STEP_ATTACH_TABLES:
        return LoadResString(IDS_STEP_ATTACH_TABLES);
    case CReportJob::STEP_FORMAT:
        return LoadResString(IDS_STEP_FORMAT);
    default:
        return QString();
    }
}

CReportStepRunner::CoverPrinter CReportStepRunner::InstallCoverPrinter(CoverPrinter printer)
{
    // Returns the previous function, which lets a caller put it back afterwards.
    return std::exchange(CoverPrinterSlot(), std::move(printer));
}

bool CReportStepRunner::Run()
{
    QEventLoop loop;
    m_loop = &loop;
    if (m_view)
        m_view->SetCancel([this] { Cancel(); });
    // The timer is tied to the loop object, so a call still pending when Run returns is dropped
    // with it.
    QTimer::singleShot(0, &loop, [this] { RunNextStep(); });
    loop.exec();
    if (m_view)
        m_view->SetCancel({});
    m_loop = nullptr;
    return m_ok;
}

void CReportStepRunner::Cancel()
{
    Finish(false);
}

void CReportStepRunner::Finish(bool ok)
{
    // The first result stands: a cancel that arrives during a step is not overwritten by that
    // step's own outcome.
    if (m_done)
        return;
    m_done = true;
    m_ok = ok;
    if (m_loop)
        m_loop->quit();
}

void CReportStepRunner::RunNextStep()
{
    if (m_done)
        return;
    unsigned step = 0;
    for (unsigned bit : kStepOrder) {
        if (m_mask & bit) {
            step = bit;
            break;
        }
    }
    // Bits that name no known step are never picked, so they stay in the mask without failing the
    // run.
    if (step == 0) {
        Finish(true);
        return;
    }
    // Cleared before the step runs, so a cancel leaves only steps that were never started.
    m_mask &= ~step;
    if (m_view)
        m_view->ShowStep(StepText(step));
    if (!RunStep(step)) {
        // With mask 0x07, a failure to open the template leaves 0x02, although 0x04 has not run
        // either.
        m_mask = step;
        Finish(false);
        return;
    }
    QTimer::singleShot(0, m_loop, [this] { RunNextStep(); });
}

bool CReportStepRunner::RunStep(unsigned step)
{
    switch (step) {
    case CReportJob::STEP_COVER_PAGE:
        // With no cover printer installed the step still counts as done.
        if (CoverPrinterSlot())
            CoverPrinterSlot()(1, QString());
        return true;
    case CReportJob::STEP_CHECK_PRINTER:
        return m_job.CheckPrinter();
    case CReportJob::STEP_BUILD_TABLES:
        return m_job.BuildTables();
    case CReportJob::STEP_OPEN_JOB:
        return m_job.OpenPrintJob();
    case CReportJob::STEP_ATTACH_TABLES:
        return m_job.AttachTables();
    case CReportJob::STEP_FORMAT: {
        const bool selected = m_job.SelectPrinter();
        // Margins are applied even when selecting the printer failed; only the selection decides
        // the step's result.
        m_job.ApplyMargins();
        return selected;
    }
    default:
        return true;
    }
}
