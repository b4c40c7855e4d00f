/*
 * Shows the Qt print and save-file dialogs behind two interfaces and turns the user's answer into
 * a printer setup or an export choice. Both default dialogs are file-level objects registered in
 * service slots: the getters return what the slot serves, the installers exchange it. The export
 * getter also leaves its arguments in the default chooser, so it has to be called before each
 * ChooseExport whose parent, folder or name differs.
 */
#include "reports/ui/ReportPrinterDialog.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "core/services/ServiceSlot.h"
#include "core/services/StringTable.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportExportFormats.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_EXPORT_TITLE = 62952;

class CQtPrinterDialog final : public IReportPrinterDialog
{
public:
    bool Choose(QWidget *parent, CPrinterSetup &setup) override
    {
        QPrinter printer(QPrinter::HighResolution);
        // An output file alone is enough to select PDF, even when the setup names another printer;
        // a name is applied only when neither condition holds, and an empty one leaves Qt's
        // default printer.
        if (IsPdfPrinter(setup) || !setup.outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(setup.outputFile);
        } else if (!setup.name.isEmpty()) {
            printer.setPrinterName(setup.name);
        }
        printer.setCopyCount(setup.copies);
        printer.setCollateCopies(setup.collate);
        // In a setup 2 means landscape and any other value portrait; the way back writes just 1 or
        // 2.
        printer.setPageOrientation(setup.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Read again after the dialog, since the user may have switched between a printer and PDF.
        // The file name is cleared for a real printer, otherwise the next Choose would start in
        // PDF mode.
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
        setup.name = toFile ? QString::fromUtf16(PDF_PRINTER_NAME) : printer.printerName();
        setup.outputFile = toFile ? printer.outputFileName() : QString();
        setup.copies = std::max(1, printer.copyCount());
        setup.collate = printer.collateCopies();
        setup.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        return true;
    }
};

class CFileExportChooser final : public IReportExportChooser
{
public:
    std::optional<SReportExportChoice> ChooseExport() override
    {
        const QStringList filters = ReportExportFilters();
        QFileDialog dialog(m_parent, LoadResString(IDS_EXPORT_TITLE));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        dialog.setDirectory(m_folder);
        if (!m_baseName.isEmpty())
            dialog.selectFile(m_baseName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return ReportExportChoiceFor(dialog.selectedFiles().constFirst(), filters.indexOf(dialog.selectedNameFilter()));
    }
    // A QPointer, because this object outlives the windows that call it: a destroyed parent reads
    // as null.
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
    // These go to the default chooser even while another one is installed; the installed one
    // doesn't receive them.
    g_exportChooser.m_parent = parent;
    g_exportChooser.m_folder = folder;
    g_exportChooser.m_baseName = baseName;
    return g_exportSlot.Get();
}

IReportExportChooser *InstallReportExportChooser(IReportExportChooser *chooser)
{
    return g_exportSlot.Install(chooser);
}
