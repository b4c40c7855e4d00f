#pragma once

#include "reports/ReportEngine.h"

// The report engine of the program: our own engine (platform/reportengine) behind the interface the
// report jobs use. Printing to a printer is not part of it yet: a print reports that plainly.
class CReportPrintEngine final : public IReportPrintEngine
{
public:
    std::unique_ptr<IReportPrintJob> OpenJob(const QString &templatePath, QString *reason) override;
};
