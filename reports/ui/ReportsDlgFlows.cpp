// What the Reports dialog's buttons run: print, preview, export and page setup, each on a job of the
// cache prepared under the "Please wait..." window, and the follow-up report after a print.

#include "reports/ui/ReportsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include "core/records/AnalysisInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "platform/word/WordAutomation.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportFollowUp.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobKey.h"
#include "reports/ReportRequest.h"
#include "reports/ui/PrintCopiesDlg.h"
#include "reports/ui/ReportPageSetupDlg.h"
#include "reports/ui/ReportPreviewDlg.h"
#include "reports/ui/ReportPrinterDialog.h"
#include "reports/ui/ReportProgressDlg.h"
#include "ui/PageProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DETAILS_REPORT = 113;
constexpr int SETTING_COVER_REPORT = 114;
constexpr unsigned IDS_FOLLOW_UP_NAME = 751;
constexpr unsigned IDS_COVER_PAGE_REPORT = 495;
constexpr unsigned IDS_COVER_NOT_PRINTED = 62956;

// Passes the choice of another chooser on and keeps it.
class CChoiceWatcher final : public IReportExportChooser
{
public:
    explicit CChoiceWatcher(IReportExportChooser &chooser)
        : m_chooser(chooser)
    {
    }
    std::optional<SReportExportChoice> ChooseExport() override
    {
        chosen = m_chooser.ChooseExport();
        return chosen;
    }
    std::optional<SReportExportChoice> chosen;

private:
    IReportExportChooser &m_chooser;
};

// The file a cover page printed to a file goes to: its own name beside the report's file.
QString CoverPageFile(const QString &reportFile)
{
    const QDir folder = QFileInfo(reportFile).dir();
    const QString file = folder.filePath(PrintFileName(LoadResString(IDS_COVER_PAGE_REPORT)));
    return file == reportFile ? folder.filePath(QFileInfo(file).completeBaseName() + u" (2).pdf"_s) : file;
}

} // namespace

CReportJob *CReportsDlg::TakeJob(int reportId)
{
    ReadSections();
    SReportJobInputs inputs;
    inputs.reportId = reportId;
    inputs.analysis = m_context.analysis;
    inputs.documentPath = m_context.documentPath;
    unsigned category = 0;
    GetReportCatalog().GetCategory(reportId, category);
    // Only the analysis and summary reports follow the document's content: the checksum costs a
    // serialisation of the whole analysis.
    if (m_context.analysis && m_context.checksum && (category == 0 || category == 2))
        inputs.documentChecksum = m_context.checksum();
    inputs.headerFooter = &m_headerFooter;
    inputs.filters = &m_filters;
    inputs.useReportDefault = m_useDefaultOrientation;
    inputs.printerOrientation = m_printerOrientation;
    inputs.colorRiskLevels = m_colorLevels->isChecked();
    return TakeReportJob(reportId, BuildJobKey(inputs));
}

bool CReportsDlg::RunPreparation(CReportJob &job, unsigned mask, bool &cancelled)
{
    m_preparing = true;
    bool ok = true;
    {
        CReportProgressDlg progress(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = job.Prepare(mask, &progress);
        cancelled = progress.WasCancelled();
        QApplication::restoreOverrideCursor();
    }
    m_preparing = false;
    return ok;
}

bool CReportsDlg::Prepare(CReportJob &job, unsigned mask)
{
    bool cancelled = false;
    const bool ok = RunPreparation(job, mask, cancelled);
    // A preparation the user cancelled with Escape has no error to show, whatever an earlier
    // preparation of the job left.
    QString text;
    if (!ok && !cancelled && job.GetErrorMessage(text))
        ShowError(text);
    return ok;
}

void CReportsDlg::ShowError(const QString &text)
{
    GetPromptService().MessageBox(text, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
}

bool CReportsDlg::CheckProcessOnly(int reportId)
{
    const int message = CheckProcessOnlyReport(reportId, m_context.analysis);
    if (message > 0)
        PromptMessage(unsigned(message), PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    return message == 0;
}

bool CReportsDlg::ChoosePrinter()
{
    CPrinterState &state = GetPrinterState();
    CPrinterSetup setup =
        state.printer ? *state.printer : GetPrinterProvider().GetDefaultPrinter().value_or(CPrinterSetup{});
    // A printer that has gone is replaced by the default one before the dialog opens on it.
    if (!setup.name.isEmpty() && !GetPrinterProvider().PrinterExists(setup.name))
        setup = GetPrinterProvider().GetDefaultPrinter().value_or(CPrinterSetup{});
    // The file is named after the report printed now, so that it replaces no other report's.
    if (IsPdfPrinter(setup)) {
        QString name;
        GetReportCatalog().GetName(GetSelectedReportId(), name);
        setup.outputFile = DefaultPrintFile(name, setup.outputFile, m_context.documentPath);
    }
    setup.orientation = m_printerOrientation;
    if (!GetReportPrinterDialog().Choose(this, setup))
        return false;
    state.printer = setup;
    // A page turned in the print dialog is the user's orientation from now on.
    if (setup.orientation != m_printerOrientation) {
        unsigned reportOrientation = 1;
        GetReportCatalog().GetOrientation(GetSelectedReportId(), reportOrientation);
        if (m_useDefaultOrientation && int(reportOrientation) != setup.orientation)
            m_useDefaultOrientation = false;
        m_printerOrientation = setup.orientation;
        UpdateOrientationSummary();
    }
    return true;
}

bool CReportsDlg::PrintJob(CReportJob &job, int copies)
{
    CPageProgress progress(u"Printing Report"_s, this);
    if (job.Print(copies, [&progress](int page, int pages) { return progress.Step(page, pages); }))
        return true;
    // A print the user cancelled has no error to show.
    QString text;
    if (job.GetErrorMessage(text))
        ShowError(text);
    return false;
}

void CReportsDlg::OnPrint()
{
    const int reportId = GetSelectedReportId();
    if (reportId < 0 || !CheckProcessOnly(reportId) || !ChoosePrinter())
        return;
    CReportJob *job = TakeJob(reportId);
    if (!Prepare(*job, GetPrepareMask(*job, ReportOutput::Print)))
        return;
    const int copies = GetPrinterState().printer ? GetPrinterState().printer->copies : 1;
    if (PrintJob(*job, copies))
        OfferFollowUp(reportId, copies);
}

int CReportsDlg::PrintFromPreview(CReportJob &job)
{
    if (!ChoosePrinter())
        return 0;
    // The printer chosen may need the pages laid out again; the preview's job stays as it was.
    CReportJob *printJob = TakeJob(job.GetReportId());
    if (!Prepare(*printJob, GetPrepareMask(*printJob, ReportOutput::Print)))
        return 0;
    const int copies = GetPrinterState().printer ? GetPrinterState().printer->copies : 1;
    return PrintJob(*printJob, copies) ? copies : 0;
}

void CReportsDlg::OfferFollowUp(int reportId, int copiesPrinted, bool fromPreview)
{
    const QString cover = fromPreview && m_context.coverAttachment ? m_context.coverAttachment() : QString();
    const int coverSetting = GetSettingsStore().GetNumber(SETTING_COVER_REPORT);
    if (OffersCoverPage(!cover.isEmpty(), coverSetting, copiesPrinted))
        OfferCoverPage(cover, copiesPrinted);
    unsigned category = 0;
    GetReportCatalog().GetCategory(reportId, category);
    const bool process = m_context.analysis && m_context.analysis->IsProcess();
    const bool inCatalog = GetReportCatalog().FindIndex(FOLLOW_UP_REPORT_ID) >= 0;
    const SFollowUp followUp = AfterCoverPage(
        DecideFollowUp(
            category, process, inCatalog, GetSettingsStore().GetNumber(SETTING_DETAILS_REPORT), copiesPrinted),
        !cover.isEmpty(),
        coverSetting);
    int copies = followUp.copies;
    if (followUp.action == FollowUpAction::None)
        return;
    if (followUp.action == FollowUpAction::Ask) {
        CPrintCopiesDlg offer(LoadResString(IDS_FOLLOW_UP_NAME), this);
        if (!offer.Ask(copies))
            return;
    }
    QString error;
    if (!PrintFollowUpReport(copies, error) && !error.isEmpty())
        ShowError(error);
}

void CReportsDlg::OfferCoverPage(const QString &cover, int copiesPrinted)
{
    int copies = copiesPrinted;
    CPrintCopiesDlg offer(LoadResString(IDS_COVER_PAGE_REPORT), this);
    if (!offer.Ask(copies))
        return;
    IWordAutomation &word = GetWordAutomation();
    const bool wasConnected = word.IsConnected();
    QString error;
    bool printed = wasConnected || word.Connect(&error);
    if (printed) {
        const std::optional<CPrinterSetup> &printer = GetPrinterState().printer;
        printed = word.OpenFile(cover, &error);
        // The program's PDF printer is no printer the word processor knows: the cover page becomes a
        // file of its own beside the report's, which it would otherwise replace.
        if (printed && printer && IsPdfPrinter(*printer) && !printer->outputFile.isEmpty())
            printed = word.PrintToFile(CoverPageFile(printer->outputFile), &error);
        else {
            if (printed && printer)
                printed = word.SelectPrinter(printer->name, &error);
            if (printed)
                printed = word.Print(copies, &error);
        }
        QString closeError;
        word.CloseActive(&closeError);
        if (!wasConnected)
            word.Quit();
    }
    if (!printed)
        ShowError(error.isEmpty() ? LoadResString(IDS_COVER_NOT_PRINTED) : error);
}

bool CReportsDlg::PrintFollowUpReport(int copies, QString &error)
{
    // Printed to a file, the follow-up report goes to a file of its own beside the report's, which it
    // would otherwise replace.
    const std::optional<CPrinterSetup> printer = GetPrinterState().printer;
    if (printer && !printer->outputFile.isEmpty()) {
        QString name;
        GetReportCatalog().GetName(FOLLOW_UP_REPORT_ID, name);
        const QDir folder = QFileInfo(printer->outputFile).dir();
        QString file = folder.filePath(PrintFileName(name));
        if (file == printer->outputFile)
            file = folder.filePath(QFileInfo(file).completeBaseName() + u" (2).pdf"_s);
        GetPrinterState().printer->outputFile = file;
    }
    const bool ok = PrintFollowUpJob(copies, error);
    if (printer && !printer->outputFile.isEmpty() && GetPrinterState().printer)
        GetPrinterState().printer->outputFile = printer->outputFile;
    return ok;
}

bool CReportsDlg::PrintFollowUpJob(int copies, QString &error)
{
    CReportJob *job = TakeJob(FOLLOW_UP_REPORT_ID);
    bool cancelled = false;
    bool ok = RunPreparation(*job, GetPrepareMask(*job, ReportOutput::Print), cancelled);
    if (ok) {
        CPageProgress progress(u"Printing Report"_s, this);
        ok = job->Print(copies, [&progress](int page, int pages) { return progress.Step(page, pages); });
        cancelled = progress.WasCancelled();
    }
    // Stopped with Escape, the follow-up fails with no error to show.
    if (!ok && !cancelled)
        job->GetErrorMessage(error);
    return ok;
}

void CReportsDlg::OnPreview()
{
    const int reportId = GetSelectedReportId();
    if (reportId < 0 || !CheckProcessOnly(reportId))
        return;
    CReportJob *job = TakeJob(reportId);
    if (!Prepare(*job, GetPrepareMask(*job, ReportOutput::Preview)))
        return;
    CReportPreviewDlg preview(
        *job, [this, job] { return PrintFromPreview(*job); }, this);
    connect(&preview, &CReportPreviewDlg::PrintFinished, this, [this, reportId](int copies) {
        OfferFollowUp(reportId, copies, true);
    });
    preview.exec();
}

void CReportsDlg::OnExport()
{
    const int reportId = GetSelectedReportId();
    if (reportId < 0 || !CheckProcessOnly(reportId))
        return;
    CReportJob *job = TakeJob(reportId);
    if (!Prepare(*job, GetPrepareMask(*job, ReportOutput::Export)))
        return;
    // The page setup's margins hold for a file as for paper: the export has the preview's pages.
    job->ApplyMargins();
    // Offered under the report's name, as a print to a file is.
    QString name;
    GetReportCatalog().GetName(reportId, name);
    CChoiceWatcher chooser(
        GetReportExportChooser(this, DefaultOutputFolder(m_context.documentPath), ReportFileBaseName(name)));
    CPageProgress progress(u"Exporting Report"_s, this);
    const bool exported = job->Export(chooser, [&](int done, int total) {
        // A PDF goes page by page, the other formats row by row.
        if (chooser.chosen && chooser.chosen->format != ReportExportFormat::Pdf)
            progress.SetMessageFormat(u"Row %1 of %2"_s);
        return progress.Step(done, total);
    });
    QString text;
    if (!exported && job->GetErrorMessage(text))
        ShowError(text);
}

void CReportsDlg::OnPageSetup()
{
    unsigned reportOrientation = 1;
    GetReportCatalog().GetOrientation(GetSelectedReportId(), reportOrientation);
    CPrinterState &state = GetPrinterState();
    CReportPageSetupDlg dialog(m_useDefaultOrientation, int(reportOrientation), state.printer, state.margins, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    state.printer = dialog.GetPrinter();
    state.margins = dialog.GetMargins();
    m_useDefaultOrientation = dialog.GetUseReportDefault();
    if (!m_useDefaultOrientation && state.printer)
        m_printerOrientation = state.printer->orientation;
    UpdateOrientationSummary();
}
