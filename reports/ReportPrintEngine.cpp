/*
 * Adapts the platform report engine to the interface that report jobs use. OpenJob wraps an engine
 * job; tables are then bound to it, the printer and margins change its page layout, and the job is
 * printed, exported or painted page by page. SelectPrinter also stores the setup, which Print
 * reads later to choose between a file and a printer. Failures leave their text in one shared
 * error string, and a print stopped by the progress callback leaves it empty, which is how callers
 * tell the two apart.
 */
#include "reports/ReportPrintEngine.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <deque>

#include "platform/reportengine/PrintJob.h"
#include "platform/reportengine/PrintOutput.h"
#include "platform/reportengine/ReportTable.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportDataObject.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Presents a data object to the engine as a table without copying it, so the object must outlive
// the job it is bound to.
class CDataObjectTable final : public IReportTable
{
public:
    explicit CDataObjectTable(const CReportDataObject &object)
        : m_object(object)
    {
    }
    int ColumnCount() const override { return m_object.GetColumnCount(); }
    QString ColumnName(int column) const override { return m_object.GetColumns().value(column); }
    int RowCount() const override { return m_object.GetRowCount(); }
    QVariant Cell(int row, int column) const override
    {
        // Positions outside the table give an empty value, so GetCell is called only with a valid
        // row and column.
        if (row < 0 || row >= m_object.GetRowCount() || column < 0 || column >= m_object.GetColumnCount())
            return QVariant();
        return m_object.GetCell(row, column);
    }

private:
    const CReportDataObject &m_object;
};

// Paper codes without a case of their own fall back to A4.
QPageSize PageSizeOf(int paperCode)
{
    switch (paperCode) {
    case 5:
        return QPageSize(QPageSize::Legal);
    case 8:
        return QPageSize(QPageSize::A3);
    case 9:
        return QPageSize(QPageSize::A4);
    case 1:
        return QPageSize(QPageSize::Letter);
    default:
        return QPageSize(QPageSize::A4);
    }
}

class CEnginePrintJob final : public IReportPrintJob
{
public:
    explicit CEnginePrintJob(std::unique_ptr<CPrintJob> job)
        : m_job(std::move(job))
    {
    }

    bool BindTable(int index, const CReportDataObject &table) override
    {
        // The engine is given the address of the wrapper stored in m_tables, not of the parameter,
        // so the wrapper must remain there after this call.
        const IReportTable &wrapped = m_tables.emplace_back(table);
        return m_job->BindTable(index, &wrapped, &m_error);
    }

    bool CheckBindings() override { return m_job->CheckBindings(&m_error); }

    void SelectPrinter(const CPrinterSetup &setup) override
    {
        m_printer = setup;
        QPageLayout layout = m_job->GetPageLayout();
        layout.setPageSize(PageSizeOf(setup.paperSize));
        // Orientation 2 is landscape; any other value is portrait.
        layout.setOrientation(setup.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        m_job->SetPageLayout(layout);
    }

    void SetMargins(int left, int right, int top, int bottom) override
    {
        QPageLayout layout = m_job->GetPageLayout();
        // The unit is set before the margins so that the numbers below are read as points.
        layout.setUnits(QPageLayout::Point);
        // Margins arrive in twentieths of a point: 1440 / 20.0 is 72 points, one inch. QMarginsF
        // takes left, top, right, bottom, which differs from the parameter order.
        layout.setMargins(QMarginsF(left / 20.0, top / 20.0, right / 20.0, bottom / 20.0));
        m_job->SetPageLayout(layout);
    }

    int GetPageCount() override { return m_job->GetPageCount(); }
    void PaintPage(QPainter &painter, int page) override { m_job->PaintPage(painter, page); }

    QSizeF GetPageSize() const override { return m_job->GetPageLayout().fullRect(QPageLayout::Point).size(); }
    QRectF GetPrintableArea() const override { return m_job->GetPageLayout().paintRect(QPageLayout::Point); }

    // Checks the target, opens the output, lays out the pages, paints them, and commits only after
    // the painter has ended. Each early return either sets an error text or, when progress stopped
    // the work, clears it.
    bool Print(int copies, bool collate, const ReportOutputProgress &progress) override
    {
        QPrinter printer(QPrinter::HighResolution);
        const bool toFile = !m_printer.outputFile.isEmpty();
        if (toFile) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_printer.outputFile);
        } else if (!m_printer.name.isEmpty()) {
            // With neither a file nor a name set, QPrinter stays on the system's default printer.
            printer.setPrinterName(m_printer.name);
        }
        const QString target = toFile ? m_printer.outputFile : m_printer.name;
        if (!printer.isValid()) {
            m_error = u"%1: the printer is not available"_s.arg(target);
            return false;
        }
        printer.setDocName(u"Quillestra Report"_s);
        // A file holds each copy itself; a printer is told how many to make.
        const int fileCopies = toFile ? copies : 1;
        if (!toFile) {
            printer.setCopyCount(copies);
            printer.setCollateCopies(collate);
        }
        QPageLayout layout = m_job->GetPageLayout();
        // Only this copy of the layout loses its margins. Together with full page mode it puts the
        // painter's origin at the paper's corner, while the job's own layout keeps the margins for
        // PaintPage.
        layout.setMargins(QMarginsF(0, 0, 0, 0));
        printer.setFullPage(true);
        printer.setPageLayout(layout);
        // A file that cannot be written is told before the pages are laid out.
        CPrintOutput output(printer);
        if (!output.Open(&m_error))
            return false;
        if (!m_job->LayOut(progress)) {
            // A false result here is reported as a stop by the user, so text from an earlier
            // failure must not remain.
            m_error.clear();
            return false;
        }
        QPainter painter;
        if (!painter.begin(&output.Device())) {
            m_error = u"%1: printing could not start"_s.arg(target);
            return false;
        }
        const int pages = m_job->GetPageCount();
        // Three pages in two copies count as 6 when written to a file, but as 3 for a printer,
        // which makes the copies itself.
        const int total = pages * fileCopies;
        int done = 0;
        auto paint = [&](int page) {
            // Progress is told the page about to be painted, counted from 1, and returning false
            // stops before that page is started.
            if (progress && !progress(done + 1, total)) {
                m_error.clear();
                return false;
            }
            // Beginning the painter already opened the first page, so a new one is needed only
            // from the second onwards; otherwise the output would start with a blank page.
            if (done > 0 && !output.Device().newPage()) {
                m_error = u"%1: printing stopped at page %2"_s.arg(target).arg(page + 1);
                return false;
            }
            ++done;
            m_job->PaintPage(painter, page);
            return true;
        };
        // Collated copies are whole documents one after the other; otherwise each page repeats.
        const int outer = collate ? fileCopies : 1;
        // Two file copies of three pages come out as 1 2 3 1 2 3 when collated and 1 1 2 2 3 3
        // when not. For a printer both counts are 1, so each page is painted once.
        const int inner = collate ? 1 : fileCopies;
        for (int copy = 0; copy < outer; ++copy) {
            for (int page = 0; page < pages; ++page) {
                for (int repeat = 0; repeat < inner; ++repeat) {
                    if (!paint(page)) {
                        output.Abandon();
                        painter.end();
                        return false;
                    }
                }
            }
        }
        // Ending the painter finishes the document, so this must succeed before the output is
        // committed.
        if (!painter.end()) {
            m_error = u"%1: printing could not finish"_s.arg(target);
            output.Abandon();
            return false;
        }
        return output.Commit(&m_error);
    }

    void SetDrawnTextLog(DrawnTextLog log) override
    {
        // An empty log is passed on as empty. Wrapped in the lambda below it would look set, and
        // the engine would call an empty function.
        if (!log)
            return m_job->SetDrawnTextLog({});
        m_job->SetDrawnTextLog(
            [log](const SDrawnText &text) { log(text.page, text.box, text.drawn, text.text, text.row); });
    }

    bool Export(const SReportExportChoice &choice, const ReportOutputProgress &progress) override
    {
        // Clears the text of an earlier operation, so that a stopped export is not reported with
        // an old error.
        m_error.clear();
        switch (choice.format) {
        case ReportExportFormat::Pdf:
            return m_job->ExportPdf(choice.path, &m_error, progress);
        case ReportExportFormat::Html:
            return m_job->ExportHtml(choice.path, &m_error, progress);
        case ReportExportFormat::Odt:
            return m_job->ExportOdt(choice.path, &m_error, progress);
        case ReportExportFormat::Text:
            return m_job->ExportText(choice.path, &m_error, progress);
        case ReportExportFormat::Csv:
            return m_job->ExportCsv(choice.path, &m_error, progress);
        }
        return false;
    }

    QString GetErrorText() const override { return m_error; }

private:
    std::unique_ptr<CPrintJob> m_job;
    std::deque<CDataObjectTable> m_tables; // addresses stay put while the engine holds them
    QString m_error;
    // Kept from SelectPrinter because the page layout carries neither the printer name nor the
    // output file that Print needs.
    CPrinterSetup m_printer;
};

} // namespace

std::unique_ptr<IReportPrintJob> CReportPrintEngine::OpenJob(const QString &templatePath, QString *reason)
{
    std::unique_ptr<CPrintJob> job = CPrintEngine::OpenJob(templatePath, reason);
    if (!job)
        return nullptr;
    return std::make_unique<CEnginePrintJob>(std::move(job));
}
