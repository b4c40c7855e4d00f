#pragma once

#include "reports/ReportEngine.h"

// The report engine of the program: our own engine (platform/reportengine) behind the interface the
// report jobs use, printing through the system's print service.
class CReportPrintEngine final : public IReportPrintEngine
{
public:
    std::unique_ptr<IReportPrintJob> OpenJob(const QString &templatePath, QString *reason) override;
};
