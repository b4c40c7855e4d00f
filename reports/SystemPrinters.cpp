/*
 * Answers printer queries through Qt and supplies a PDF printer with the locale's usual paper when
 * the system names no default.
 */
#include "reports/SystemPrinters.h"

#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>

std::optional<CPrinterSetup> CSystemPrinters::GetDefaultPrinter()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    CPrinterSetup setup;
    // Templates are chosen by the Windows paper code; a paper without one counts as the locale's.
    const bool metric = QLocale().measurementSystem() == QLocale::MetricSystem;
    // Windows paper codes: 9 is A4, 1 is Letter.
    const int localePaper = metric ? 9 : 1;
    if (printer.isNull()) {
        setup.name = QString::fromUtf16(PDF_PRINTER_NAME);
        setup.paperSize = localePaper;
        return setup;
    }
    setup.name = printer.printerName();
    const int paper = printer.defaultPageSize().windowsId();
    // windowsId gives 0 for a size without a Windows code.
    setup.paperSize = paper > 0 ? paper : localePaper;
    return setup;
}

bool CSystemPrinters::PrinterExists(const QString &name)
{
    // The PDF printer is matched by name first, since the system need not list it.
    return name == QStringView(PDF_PRINTER_NAME) || !QPrinterInfo::printerInfo(name).isNull();
}
