#include "reports/SystemPrinters.h"

#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>

std::optional<CPrinterSetup> CSystemPrinters::GetDefaultPrinter()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return std::nullopt;
    CPrinterSetup setup;
    setup.name = printer.printerName();
    // Templates are chosen by the Windows paper code; a paper without one counts as the locale's.
    const int paper = printer.defaultPageSize().windowsId();
    const bool metric = QLocale().measurementSystem() == QLocale::MetricSystem;
    setup.paperSize = paper > 0 ? paper : metric ? 9 : 1;
    return setup;
}

bool CSystemPrinters::PrinterExists(const QString &name)
{
    return !QPrinterInfo::printerInfo(name).isNull();
}
