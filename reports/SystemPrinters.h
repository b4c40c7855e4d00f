#pragma once

#include "reports/PrinterSetup.h"

// The printers of the print system (CUPS on our platforms): its default printer with its default
// paper, and whether a printer is still installed. The PDF printer is always installed and stands in
// as the default where the system has no printer of its own.
class CSystemPrinters final : public IPrinterProvider
{
public:
    std::optional<CPrinterSetup> GetDefaultPrinter() override;
    bool PrinterExists(const QString &name) override;
};
