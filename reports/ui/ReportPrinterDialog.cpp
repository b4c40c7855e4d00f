#include "reports/ui/ReportPrinterDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "core/services/ServiceSlot.h"
#include "core/services/StringTable.h"
#include "reports/PrinterSetup.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_EXPORT_TITLE = 62952;

class CQtPrinterDialog final : public IReportPrinterDialog
{
public:
    bool Choose(QWidget *parent, CPrinterSetup &setup) override
    {
        QPrinter printer(QPrinter::HighResolution);
        if (IsPdfPrinter(setup) || !setup.outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(setup.outputFile);
        } else if (!setup.name.isEmpty()) {
            printer.setPrinterName(setup.name);
        }
        printer.setCopyCount(setup.copies);
        printer.setCollateCopies(setup.collate);
        printer.setPageOrientation(setup.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
        setup.name = toFile ? QString::fromUtf16(PDF_PRINTER_NAME) : printer.printerName();
        setup.outputFile = toFile ? printer.outputFileName() : QString();
        setup.copies = std::max(1, printer.copyCount());
        setup.collate = printer.collateCopies();
        setup.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        return true;
    }
};

struct SFormatFilter
{
    ReportExportFormat format;
    const char16_t *filter;
    const char16_t *suffix;
};

constexpr SFormatFilter kFormats[] = {
    {ReportExportFormat::Pdf, u"PDF document (*.pdf)", u"pdf"},
    {ReportExportFormat::Html, u"Web page (*.html)", u"html"},
    {ReportExportFormat::Odt, u"OpenDocument text (*.odt)", u"odt"},
    {ReportExportFormat::Text, u"Plain text (*.txt)", u"txt"},
    {ReportExportFormat::Csv, u"Comma-separated values (*.csv)", u"csv"},
};

class CFileExportChooser final : public IReportExportChooser
{
public:
    std::optional<SReportExportChoice> ChooseExport() override
    {
        QStringList filters;
        for (const SFormatFilter &f : kFormats)
            filters << QString::fromUtf16(f.filter);
        QFileDialog dialog(m_parent, LoadResString(IDS_EXPORT_TITLE));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        dialog.setDirectory(m_folder);
        if (!m_baseName.isEmpty())
            dialog.selectFile(m_baseName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const qsizetype index = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
        const SFormatFilter &format = kFormats[index];
        QString path = dialog.selectedFiles().constFirst();
        // The type chosen decides the format; a name typed without its extension gets it.
        if (QFileInfo(path).suffix().isEmpty())
            path += u"."_s + QString::fromUtf16(format.suffix);
        return SReportExportChoice{format.format, path};
    }
    QPointer<QWidget> m_parent;
    QString m_folder;
    QString m_baseName;
};

CQtPrinterDialog g_printerDialog;
constinit CServiceSlot<IReportPrinterDialog> g_printerSlot(g_printerDialog);
CFileExportChooser g_exportChooser;
constinit CServiceSlot<IReportExportChooser> g_exportSlot(g_exportChooser);

} // namespace

IReportPrinterDialog &GetReportPrinterDialog()
{
    return g_printerSlot.Get();
}

IReportPrinterDialog *InstallReportPrinterDialog(IReportPrinterDialog *dialog)
{
    return g_printerSlot.Install(dialog);
}

IReportExportChooser &GetReportExportChooser(QWidget *parent, const QString &folder, const QString &baseName)
{
    g_exportChooser.m_parent = parent;
    g_exportChooser.m_folder = folder;
    g_exportChooser.m_baseName = baseName;
    return g_exportSlot.Get();
}

IReportExportChooser *InstallReportExportChooser(IReportExportChooser *chooser)
{
    return g_exportSlot.Install(chooser);
}
