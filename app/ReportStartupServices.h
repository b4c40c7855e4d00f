#pragma once

#include "app/StartupServices.h"
#include "reports/ReportPrintEngine.h"

// The report engine as start-up opens and exit closes it: our own engine, installed for the report
// jobs; closing deletes the cached jobs and writes the report favourites back.
class CReportStartupServices final : public IReportEngine
{
public:
    ServiceResult Open() override;
    void Close() override;

private:
    CReportPrintEngine m_engine;
};
